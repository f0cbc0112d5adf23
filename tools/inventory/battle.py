"""The battle: shooter, guns, bullets, blasts, skills, combo counter, heads-up display, pause and result overlays,
tutorial pointers and hint pictures."""
import math
from art import *
from inv import Area
from ui import *
import guns as G
from logo import CARRIER

SKILL_X = [77.5, 230, 382.5]   # centres of the three skill buttons: the touch zones x 20-135, 170-290, 320-445
SKILL_Y = 72.5                 # the zones' y 15-130
WEAPON_X = [822 + 100 * i for i in range(5)]  # weapon buttons; slot 2 (x 922) sits under the tutorial arrow

HINTS = {
    'guide1': 'Tap FIGHT! to go into your first battle!',
    'guide2': 'Drag your finger to aim. Hold it down to keep firing!',
    'guide3': 'Every burst costs coins. Zombies pay coins when they die: keep them coming!',
    'guide4': 'Press FIRE and drag it onto the zombies, then let go.',
    'guide5': 'Open the WEAPONS tab to buy a new gun.',
    'guide5.2': 'Tap BUY to get the new gun with your coins.',
    'guide6': 'Tap SLOT 2 in your equipment bar.',
    'guide7': 'Tap EQUIP to put the new gun into that slot.',
    'guide8': 'Tap the second weapon slot to take your new gun.',
    'guide9': 'Tap the heart skill, Vitality: more health for the shooter.',
    'guide9.2': 'Tap the gold BUY to upgrade it with coins!',
    'guide10': 'All set. Tap FIGHT! to start the battle!',
    'guide11': 'Tap MISSIONS: a reward is waiting for you.',
    'guide12': 'Sign in every day for free gifts. Take today\'s reward!',
    'guide13': 'Health is low! Tap HEAL to heal (2 diamonds).',
}


def hint_picture(s):
    w, h = 620, 110
    return w, h, [rect(4, 6, w - 8, h - 10, fill=(0, 0, 0, 120), r=18),
                  rect(2, 2, w - 8, h - 10, fill=(255, 248, 225, 240), stroke=(230, 150, 30), lw=4, r=18),
                  ell(46, h / 2 - 2, 26, fill=(230, 150, 30)), text(46, h / 2 - 2, '!', size=36, stroke=None),
                  text(345, h / 2 - 2, s, size=24, fill=(60, 40, 20), stroke=None, wrap=500)]


def shooter(area):
    s = area.sheet('Char01.plist', note='the shooter seen from above: head, body turned three ways, legs, base')
    for i in range(8):
        a = math.radians(-90 + (i - 3.5) * 9)
        ops = [ell(24, 24, 20, fill=(70, 90, 60), stroke=(30, 40, 25), lw=2),
               ell(24, 22, 14, fill=(90, 115, 75)),
               line([(24 + math.cos(a) * 6, 24 + math.sin(a) * 6), (24 + math.cos(a) * 19, 24 + math.sin(a) * 19)],
                    (40, 220, 255), 4),
               ell(24 + 12 * math.cos(a + 1.2), 24 + 12 * math.sin(a + 1.2), 2.5,
                   fill=(255, 60, 60) if i % 2 == 0 else (90, 30, 30))]
        s.add('Char_Tou%d.png' % i, 48, 48, ops, 'helmet from above, visor glancing %d of 8' % i)
    for name, dx in (('Mid', 0), ('Left', -10), ('Right', 10)):
        ops = [ell(48, 44, 44, 24, fill=(60, 75, 95), stroke=(25, 30, 40), lw=2),
               ell(48 + dx * 0.3, 42, 30, 17, fill=(80, 95, 115)),
               line([(16, 40), (36 + dx, 12), (46 + dx, 4)], (60, 75, 95), 11),
               line([(80, 40), (60 + dx, 12), (50 + dx, 4)], (60, 75, 95), 11),
               ell(47 + dx, 6, 7, fill=(225, 185, 150)),
               rect(28, 48, 40, 8, fill=(120, 90, 40), r=3)]
        s.add('Char_Body_%s.png' % name, 96, 72, ops, 'shoulders and arms, body turned %s' % name.lower())
    s.add('Char_PiGu.png', 70, 36, [ell(20, 18, 14, 16, fill=(50, 45, 40)), ell(50, 18, 14, 16, fill=(50, 45, 40)),
                                    rect(14, 4, 42, 12, fill=(70, 85, 60), r=5)], 'boots and hips under the body')
    base = [poly([(0, 70), (20, 20), (130, 0), (240, 20), (260, 70)], fill=(120, 105, 70), stroke=(70, 60, 40), lw=3)]
    for k in range(7):
        base.append(rect(14 + k * 34, 30 + abs(k - 3) * 4, 32, 22, fill=(160, 140, 95), stroke=(90, 75, 45), lw=2, r=8))
    s.add('player_bottom.png', 260, 70, base, 'sandbag emplacement the shooter stands in')

    g = area.sheet('Guns.plist', note='the held gun of every gun number, barrel up, muzzle at the top centre')
    for num in range(3001, 3017):
        w, h, ops = G.held(num)
        g.add('Gun%d.png' % num, w, h, ops, '%s held, %dx%d so the muzzle is where the gun code fires from'
              % (G.GUNS[num][0], w, h))


