#!/usr/bin/env python3
"""Review aid: composes layouts (and the battle screen) into flat pictures for contentgen to draw.

    python3 tools/inventory/preview.py OUTDIR   then   contentgen --in OUTDIR --out OUTDIR/png
Writes OUTDIR/inventory/preview.json with one 1280 x 720 picture per layout, widgets drawn from their frames'
own drawing operations; small red crosses mark the points the tutorial hands point at.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
INV = os.path.join(HERE, '..', '..', 'content', 'inventory')


def load():
    frames, pictures, layouts = {}, {}, []
    for f in sorted(os.listdir(INV)):
        d = json.load(open(os.path.join(INV, f)))
        for s in d.get('sheets', []):
            for fr in s['frames']:
                frames[fr['name']] = fr
        for p in d.get('pictures', []):
            pictures[p['file']] = p
        layouts += d.get('layouts', [])
    return frames, pictures, layouts


def draw_widget(w, parent_h, frames, pictures, ops, offset=(0, 0)):
    if not w.get('visible', True):
        return
    sx, sy = (w.get('scale') or [1, 1])
    wd, ht = w.get('size', [0, 0])
    ax, ay = w.get('anchor', [0.5, 0.5])
    x, y = w['position']
    # anchor point in the parent's y-down coordinates
    px, py = x, parent_h - y
    ops.append({'op': 'save', 'tx': px, 'ty': py, 'rotate': w.get('rotation', 0), 'sx': sx, 'sy': sy})
    ops.append({'op': 'save', 'tx': -ax * wd, 'ty': -(1 - ay) * ht, 'rotate': 0, 'sx': 1, 'sy': 1})
    for key in ('image', 'normal'):
        pic = w.get(key)
        if not pic:
            continue
        src = frames.get(pic.get('frame')) if 'frame' in pic else pictures.get(pic.get('file'))
        if src:
            fw, fh = src['size']
            ops.append({'op': 'save', 'tx': 0, 'ty': 0, 'rotate': 0, 'sx': wd / fw if fw else 1, 'sy': ht / fh if fh else 1})
            ops.extend(src['draw'])
            ops.append({'op': 'restore'})
    if w['type'] == 'Text':
        ops.append({'op': 'text', 'x': wd * ax, 'y': ht * (1 - ay), 'text': w.get('text', ''), 'size': w.get('fontSize', 20),
                    'fill': w.get('textColor', [255, 255, 255]), 'stroke': [0, 0, 0], 'lw': 2, 'align': 'center'})
    if w['type'] in ('ScrollView', 'ListView'):
        ops.append({'op': 'rect', 'x': 0, 'y': 0, 'w': wd, 'h': ht, 'stroke': [0, 255, 255, 120], 'lw': 2})
    inner_h = w.get('innerSize', [wd, ht])[1] if w['type'] == 'ScrollView' else ht
    if w['type'] == 'ListView':
        # stack items from the top, as a vertical list does
        top = ht
        for c in w.get('children', []):
            ch = c['size'][1]
            c2 = dict(c, position=[0, top - ch], anchor=[0, 0])
            for k in range(2):  # show two items
                c3 = dict(c2, position=[0, top - ch - k * (ch + w.get('itemsMargin', 0))])
                draw_widget(c3, ht, frames, pictures, ops)
    else:
        for c in w.get('children', []):
            draw_widget(c, inner_h if w['type'] == 'ScrollView' else ht, frames, pictures, ops)
    ops.append({'op': 'restore'})
    ops.append({'op': 'restore'})


def cross(x, y):
    return [{'op': 'line', 'pts': [[x - 12, 720 - y], [x + 12, 720 - y]], 'stroke': [255, 0, 0], 'lw': 3},
            {'op': 'line', 'pts': [[x, 720 - y - 12], [x, 720 - y + 12]], 'stroke': [255, 0, 0], 'lw': 3}]


HANDS = {'Menu/MenuLayer.csb': [(128, 216)], 'Menu/LevelLayer.csb': [(512, 310), (678, 310), (845, 310)],
         'Menu/MapLayer.csb': [(666, 216)], 'Menu/MissionLayer.csb': [(896, 331)], 'Menu/SignLayer.csb': [(384, 360)],
         'Upgrade/SkillLayer.csb': [(512, 338), (922, 14)], 'Upgrade/WeaponLayer.csb': [(512, 374), (602, 238)],
         'GameUILayer2.csb': [(922, 216)]}


def main():
    out = sys.argv[1]
    frames, pictures, layouts = load()
    pics = []
    for l in layouts:
        ops = [{'op': 'rect', 'x': 0, 'y': 0, 'w': 1280, 'h': 720, 'fill': [60, 70, 60]}]
        root = l['layout']['root']
        if l['file'] == 'Menu/ConfirmLayer.csb':
            root = dict(root, position=[300, 100])
        if l['file'].startswith('Upgrade/') and l['file'] != 'Upgrade/UpgradeScene.csb':
            bg = next(x for x in layouts if x['file'] == 'Upgrade/UpgradeLayer.csb')
            draw_widget(bg['layout']['root'], 720, frames, pictures, ops)
        draw_widget(root, 720, frames, pictures, ops)
        for x, y in HANDS.get(l['file'], []):
            ops += cross(x, y)
        pics.append({'file': l['file'].replace('/', '_').replace('.csb', '.png'), 'size': [1280, 720], 'draw': ops})
    os.makedirs(os.path.join(out, 'inventory'), exist_ok=True)
    json.dump({'pictures': pics}, open(os.path.join(out, 'inventory', 'preview.json'), 'w'))


if __name__ == '__main__':
    main()


def battle(frames, pictures, layouts):
    """The battle as it stands on screen: map 1, shooter, zombies, a blast, skill areas with their children."""
    ops = list(pictures['GameBG/Bg1.jpg']['draw'])

    def put(name, x, y, ax=0.5, ay=0.5, sx=1.0, sy=1.0, rot=0):
        src = frames.get(name) or pictures.get(name)
        w, h = src['size']
        ops.append({'op': 'save', 'tx': x, 'ty': 720 - y, 'rotate': rot, 'sx': sx, 'sy': sy})
        ops.append({'op': 'save', 'tx': -ax * w, 'ty': -(1 - ay) * h, 'rotate': 0, 'sx': 1, 'sy': 1})
        ops.extend(src['draw'])
        ops.append({'op': 'restore'})
        ops.append({'op': 'restore'})

    def box(x, y, w, h, c):
        ops.append({'op': 'rect', 'x': x - w / 2, 'y': 720 - y - h / 2, 'w': w, 'h': h, 'stroke': c, 'lw': 2})

    for name, x, y in (('map1_coverMain.png', 645.43, 595.44), ('map1_coverMLeft.png', 381.32, 632.97),
                       ('map1_coverMRight.png', 917.09, 632.97), ('map1_wireLeft.png', 160.34, 281.45)):
        put(name, x, y)
    for k, (kind, x, y) in enumerate(((1, 420, 420), (2, 560, 300), (3, 800, 380), (7, 950, 250), (11, 300, 200),
                                      (12, 700, 160), (4, 640, 120), (5, 1100, 420), (8, 520, 230))):
        put('NomZombe_%d_D0%d.png' % (kind, k % 5), x, y, 0.5, 0)
    put('player_bottom.png', 617, 0, 0.5, 0)
    put('Char_PiGu.png', 640, 13, 0.5, 0)
    # the shooter: a 1 x 1 picture with anchor (0.5, 0.3) at (640, 38); children from its lower-left corner
    ox, oy = 640 - 0.5, 38 - 0.3
    put('Gun3001.png', ox + 0, oy + 100)
    put('Char_Body_Mid.png', ox + 0, oy + 30)
    put('Char_Tou1.png', ox - 5, oy + 30)
    box(640, 400, 150, 150, [255, 80, 0])          # a blast: 1 x 1 x 150
    put('liudanfx0010.png', 640, 350, 0.5, 0.2)     # the burst that made it, on a rocket 50 below the blast
    # skill 1 at (300, 470): anchor (0.55, 0.2), scale 0.8; children at (225, 170) and (165, 165) from its corner
    w, h = 300, 290
    put('JN010012.png', 300, 470, 0.55, 0.2, 0.8, 0.8)
    for cx, cy in ((225, 170), (165, 165)):
        put('JN010012.png', 300 + (cx - 0.55 * w) * 0.8, 470 + (cy - 0.2 * h) * 0.8, 0.5, 0.5, 0.56, 0.56)
    box(300, 470, 160, 80, [255, 200, 0])
    # skill 3 strip at y 600: anchor (0.55, 0.4), children at x -500..720, y ~115
    for cx in (0, -145, -300, 350, 550, 700, -500, -350):
        put('hongzhafx0030.png', 640 + cx - 0.55 * w, 600 + 115 - 0.4 * h)
    put('hongzhafx0030.png', 640, 600, 0.55, 0.4)
    box(640, 600, 1200, 120, [255, 255, 0])
    hud = next(x for x in layouts if x['file'] == 'GameUILayer2.csb')
    draw_widget(hud['layout']['root'], 720, frames, pictures, ops)
    put('BottomCover.png', 0, 0, 0, 0)
    return {'file': 'battle.png', 'size': [1280, 720], 'draw': ops}


def scene(name, background, items, frames, pictures):
    """items: (picture or frame, x, y, ax, ay, sx, sy) in screen coordinates."""
    ops = list(pictures[background]['draw'])
    for pic, x, y, ax, ay, sx, sy in items:
        src = frames.get(pic) or pictures.get(pic)
        w, h = src['size']
        ops += [{'op': 'save', 'tx': x, 'ty': 720 - y, 'rotate': 0, 'sx': sx, 'sy': sy},
                {'op': 'save', 'tx': -ax * w, 'ty': -(1 - ay) * h, 'rotate': 0, 'sx': 1, 'sy': 1}]
        ops += src['draw'] + [{'op': 'restore'}, {'op': 'restore'}]
    return {'file': name, 'size': [1280, 720], 'draw': ops}


if __name__ == '__main__' and len(sys.argv) > 1:
    f, p, l = load()
    path = os.path.join(sys.argv[1], 'inventory', 'preview.json')
    d = json.load(open(path))
    d['pictures'].append(battle(f, p, l))
    d['pictures'].append(scene('story.png', 'GameBG/Bg2.jpg', [
        ('Resourse/StoryBG.png', 640, 0, 0.5, 0, 1, 1), ('Sprite_LL.png', 50, 0, 1, 0, -1, 1),
        ('Sprite_WW.png', 1230, 0, 1, 0, 1, 1), ('Story_8_2.png', 640, 100, 0.5, 0.5, 1, 1)], f, p))
    d['pictures'].append(scene('logo.png', 'LogoBg.jpg', [
        ('huoxing20.png', 850, 150, 0.5, 0.5, 1, 1), ('LogoTitle.png', 280, 600, 0.5, 0.5, 1.2, 1.2),
        ('logoguang12.png', 280, 600, 0.5, 0.5, 0.85, 0.85), ('GameStart.png', 640, 330, 0.5, 0.5, 0.9, 0.9),
        ('kaishiguang6.png', 640, 330, 0.5, 0.5, 1, 1)], f, p))
    d['pictures'].append(scene('loading.png', 'LogoBg.jpg', [
        ('jianying0005.png', 640, 360, 0.5, 0.5, 1, 1), ('loadingguang.png', 640, 250, 0.5, 0.5, 1, 1)] +
        [('%s.png' % c, 535 + 35 * i, 250, 0.5, 0.5, 1, 1) for i, c in enumerate('loading')], f, p))
    json.dump(d, open(path, 'w'))
