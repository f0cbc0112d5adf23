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
