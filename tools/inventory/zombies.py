"""The twelve zombie types: walking (front and side), attacking, shield, death, freeze and thaw, blood."""
import math
from art import *
from inv import Area

# kind -> sheet, look. Types 2001..2012 use kind = type - 2000, except 2006, which shows kind 11's pictures.
KINDS = {
    1: ('Zombes/NomleZombe.plist', 'walker', dict(skin=(120, 170, 90), top=(70, 90, 150), bottom=(60, 50, 40))),
    2: ('Zombes/NurseZombe.plist', 'nurse', dict(skin=(200, 210, 175), top=(235, 235, 235), bottom=(235, 235, 235))),
    3: ('Zombes/WormZombe.plist', 'worm', dict(skin=(150, 80, 170))),
    4: ('Zombes/ScientistZombe.plist', 'small worm', dict(skin=(230, 120, 170))),
    5: ('Zombes/WellCZombe.plist', 'wheelchair', dict(skin=(150, 160, 120), top=(120, 60, 60), bottom=(70, 60, 60))),
    7: ('Zombes/DogZombe.plist', 'dog', dict(skin=(140, 100, 60))),
    8: ('Zombes/PoliceZombe.plist', 'police', dict(skin=(130, 160, 110), top=(40, 60, 120), bottom=(30, 40, 80))),
    9: ('Zombes/CowBoyZombe.plist', 'cowboy', dict(skin=(160, 150, 100), top=(150, 100, 50), bottom=(60, 70, 110))),
    10: ('Zombes/soldierZombe.plist', 'soldier', dict(skin=(120, 150, 110), top=(90, 110, 60), bottom=(80, 95, 55))),
    11: ('Zombes/BigFatZombe.plist', 'big fat', dict(skin=(140, 170, 100), top=(225, 170, 60), bottom=(90, 70, 60))),
    12: ('Zombes/ShieldZombe.plist', 'shield', dict(skin=(130, 150, 120), top=(80, 80, 90), bottom=(60, 60, 70))),
}
SIZE = {3: (120, 110), 4: (50, 40), 5: (110, 115), 7: (110, 80), 11: (130, 140), 12: (110, 125)}
WALK_FRAMES = {3: 12, 12: 12, 4: 5, 5: 5}


def frames_for(kind):
    # Walking uses frameCount frames; 7 are made at least, because a walk rebuilt after an attack counts 7.
    return max(7, WALK_FRAMES.get(kind, 7))