def bullets(area):
    b = area.sheet('bullets.plist', note='bullets, rocket and lobbed shell')
    tints = [(255, 230, 90), (255, 170, 60), (255, 120, 40), (150, 255, 120), (120, 220, 255), (255, 255, 255)]
    for i, c in enumerate(tints, 1):
        b.add('bullet%d.png' % i, 10, 36, [ell(5, 20, 5, 16, fill=col(c, 90)), ell(5, 8, 3, 7, fill=(255, 255, 230)),
                                           rect(3, 6, 4, 26, fill=col(c, 220), r=2)], 'tracer %d' % i)
    b.add('Rocket_Bullet.png', 18, 46, [ell(9, 40, 8, 8, fill=(255, 150, 40, 200)), rect(4, 6, 10, 32, fill=(90, 110, 80),
                                                                                         stroke=(40, 50, 30), lw=1, r=4),
                                        poly([(4, 8), (9, 0), (14, 8)], fill=(200, 50, 40)),
                                        poly([(4, 32), (0, 40), (4, 38)], fill=(60, 60, 60)),
                                        poly([(14, 32), (18, 40), (14, 38)], fill=(60, 60, 60))], 'rocket')
    for i in range(1, 6):
        a = i * 72
        b.add('BoomBullet%d.png' % i, 26, 26, [ell(13, 13, 11, fill=(70, 75, 60), stroke=(30, 30, 25), lw=2),
                                               line([(13, 13), (13 + 10 * math.cos(math.radians(a)),
                                                               13 + 10 * math.sin(math.radians(a)))], (220, 60, 40), 3),
                                               ell(13, 13, 3, fill=(255, 200, 80))], 'shell, spin %d of 5' % i)
    sp = area.sheet('BalleryBullet.plist', note='sparks of a bullet hitting a wall')
    for i in range(6):
        t = i / 5.0
        ops = []
        for k in range(7):
            ang = math.radians(-150 + k * 20 + i * 3)
            r0, r1 = 4 + 18 * t, 8 + 26 * t
            ops.append(line([(20 + r0 * math.cos(ang), 30 + r0 * math.sin(ang)),
                             (20 + r1 * math.cos(ang), 30 + r1 * math.sin(ang))], (255, 230, 120, int(255 * (1 - t))), 2))
        ops.append(ell(20, 30, 6 * (1 - t) + 1, fill=(255, 255, 200, int(255 * (1 - t)))))
        sp.add('BalleryBullet0%d.png' % i, 40, 40, ops, 'ricochet spark %d of 6' % (i + 1))
    ex = area.sheet('liudanfx.plist', note='rocket and shell burst, 24 frames; its centre sits 0.3 of its height '
                                           'above the bullet, where the 150 x 150 blast is')
    for i in range(1, 25):
        ex.add('liudanfx00%d.png' % i, 160, 160, burst(160, 160, (i - 1) / 23.0, (255, 170, 40), (255, 90, 20), seed=2),
               'burst %d of 24' % i)
    fx = area.sheet('Shoot_GunEffect.plist', note='spread gun pellet puffs')
    for i in range(1, 15):
        fx.add('ShootGun1_Effect%d.png' % i, 80, 80, burst(80, 80, (i - 1) / 13.0, (255, 230, 150), (255, 200, 80),
                                                           seed=i, rays=6, smoke=False), 'pellet puff A %d' % i)
    for i in range(1, 10):
        fx.add('ShootGun2_Effect%d.png' % i, 80, 80, burst(80, 80, (i - 1) / 8.0, (255, 160, 90), (255, 255, 200),
                                                           seed=i + 5, rays=8, smoke=False), 'pellet puff B %d' % i)


