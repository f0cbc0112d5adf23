#!/usr/bin/env python3
"""Writes content/inventory/*.json, the list contentgen makes every picture, sheet, layout and sound from.

Run from anywhere: python3 tools/inventory/make_inventory.py. The output is committed; rerun after editing.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import logo  # noqa: E402
import sounds  # noqa: E402
from inv import Area  # noqa: E402

AREAS = ['logo', 'sounds', 'battle', 'zombies', 'maps', 'story', 'menus']


def main():
    out = os.path.join(HERE, '..', '..', 'content', 'inventory')
    os.makedirs(out, exist_ok=True)
    for f in os.listdir(out):
        if f.endswith('.json'):
            os.remove(os.path.join(out, f))
    logo.build(out)
    sounds.build(out)
    for name in AREAS[2:]:
        try:
            mod = __import__(name)
        except ImportError:
            continue
        mod.build(out)
    files = Area('files', 'Files copied as they are: the font, its licence and the five tables')
    files.copy('/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf', 'Resourse/ZZGF.ttf',
               'the game font: DejaVu Sans Bold from fonts-dejavu-core')
    files.copy('fonts/DejaVu-LICENSE.txt', 'Resourse/ZZGF-LICENSE.txt', 'licence of the font')
    for t in ('RoleAttr', 'GunAttr', 'GunAtt', 'MonsterAttr', 'StageAttr'):
        files.copy('%s.json' % t, '%s.json' % t, 'table')
    files.write(out)


if __name__ == '__main__':
    main()