def humanoid(w, h, look, view, pose, ph, kind):
    skin, top, bottom = look['skin'], look['top'], look['bottom']
    dark = shade(skin, -0.5)
    fat = kind == 11
    cx = w / 2
    foot = h - 3
    hip = foot - h * 0.36
    neck = foot - h * 0.72
    bw = w * (0.42 if fat else 0.28)
    ops = [ell(cx, foot, w * 0.32, 5, fill=(0, 0, 0, 80))]
    s = math.sin(ph)
    bob = abs(math.cos(ph)) * 3
    hip -= bob
    neck -= bob
    # legs
    if view == 'front':
        for sgn in (-1, 1):
            lift = max(0.0, s * sgn) * 10
            ops.append(line([(cx + sgn * bw * 0.3, hip), (cx + sgn * bw * 0.35, foot - lift)], shade(bottom, -0.15), 10 if not fat else 14))
            ops.append(ell(cx + sgn * bw * 0.35, foot - lift, 7, 4, fill=(40, 35, 30)))
    else:
        for sgn in (-1, 1):
            fx = cx + sgn * s * 16
            ops.append(line([(cx, hip), (cx + sgn * s * 8, (hip + foot) / 2), (fx, foot - max(0, sgn * s) * 5)],
                            shade(bottom, -0.15 * (sgn + 1)), 10 if not fat else 14))
            ops.append(ell(fx + 4, foot - max(0, sgn * s) * 5, 7, 4, fill=(40, 35, 30)))
    # body
    if kind == 2:  # nurse dress
        ops.append(poly([(cx - bw * 0.5, neck + 6), (cx + bw * 0.5, neck + 6), (cx + bw * 0.8, hip + 12),
                         (cx - bw * 0.8, hip + 12)], fill=top, stroke=shade(top, -0.4), lw=2))
    else:
        ops.append(rect(cx - bw / 2, neck + 4, bw, hip - neck + 2, fill=top, stroke=shade(top, -0.5), lw=2,
                        r=bw * (0.45 if fat else 0.25)))
    if fat:
        ops.append(ell(cx + (6 if view == 'side' else 0), hip - 14, bw * 0.45, 20, fill=shade(skin, 0.1)))
    if kind == 8:
        ops.append(poly(star(cx - bw * 0.2, neck + 20, 6, 3), fill=(255, 220, 60)))
    if kind == 10:
        ops.append(rect(cx - bw / 2, neck + 18, bw, 5, fill=(60, 70, 40)))
    if kind == 9:
        ops.append(poly([(cx - 10, neck + 4), (cx + 10, neck + 4), (cx, neck + 16)], fill=(200, 40, 40)))
    # arms
    if pose == 'attack':
        k = ph  # 0..3 for the four attack frames
        raise_ = [1.0, 0.5, -0.3, 0.4][int(k) % 4]
        for sgn in (-1, 1):
            sx = cx + sgn * bw * 0.5
            if view == 'front':
                hand = (sx + sgn * 12, neck + 10 - raise_ * 28)
            else:
                hand = (cx + 30 - (1 - raise_) * 4, neck + 18 - raise_ * 30 + sgn * 3)
            ops.append(line([(sx, neck + 10), hand], skin, 8 if not fat else 11))
            ops.append(ell(hand[0], hand[1], 5, fill=shade(skin, -0.2)))
        if int(k) % 4 == 2:
            for j in range(3):
                x0 = cx - 18 + j * 12 if view == 'front' else cx + 22 + j * 6
                ops.append(line([(x0, neck - 6), (x0 + 8, neck + 26)], (255, 60, 60), 3))
    elif pose == 'shield':
        pass
    else:
        for sgn in (-1, 1):
            sx = cx + sgn * bw * 0.5
            sway = math.sin(ph + (0 if sgn > 0 else math.pi)) * 6
            if view == 'front':
                hand = (sx + sgn * 6, neck + 34 + sway)
            else:
                hand = (cx + 30 + sway, neck + 16 + sgn * 3)
            ops.append(line([(sx, neck + 10), hand], skin, 8 if not fat else 11))
            ops.append(ell(hand[0], hand[1], 4.5, fill=shade(skin, -0.2)))
    # head
    hx = cx + (8 if view == 'side' else 0) + math.sin(ph * 0.5) * 2
    hy = neck - 8
    hr = w * (0.16 if not fat else 0.12)
    ops.append(ell(hx, hy, hr, hr * 1.1, fill=skin, stroke=dark, lw=2))
    eyes = [(hx - hr * 0.4, hy - 2), (hx + hr * 0.4, hy - 2)] if view == 'front' else [(hx + hr * 0.45, hy - 2)]
    for ex, ey in eyes:
        ops.append(ell(ex, ey, 3, fill=(255, 240, 80)))
        ops.append(ell(ex, ey, 1.3, fill=(120, 0, 0)))
    ops.append(line([(hx - hr * 0.4 + (6 if view == 'side' else 0), hy + hr * 0.5),
                     (hx + hr * 0.4, hy + hr * 0.45 + (2 if pose == 'attack' else 0))], (80, 20, 20), 2))
    if kind == 2:
        ops += [rect(hx - hr * 0.8, hy - hr * 1.3, hr * 1.6, hr * 0.6, fill=(250, 250, 250), stroke=(150, 150, 150), lw=1),
                rect(hx - 2, hy - hr * 1.25, 4, hr * 0.5, fill=(220, 30, 30)),
                rect(hx - hr * 0.25, hy - hr * 1.1, hr * 0.5, 4, fill=(220, 30, 30))]
    if kind == 8:
        ops += [rect(hx - hr * 1.1, hy - hr * 1.2, hr * 2.2, hr * 0.6, fill=(30, 40, 90)),
                rect(hx - hr * 1.3 + (6 if view == 'side' else 0), hy - hr * 0.7, hr * 2.6, 4, fill=(20, 20, 40))]
    if kind == 9:
        ops += [ell(hx, hy - hr * 0.8, hr * 1.9, hr * 0.35, fill=(120, 80, 40)),
                rect(hx - hr * 0.9, hy - hr * 1.6, hr * 1.8, hr * 0.9, fill=(120, 80, 40), r=6)]
    if kind == 10:
        ops.append(arc(hx, hy - hr * 0.2, hr * 1.2, 180, 360, fill=(80, 100, 50), stroke=(40, 50, 25), lw=2))
    if kind == 12:
        ops.append(arc(hx, hy - hr * 0.1, hr * 1.15, 180, 360, fill=(50, 50, 60)))
    return ops


