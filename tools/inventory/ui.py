"""Layout widget builders (the engine's layout format) and three-state button frames."""
from art import *
from inv import FRAMES, PICTURES


def pic_size(pic):
    if 'frame' in pic:
        w, h, _ = FRAMES[pic['frame']]
        return [w, h]
    w, h = PICTURES[pic['file']]
    return [w, h]


def F(name):
    return {'frame': name}


def widget(kind, name, pos, size=None, anchor=None, children=None, **kw):
    w = {'type': kind, 'name': name, 'tag': kw.pop('tag', 0), 'position': [round(pos[0], 2), round(pos[1], 2)]}
    if anchor is None:
        anchor = [0, 0] if kind in ('Panel', 'Node', 'ScrollView', 'ListView') else [0.5, 0.5]
    w['anchor'] = list(anchor)
    if size is None:
        pic = kw.get('image') or kw.get('normal')
        size = pic_size(pic) if pic else [0, 0]
    w['size'] = [round(size[0], 2), round(size[1], 2)]
    w['z'] = kw.pop('z', 0)
    w['visible'] = kw.pop('visible', True)
    w.update(kw)
    if kind in ('Button',):
        w.setdefault('touchEnabled', True)
        w.setdefault('enabled', True)
        w.setdefault('bright', True)
    w['children'] = children or []
    return w


def node(name, pos=(0, 0), children=None, size=(0, 0), **kw):
    return widget('Node', name, pos, size, children=children, **kw)


def wpanel(name, pos, size, children=None, image=None, **kw):
    if image:
        kw['image'] = image
    return widget('Panel', name, pos, size, children=children, **kw)


def image(name, pos, frame=None, file=None, children=None, **kw):
    pic = F(frame) if frame else {'file': file}
    return widget('ImageView', name, pos, image=pic, children=children, **kw)


def sprite(name, pos, frame=None, file=None, children=None, **kw):
    pic = F(frame) if frame else {'file': file}
    return widget('Sprite', name, pos, image=pic, children=children, **kw)


def btn(name, pos, base, children=None, **kw):
    """base names the three frames made by btn_frames: base.png, base_p.png, base_d.png."""
    return widget('Button', name, pos, normal=F(base + '.png'), pressed=F(base + '_p.png'),
                  disabled=F(base + '_d.png'), children=children, **kw)


def label(name, pos, text_, size=24, colour=(255, 255, 255), anchor=(0.5, 0.5), box=None, **kw):
    box = box or [max(40, len(text_) * size * 0.62), size * 1.4]
    return widget('Text', name, pos, box, anchor=anchor, text=text_, font='Resourse/ZZGF.ttf', fontSize=size,
                  textColor=list(colour), children=[], **kw)


def bar(name, pos, frame, direction='left', percent=100, **kw):
    return widget('LoadingBar', name, pos, image=F(frame), percent=percent, barDirection=direction, **kw)


def btn_frames(sheet, base, w, h, label_, colour, size=None):
    sheet.add(base + '.png', w, h, button(w, h, label_, colour, size=size), 'button "%s"' % label_)
    sheet.add(base + '_p.png', w, h, button(w, h, label_, colour, size=size, pressed=True),
              'button "%s", pressed' % label_)
    sheet.add(base + '_d.png', w, h, button(w, h, label_, colour, size=size, disabled=True),
              'button "%s", disabled' % label_)
    return base


def icon_button_frames(sheet, base, w, h, colour, icon_ops, label_=None):
    """A button whose face is a drawing (icon_ops, drawn in a w x h box) with an optional small caption."""
    for suffix, pressed, disabled in (('', False, False), ('_p', True, False), ('_d', False, True)):
        ops = button(w, h, None, colour, pressed=pressed, disabled=disabled)
        ops += [save(0, 3 if pressed else 0)] + icon_ops + [restore()]
        if label_:
            size = fit_size(label_, w - 26, max(10, h * 0.15))
            ops.append(text(w / 2, h - 8 - size * 0.75, label_, size=size, fill=(255, 255, 255), stroke=(0, 0, 0)))
        if disabled:
            ops.append(rect(0, 0, w, h, fill=(60, 60, 60, 120), r=min(w, h) * 0.25))
        sheet.add(base + suffix + '.png', w, h, ops, 'icon button %s%s' % (label_ or base, suffix))
    return base
