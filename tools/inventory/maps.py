"""The five level maps: backgrounds with the walls and obstacles drawn where their colliders are, decorations,
light overlays, the explosive prop and the wall burst."""
import math
from art import *
from inv import Area

H = 720
# (role, a, b, c, d) in game coordinates (y up), every obstacle of every level of the map. Obstacles of only some
# levels ("-some") are not painted on the shared background: their decoration (the car, the top wall's cover)
# shows them in the levels that have them.
OBSTACLES = {
    1: [('wall', (460.75, 640.67), (501.03, 652.49), (540.35, 519.1), (500.07, 507.28)),
        ('wall', (830.83, 637.71), (793.24, 511.22), (753, 523.23), (790.58, 649.7)),
        ('wall', (1039.86, 682.99), (1041.25, 568.38), (266.96, 558.99), (265.57, 673.61)),
        ('wall', (1280, 720), (1281.01, 634.49), (1096.94, 632.24), (1095.93, 717.75))],
    2: [('wall', (-106.98, -30.1), (-171.85, 272.83), (2.5, 310.19), (67.37, 7.26)),
        ('wall', (0, 720), (0, 644.59), (248.5, 644.59), (248.5, 720)),
        ('wall', (559.7, 734.19), (670.46, 691.24), (650.42, 639.56), (539.66, 682.51)),
        ('wall', (649.47, 720), (926.47, 719.99), (926.48, 606.13), (649.47, 606.15)),
        ('wall', (928.18, 704.99), (948.51, 782.63), (1262.04, 700.52), (1241.75, 622.87)),
        ('wall', (1248.04, 631.16), (1328.19, 635.36), (1345.17, 311.7), (1265.02, 307.5)),
        ('wall', (1183.51, -0.8), (1261.17, -21.03), (1342.89, 292.6), (1265.23, 312.84)),
        ('wall', (978.84, 460.92), (978.84, 487.92), (1173.9, 487.92), (1173.9, 460.92)),
        ('low-some', (415.17, 218.6), (430.52, 317.42), (171.92, 357.63), (156.58, 258.81))],
    3: [('low', (600.81, 464.18), (856.69, 464.18), (856.69, 280.53), (600.81, 280.53)),
        ('wall', (88.04, -20.27), (-38.1, 12.62), (72.55, 436.95), (198.69, 404.06)),
        ('wall', (1250.12, 415.95), (1132.13, 360.52), (1273.06, 60.88), (1391.04, 116.31)),
        ('wall', (0, 720), (0, 581.73), (255.14, 581.73), (255.14, 720)),
        ('wall', (1280, 720), (1280, 585.67), (832.58, 585.67), (832.58, 720)),
        ('prop', (466.93, 622.46), (567.21, 622.39), (567.21, 576.03), (466.93, 576.09))],
    4: [('wall', (-34.7, 16.7), (60.22, -14.79), (133.8, 206.98), (38.89, 238.47)),
        ('wall', (965.76, 146.57), (981.87, -12.83), (1316.83, 21.25), (1300.71, 180.65)),
        ('wall', (468.41, 585.02), (462.95, 385.41), (240.68, 391.33), (246.14, 590.93)),
        ('wall', (827.78, 603.93), (819.02, 371.03), (1081.5, 361.3), (1090.26, 594.19)),
        ('low', (624.68, 445.41), (888.94, 443.28), (888.57, 399.13), (624.31, 401.26)),
        ('low', (1305.77, 610), (1239.3, 584.85), (1280.18, 476.73), (1346.64, 501.88)),
        ('wall-some', (1180.25, 727.99), (325.26, 716.75), (325.59, 696.1), (1180.58, 707.35))],
    5: [('low', (449.84, 419.42), (610.47, 468), (639.42, 372.28), (478.79, 323.7)),
        ('low', (685.65, 409.73), (844.85, 356.63), (874.05, 444.23), (714.86, 497.33)),
        ('wall', (55, 720), (0, 720), (0, 0), (55, 0)),
        ('wall', (15.43, 635.84), (100.32, 768.96), (314.63, 632.33), (229.75, 499.21)),
        ('wall', (486.67, 639.79), (457.72, 735.51), (618.35, 784.09), (647.3, 688.38)),
        ('wall', (1280, 720), (1218, 720), (1218, 0), (1280, 0)),
        ('wall', (1232.86, 539.45), (1140.53, 540.76), (1135.9, 212.38), (1228.2, 209.66))],
}
THEME = {  # floor, floor detail, wall, wall top, name
    1: ((70, 72, 80), (95, 95, 105), (55, 50, 48), (120, 110, 100), 'METRO STATION'),
    2: ((60, 60, 64), (200, 190, 90), (90, 70, 60), (150, 120, 100), 'CITY STREET'),
    3: ((170, 185, 190), (140, 160, 170), (80, 95, 110), (200, 210, 220), 'HOSPITAL'),
    4: ((150, 120, 95), (175, 145, 115), (100, 70, 60), (200, 160, 120), 'SHOPPING MALL'),
    5: ((60, 80, 85), (80, 110, 115), (40, 50, 60), (120, 160, 170), 'RESEARCH LAB'),
}
# frame -> (map, size, look)
DECOR = {
    'map1_coverMain.png': (1, (790, 90), 'wall'), 'map1_wireLeft.png': (1, (220, 70), 'wires'),
    'map1_wireRight.png': (1, (220, 70), 'wires'), 'map1_coverDoor.png': (1, (150, 130), 'door'),
    'map1_coverHole.png': (1, (170, 120), 'hole'), 'map1_coverMLeft.png': (1, (230, 80), 'wall'),
    'map1_coverMRight.png': (1, (230, 80), 'wall'), 'map1_broken.png': (1, (300, 70), 'rubble'),
    'map1_cover3.png': (2, (210, 50), 'fence'), 'map1_board.png': (2, (230, 120), 'board'),
    'map1_cover2.png': (2, (290, 100), 'wall'), 'map1_cover1.png': (2, (280, 110), 'wall'),
    'map3_mid.png': (3, (262, 190), 'desk'), 'map3_leftDown.png': (3, (210, 440), 'wall'),
    'map3_rightDown.png': (3, (160, 420), 'wall'), 'map3_leftUp.png': (3, (260, 140), 'wall'),
    'map3_RightUp.png': (3, (450, 140), 'wall'), 'map3_door1.png': (3, (90, 70), 'door'),
    'map3_door2.png': (3, (90, 70), 'door'), 'map3_cover.png': (3, (450, 180), 'wall'),
    'map3_TNT.png': (3, (100, 50), 'tnt'), 'map3_lift.png': (3, (140, 100), 'lift'),
    'map4_UL.png': (4, (230, 210), 'shop'), 'map4_UR.png': (4, (275, 245), 'shop'),
    'map4_R.png': (4, (100, 140), 'planter'), 'map_DR.png': (4, (320, 190), 'shop'),
    'map4_DL.png': (4, (140, 240), 'shop'), 'map4_UP.png': (4, (600, 40), 'wall'),
    'map4_paizi.png': (4, (240, 60), 'sign'), 'map4_cover.png': (4, (860, 50), 'wall'),
    'map5_desk1.png': (5, (200, 150), 'labdesk'), 'map5_desk2.png': (5, (200, 150), 'labdesk'),
    'map5_wall.png': (5, (110, 600), 'labwall'), 'map5_wallbroken.png': (5, (110, 600), 'labwallbroken'),
}