def shield_plate(w, h, up, view):
    """The shield zombie's riot shield, up = 0 (lowered) .. 1 (raised, covering the body)."""
    cx = w / 2 + (10 if view == 'side' else 0)
    sh = h * (0.35 + 0.5 * up)
    sw = w * (0.5 if view == 'front' else 0.25)
    y0 = h - 8 - sh
    return [rect(cx - sw / 2, y0, sw, sh, fill=(120, 170, 230, 170), stroke=(40, 60, 90), lw=3, r=6),
            rect(cx - sw / 2 + 4, y0 + 6, sw - 8, 8, fill=(255, 255, 255, 120), r=3),
            text(cx, y0 + sh / 2, 'RIOT' if view == 'front' else '', size=max(8, sw / 6), fill=(255, 255, 255, 200),
                 stroke=None)]


def worm(w, h, look, view, pose, ph, small=False):
    c = look['skin']
    ops = [ell(w / 2, h - 4, w * 0.4, 5 if not small else 3, fill=(0, 0, 0, 80))]
    segs = 6
    r = h * 0.14
    for k in range(segs):
        t = k / (segs - 1)
        wave = math.sin(ph + k * 0.9) * (h * 0.08)
        if view == 'front':
            x = w / 2 + math.sin(ph + k) * w * 0.06
            y = h - r - 4 - t * (h * 0.55) + wave * 0.3
            rr = r * (1.3 - 0.4 * t) * (1.25 if k == segs - 1 else 1)
        else:
            x = w * 0.12 + t * w * 0.7
            y = h - r - 4 + wave - (t * h * 0.25 if k == segs - 1 else 0)
            rr = r * (1.0 + 0.25 * (k == segs - 1))
        ops.append(ell(x, y, rr * 1.2, rr, fill=shade(c, 0.15 * (k % 2)), stroke=shade(c, -0.5), lw=1.5))
        if k == segs - 1:
            open_ = 0.5 + 0.5 * math.sin(ph * 2) if pose != 'attack' else [0.3, 1.0, 1.4, 0.6][int(ph) % 4]
            mx = x + (rr * 0.5 if view == 'side' else 0)
            ops.append(ell(mx, y + rr * 0.2, rr * 0.55, rr * 0.25 * open_ + 1, fill=(90, 0, 20)))
            for ex in ((x - rr * 0.45, x + rr * 0.45) if view == 'front' else (x + rr * 0.2,)):
                ops.append(ell(ex, y - rr * 0.45, max(1.5, rr * 0.16), fill=(255, 255, 120)))
    return ops


def dog(w, h, look, view, pose, ph):
    c = look['skin']
    dark = shade(c, -0.5)
    ops = [ell(w / 2, h - 4, w * 0.4, 5, fill=(0, 0, 0, 80))]
    s = math.sin(ph)
    if view == 'side':
        body_y = h - 34 - abs(s) * 4
        for k, lx in enumerate((w * 0.3, w * 0.38, w * 0.62, w * 0.7)):
            sw = s * (1 if k % 2 == 0 else -1) * 10
            ops.append(line([(lx, body_y + 6), (lx + sw, h - 5)], dark, 6))
        ops += [ell(w * 0.5, body_y, w * 0.28, 12, fill=c, stroke=dark, lw=2),
                line([(w * 0.22, body_y - 4), (w * 0.1, body_y - 14 + s * 4)], c, 5)]
        jaw = 6 if pose != 'attack' else [4, 10, 14, 8][int(ph) % 4]
        hx, hy = w * 0.8, body_y - 14
        ops += [ell(hx, hy, 13, 11, fill=c, stroke=dark, lw=2), poly([(hx + 6, hy - 2), (hx + 22, hy + 2), (hx + 6, hy + 2 + jaw)],
                                                                     fill=shade(c, -0.2), stroke=dark, lw=1),
                poly([(hx - 8, hy - 8), (hx - 4, hy - 20), (hx + 2, hy - 9)], fill=dark), ell(hx + 3, hy - 3, 2.5, fill=(255, 60, 40))]
    else:
        body_y = h - 30 - abs(s) * 3
        for sgn in (-1, 1):
            ops.append(line([(w / 2 + sgn * 14, body_y + 8), (w / 2 + sgn * 16, h - 5 - max(0, s * sgn) * 8)], dark, 7))
        ops.append(ell(w / 2, body_y, 22, 16, fill=c, stroke=dark, lw=2))
        jaw = 4 if pose != 'attack' else [3, 8, 12, 6][int(ph) % 4]
        ops += [ell(w / 2, body_y - 22, 17, 15, fill=c, stroke=dark, lw=2),
                poly([(w / 2 - 14, body_y - 32), (w / 2 - 20, body_y - 46), (w / 2 - 6, body_y - 34)], fill=dark),
                poly([(w / 2 + 14, body_y - 32), (w / 2 + 20, body_y - 46), (w / 2 + 6, body_y - 34)], fill=dark),
                ell(w / 2 - 6, body_y - 25, 2.5, fill=(255, 60, 40)), ell(w / 2 + 6, body_y - 25, 2.5, fill=(255, 60, 40)),
                ell(w / 2, body_y - 13, 7, 2 + jaw / 2, fill=(90, 0, 20))]
    return ops


