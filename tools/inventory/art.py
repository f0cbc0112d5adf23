"""Drawing vocabulary for the inventory: each helper returns one primitive operation for contentgen.

Coordinates are picture pixels with y going down from the top edge; colours are (r, g, b[, a]) 0-255.
"""
import math


def col(c, a=None):
    if isinstance(c, str):
        c = c.lstrip('#')
        c = [int(c[i:i + 2], 16) for i in (0, 2, 4)]
    c = list(c)
    if a is not None:
        c = c[:3] + [a]
    return c


def _paint(op, fill, stroke, lw):
    if fill is not None:
        op['fill'] = col(fill)
    if stroke is not None:
        op['stroke'] = col(stroke)
        op['lw'] = lw
    return op


def rect(x, y, w, h, fill=None, stroke=None, lw=2, r=0):
    return _paint({'op': 'rect', 'x': round(x, 2), 'y': round(y, 2), 'w': round(w, 2), 'h': round(h, 2),
                   'r': r}, fill, stroke, lw)


def ell(cx, cy, rx, ry=None, fill=None, stroke=None, lw=2):
    return _paint({'op': 'ellipse', 'cx': round(cx, 2), 'cy': round(cy, 2), 'rx': round(rx, 2),
                   'ry': round(ry if ry is not None else rx, 2)}, fill, stroke, lw)


def arc(cx, cy, r, a0, a1, fill=None, stroke=None, lw=2, pie=False):
    return _paint({'op': 'arc', 'cx': round(cx, 2), 'cy': round(cy, 2), 'r': round(r, 2), 'a0': a0, 'a1': a1,
                   'pie': pie}, fill, stroke, lw)


def poly(pts, fill=None, stroke=None, lw=2):
    return _paint({'op': 'poly', 'pts': [[round(x, 2), round(y, 2)] for x, y in pts]}, fill, stroke, lw)


def line(pts, stroke, lw=2):
    return _paint({'op': 'line', 'pts': [[round(x, 2), round(y, 2)] for x, y in pts]}, None, stroke, lw)


def text(x, y, s, size=20, fill=(255, 255, 255), align='center', valign='middle', stroke=(0, 0, 0), lw=3,
         wrap=0, bold=True, leading=1.2):
    op = {'op': 'text', 'x': round(x, 2), 'y': round(y, 2), 'text': s, 'size': size, 'align': align,
          'valign': valign, 'bold': bold, 'leading': leading}
    if wrap:
        op['wrap'] = wrap
    return _paint(op, fill, stroke, lw)


def lgrad(x0, y0, x1, y1, stops, area=None, r=0):
    op = {'op': 'lgrad', 'x0': x0, 'y0': y0, 'x1': x1, 'y1': y1, 'stops': [list(s) for s in stops]}
    if area:
        op['area'] = list(area)
        op['r_corner'] = r
    return op


def rgrad(cx, cy, r, stops, area=None):
    op = {'op': 'rgrad', 'cx': round(cx, 2), 'cy': round(cy, 2), 'r': round(r, 2),
          'stops': [list(s) for s in stops]}
    if area:
        op['area'] = list(area)
    return op


def speckle(x, y, w, h, seed, count, fill, size=2):
    return {'op': 'speckle', 'x': x, 'y': y, 'w': w, 'h': h, 'seed': seed, 'count': count, 'fill': col(fill),
            'size': size}


def save(tx=0, ty=0, rotate=0, sx=1, sy=1):
    return {'op': 'save', 'tx': round(tx, 2), 'ty': round(ty, 2), 'rotate': round(rotate, 2), 'sx': sx, 'sy': sy}


def restore():
    return {'op': 'restore'}


def glow(cx, cy, r, c, a=200):
    c = col(c)
    return rgrad(cx, cy, r, [[0, c[0], c[1], c[2], a], [1, c[0], c[1], c[2], 0]], area=[cx - r, cy - r, 2 * r, 2 * r])


