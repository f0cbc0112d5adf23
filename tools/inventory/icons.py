"""Small pictures for the icons that used to be letters: the eleven skills, a close cross and a plus.

Each skill picture is drawn in its own 60 x 60 frame around (0, 0) (y down, the disc's radius 30) and
scaled to the radius asked for, so the same drawing serves the skill tree's tiles (radius 30) and the
skill cards (radius 36). Shapes are bold with dark outlines so that they read at that size.
"""
import math
from art import *

# The disc behind each skill's picture, skills 1 to 11.
SKILL_COLOURS = [(230, 90, 30), (60, 160, 230), (150, 80, 50), (220, 60, 80), (160, 120, 80), (120, 100, 180),
                 (240, 200, 40), (80, 200, 120), (230, 230, 90), (240, 120, 40), (150, 200, 240)]

INK = (35, 25, 20)
WHITE = (255, 255, 255)


def _flame(cx, cy, h, w, outer, inner):
    """A flame standing on (cx, cy + h/2): a pointed top and a round belly, with its bright core."""
    def shape(hh, ww, dy):
        pts = []
        for i in range(25):
            t = i / 24.0
            a = math.pi * 2 * t
            # a teardrop: round below, drawn to a point above, its tip leaning a little to the right
            x = math.sin(a) * ww * 0.5 * (0.55 + 0.45 * math.cos(a / 2) ** 2)
            y = -math.cos(a) * hh * 0.5
            if y < 0:
                x *= (1 + y / (hh * 0.5)) ** 0.6
                x += -y / (hh * 0.5) * ww * 0.08
            pts.append((cx + x, cy + dy + y))
        return pts
    return [poly(shape(h, w, 0), fill=outer, stroke=INK, lw=2.5),
            poly(shape(h * 0.55, w * 0.5, h * 0.2), fill=inner)]


def _fire_bomb():
    return ([ell(-4, 7, 14, fill=(45, 45, 55), stroke=INK, lw=2.5),
             ell(-9, 2, 4, fill=(140, 140, 160)),
             rect(3, -10, 8, 7, fill=(90, 90, 100), stroke=INK, lw=2, r=1)] +
            _flame(11, -15, 27, 19, (255, 120, 20), (255, 230, 90)))


def _ice_crystal():
    ops = []
    for k in range(3):
        a = math.radians(90 + 60 * k)
        dx, dy = math.cos(a) * 22, math.sin(a) * 22
        ops.append(line([(-dx, -dy), (dx, dy)], (20, 70, 140), 8))
    for k in range(6):
        a = math.radians(90 + 60 * k)
        ux, uy = math.cos(a), math.sin(a)
        tip = (ux * 22, uy * 22)
        mid = (ux * 12, uy * 12)
        for side in (-1, 1):
            b = a + side * math.radians(45)
            ops.append(line([mid, (mid[0] + math.cos(b) * 8, mid[1] + math.sin(b) * 8)], WHITE, 3))
        ops.append(line([(0, 0), tip], WHITE, 4))
    ops.append(poly(regular(0, 0, 5, 6), fill=(200, 240, 255), stroke=(20, 70, 140), lw=1.5))
    return ops


def _air_strike():
    plane = [(0, -24), (4, -14), (4, -6), (22, 2), (22, 6), (4, 2), (3, 12), (10, 17), (10, 20), (0, 17),
             (-10, 20), (-10, 17), (-3, 12), (-4, 2), (-22, 6), (-22, 2), (-4, -6), (-4, -14)]
    ops = [poly([(x, y - 4) for x, y in plane], fill=(215, 220, 225), stroke=INK, lw=2.5)]
    for bx in (-14, 14):
        ops += [ell(bx, 18, 3.5, 6, fill=(45, 45, 55), stroke=INK, lw=1.5),
                line([(bx, 25), (bx, 28)], (255, 200, 60), 3)]
    return ops


