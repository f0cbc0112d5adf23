#!/usr/bin/env python3
"""Writes the five game tables into content/: RoleAttr, GunAttr, GunAtt, MonsterAttr, StageAttr.

The numbers and the reasoning behind them are described in content/README.md; rerun after changing them.
"""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'content')


def write(name, rows):
    with open(os.path.join(OUT, name), 'w') as f:
        f.write('[\n' + ',\n'.join(json.dumps(r, separators=(', ', ': ')) for r in rows) + '\n]\n')


def r10(x):
    return int(round(x / 10.0)) * 10


# ---- skills -------------------------------------------------------------------------------------------------
# skill: (max level, effect(l), coin base, diamond step, cooldown at 1, cooldown at 30)
SKILLS = {
    1: (30, lambda l: 1.5 + 0.15 * (l - 1), 400, 2, 15, 8),     # fire bomb: area lasts int(E / 0.75) x 1.6 s
    2: (30, lambda l: 2.0 + 0.14 * (l - 1), 500, 2, 20, 10),    # ice blast: seconds frozen
    3: (30, lambda l: 40 + 12 * (l - 1), 700, 2, 30, 16),       # air strike: damage of each strip
    4: (100, lambda l: 100 + 10 * (l - 1), 150, 4, 0, 0),       # vitality: the shooter's health
    5: (30, lambda l: 1 + (l - 1), 300, 3, 0, 0),               # grit: shown, not used in battle
    6: (30, lambda l: 1 + (l - 1), 300, 3, 0, 0),               # resolve: shown, not used in battle
    7: (30, lambda l: 1.0 * l, 300, 3, 0, 0),                   # precision: + critical chance (points)
    8: (30, lambda l: 0.01 * l, 400, 3, 0, 0),                  # quick hands: - burst interval (fraction)
    9: (30, lambda l: 0.5 * l, 400, 3, 0, 0),                   # stun rounds: + stun chance (points)
    10: (30, lambda l: 0.02 * l, 500, 3, 0, 0),                 # power rounds: + attack (fraction)
    11: (30, lambda l: 1.0 * l, 500, 3, 0, 0),                  # piercing rounds: + pierce chance (points)
}


def skills():
    rows = []
    for s, (top, effect, base, dstep, cd1, cd30) in SKILLS.items():
        for l in range(1, top + 1):
            if s == 4:
                coin = r10(base + 60 * (l - 1) + 0.9 * (l - 1) ** 2)
                diamond = 1 + (l - 1) // 10
            else:
                coin = r10(base * (1 + 0.12 * (l - 1)) ** 2)
                diamond = 1 + (l - 1) // dstep
            cd = round(cd1 + (cd30 - cd1) * (l - 1) / 29.0) if cd1 else 0
            rows.append({'ID': 1000 + s, 'Level': l, 'Effect': round(effect(l), 3), 'Coin': coin,
                         'Diamond': diamond, 'CD': cd})
    return rows


# ---- guns ---------------------------------------------------------------------------------------------------
# id: name, type, atk, fire rate, bullets, bullet cost, fly rate, deviation, crit, stun, pierce, cost, cost type
GUNS = [
    (3001, 'Carbine', 1, 8, 0.5, 3, 3, 20, 2, 5, 0, 0, 0, 0),
    (3002, 'Buzzer', 1, 6, 0.4, 5, 4, 22, 4, 5, 0, 0, 3000, 0),
    (3003, 'Scattergun', 2, 20, 0.8, 5, 5, 0, 0, 0, 0, 0, 8000, 0),
    (3004, 'Stinger', 1, 7, 0.3, 5, 4, 24, 3, 8, 0, 5, 15000, 0),
    (3005, 'Longshot', 1, 30, 0.8, 1, 6, 40, 0, 30, 10, 60, 40, 1),
    (3006, 'HandCannon', 1, 18, 0.6, 2, 5, 26, 1, 20, 5, 10, 25000, 0),
    (3007, 'Warrior', 1, 12, 0.5, 5, 8, 26, 3, 10, 0, 10, 40000, 0),
    (3008, 'Ranger', 1, 13, 0.45, 5, 9, 28, 2, 12, 5, 10, 60000, 0),
    (3009, 'Grinder', 1, 11, 0.6, 10, 14, 26, 5, 8, 5, 15, 90000, 0),
    (3010, 'Rocketeer', 3, 25, 1.5, 1, 12, 14, 0, 10, 0, 0, 120, 1),
    (3011, 'Thunder', 2, 28, 0.7, 7, 10, 0, 0, 0, 0, 0, 130000, 0),
    (3012, 'EagleEye', 1, 30, 0.9, 2, 10, 45, 0, 40, 15, 80, 200, 1),
    (3013, 'Gatling', 1, 10, 0.8, 16, 20, 30, 6, 10, 10, 20, 180000, 0),
    (3014, 'Hellfire', 3, 30, 1.0, 2, 20, 16, 2, 15, 0, 0, 300, 1),
    (3015, 'Mortar', 3, 30, 1.0, 1, 15, 12, 0, 0, 0, 0, 250000, 0),
    (3016, 'Veteran', 1, 16, 0.4, 6, 12, 30, 2, 15, 10, 25, 400, 1),
]


def add_attr(crit, stun, pierce):
    """The attribute marks shown on the weapon screen: 1 critical, 2 stun, 3 pierce."""
    s = ''.join(d for d, v in (('1', crit), ('2', stun), ('3', pierce)) if v >= 10)
    return s or '0'