def img(p):
    return (p[0], H - p[1])


def background(m):
    floor, detail, wall, top, name = THEME[m]
    ops = [rect(0, 0, 1280, 720, fill=floor), speckle(0, 0, 1280, 720, m * 7, 5000, shade(floor, -0.4)[:3] + [90], 3)]
    if m == 1:
        for y in range(0, 720, 80):
            ops.append(line([(0, y), (1280, y)], detail, 2))
        ops.append(rect(0, 300, 1280, 24, fill=(200, 180, 40)))  # platform edge
    elif m == 2:
        for x in range(40, 1280, 160):
            ops.append(rect(x, 350, 80, 14, fill=detail))
        ops += [rect(0, 0, 1280, 120, fill=(110, 110, 110)), line([(0, 120), (1280, 120)], (150, 150, 150), 6)]
    elif m == 3:
        for x in range(0, 1280, 64):
            ops.append(line([(x, 0), (x, 720)], detail, 1))
        for y in range(0, 720, 64):
            ops.append(line([(0, y), (1280, y)], detail, 1))
    elif m == 4:
        for x in range(0, 1280, 120):
            for y in range(0, 720, 120):
                if (x // 120 + y // 120) % 2 == 0:
                    ops.append(rect(x, y, 120, 120, fill=detail))
    elif m == 5:
        for x in range(0, 1280, 90):
            ops.append(line([(x, 0), (x + 60, 720)], detail, 2))
    # walls and obstacles exactly where their colliders are
    for role, *pts in OBSTACLES[m]:
        if role.endswith('-some'):
            continue
        q = [img(p) for p in pts]
        if role == 'wall':
            ops.append(poly(q, fill=wall, stroke=shade(wall, -0.5), lw=4))
            ops.append(poly(q, stroke=top, lw=2))
        elif role == 'low':
            ops.append(poly(q, fill=shade(detail, -0.2), stroke=(230, 230, 230), lw=3))
            cx = sum(p[0] for p in q) / 4
            cy = sum(p[1] for p in q) / 4
            ops.append(text(cx, cy, 'LOW COVER', size=14, fill=(255, 255, 255, 180), stroke=None))
        else:
            ops.append(poly(q, fill=(90, 90, 100), stroke=(40, 40, 40), lw=3))
    ops.append(ell(640, H - 65, 210, 140, stroke=(255, 255, 255, 40), lw=3))  # where the ranged zombies stop
    ops.append(text(1270, 612, name, size=16, fill=(255, 255, 255, 120), stroke=None, align='right'))
    return ops


def decoration(frame, w, h, look, m):
    floor, detail, wall, top, name = THEME[m]
    if look == 'wall':
        return [rect(0, 0, w, h, fill=shade(wall, 0.1), stroke=shade(wall, -0.5), lw=3, r=4),
                rect(0, 0, w, h * 0.25, fill=top, r=4), speckle(0, h * 0.25, w, h * 0.75, len(frame), w // 3,
                                                              shade(wall, -0.4), 3)]
    if look == 'wires':
        return [line([(0, 10), (w * 0.3, h - 10), (w * 0.7, h - 20), (w, 8)], (30, 30, 30), 5),
                line([(0, 22), (w * 0.5, h - 4), (w, 20)], (200, 60, 30), 4),
                ell(w * 0.5, h - 6, 6, fill=(255, 230, 100))]
    if look == 'door':
        return [rect(4, 4, w - 8, h - 8, fill=(110, 90, 70), stroke=(50, 40, 30), lw=4, r=3),
                line([(w / 2, 6), (w / 2, h - 6)], (50, 40, 30), 3), ell(w / 2 - 10, h / 2, 4, fill=(230, 200, 80))]
    if look == 'hole':
        return [ell(w / 2, h / 2, w / 2 - 6, h / 2 - 6, fill=(15, 12, 12), stroke=(90, 80, 70), lw=6)]
    if look == 'rubble':
        return [poly(regular(30 + 40 * k, h / 2 + (k % 2) * 8, 22 + (k % 3) * 6, 5, rot=k * 20), fill=shade(wall, 0.2 - 0.1 * (k % 3)),
                     stroke=shade(wall, -0.5), lw=2) for k in range(7)]
    if look == 'fence':
        return [rect(0, h - 12, w, 10, fill=(150, 150, 150))] + [rect(8 + k * 24, 4, 8, h - 8, fill=(180, 180, 180))
                                                                 for k in range(8)]
    if look == 'board':
        return [rect(4, 4, w - 8, h - 30, fill=(240, 230, 200), stroke=(80, 60, 40), lw=4),
                text(w / 2, (h - 26) / 2 + 4, 'EVACUATE!', size=28, fill=(200, 30, 20), stroke=None),
                rect(w * 0.2, h - 28, 8, 26, fill=(80, 60, 40)), rect(w * 0.8 - 8, h - 28, 8, 26, fill=(80, 60, 40))]
    if look == 'desk':
        return [rect(4, 4, w - 8, h - 8, fill=(210, 220, 225), stroke=(90, 110, 120), lw=4, r=10),
                rect(20, 20, w - 40, 30, fill=(120, 200, 220), r=6), text(w / 2, h / 2 + 20, 'RECEPTION', size=22,
                                                                          fill=(90, 110, 120), stroke=None)]
    if look == 'tnt':
        return [rect(2, 6, w - 4, h - 8, fill=(190, 40, 30), stroke=(80, 10, 10), lw=3, r=4),
                text(w / 2, h / 2 + 2, 'TNT', size=26, fill=(255, 230, 120), stroke=(80, 10, 10))]
    if look == 'lift':
        return [rect(4, 4, w - 8, h - 8, fill=(60, 60, 65), stroke=(20, 20, 20), lw=4),
                line([(10, 10), (w - 10, h - 10)], (150, 150, 150), 4), line([(w - 10, 10), (10, h - 10)], (150, 150, 150), 4),
                text(w / 2, h / 2, 'BROKEN', size=18, fill=(255, 200, 60), stroke=(0, 0, 0))]
    if look == 'shop':
        return [rect(0, 0, w, h, fill=shade(wall, 0.15), stroke=shade(wall, -0.5), lw=4, r=6),
                rect(10, 10, w - 20, h * 0.3, fill=(120, 200, 240, 200), r=4),
                text(w / 2, h * 0.7, 'SHOP', size=min(34, w / 5), fill=top, stroke=None)]
    if look == 'planter':
        return [rect(6, h * 0.4, w - 12, h * 0.6 - 4, fill=(120, 80, 50), r=6)] + [
            ell(w / 2 + (k - 1) * 22, h * 0.35 - (k % 2) * 12, 20, fill=(60, 140, 60)) for k in range(3)]
    if look == 'sign':
        return [rect(0, 0, w, h, fill=(30, 30, 40, 230), stroke=(255, 200, 60), lw=3, r=8),
                text(w / 2, h / 2, 'MEGA MALL', size=30, fill=(255, 200, 60), stroke=None)]
    if look == 'labdesk':
        return [rect(4, 4, w - 8, h - 8, fill=(200, 205, 210), stroke=(80, 90, 100), lw=4, r=6),
                ell(w * 0.3, h * 0.4, 14, fill=(120, 255, 140, 200)), ell(w * 0.6, h * 0.5, 10, fill=(255, 120, 200, 200)),
                rect(w * 0.2, h * 0.65, w * 0.6, 10, fill=(80, 90, 100))]
    if look in ('labwall', 'labwallbroken'):
        ops = [rect(0, 0, w, h, fill=(70, 85, 95), stroke=(30, 40, 45), lw=4)]
        for y in range(20, h, 60):
            ops.append(line([(0, y), (w, y)], (100, 120, 130), 2))
        if look == 'labwallbroken':
            ops.append(poly([(w, h * 0.35), (w * 0.3, h * 0.45), (w * 0.5, h * 0.55), (w * 0.2, h * 0.65), (w, h * 0.75)],
                            fill=(0, 0, 0, 0), stroke=(20, 20, 20), lw=3))
            ops.append(rect(w * 0.45, h * 0.4, w * 0.55, h * 0.3, fill=(20, 20, 25)))
        return ops
    return [rect(0, 0, w, h, fill=(200, 0, 200))]


def light(m):
    ops = []
    if m in (1, 3):
        for k, x in enumerate((200, 640, 1080)):
            ops.append(rgrad(x, 60, 320, [[0, 255, 240, 200, 70], [1, 255, 240, 200, 0]], area=[x - 320, 0, 640, 420]))
    elif m == 2:
        ops.append(rgrad(1150, 600, 500, [[0, 255, 200, 120, 60], [1, 255, 200, 120, 0]], area=[650, 100, 1000, 620]))
    elif m == 4:
        ops.append(lgrad(0, 0, 0, 720, [[0, 255, 255, 220, 50], [0.5, 255, 255, 220, 0]], area=[0, 0, 1280, 720]))
    return ops


def build(out):
    a = Area('maps', 'Level maps: backgrounds (walls drawn on their colliders), decorations, overlays, map events')
    sheets = {m: a.sheet('GameBG/Level%dStuff.plist' % m, note='map %d decorations' % m) for m in range(1, 6)}
    for frame, (m, (w, h), look) in DECOR.items():
        sheets[m].add(frame, w, h, decoration(frame, w, h, look, m), '%s piece of map %d' % (look, m))
    for m in range(1, 6):
        a.picture('GameBG/Bg%d.jpg' % m, 1280, 720, background(m),
                  'map %d floor with its walls (dark) and low cover (light) drawn on their colliders' % m, quality=88)
    for m in (1, 2, 3, 4):
        a.picture('GameBG/map%d_light.png' % m, 1280, 720, light(m), 'soft light over map %d' % m)
    a.picture('GameBG/map4_shadow.png', 1280, 720, [rgrad(640, 360, 800, [[0.6, 0, 0, 0, 0], [1, 0, 0, 0, 110]])],
              'vignette over the mall')
    # The car is shown mirrored at (340, 246); its low-cover collider spans x 157-431, y 218-358, so in the
    # (unmirrored) 370 x 230 picture the car body covers x 94-368, y 3-143.
    x0, y0, cw, ch = 94, 3, 274, 140
    car = [rect(x0, y0 + 6, cw, ch - 12, fill=(180, 40, 40), stroke=(70, 10, 10), lw=4, r=30),
           rect(x0 + 70, y0 + 16, 120, ch - 32, fill=(120, 170, 200), stroke=(40, 60, 80), lw=3, r=16),
           ell(x0 + 45, y0 + 6, 22, 10, fill=(30, 30, 30)), ell(x0 + cw - 45, y0 + 6, 22, 10, fill=(30, 30, 30)),
           ell(x0 + 45, y0 + ch - 6, 22, 10, fill=(30, 30, 30)), ell(x0 + cw - 45, y0 + ch - 6, 22, 10, fill=(30, 30, 30)),
           rect(x0 + cw - 14, y0 + 26, 12, 24, fill=(255, 240, 150)), rect(x0 + cw - 14, y0 + ch - 50, 12, 24,
                                                                         fill=(255, 240, 150))]
    a.picture('GameBG/map2_car.png', 370, 230, car, 'wrecked car seen from above (low cover)')
    d = a.sheet('DiantiExp.plist', note='the explosive charge blowing up the lift, 42 frames')
    for i in range(1, 43):
        d.add('DiantiExp%d.png' % i, 220, 240, [save(0, 10)] + burst(220, 220, (i - 1) / 41.0, (255, 180, 60), (255, 90, 30),
                                                                   seed=7, rays=12) + [restore()], 'lift blast %d of 42' % i)
    q = a.sheet('qiangdaofx.plist', note='the level 11 wall bursting open, 25 frames')
    for i in range(1, 26):
        t = (i - 1) / 24.0
        ops = []
        for k in range(9):
            ang = math.radians(200 + k * 18)
            dist = 20 + 120 * t
            x = 140 + math.cos(ang) * dist * (1 + (k % 3) * 0.2)
            y = 90 - math.sin(ang) * dist * 0.5 + 80 * t * t
            ops.append(poly(regular(x, y, 14 - 6 * t, 4, rot=k * 40 + t * 300), fill=(130, 100, 80, int(255 * (1 - t * 0.7)))))
        ops.append(ell(140, 100, 40 + 80 * t, 25 + 40 * t, fill=(160, 150, 140, int(180 * (1 - t)))))
        q.add('qiangdaofx00%d.png' % i, 280, 180, ops, 'wall burst %d of 25' % i)
    a.write(out)