def _heart(cx=0, cy=0, s=1.0, fill=(250, 250, 250), stroke=INK):
    pts = []
    for i in range(40):
        t = 2 * math.pi * i / 40
        x = 16 * math.sin(t) ** 3
        y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        pts.append((cx + x * s, cy + y * s))
    return [poly(pts, fill=fill, stroke=stroke, lw=2.5)]


def _vitality():
    return _heart(0, 1, 1.35, fill=(255, 235, 240)) + [
        rect(-3, -7, 6, 16, fill=(220, 40, 60), r=1), rect(-8, -2, 16, 6, fill=(220, 40, 60), r=1)]


def _grit():
    shield = [(0, -23), (19, -16), (17, 4), (0, 23), (-17, 4), (-19, -16)]
    return [poly(shield, fill=(225, 205, 170), stroke=INK, lw=2.5),
            poly([(0, -16), (12, -11), (11, 3), (0, 15)], fill=(150, 110, 70)),
            line([(-9, -3), (0, 4), (9, -3)], INK, 3.5), line([(-9, 5), (0, 12), (9, 5)], INK, 3.5)]


def _resolve():
    wave = [(-8, -20)] + [(-8 + 4 * i, -20 + 3 * math.sin(i * 1.1)) for i in range(8)] + \
           [(22, 0)] + [(22 - 4 * i, 0 + 3 * math.sin(i * 1.1 + 2)) for i in range(8)] + [(-8, 0)]
    return [poly(wave, fill=(255, 240, 140), stroke=INK, lw=2.5),
            rect(-13, -24, 5, 46, fill=(90, 70, 50), stroke=INK, lw=1.5, r=2),
            ell(-10.5, -25, 4, fill=(255, 220, 90), stroke=INK, lw=1.5),
            poly([(-24, 24), (6, 24), (0, 18), (-18, 18)], fill=(90, 90, 90), stroke=INK, lw=1.5)]


def _precision():
    red = (220, 30, 30)
    return [ell(0, 0, 17, stroke=INK, lw=7), ell(0, 0, 17, stroke=WHITE, lw=3.5),
            line([(0, -26), (0, -9)], INK, 6), line([(0, 9), (0, 26)], INK, 6),
            line([(-26, 0), (-9, 0)], INK, 6), line([(9, 0), (26, 0)], INK, 6),
            line([(0, -25), (0, -10)], WHITE, 2.5), line([(0, 10), (0, 25)], WHITE, 2.5),
            line([(-25, 0), (-10, 0)], WHITE, 2.5), line([(10, 0), (25, 0)], WHITE, 2.5),
            ell(0, 0, 4, fill=red, stroke=INK, lw=1.5)]


def _quick_hands():
    ops = [line([(-26, -6), (-14, -6)], WHITE, 3.5), line([(-28, 2), (-13, 2)], WHITE, 3.5),
           line([(-26, 10), (-14, 10)], WHITE, 3.5),
           rect(1, -24, 8, 6, fill=(200, 200, 210), stroke=INK, lw=2, r=1),
           ell(5, 3, 17, fill=(245, 245, 245), stroke=INK, lw=3)]
    for k in range(12):
        a = math.radians(30 * k)
        ops.append(line([(5 + math.cos(a) * 12, 3 + math.sin(a) * 12), (5 + math.cos(a) * 15, 3 + math.sin(a) * 15)],
                        INK, 1.5))
    ops += [line([(5, 3), (5, -9)], INK, 3), line([(5, 3), (13, 8)], (220, 40, 40), 3), ell(5, 3, 2.5, fill=INK)]
    return ops