def star(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + 180.0 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def regular(cx, cy, r, n, rot=-90):
    return [(cx + r * math.cos(math.radians(rot + 360.0 * i / n)), cy + r * math.sin(math.radians(rot + 360.0 * i / n)))
            for i in range(n)]


def shade(c, k):
    """Lighter (k > 0) or darker (k < 0) version of a colour."""
    c = col(c)
    if k >= 0:
        return [int(v + (255 - v) * k) for v in c[:3]] + c[3:]
    return [int(v * (1 + k)) for v in c[:3]] + c[3:]


# Advance widths of the game font (DejaVu Sans Bold) in ems, for sizing labels to their boxes; the suite measures
# the drawn texts with the engine's font renderer.
_EM = dict(zip('ABCDEFGHIJKLMNOPQRSTUVWXYZ', [0.774, 0.762, 0.732, 0.826, 0.681, 0.681, 0.822, 0.837, 0.372, 0.372, 0.775,
                                              0.637, 1.0, 0.837, 0.85, 0.732, 0.85, 0.770, 0.731, 0.682, 0.815, 0.774,
                                              1.106, 0.770, 0.719, 0.721]))
_EM.update({c: 0.696 for c in '0123456789'})
_EM.update({' ': 0.348, '!': 0.437, '+': 0.838, '-': 0.416, '.': 0.380, ',': 0.380, '$': 0.696, '?': 0.580, ':': 0.400})


def text_width(s, size):
    """About how wide s is drawn at size (lower case counted at 0.68 em)."""
    return size * sum(_EM.get(c, 0.68) for c in s)


def fit_size(s, width, size):
    """The size s is drawn at to stay within width, at most size."""
    return min(size, width / max(0.1, text_width(s, 1)))


def button(w, h, label, base, size=None, pressed=False, disabled=False, r=None):
    """A rounded, bevelled button with its label; pressed is darker and shifted down, disabled grey."""
    if disabled:
        base = (120, 120, 120)
    r = r if r is not None else min(w, h) * 0.25
    top = shade(base, 0.35 if not pressed else 0.0)
    bottom = shade(base, -0.25 if not pressed else -0.45)
    dy = 3 if pressed else 0
    ops = [rect(2, 4, w - 4, h - 6, fill=(0, 0, 0, 90), r=r),
           lgrad(0, 0, 0, h, [[0] + top, [1] + bottom], area=[2, 1 + dy, w - 4, h - 6], r=r),
           rect(2, 1 + dy, w - 4, h - 6, stroke=shade(base, -0.55), lw=2.5, r=r),
           rect(6, 4 + dy, w - 12, (h - 6) * 0.4, fill=(255, 255, 255, 45), r=r * 0.7)]
    if label:
        # Clear of the rim and the rounded corners on both sides.
        size = fit_size(label, w - 26, size or h * 0.42)
        ops.append(text(w / 2, (h - 4) / 2 + dy, label, size=size,
                        fill=(255, 255, 255) if not disabled else (200, 200, 200), stroke=shade(base, -0.6), lw=3))
    return ops


def panel(w, h, title=None, base=(48, 56, 74), edge=(220, 180, 90), r=18, alpha=255):
    ops = [rect(3, 5, w - 6, h - 6, fill=(0, 0, 0, 110), r=r),
           lgrad(0, 0, 0, h, [[0] + shade(base, 0.2)[:3] + [alpha], [1] + shade(base, -0.3)[:3] + [alpha]],
                 area=[2, 2, w - 6, h - 6], r=r),
           rect(2, 2, w - 6, h - 6, stroke=edge, lw=4, r=r)]
    if title:
        ops += [rect(w / 2 - min(w * 0.35, 180), -2 + 8, 2 * min(w * 0.35, 180), 44, fill=shade(edge, -0.3), r=12),
                text(w / 2, 30, title, size=26, fill=(255, 245, 220), stroke=(60, 40, 10))]
    return ops


def coin_icon(cx, cy, r):
    return [ell(cx, cy, r, fill=(240, 190, 40), stroke=(150, 100, 10), lw=max(1.5, r * 0.15)),
            ell(cx, cy, r * 0.62, stroke=(255, 230, 120), lw=max(1, r * 0.1)),
            text(cx, cy, '$', size=r * 1.1, fill=(150, 100, 10), stroke=None)]


def diamond_icon(cx, cy, r):
    return [poly([(cx, cy - r), (cx + r * 0.85, cy - r * 0.25), (cx, cy + r), (cx - r * 0.85, cy - r * 0.25)],
                 fill=(90, 210, 255), stroke=(20, 90, 160), lw=max(1.5, r * 0.12)),
            poly([(cx - r * 0.85, cy - r * 0.25), (cx + r * 0.85, cy - r * 0.25), (cx, cy + r)],
                 fill=(40, 150, 230)),
            line([(cx - r * 0.3, cy - r * 0.6), (cx - r * 0.1, cy - r * 0.25)], (230, 250, 255), max(1, r * 0.12))]


def lerp(a, b, t):
    return a + (b - a) * t


def burst(w, h, t, c1, c2, seed=1, rays=10, smoke=True):
    """An explosion at progress t (0..1): a flash that grows, fire that turns into fading smoke."""
    cx, cy = w / 2, h / 2
    R = min(w, h) / 2
    ops = []
    grow = min(1.0, t / 0.35)
    fade = 1.0 if t < 0.5 else max(0.0, 1 - (t - 0.5) / 0.5)
    if t < 0.6:
        a = int(230 * (1 - t / 0.6))
        ops.append(glow(cx, cy, R * (0.4 + 0.6 * grow), c1, a))
    for i in range(rays):
        ang = math.radians(360.0 * i / rays + seed * 17 + t * 40)
        length = R * (0.3 + 0.65 * grow) * (0.75 + 0.25 * math.sin(i * 2.3 + seed))
        ops.append(poly([(cx + math.cos(ang - 0.18) * R * 0.15, cy + math.sin(ang - 0.18) * R * 0.15),
                         (cx + math.cos(ang) * length, cy + math.sin(ang) * length),
                         (cx + math.cos(ang + 0.18) * R * 0.15, cy + math.sin(ang + 0.18) * R * 0.15)],
                        fill=col(c2, int(220 * fade))))
    core = R * (0.25 + 0.45 * grow) * (1 - 0.4 * max(0, t - 0.5))
    ops.append(ell(cx, cy, core, fill=col(c1, int(255 * fade))))
    ops.append(ell(cx, cy, core * 0.55, fill=col((255, 250, 210), int(255 * fade))))
    if smoke and t > 0.4:
        s = (t - 0.4) / 0.6
        for i in range(6):
            ang = math.radians(60 * i + seed * 11)
            d = R * (0.3 + 0.5 * s)
            ops.append(ell(cx + math.cos(ang) * d, cy + math.sin(ang) * d - s * R * 0.2, R * (0.18 + 0.12 * s),
                           fill=(90, 90, 90, int(170 * (1 - s)))))
    return ops
