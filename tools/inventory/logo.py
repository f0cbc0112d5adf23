"""Logo scene and loading overlay."""
import math
from art import *
from inv import Area

CARRIER = (300, 290)  # size of "Resourse/touming.png"; see content/README.md


def city_background(seed, sky_top, sky_bottom, title=None):
    ops = [lgrad(0, 0, 0, 720, [[0] + list(sky_top), [0.7] + list(sky_bottom), [1, 30, 20, 25]])]
    ops.append(ell(980, 170, 90, fill=(255, 200, 150, 90)))
    ops.append(ell(980, 170, 60, fill=(255, 225, 190, 160)))
    x = 0
    i = 0
    while x < 1280:
        w = 60 + (i * 37 + seed * 13) % 90
        h = 160 + (i * 53 + seed * 29) % 260
        ops.append(rect(x, 720 - 180 - h, w, h + 180, fill=(28, 22, 30)))
        for wy in range(720 - 170 - h, 560, 34):
            for wx in range(x + 10, x + w - 14, 22):
                if (wx * 7 + wy * 3 + i) % 5 == 0:
                    ops.append(rect(wx, wy, 10, 14, fill=(230, 180, 80, 160)))
        x += w + 4
        i += 1
    ops.append(rect(0, 600, 1280, 120, fill=(40, 32, 30)))
    ops.append(speckle(0, 600, 1280, 120, seed, 900, (0, 0, 0, 90), 3))
    for k in range(9):  # zombie silhouettes shambling on the street
        zx = 80 + k * 140 + (k * 31) % 50
        zy = 640 + (k % 3) * 18
        ops += [ell(zx, zy - 62, 13, fill=(15, 12, 15)), rect(zx - 14, zy - 50, 28, 42, fill=(15, 12, 15), r=6),
                line([(zx - 12, zy - 44), (zx - 36, zy - 40 + (k % 2) * 8)], (15, 12, 15), 8),
                line([(zx + 12, zy - 44), (zx + 38, zy - 38)], (15, 12, 15), 8),
                line([(zx - 7, zy - 10), (zx - 12, zy + 14)], (15, 12, 15), 9),
                line([(zx + 7, zy - 10), (zx + 14, zy + 14)], (15, 12, 15), 9)]
    if title:
        ops.append(text(640, 700, title, size=18, fill=(200, 190, 180), stroke=None))
    return ops


