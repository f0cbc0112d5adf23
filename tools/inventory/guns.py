"""Gun pictures: the held gun seen from above (battle), side views for icons and the weapon screen."""
from art import *

# Gun number -> (display name, class, colour). The names double as the big picture frame names (name + ".png").
GUNS = {
    3001: ('Carbine', 'rifle', (110, 130, 90)), 3002: ('Buzzer', 'smg', (90, 90, 110)),
    3003: ('Scattergun', 'shotgun', (140, 90, 50)), 3004: ('Stinger', 'smg', (70, 110, 130)),
    3005: ('Longshot', 'sniper', (80, 110, 70)), 3006: ('HandCannon', 'pistol', (170, 170, 180)),
    3007: ('Warrior', 'rifle', (150, 100, 60)), 3008: ('Ranger', 'rifle', (60, 70, 80)),
    3009: ('Grinder', 'lmg', (90, 100, 60)), 3010: ('Rocketeer', 'rocket', (80, 120, 60)),
    3011: ('Thunder', 'shotgun', (60, 60, 70)), 3012: ('EagleEye', 'sniper', (170, 150, 100)),
    3013: ('Gatling', 'minigun', (120, 120, 130)), 3014: ('Hellfire', 'rocket', (150, 50, 40)),
    3015: ('Mortar', 'mortar', (90, 100, 80)), 3016: ('Veteran', 'rifle', (180, 140, 40)),
}
# Muzzle offsets of the battle code (A, B): the muzzle sits at (35 - A, 125 - B) from the gun picture's
# lower-left corner, so each held gun is 2 * (35 - A) wide and 125 - B tall with its muzzle at the top centre.
MUZZLE = {3001: (25, 60), 3002: (25, 80), 3003: (25, 80), 3004: (23, 60), 3005: (25, 75), 3006: (25, 80),
          3007: (27, 60), 3008: (27, 50), 3009: (20, 50), 3010: (26, 77), 3011: (25, 80), 3012: (25, 80),
          3013: (14, 50), 3014: (12, 60), 3015: (17, 80), 3016: (25, 60)}


def held_size(g):
    a, b = MUZZLE[g]
    return 2 * (35 - a), 125 - b


def held(g):
    """Top view, barrel pointing up the screen."""
    w, h = held_size(g)
    name, cls, c = GUNS[g]
    dark = shade(c, -0.5)
    ops = []
    cx = w / 2
    if cls in ('rocket', 'mortar'):
        ops += [rect(1, 2, w - 2, h - 4, fill=c, stroke=dark, lw=2, r=w / 2 - 1),
                ell(cx, 5, w / 2 - 2, 4, fill=(30, 30, 30))]
    elif cls == 'minigun':
        for k in range(3):
            x = 6 + k * (w - 12) / 2
            ops.append(rect(x - 4, 0, 8, h * 0.7, fill=shade(c, 0.2 - 0.2 * k), stroke=dark, lw=1))
        ops.append(rect(2, h * 0.55, w - 4, h * 0.45, fill=c, stroke=dark, lw=2, r=6))
    else:
        bw = max(4, w * 0.35)
        ops += [rect(cx - bw / 2, 0, bw, h * 0.55, fill=shade(c, -0.2), stroke=dark, lw=1),
                rect(1, h * 0.4, w - 2, h * 0.6 - 1, fill=c, stroke=dark, lw=2, r=3)]
        if cls == 'shotgun':
            ops.append(rect(cx - bw / 2 - 2, h * 0.2, bw + 4, 6, fill=dark))
        if cls == 'sniper':
            ops.append(rect(cx - 3, h * 0.45, 6, h * 0.25, fill=(30, 30, 40)))
    ops.append(ell(cx, 3, max(2, w * 0.12), fill=(255, 230, 120, 200)))
    return w, h, ops


def side(g, w, h, locked=False):
    """Side view facing right, scaled into w x h."""
    name, cls, c = GUNS[g]
    if locked:
        c = (95, 95, 100)
    dark = shade(c, -0.5)
    s = min(w / 90.0, h / 44.0)
    ox, oy = (w - 90 * s) / 2, (h - 44 * s) / 2

    def R(x, y, ww, hh, fill, r=0):
        return rect(ox + x * s, oy + y * s, ww * s, hh * s, fill=fill, stroke=dark, lw=max(1, 1.5 * s), r=r * s)

    ops = []
    if cls in ('rifle', 'smg', 'lmg', 'sniper'):
        length = {'rifle': 62, 'smg': 44, 'lmg': 64, 'sniper': 78}[cls]
        ops += [R(4, 16, 26, 12, shade(c, -0.2), 3), R(26, 14, length - 22, 10, c, 2),
                R(26 + length - 22, 17, 90 - (26 + length - 22) - 2 if cls == 'sniper' else 16, 4, dark),
                R(40, 24, 8, 14, shade(c, -0.3), 2)]
        if cls == 'lmg':
            ops.append(R(46, 24, 14, 12, (60, 60, 40), 2))
        if cls == 'sniper':
            ops.append(R(34, 6, 24, 7, (30, 30, 40), 3))
        if cls == 'smg':
            ops.append(R(48, 24, 6, 16, dark, 1))
    elif cls == 'shotgun':
        ops += [R(2, 18, 28, 12, shade(c, -0.2), 3), R(28, 15, 58, 8, c, 2), R(36, 23, 30, 6, shade(c, 0.2), 2),
                R(30, 28, 7, 10, dark, 2)]
    elif cls == 'pistol':
        ops += [R(20, 12, 54, 12, c, 3), R(24, 22, 14, 20, shade(c, -0.3), 3), R(72, 14, 6, 6, dark)]
    elif cls == 'rocket':
        ops += [R(4, 12, 82, 16, c, 8), R(30, 26, 8, 14, dark, 2), R(78, 10, 10, 20, dark, 2),
                rect(ox + 84 * s, oy + 13 * s, 6 * s, 14 * s, fill=(220, 60, 40))]
    elif cls == 'mortar':
        ops += [R(30, 4, 16, 34, c, 6), R(10, 34, 60, 6, dark, 2), line([(ox + 38 * s, oy + 38 * s),
                                                                         (ox + 18 * s, oy + 44 * s)], dark, 3 * s)]
    elif cls == 'minigun':
        for k in range(3):
            ops.append(R(36, 12 + 5 * k, 52, 4, shade(c, 0.25 - 0.2 * k), 1))
        ops += [R(8, 10, 32, 22, c, 5), R(18, 30, 10, 10, dark, 2)]
    if locked:
        ops += [rect(w / 2 - 9 * s, h / 2 - 2 * s, 18 * s, 14 * s, fill=(210, 180, 60), stroke=(90, 70, 10), lw=2, r=3),
                arc(w / 2, h / 2 - 2 * s, 6 * s, 180, 360, stroke=(210, 180, 60), lw=3 * s)]
    return ops