def wheelchair(w, h, look, view, pose, ph):
    ops = []
    wheel_r = 24
    wy = h - wheel_r - 2
    spokes = []
    for cxw in ((w * 0.3, w * 0.7) if view == 'front' else (w * 0.45,)):
        spokes.append(ell(cxw, wy, wheel_r if view == 'side' else 8, wheel_r, stroke=(50, 50, 50), lw=4))
        for k in range(4):
            a = ph + k * math.pi / 4
            if view == 'side':
                spokes.append(line([(cxw - math.cos(a) * wheel_r, wy - math.sin(a) * wheel_r),
                                    (cxw + math.cos(a) * wheel_r, wy + math.sin(a) * wheel_r)], (150, 150, 150), 2))
        if view == 'front':  # a valve mark running round the rim shows the wheel turning towards the viewer
            spokes.append(ell(cxw, wy - math.cos(ph) * (wheel_r - 3), 4, 3, fill=(230, 200, 60)))
    ops += [ell(w / 2, h - 3, w * 0.4, 5, fill=(0, 0, 0, 80))]
    # sitting zombie drawn as an upper body over the chair
    body = humanoid(w, int(h * 0.72), look, view, pose, ph, 5)
    ops += [save(0, 8)] + body[5:] + [restore()]  # the sitting zombie: no shadow, no legs
    ops += [rect(w * 0.2, wy - 30, w * 0.6, 8, fill=(90, 90, 100), r=3)] + spokes
    return ops


def draw(kind, view, pose, ph):
    w, h = SIZE.get(kind, (100, 120))
    look = KINDS[kind][2]
    if kind == 3:
        return worm(w, h, look, view, pose, ph)
    if kind == 4:
        return worm(w, h, look, view, pose, ph, small=True)
    if kind == 7:
        return dog(w, h, look, view, pose, ph)
    if kind == 5:
        return wheelchair(w, h, look, view, pose, ph)
    ops = humanoid(w, h, look, view, pose, ph, kind)
    if kind == 12 and pose != 'shield':
        ops += shield_plate(w, h, 0, view)  # carried low while walking and attacking
    return ops