def _bullet(x, y, length, width, angle, fill=(230, 170, 60)):
    """A cartridge lying along angle (degrees, 0 = pointing right), its base at (x, y)."""
    w2 = width / 2.0
    case = length * 0.58
    pts_case = [(0, -w2), (case, -w2), (case, w2), (0, w2)]
    pts_head = [(case, -w2)] + [(case + (length - case) * math.sin(t / 10.0 * math.pi / 2),
                                  -w2 * math.cos(t / 10.0 * math.pi / 2)) for t in range(1, 10)] + \
               [(length, 0)] + [(case + (length - case) * math.sin(t / 10.0 * math.pi / 2),
                                 w2 * math.cos(t / 10.0 * math.pi / 2)) for t in range(9, 0, -1)] + [(case, w2)]
    return [save(x, y, angle),
            poly(pts_case, fill=fill, stroke=INK, lw=2),
            poly(pts_head, fill=(190, 120, 70), stroke=INK, lw=2),
            rect(-2, -w2 - 1, 4, width + 2, fill=shade(fill, -0.3), stroke=INK, lw=1.5),
            restore()]


def _bolt(cx, cy, s, fill=(255, 240, 80)):
    pts = [(2, -12), (-7, 2), (-1, 2), (-4, 12), (7, -3), (1, -3), (4, -12)]
    return [poly([(cx + x * s, cy + y * s) for x, y in pts], fill=fill, stroke=INK, lw=2)]


def _stun_rounds():
    return (_bullet(-20, 10, 34, 12, -20) + _bolt(12, -12, 1.1) +
            [poly(star(-12, -13, 6, 2.5, 4), fill=WHITE, stroke=INK, lw=1)])


def _power_rounds():
    return ([poly(star(14, -13, 13, 6, 8), fill=(255, 230, 90), stroke=INK, lw=2)] +
            _bullet(-20, 18, 38, 15, -45) +
            [poly([(-20, -6), (-12, -18), (-4, -6)], fill=(255, 60, 40), stroke=INK, lw=1.5),
             rect(-15, -6, 6, 10, fill=(255, 60, 40), stroke=INK, lw=1.5)])


def _piercing():
    return ([rect(-6, -20, 6, 40, fill=(150, 150, 160), stroke=INK, lw=2, r=1),
             rect(10, -20, 6, 40, fill=(150, 150, 160), stroke=INK, lw=2, r=1)] +
            _bullet(-27, 0, 24, 10, 0) +
            [line([(1, 0), (8, 0)], (255, 230, 120), 4),
             poly([(17, -9), (29, 0), (17, 9), (21, 0)], fill=(255, 230, 120), stroke=INK, lw=1.5)])


SKILL_PICTURES = {1: _fire_bomb, 2: _ice_crystal, 3: _air_strike, 4: _vitality, 5: _grit, 6: _resolve,
                  7: _precision, 8: _quick_hands, 9: _stun_rounds, 10: _power_rounds, 11: _piercing}


def skill_icon(k, cx, cy, r):
    """Skill k's icon: its coloured disc with the picture of what the skill does, radius r around (cx, cy)."""
    c = SKILL_COLOURS[k - 1]
    s = r / 30.0
    return ([ell(cx, cy, r, fill=shade(c, -0.15), stroke=shade(c, -0.6), lw=3),
             ell(cx, cy - r * 0.12, r * 0.82, fill=shade(c, 0.1))] +
            [save(cx, cy, 0, s, s)] + SKILL_PICTURES[k]() + [restore()])


def close_cross(cx, cy, r, colour=WHITE, outline=INK):
    """A cross of two bars, for a close button, reaching r from (cx, cy)."""
    d = r * 0.7
    return [line([(cx - d, cy - d), (cx + d, cy + d)], outline, r * 0.42),
            line([(cx + d, cy - d), (cx - d, cy + d)], outline, r * 0.42),
            line([(cx - d, cy - d), (cx + d, cy + d)], colour, r * 0.26),
            line([(cx + d, cy - d), (cx - d, cy + d)], colour, r * 0.26)]


def plus_sign(cx, cy, r, colour=WHITE):
    """A plus of two bars reaching r from (cx, cy), for the add buttons beside the counters."""
    t = r * 0.34
    return [rect(cx - r, cy - t / 2, 2 * r, t, fill=colour, r=t * 0.3),
            rect(cx - t / 2, cy - r, t, 2 * r, fill=colour, r=t * 0.3)]