def sparks_frame(i, n, w, h):
    """Embers rising from the burning street; each frame moves every ember further up."""
    ops = []
    for k in range(26):
        speed = 0.6 + (k * 37 % 10) / 10.0
        t = ((i / n) * speed + (k * 0.137)) % 1.0
        x = (k * 53) % w + 14 * math.sin(t * 6.28 * 2 + k)
        y = h - t * h
        r = 2 + (k % 3)
        a = int(255 * (1 - t))
        ops.append(ell(x, y, r * 2.2, fill=(255, 120, 30, a // 3)))
        ops.append(ell(x, y, r, fill=(255, 220, 120, a)))
    return ops


def sweep_frame(i, first, last, w, h, c):
    """A diagonal light streak that crosses the carrier from left to right over the frames."""
    t = (i - first) / max(1, last - first)
    x = -80 + t * (w + 160)
    top, bottom = h * 0.2, h * 0.8  # the title's height within the carrier
    ops = [poly([(x - 30, bottom), (x + 10, bottom), (x + 55, top), (x + 15, top)], fill=col(c, 150)),
           poly([(x + 20, bottom), (x + 34, bottom), (x + 79, top), (x + 65, top)], fill=col(c, 110))]
    return ops


def ring_frame(i, n, w, h, c):
    t = (i - 1) / max(1, n - 1)
    r = 40 + t * 110
    return [ell(w / 2, h / 2, r, r * 0.55, stroke=col(c, int(230 * (1 - t))), lw=8 * (1 - t) + 2),
            ell(w / 2, h / 2, r * 0.8, r * 0.42, stroke=col((255, 255, 255), int(160 * (1 - t))), lw=3)]


def runner_frame(i, n):
    """A running survivor silhouette; legs and arms swing through a full stride over the 14 frames."""
    w, h = 160, 160
    ph = 2 * math.pi * (i - 1) / n
    cx, hip = 80, 95
    s = math.sin(ph)
    ops = [ell(80, 150, 40, 6, fill=(0, 0, 0, 90))]
    body = (235, 235, 235)
    lean = 8
    ops += [ell(cx + lean + 4, 38 + abs(s) * -3, 14, fill=body),
            line([(cx + lean, 55), (cx, hip)], body, 16)]
    for sgn in (1, -1):
        a = s * sgn
        knee = (cx + 28 * a, hip + 28)
        foot = (cx + 30 * a - (12 if a < 0 else -6), hip + 55 - (10 if a > 0.3 else 0))
        ops.append(line([(cx, hip), knee, foot], body, 11))
        hand = (cx + lean - 26 * a, 92 - 8 * abs(a))
        ops.append(line([(cx + lean, 60), (cx + lean - 14 * a, 80), hand], body, 9))
    return w, h, ops


def build(out):
    logo = Area('logo', 'Logo scene: background, title, start button and their effects')
    logo.picture('LogoBg.jpg', 1280, 720, city_background(3, (90, 20, 20), (200, 80, 40)) + [
        rect(0, 0, 1280, 720, fill=(0, 0, 0, 40))], 'burning city at dusk with shambling silhouettes', quality=88)
    logo.picture('Resourse/touming.png', CARRIER[0], CARRIER[1], [],
                 'transparent carrier; its size places skill effect children and tutorial animations')
    logo.picture('GameBG/ColliderBg.png', 1, 1, [],
                 'transparent 1x1 carrier: shooter anchor, blast area (x150 = 150x150), empty combo digits')
    s = logo.sheet('Logo.plist', note='title and start button')
    s.add('LogoTitle.png', 420, 170, [
        rect(10, 20, 400, 120, fill=(20, 10, 10, 200), stroke=(200, 40, 30), lw=5, r=16),
        text(210, 72, 'ZERAV', size=86, fill=(230, 40, 30), stroke=(255, 230, 200), lw=5),
        text(210, 150, 'HOLD THE LINE', size=24, fill=(255, 230, 200), stroke=(60, 0, 0), lw=4)],
        'game title')
    s.add('GameStart.png', 320, 110, button(320, 110, 'START', (40, 160, 60), size=48), 'start button')
    s.add('GameStart_Selected.png', 320, 110, button(320, 110, 'START', (40, 160, 60), size=48, pressed=True),
          'start button, pressed')
    fx = logo.sheet('LogoBGFX.plist', note='embers rising over the street, 49 frames')
    for i in range(1, 50):
        fx.add('huoxing%d.png' % i, CARRIER[0], CARRIER[1], sparks_frame(i, 49, *CARRIER))
    fx = logo.sheet('GameLogoFX.plist', note='light sweep over the title')
    for i in range(1, 25):
        fx.add('logoguang%d.png' % i, CARRIER[0], CARRIER[1], sweep_frame(i, 2, 24, CARRIER[0], CARRIER[1],
                                                                           (255, 240, 200)))
    fx = logo.sheet('GameStartFX.plist', note='ring pulse around the start button')
    for i in range(1, 21):
        fx.add('kaishiguang%d.png' % i, CARRIER[0], CARRIER[1], ring_frame(i, 20, CARRIER[0], CARRIER[1],
                                                                           (120, 255, 120)))
    logo.write(out)

    load = Area('loading', 'Loading overlay over the main menu')
    load.picture('loadingguang.png', 420, 90, [save(210, 45, sx=1, sy=45 / 210.0),
                                               rgrad(0, 0, 210, [[0, 255, 200, 90, 200], [1, 255, 160, 40, 0]],
                                                     area=[-210, -210, 420, 420]), restore()],
                 'oval glow under the loading letters')
    s = load.sheet('Loading_2.plist', note='running survivor and the letters of the word loading')
    for i in range(1, 15):
        w, h, ops = runner_frame(i, 14)
        s.add('jianying%04d.png' % i, w, h, ops, 'runner, stride phase %d of 14' % i)
    # The game puts the letters 35 apart; each is drawn off its frame's centre by as much as it takes for the word
    # to read with even gaps (the I is narrow), in frames wide enough to hold the shift.
    word, size, step, fw = 'LOADING', 38, 35.0, 64
    widths = [text_width(ch, size) for ch in word]
    natural = [step - (widths[i] + widths[i + 1]) / 2 for i in range(len(word) - 1)]
    gap = sum(natural) / len(natural)
    shifts = [0.0]
    for i in range(len(word) - 1):
        shifts.append(shifts[-1] + gap - natural[i])
    mean = sum(shifts) / len(shifts)
    for ch, shift in zip(word, shifts):
        s.add('%s.png' % ch.lower(), fw, 54, [text(fw / 2 + shift - mean, 27, ch, size=size, fill=(255, 210, 90),
                                                   stroke=(80, 30, 0), lw=4)], 'letter ' + ch.lower())
    load.write(out)