def flame(w, h, base_y, cx, t, seed, scale=1.0):
    ops = []
    for k in range(5):
        ph = t * 6.28 * 3 + k * 1.3 + seed
        fh = (90 + 40 * math.sin(ph)) * scale
        fw = (36 - k * 4) * scale
        x = cx + (k - 2) * 18 * scale + 6 * math.sin(ph * 0.7)
        c = [(255, 90, 20), (255, 140, 30), (255, 190, 50), (255, 230, 120), (255, 250, 210)][k]
        ops.append(poly([(x - fw, base_y), (x - fw * 0.5, base_y - fh * 0.5), (x + 4 * math.sin(ph), base_y - fh),
                         (x + fw * 0.5, base_y - fh * 0.5), (x + fw, base_y)], fill=col(c, 220)))
    return ops


def skills(area):
    w, h = CARRIER
    fire = area.sheet('JN01.plist', note='skill 1 fire bomb: flames on the area, 32 frames of 1.6 s')
    for i in range(1, 33):
        t = (i - 1) / 31.0
        grow = min(1.0, t / 0.15) * (1 - max(0, t - 0.85) / 0.15 * 0.8)
        base = h * 0.8  # the area's anchor is 0.2 up from the bottom: flames stand on it
        ops = [ell(w * 0.55, base, 95 * grow + 5, 24 * grow + 2, fill=(60, 20, 10, 160))]
        ops += flame(w, h, base, w * 0.55, t, 1, scale=grow + 0.05)
        fire.add('JN0100%d.png' % i, w, h, ops, 'fire bomb flames %d of 32' % i)
    ice = area.sheet('DJ2.plist', note='skill 2 ice blast: crystals burst over the 200 x 200 area, 17 frames')
    for i in range(1, 18):
        t = (i - 1) / 16.0
        R = 20 + 100 * min(1, t / 0.5)
        a = int(255 * (1 - max(0, t - 0.6) / 0.4))
        ops = [ell(120, 120, R, fill=(150, 220, 255, a // 3), stroke=(220, 250, 255, a), lw=3)]
        for k in range(8):
            ang = math.radians(k * 45 + t * 30)
            ops.append(poly([(120 + math.cos(ang) * R * 0.2, 120 + math.sin(ang) * R * 0.2),
                             (120 + math.cos(ang + 0.15) * R * 0.9, 120 + math.sin(ang + 0.15) * R * 0.9),
                             (120 + math.cos(ang) * R, 120 + math.sin(ang) * R),
                             (120 + math.cos(ang - 0.15) * R * 0.9, 120 + math.sin(ang - 0.15) * R * 0.9)],
                            fill=(200, 240, 255, a), stroke=(255, 255, 255, a), lw=1))
        ice.add('bing300%d.png' % i, 240, 240, ops, 'ice blast %d of 17' % i)
    bomb = area.sheet('JN03.plist', note='skill 3 air strike: a shell falls, bursts and smokes, 50 frames')
    for i in range(1, 51):
        t = (i - 1) / 49.0
        cx, cy = w * 0.55, h * 0.6  # the area's anchor (0.55, 0.4)
        ops = []
        if t < 0.2:
            y = cy - 170 * (1 - t / 0.2)
            ops += [ell(cx, cy, 30 * t / 0.2, 8 * t / 0.2, fill=(0, 0, 0, 90)),
                    line([(cx, y - 40), (cx, y - 10)], (255, 255, 255, 120), 3),
                    ell(cx, y, 9, 16, fill=(60, 60, 55), stroke=(20, 20, 20), lw=2)]
        else:
            k = (t - 0.2) / 0.8
            ops += [save(cx - 110, cy - 110)] + burst(220, 220, k, (255, 160, 40), (255, 80, 20), seed=i % 3) + [restore()]
            ops.append(ell(cx, cy + 20, 70 * min(1, k * 3), 14 * min(1, k * 3), fill=(40, 30, 20, int(150 * (1 - k)))))
        bomb.add('hongzhafx00%d.png' % i, w, h, ops, 'air strike %d of 50' % i)


def cooldowns(area):
    s = area.sheet('SkillCold.plist', note='cooldown display: rising fill surface and the star riding on it')
    for i in range(1, 4):
        for kind, c in (('h', (255, 120, 40)), ('l', (80, 180, 255))):
            pts = [(x, 12 + 5 * math.sin(x / 100 * 6.28 * 2 + i * 2.1)) for x in range(0, 101, 5)]
            s.add('jinengfx%s%d.png' % (kind, i), 100, 24, [poly(pts + [(100, 24), (0, 24)], fill=col(c, 170)),
                                                           line(pts, (255, 255, 255, 220), 2)],
                  'cooldown fill surface (%s) wave %d of 3' % ('hot' if kind == 'h' else 'cool', i))
    for i in range(1, 14):
        t = (i - 1) / 12.0
        r = 8 + 10 * math.sin(t * math.pi)
        s.add('xingfx%d.png' % i, 40, 40, [glow(20, 12, r + 6, (255, 255, 200), 160),
                                            poly(star(20, 12, r, r * 0.45, 4, rot=-90 + t * 90), fill=(255, 255, 220))],
              'star sparkle %d of 13' % i)
    t2 = area.sheet('JNTishi.plist', note='skill ready glow around a skill button')
    for kind, c in (('', (255, 150, 40)), ('L', (90, 190, 255))):
        for i in range(1, 13):
            t = (i - 1) / 11.0
            a = int(120 + 120 * math.sin(t * math.pi))
            t2.add('JNtishi%s%d.png' % (kind, i), 130, 130, [ell(65, 65, 58, stroke=col(c, a), lw=6),
                                                             ell(65, 65, 50 + 8 * t, stroke=col((255, 255, 255), a // 2),
                                                                 lw=2)],
                   'ready ring %s%d' % (kind or 'fire ', i))


def combo(area):
    s = area.sheet('comboStuffs.plist', note='combo panel, digits of five tiers, multiplier signs')
    # Centred at (1100, 500): the digits (centres y 520) fill its upper part, the label sits under the left two and
    # the multiplier sign (y 452) under the right one.
    s.add('comboBg.png', 250, 150, [rect(4, 4, 242, 142, fill=(30, 10, 10, 190), stroke=(255, 120, 40), lw=4, r=16),
                                    text(78, 122, 'COMBO', size=24, fill=(255, 220, 120), stroke=(120, 30, 0), lw=4)],
          'combo panel backing')
    tiers = {1: (255, 255, 255), 2: (120, 230, 255), 3: (140, 255, 120), 4: (255, 210, 60), 5: (255, 70, 50)}
    for f, c in tiers.items():
        for d in range(10):
            s.add('%d.%d.png' % (f, d), 60, 80, [text(30, 40, str(d), size=50 + 3 * f, fill=c, stroke=shade(c, -0.7),
                                                      lw=5)], 'digit %d, tier %d' % (d, f))
    for m in ('x1.2', 'x1.5', 'x2', 'x2.5', 'x5'):
        s.add(m + '.png', 100, 50, [text(50, 25, m.upper().replace('X', 'x'), size=30, fill=(255, 230, 90),
                                         stroke=(140, 40, 0), lw=5)], 'coin multiplier ' + m)
    e = area.sheet('comboEffect.plist', note='burst behind the combo panel at a tier milestone')
    for i in range(1, 15):
        t = (i - 1) / 13.0
        ops = []
        for k in range(12):
            ang = math.radians(k * 30 + t * 60)
            r0, r1 = 30 + 60 * t, 50 + 80 * t
            ops.append(line([(130 + r0 * math.cos(ang), 130 + r0 * math.sin(ang)),
                             (130 + r1 * math.cos(ang), 130 + r1 * math.sin(ang))], (255, 220, 90, int(255 * (1 - t))), 6))
        ops.append(ell(130, 130, 40 + 70 * t, stroke=(255, 255, 255, int(200 * (1 - t))), lw=4))
        e.add('combo%d.png' % i, 260, 260, ops, 'combo burst %d of 14' % i)


def hud(area):
    s = area.sheet('GameUIlayer2.plist', note='battle heads-up display')
    skill_colours = [(220, 90, 30), (40, 140, 220), (150, 70, 40)]
    names = ['FIRE', 'ICE', 'STRIKE']
    for k in range(3):
        icon_button_frames(s, 'HUD_SkillBtn%d' % (k + 1), 110, 110, skill_colours[k], [], names[k])
    d1 = area.sheet('DJ1.plist', note='skill icons on the battle skill buttons')
    d1.add('HUD_SkillIcon1.png', 70, 70, flame(70, 70, 62, 35, 0.3, 2, scale=0.45), 'fire bomb icon')
    d1.add('HUD_SkillIcon2.png', 70, 70, [poly(star(35, 35, 30, 10, 6), fill=(210, 245, 255), stroke=(40, 120, 200), lw=2)],
           'ice blast icon')
    d1.add('HUD_SkillIcon3.png', 70, 70, [ell(35, 30, 12, 22, fill=(70, 70, 60), stroke=(20, 20, 20), lw=2),
                                          poly([(23, 10), (47, 10), (35, 22)], fill=(200, 60, 40))] +
           [line([(35 + 8 * math.cos(math.radians(a)), 58), (35 + 22 * math.cos(math.radians(a)), 66)],
                 (255, 180, 40), 3) for a in (200, 270, 340)], 'air strike icon')
    icon_button_frames(s, 'HUD_WeaponBtn', 96, 80, (70, 80, 95), [], None)
    s.add('HUD_Selected.png', 104, 90, [rgrad(52, 90, 80, [[0, 255, 220, 80, 200], [1, 255, 200, 40, 0]],
                                              area=[0, 0, 104, 90]), rect(6, 82, 92, 6, fill=(255, 230, 100), r=3)],
          'glow under the selected weapon')
    s.add('HUD_HpFrame.png', 320, 34, [rect(0, 0, 320, 34, fill=(20, 20, 20, 200), stroke=(230, 230, 230), lw=2, r=10),
                                       text(14, 17, 'HP', size=16, align='left', stroke=None)], 'health bar frame')
    s.add('HUD_HpBar.png', 270, 20, [lgrad(0, 0, 0, 20, [[0, 255, 110, 90], [1, 180, 20, 20]], area=[0, 0, 270, 20], r=8)],
          'health bar fill')
    s.add('HUD_EnemyFrame.png', 320, 26, [rect(0, 0, 320, 26, fill=(20, 20, 20, 200), stroke=(200, 160, 255), lw=2, r=8),
                                          ell(14, 13, 8, fill=(200, 200, 200)), ell(11, 12, 2, fill=(0, 0, 0)),
                                          ell(17, 12, 2, fill=(0, 0, 0))], 'zombies-left bar frame with a skull')
    s.add('HUD_EnemyBar.png', 280, 14, [lgrad(0, 0, 0, 14, [[0, 200, 120, 255], [1, 110, 40, 170]], area=[0, 0, 280, 14],
                                              r=6)], 'zombies-left bar fill')
    icon_button_frames(s, 'HUD_HealBtn', 96, 96, (30, 110, 170), diamond_icon(48, 40, 26), 'HEAL')
    import icons
    icon_button_frames(s, 'HUD_AddBtn', 40, 40, (40, 160, 60), icons.plus_sign(20, 18, 10))
    icon_button_frames(s, 'HUD_PauseBtn', 70, 70, (90, 90, 100), [rect(22, 18, 9, 30, fill=(255, 255, 255)),
                                                                  rect(39, 18, 9, 30, fill=(255, 255, 255))])
    s.add('HUD_CoinBg.png', 200, 44, [rect(0, 2, 200, 40, fill=(0, 0, 0, 150), r=20)] + coin_icon(22, 22, 17),
          'coin counter backing')
    s.add('HUD_DiamondBg.png', 160, 44, [rect(0, 2, 160, 40, fill=(0, 0, 0, 150), r=20)] + diamond_icon(22, 22, 16),
          'diamond counter backing')
    s.add('HUD_NoGun.png', 90, 50, [], 'empty weapon slot: no gun picture')
    s.add('HUD_CdBar.png', 100, 10, [rect(0, 0, 100, 10, fill=(255, 220, 90), r=4)], 'skill cooldown bar')
    s.add('HUD_CdBg.png', 104, 14, [rect(0, 0, 104, 14, fill=(0, 0, 0, 160), r=6)], 'skill cooldown bar backing')

    kids = [image('HpFrame', (262, 662), 'HUD_HpFrame.png'),
            bar('HpLine', (277, 662), 'HUD_HpBar.png'),
            image('EnemyFrame', (262, 626), 'HUD_EnemyFrame.png'),
            bar('EnemyLine', (277, 626), 'HUD_EnemyBar.png'),
            btn('DiamondBtn', (50, 652), 'HUD_HealBtn'),
            image('CoinBg', (836, 690), 'HUD_CoinBg.png'),
            label('CoinNumber', (851, 690), '5000', 24, anchor=(0.5, 0.5), box=[120, 34]),
            btn('GoldBgAddBtn', (958, 690), 'HUD_AddBtn'),
            image('DiamondBg', (1066, 690), 'HUD_DiamondBg.png'),
            label('DianomdNumber', (1081, 690), '5', 24, colour=(150, 230, 255), box=[90, 34]),
            btn('DiamondAddBtn', (1166, 690), 'HUD_AddBtn'),
            btn('PauseBtn', (1240, 640), 'HUD_PauseBtn')]
    for k in range(3):
        kids.append(btn('skillBtn_0%d' % (k + 1), (SKILL_X[k], SKILL_Y), 'HUD_SkillBtn%d' % (k + 1),
                        touchEnabled=False))
        kids.append(image('skillBtn_image0%d' % (k + 1), (SKILL_X[k], SKILL_Y + 14), 'HUD_SkillIcon%d.png' % (k + 1)))
        kids.append(image('SkillCdBg%d' % (k + 1), (SKILL_X[k], 8), 'HUD_CdBg.png'))
        kids.append(bar('SkillCold_%d' % (k + 1), (SKILL_X[k], 8), 'HUD_CdBar.png', percent=0))
    kids.append(image('SelectedBG', (WEAPON_X[0], 0), 'HUD_Selected.png', anchor=(0.5, 0)))
    for i in range(5):
        kids.append(btn('WeapenChange0%d' % (i + 1), (WEAPON_X[i], 42), 'HUD_WeaponBtn'))
        kids.append(image('Gun_Sp0%d' % (i + 1), (WEAPON_X[i], 33), 'HUD_NoGun.png', touchEnabled=False))
    area.layout('GameUILayer2.csb', node('GameUILayer2', children=kids, size=(1280, 720)),
                ['GameUIlayer2.plist', 'DJ1.plist', 'Resourse/GunInfo.plist'],
                'battle heads-up display; every widget a direct child of the root')

    area.picture('BottomCover.png', 460, 140, sum(([ell(x, SKILL_Y, 57, stroke=(30, 25, 20, 255), lw=6),
                                                    ell(x, SKILL_Y, 61, stroke=(200, 170, 90, 255), lw=3)]
                                                   for x in SKILL_X), []),
                   'rims drawn over the skill buttons and their cooldown fills (y down: ring centres at 67.5)')
    # BottomCover is drawn with y down; the rims must sit on the buttons whose centres are 72.5 up from the bottom.
    area.pictures[-1]['draw'] = sum(([ell(x, 140 - SKILL_Y, 57, stroke=(30, 25, 20, 255), lw=6),
                                      ell(x, 140 - SKILL_Y, 61, stroke=(200, 170, 90, 255), lw=3)] for x in SKILL_X), [])
    area.picture('Aim_01.png', 180, 100, [ell(90, 50, 86, 46, fill=(255, 80, 20, 60), stroke=(255, 120, 40), lw=4),
                                          line([(90, 10), (90, 90)], (255, 200, 120), 2),
                                          line([(10, 50), (170, 50)], (255, 200, 120), 2)],
                 'fire bomb target marker, the 160 x 80 area')
    area.picture('Aim_02.png', 220, 220, [ell(110, 110, 100, fill=(80, 180, 255, 50), stroke=(150, 220, 255), lw=4)] +
                 [line([(110 + 60 * math.cos(math.radians(a)), 110 + 60 * math.sin(math.radians(a))),
                        (110 + 100 * math.cos(math.radians(a)), 110 + 100 * math.sin(math.radians(a)))],
                       (220, 245, 255), 4) for a in (0, 90, 180, 270)],
                 'ice blast target marker, the 200 x 200 area')
    area.picture('black.png', 1, 1, [rect(0, 0, 1, 1, fill=(0, 0, 0, 170))], 'dark overlay (scaled by 2000)')

    tips = area.sheet('tips.plist', note='map name banner at the top of the battle')
    for m, name in enumerate(['Map 1: Metro Station', 'Map 2: City Street', 'Map 3: Hospital Lift',
                              'Map 4: Shopping Mall', 'Map 5: Research Lab'], 1):
        tips.add('Tips%d.png' % m, 260, 30, [rect(0, 0, 260, 30, fill=(0, 0, 0, 150), r=10),
                                            text(130, 15, name, size=17, stroke=None, fill=(255, 230, 170))],
                 'banner: ' + name)
    heal = area.sheet('xueTiaoFx.plist', note='heal sparkle over the health bar')
    for i in range(1, 11):
        t = (i - 1) / 9.0
        ops = [rect(10 + t * 200, 10, 90, 40, fill=(120, 255, 150, int(180 * (1 - t))), r=18)]
        for k in range(5):
            ops.append(text(30 + k * 60, 50 - 40 * ((t + k * 0.2) % 1), '+', size=24, fill=(150, 255, 170),
                            stroke=(0, 80, 20), lw=2))
        heal.add('xuetiao%d.png' % i, 300, 60, ops, 'heal sparkle %d of 10' % i)


def overlays(area):
    j = area.sheet('Resourse/JumpLayer.plist', note='pause and result overlays')
    j.add('Jump_Panel.png', 640, 440, panel(640, 440), 'overlay panel')
    j.add('Jump_PausePanel.png', 460, 360, panel(460, 360, 'PAUSED'), 'pause panel')
    for name, label_, c in (('Resume', 'RESUME', (40, 160, 60)), ('Quit', 'QUIT', (180, 60, 40)),
                            ('Retry', 'RETRY', (200, 140, 30)), ('Next', 'NEXT', (40, 160, 60)),
                            ('Back', 'MENU', (60, 110, 190))):
        btn_frames(j, 'Jump_Btn_' + name, 180, 70, label_, c)
    j.add('Win_wrod.png', 420, 110, [text(210, 55, 'VICTORY!', size=72, fill=(255, 220, 60), stroke=(120, 50, 0), lw=6)],
          'victory title (also shown over the battlefield)')
    j.add('Defate.png', 420, 110, [text(210, 55, 'DEFEAT', size=72, fill=(200, 60, 50), stroke=(40, 0, 0), lw=6)],
          'defeat title')
    j.add('Jump_Light.png', 270, 270, [poly([(135, 135), (135 + 135 * math.cos(math.radians(a)),
                                                          135 + 135 * math.sin(math.radians(a))),
                                             (135 + 135 * math.cos(math.radians(a + 12)),
                                              135 + 135 * math.sin(math.radians(a + 12)))],
                                            fill=(255, 240, 150, 70)) for a in range(0, 360, 30)],
          'rotating rays behind the grade')
    fx = area.sheet('GameResultFX.plist', note='burst over the grade stamp')
    for i in range(1, 13):
        fx.add('dengjifx%d.png' % i, 300, 300, burst(300, 300, (i - 1) / 11.0, (255, 240, 150), (255, 200, 60), seed=4,
                                                     rays=14, smoke=False), 'grade burst %d of 12' % i)
    ml = area.sheet('Resourse/MapLevel.plist', note='grade stamps of the result overlay and the level list')
    grade_colour = {'S': (255, 200, 30), 'A': (255, 120, 40), 'B': (120, 220, 80), 'C': (80, 180, 230),
                    'D': (160, 120, 220), 'E': (170, 170, 170), 'F': (150, 90, 70)}
    for g, c in grade_colour.items():
        ml.add('Res_%s.png' % g, 170, 170, [ell(85, 85, 78, fill=col(c, 230), stroke=shade(c, -0.6), lw=8),
                                            ell(85, 85, 64, stroke=(255, 255, 255, 160), lw=3),
                                            text(85, 88, g, size=110, fill=(255, 255, 255), stroke=shade(c, -0.6), lw=6)],
               'result grade %s' % g)
        ml.add('%s.png' % g, 54, 54, [ell(27, 27, 24, fill=col(c), stroke=shade(c, -0.6), lw=3),
                                     text(27, 28, g, size=34, stroke=shade(c, -0.6), lw=3)], 'level grade %s' % g)

    j.add('HUD_CoinIcon.png', 50, 50, coin_icon(25, 25, 21), 'coin icon')
    j.add('HUD_DiamondIcon.png', 50, 50, diamond_icon(25, 25, 21), 'diamond icon')
    pause = [image('PauseBG', (640, 360), 'Jump_PausePanel.png'),
             btn('Btn_Resume', (640, 390), 'Jump_Btn_Resume'),
             btn('Btn_Quit', (640, 290), 'Jump_Btn_Quit')]
    area.layout('PauseLayer.csb', node('PauseLayer', children=pause, size=(1280, 720)), ['Resourse/JumpLayer.plist'],
                'pause overlay')
    result = [image('ResultBG', (640, 360), 'Jump_Panel.png'),
              sprite('Light', (820, 390), 'Jump_Light.png'),
              image('Win_wrod', (640, 560), 'Win_wrod.png'),
              image('CoinIcon', (420, 430), frame='HUD_CoinIcon.png'),
              label('Coin_Num', (470, 430), '0', 34, anchor=(0, 0.5), box=[200, 44]),
              image('DiamondIcon', (420, 350), frame='HUD_DiamondIcon.png'),
              label('Diamond_Num', (470, 350), '0', 34, colour=(150, 230, 255), anchor=(0, 0.5), box=[200, 44]),
              sprite('mission_Score', (820, 390), 'Res_S.png', visible=False),
              sprite('fx', (820, 390), 'dengjifx1.png'),
              btn('Button_Retry', (440, 200), 'Jump_Btn_Retry'),
              btn('Button_Next', (640, 200), 'Jump_Btn_Next'),
              btn('Button_Back', (840, 200), 'Jump_Btn_Back')]
    area.layout('Game/GameResultLayer.csb', node('GameResultLayer', children=result, size=(1280, 720)),
                ['Resourse/JumpLayer.plist', 'GameResultFX.plist', 'Resourse/MapLevel.plist'],
                'victory and defeat overlay')


def tutorial(area):
    g = area.sheet('guide.plist', note='tutorial hint pictures carrying the tutorial text')
    for name, s in HINTS.items():
        w, h, ops = hint_picture(s)
        g.add(name + '.png', w, h, ops, 'hint: ' + s)
    tk = area.sheet('btn_Effect.plist', note='pulsing tip frame (pointer kind 1)')
    for i in range(1, 12):
        t = (i - 1) / 10.0
        a = int(140 + 110 * math.sin(t * math.pi))
        tk.add('tishikuang00%d.png' % i, 200, 90, [rect(6 - 4 * t, 6 - 4 * t, 188 + 8 * t, 78 + 8 * t,
                                                        stroke=(255, 230, 80, a), lw=5, r=16)], 'tip frame %d of 11' % i)
    jt = area.sheet('jt_Effect.plist', note='bouncing arrow pointing right (pointer kind 2; rotations turn it)')
    for i in range(1, 12):
        dx = 10 * math.sin((i - 1) / 11.0 * 2 * math.pi)
        jt.add('jiantou00%d.png' % i, 110, 60, [poly([(8 + dx, 18), (62 + dx, 18), (62 + dx, 4), (106 + dx, 30),
                                                       (62 + dx, 56), (62 + dx, 42), (8 + dx, 42)],
                                                      fill=(255, 220, 40), stroke=(150, 70, 0), lw=3)],
               'arrow %d of 11, tip at the right edge' % i)
    sh = area.sheet('shou_Effect.plist', note='tapping hand, fingertip at the top centre (pointer kinds 3, 4, 6)')
    for i in range(1, 12):
        t = (i - 1) / 10.0
        dy = 10 * abs(math.sin(t * math.pi))
        ops = []
        if t > 0.4:
            ops.append(ell(50, 8, 10 + 25 * (t - 0.4), stroke=(255, 255, 255, int(255 * (1 - t))), lw=3))
        ops += [rect(40, 6 + dy, 20, 50, fill=(255, 225, 190), stroke=(120, 80, 50), lw=2, r=10),
                rect(28, 40 + dy, 46, 50, fill=(255, 225, 190), stroke=(120, 80, 50), lw=2, r=14),
                rect(36, 86 + dy, 30, 12, fill=(70, 120, 200), r=4)]
        sh.add('shou00%d.png' % i, 100, 100, ops, 'tapping hand %d of 11' % i)
    bw = area.sheet('bowen_Effect.plist', note='ripple (pointer kind 5)')
    for i in range(1, 11):
        t = (i - 1) / 9.0
        bw.add('bowen00%d.png' % i, 120, 120, [ell(60, 60, 10 + 48 * t, stroke=(255, 255, 255, int(255 * (1 - t))), lw=5),
                                               ell(60, 60, 5 + 30 * t, stroke=(120, 220, 255, int(200 * (1 - t))), lw=3)],
               'ripple %d of 10' % i)


def extras(area):
    """Sheets the battle loads whose frames the code never names; kept small but real."""
    for plist, prefix, n, c in (('explore1.plist', 'explore1_', 6, (255, 150, 40)), ('DJ3.plist', 'DJ3_Spark', 4, (255, 255, 160)),
                                ('EnemyFx.plist', 'EnemyFx_Hit', 6, (255, 80, 80)), ('BoShiFx.plist', 'BoShiFx', 6,
                                                                                    (120, 255, 160))):
        s = area.sheet(plist, note='loaded by the battle; frames not named by the game code')
        for i in range(1, n + 1):
            s.add('%s%d.png' % (prefix, i), 64, 64, burst(64, 64, (i - 1) / max(1, n - 1), c, c, seed=i, rays=6,
                                                         smoke=False), 'spare effect %d' % i)


def gun_info(area):
    s = area.sheet('Resourse/GunInfo.plist', note='gun icons (owned and not yet owned), big gun pictures, list item '
                                                  'backgrounds')
    for g, (name, cls, c) in G.GUNS.items():
        n = g - 3000
        s.add('%d.png' % n, 90, 50, G.side(g, 90, 50), '%s icon' % name)
        s.add('Unlocked%d.png' % n, 90, 50, G.side(g, 90, 50, locked=True), '%s icon, not owned (locked)' % name)
        s.add('%s.png' % name, 96, 48, G.side(g, 96, 48), '%s big picture (shown at scale 3)' % name)
    s.add('WeaponBG.png', 430, 96, [rect(2, 2, 426, 92, fill=(40, 48, 64, 230), stroke=(120, 130, 150), lw=2, r=12)],
          'weapon list item')
    s.add('WeaponBG_Selected.png', 430, 96, [rect(2, 2, 426, 92, fill=(70, 60, 30, 240), stroke=(255, 210, 80), lw=4,
                                                  r=12)], 'weapon list item, selected')


def build(out):
    a = Area('battle', 'The battle screen: shooter, guns, bullets, effects, skills, HUD, overlays, tutorial')
    shooter(a)
    bullets(a)
    skills(a)
    cooldowns(a)
    combo(a)
    gun_info(a)
    hud(a)
    overlays(a)
    tutorial(a)
    extras(a)
    a.write(out)
