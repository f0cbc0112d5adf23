"""Inventory containers: areas hold sheets, pictures, layouts, sounds and copies, written as content/inventory/*.json."""
import json
import os

FRAMES = {}    # frame name -> (w, h, sheet)
PICTURES = {}  # picture file -> (w, h)


class Sheet:
    def __init__(self, plist, texture=None, note=''):
        self.plist = plist
        self.texture = texture
        self.note = note
        self.frames = []

    def add(self, name, w, h, draw, note=''):
        if name in FRAMES:
            raise SystemExit('frame %s defined twice (%s and %s)' % (name, FRAMES[name][2], self.plist))
        FRAMES[name] = (w, h, self.plist)
        f = {'name': name, 'size': [int(w), int(h)], 'draw': draw}
        if note:
            f['note'] = note
        self.frames.append(f)
        return name

    def to_json(self):
        d = {'plist': self.plist}
        if self.texture:
            d['texture'] = self.texture
        if self.note:
            d['note'] = self.note
        d['frames'] = self.frames
        return d


class Area:
    def __init__(self, name, note=''):
        self.name = name
        self.note = note
        self.sheets = []
        self.pictures = []
        self.layouts = []
        self.sounds = []
        self.copies = []

    def sheet(self, plist, texture=None, note=''):
        s = Sheet(plist, texture, note)
        self.sheets.append(s)
        return s

    def picture(self, file, w, h, draw, note='', quality=None):
        if file in PICTURES:
            raise SystemExit('picture %s defined twice' % file)
        PICTURES[file] = (w, h)
        p = {'file': file, 'size': [int(w), int(h)], 'draw': draw}
        if note:
            p['note'] = note
        if quality:
            p['quality'] = quality
        self.pictures.append(p)
        return file

    def layout(self, file, root, sheets, note=''):
        self.layouts.append({'file': file, 'note': note,
                             'layout': {'version': 1, 'size': [1280, 720], 'sheets': sheets, 'root': root}})

    def sound(self, file, recipe, note='', kbps=64):
        self.sounds.append({'file': file, 'note': note, 'kbps': kbps, 'recipe': recipe})

    def copy(self, src, dst, note=''):
        self.copies.append({'from': src, 'to': dst, 'note': note})

    def write(self, folder):
        out = {'area': self.name, 'note': self.note}
        if self.sheets:
            out['sheets'] = [s.to_json() for s in self.sheets]
        for key in ('pictures', 'layouts', 'sounds', 'copies'):
            if getattr(self, key):
                out[key] = getattr(self, key)
        path = os.path.join(folder, self.name + '.json')
        with open(path, 'w') as f:
            f.write(dump(out))
        return path


def dump(obj, indent=0):
    """JSON with one frame, picture, sound or widget per line: readable diffs without a line per number."""
    pad = ' ' * indent
    if isinstance(obj, dict):
        if 'draw' in obj or 'recipe' in obj or ('type' in obj and 'name' in obj) or not any(
                isinstance(v, (dict, list)) for v in obj.values()):
            return json.dumps(obj, separators=(',', ':'))
        items = ['%s %s: %s' % (pad, json.dumps(k), dump(v, indent + 1)) for k, v in obj.items()]
        return '{\n' + ',\n'.join(items) + '\n' + pad + '}'
    if isinstance(obj, list):
        if not obj or not isinstance(obj[0], (dict, list)):
            return json.dumps(obj, separators=(',', ':'))
        return '[\n' + ',\n'.join(pad + ' ' + dump(v, indent + 1) for v in obj) + '\n' + pad + ']'
    return json.dumps(obj)