def guns():
    attr, shop = [], []
    for k, (gid, name, typ, atk, rate, num, cost, fly, dev, crit, stun, pierce, price, ctype) in enumerate(GUNS, 1):
        a = add_attr(crit, stun, pierce)
        attr.append({'ID': gid, 'FireRate': rate, 'Atk': atk, 'BulletNum': num, 'BulletCost': cost, 'GunType': typ,
                     'FlyRate': fly, 'BulletDev': dev, 'CritPro': crit, 'VerPro': stun, 'PiercePro': pierce,
                     'AddAttr': int(a), 'CostType': ctype, 'Cost': price, 'Desc': k})
        shop.append({'ID': gid, 'Name': name, 'Desc': k, 'Cost': price, 'CostType': ctype, 'Atk': atk,
                     'FireRate': rate, 'BulletNum': num, 'BulletCost': cost, 'AddAttr': a, 'GunType': typ})
    return attr, shop


# ---- zombies ------------------------------------------------------------------------------------------------
# id: hp, atk, seconds between attacks, speed (x 8 = units per second / 50 ... see README), attack range, gold, type
MONSTERS = [
    (2001, 40, 4, 2, 5, 65, 12, 1), (2002, 60, 5, 2, 6, 65, 18, 1), (2003, 120, 6, 2, 4, 65, 36, 2),
    (2004, 10, 2, 1, 8, 65, 3, 2), (2005, 80, 6, 2, 7, 65, 24, 1), (2006, 150, 10, 3, 3, 65, 45, 1),
    (2007, 60, 6, 2, 9, 65, 20, 3), (2008, 90, 5, 3, 5, 200, 33, 4), (2009, 110, 7, 3, 5, 200, 40, 4),
    (2010, 140, 9, 3, 5, 200, 50, 4), (2011, 260, 11, 3, 4, 65, 78, 1), (2012, 200, 10, 2, 4, 65, 70, 5),
]


def monsters():
    return [{'ID': i, 'Hp': hp, 'Atk': atk, 'AtkSpeed': spd, 'Speed': sp, 'AtkRange': rng, 'Gold': gold, 'Type': t}
            for i, hp, atk, spd, sp, rng, gold, t in MONSTERS]


# ---- stages -------------------------------------------------------------------------------------------------
NEW_TYPES = {1: [2001], 2: [2002], 3: [2005], 5: [2003], 7: [2007], 13: [2006], 19: [2008, 2009, 2010], 21: [2011],
             25: [2012]}


# Levels whose zombies come in over fewer or longer paths than their neighbours' take longer to
# send the same crowd: they get fewer zombies, so that the game time of a level follows the curve
# of its map (measured with scripts/balance).
CROWD = {9: 0.75, 10: 0.75, 13: 0.9, 14: 0.9, 19: 0.5, 20: 0.55, 21: 0.7, 22: 0.7, 23: 0.6, 24: 0.7, 25: 0.8, 26: 0.8}


def stage_waves(level):
    known = []
    for l in range(1, level + 1):
        known += NEW_TYPES.get(l, [])
    total = round((12 + 3 * level if level > 1 else 15) * CROWD.get(level, 1))
    w1 = round(total * 0.35)
    if level in (11, 12):
        w1 = max(w1, 16)  # level 11 bursts its wall at the tenth zombie of wave 1 and then needs more to send
    w2 = round(total * 0.35)
    w3 = total - w1 - w2
    basics = [t for t in known if t in (2001, 2002, 2005, 2007)]
    hard = [t for t in known if t not in (2001, 2002)] or known

    def spread(count, types, lead):
        # the lead type takes half, the rest share the remainder; at most ten pairs
        types = types[:10]
        if len(types) == 1:
            return [(types[0], count)]
        first = max(1, count // 2 if len(types) <= 4 else count // 3)
        out = [(lead, first)]
        rest = [t for t in types if t != lead][:9]
        left = count - first
        for k, t in enumerate(rest):
            n = left // (len(rest) - k)
            if n > 0:
                out.append((t, n))
            left -= n
        return out

    newest = known[-1]
    p1 = spread(w1, basics or known, basics[0] if basics else known[0])
    p2 = spread(w2, known, newest if level > 1 else known[0])
    p3 = spread(w3, hard, hard[-1])
    return [';'.join('%d_%d' % p for p in w) for w in (p1, p2, p3)]


def stages():
    rows = []
    for level in range(1, 31):
        a, b, c = stage_waves(level)
        rows.append({'ID': 34000 + level, 'NextSatge': 34000 + level + 1 if level < 30 else 0,
                     'MasterProduce1': a, 'MasterProduce2': b, 'MasterProduce3': c, 'VarPro': 0})
    return rows


def main():
    write('RoleAttr.json', skills())
    attr, shop = guns()
    write('GunAttr.json', attr)
    write('GunAtt.json', shop)
    write('MonsterAttr.json', monsters())
    write('StageAttr.json', stages())
    # A printed balance sheet for the README: per level zombies, hit points and coins (mode 1).
    hp = {m[0]: m[1] for m in MONSTERS}
    gold = {m[0]: m[6] for m in MONSTERS}
    print('level zombies hp gold ammo(carbine,60%)')
    for s in stages():
        z = h = g = 0
        for key in ('MasterProduce1', 'MasterProduce2', 'MasterProduce3'):
            for pair in s[key].split(';'):
                t, n = map(int, pair.split('_'))
                z += n
                h += hp[t] * n + (5 * hp[2004] * n if t == 2003 else 0)
                g += gold[t] * n + (5 * gold[2004] * n if t == 2003 else 0)
        print(s['ID'] - 34000, z, h, g, round(h / 8 / 0.6))


if __name__ == '__main__':
    main()