def death_frame(i, worm_kind):
    w, h = 120, 120
    t = i / 22.0
    ops = []
    if worm_kind:
        ops += [save(w / 2 - 55, 10)] + burst(110, 110, t, (190, 90, 220), (120, 200, 255), seed=3, rays=9) + [restore()]
        ops.append(ell(w / 2, h - 12, 20 + 30 * t, 6 + 6 * t, fill=(60, 120, 200, int(200 * min(1, t * 2)))))
        return ops
    look = dict(skin=(130, 150, 110), top=(90, 90, 90), bottom=(60, 55, 50))
    fall = min(1.0, t / 0.45)
    melt = max(0.0, (t - 0.45) / 0.55)
    ops.append(ell(w / 2 + 10, h - 8, 15 + 35 * melt, 4 + 8 * melt, fill=(110, 10, 10, int(80 + 150 * melt))))
    body = humanoid(100, 120, look, 'front', 'walk', 0, 1)
    alpha_steps = int(255 * (1 - melt))
    ops += [save(30 + 30 * (1 - fall), h - 6, rotate=85 * fall, sx=0.75, sy=0.75 * (1 - 0.6 * melt)),
            save(-50, -117)] + body + [restore(), restore()]
    if melt > 0:
        ops.append(rect(0, 0, w, h - 20, fill=(0, 0, 0, 0)))
        ops.append(ell(w / 2 + 30, h - 14, 30 * melt, 10 * melt, fill=(80, 10, 10, alpha_steps // 2 + 60)))
    return ops


def build(out):
    a = Area('zombies', 'Zombies of twelve types (eleven looks: type 2006 wears the pictures of kind 11), their '
                        'effects and blood')
    for kind, (plist, what, look) in KINDS.items():
        s = a.sheet(plist, note='kind %d: %s' % (kind, what))
        w, h = SIZE.get(kind, (100, 120))
        n = frames_for(kind)
        cycle = WALK_FRAMES.get(kind, 7)  # the game's own frame count: the loop is seamless over it
        for i in range(n):
            ph = 2 * math.pi * i / cycle
            s.add('NomZombe_%d_D0%d.png' % (kind, i), w, h, draw(kind, 'front', 'walk', ph),
                  '%s walking towards the viewer, step %d of %d' % (what, i % cycle + 1, cycle))
            s.add('NomZombe_%d_0%d.png' % (kind, i), w, h, draw(kind, 'side', 'walk', ph),
                  '%s walking right, step %d of %d' % (what, i % cycle + 1, cycle))
        for i in range(4):
            s.add('NomZombe_%d_D1%d.png' % (kind, i), w, h, draw(kind, 'front', 'attack', i),
                  '%s attacking, front, %d of 4' % (what, i + 1))
            s.add('NomZombe_%d_1%d.png' % (kind, i), w, h, draw(kind, 'side', 'attack', i),
                  '%s attacking, side, %d of 4' % (what, i + 1))
        if kind == 12:
            for i in range(3):
                up = i / 2.0
                s.add('NomZombe_12_D2%d.png' % i, w, h, draw(12, 'front', 'shield', 0) + shield_plate(w, h, up, 'front'),
                      'shield raised %d of 3, front' % (i + 1))
                s.add('NomZombe_12_2%d.png' % i, w, h, draw(12, 'side', 'shield', 0) + shield_plate(w, h, up, 'side'),
                      'shield raised %d of 3, side' % (i + 1))
        if kind == 1:
            for i in range(23):
                s.add('EnemyDead_1_%d.png' % i, 120, 120, death_frame(i, False), 'death: falls and melts, %d of 23' % (i + 1))
        if kind == 3:
            for i in range(23):
                s.add('EnemyDead_3_%d.png' % i, 120, 120, death_frame(i, True), 'worm death: bursts, %d of 23' % (i + 1))
    b = a.sheet('bloods.plist', note='blood splashes left on the floor')
    for i in range(4):
        for prefix, c in (('blood_0', (150, 10, 10)), ('Blue_blood_0', (40, 110, 210))):
            ops = [ell(50, 30, 30 + i * 3, 14 + i, fill=col(c, 220))]
            for k in range(6 + i):
                ang = math.radians(k * 57 + i * 23)
                ops.append(ell(50 + math.cos(ang) * (30 + k * 2), 30 + math.sin(ang) * 16, 4 + (k % 3) * 2,
                               fill=col(shade(c, -0.2), 230)))
            b.add('%s%d.png' % (prefix, i), 100, 60, ops, 'splash %d' % i)
    fx = a.sheet('EnemyFx2.plist', note='a zombie freezing into ice and thawing out')
    for i in range(1, 13):
        t = i / 12.0
        ops = [rect(50 - 45 * t, 80 - 75 * t, 90 * t, 75 * t, fill=(170, 225, 255, 150), stroke=(230, 250, 255), lw=2, r=8)]
        for k in range(int(5 * t)):
            ops.append(line([(15 + k * 17, 78), (22 + k * 17, 78 - 60 * t)], (255, 255, 255, 200), 2))
        fx.add('bing0200%d.png' % i, 100, 90, ops, 'freezing %d of 12' % i)
    for i in range(1, 13):
        t = i / 12.0
        ops = []
        for k in range(6):
            dx = (k - 2.5) * 14 * (1 + t)
            dy = 40 * t * (1 + k % 2)
            ops.append(poly([(50 + dx - 10, 20 + dy), (50 + dx + 10, 20 + dy), (50 + dx + 4, 50 + dy)],
                            fill=(190, 235, 255, int(220 * (1 - t)))))
        fx.add('bing0300%d.png' % i, 100, 90, ops, 'thawing: ice breaking off %d of 12' % i)
    a.picture('bullet.png', 100, 120, [], 'zombie placeholder picture before its first animation: transparent, the '
                                         'size of a zombie frame so its hit box does not change')
    a.write(out)
