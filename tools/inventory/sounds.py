"""Every sound the game plays, synthesised: tones, noise bursts and sweeps, and two short music loops."""
from inv import Area

NOTE = {'C': -9, 'D': -7, 'E': -5, 'F': -4, 'G': -2, 'A': 0, 'B': 2}


def freq(n):
    name, octave = n[:-1], int(n[-1])
    semi = NOTE[name[0]] + (1 if '#' in name else 0) - (1 if name.endswith('b') else 0)
    return 440.0 * 2 ** ((semi + 12 * (octave - 4)) / 12.0)


def shot(crack, body, tail, boom=0.0, seed=1, dur=0.35):
    layers = [{'type': 'noise', 'amp': 1.0, 'dur': crack, 'decay': crack / 3, 'lowpass': 0.9, 'lowpass_end': 0.3},
              {'type': 'tone', 'wave': 'sine', 'freq': body, 'freq_end': body * 0.4, 'amp': 0.7, 'dur': tail,
               'decay': tail / 4},
              {'type': 'noise', 'amp': 0.4, 'start': 0.01, 'dur': tail, 'decay': tail / 3, 'lowpass': 0.15}]
    if boom:
        layers.append({'type': 'tone', 'freq': 70, 'freq_end': 35, 'amp': boom, 'dur': dur, 'decay': dur / 3})
    return {'dur': dur, 'seed': seed, 'layers': layers}


def music(melody, bass, beat, seed):
    layers = []
    t = 0.0
    for n, d in melody:
        if n != '-':
            layers.append({'type': 'tone', 'wave': 'square', 'freq': freq(n), 'amp': 0.18, 'start': t,
                           'dur': d * beat * 0.95, 'decay': d * beat * 0.8})
        t += d * beat
    total = t
    t = 0.0
    while t < total - 1e-6:
        for n in bass:
            layers.append({'type': 'tone', 'wave': 'tri', 'freq': freq(n), 'amp': 0.35, 'start': t,
                           'dur': beat * 0.9, 'decay': beat})
            layers.append({'type': 'noise', 'amp': 0.25, 'start': t, 'dur': 0.06, 'decay': 0.02,
                           'lowpass': 0.5})
            t += beat
    return {'dur': total, 'seed': seed, 'peak': 0.7, 'layers': layers}


def build(out):
    a = Area('sounds', 'Sounds under Sounds/: gun shots, explosions, ricochets, interface clicks, music')
    menu_melody = [('E4', 1), ('G4', 1), ('A4', 2), ('G4', 1), ('E4', 1), ('D4', 2), ('E4', 1), ('G4', 1),
                   ('B4', 2), ('A4', 2), ('-', 2)] * 2
    a.sound('Sounds/UIBGM.mp3', music(menu_melody, ['A2', 'E3', 'A2', 'E3'], 0.3, 1),
            'menu music: calm minor loop, 9.6 s', kbps=96)
    battle_melody = [('A4', 1), ('A4', 1), ('C5', 1), ('A4', 1), ('D5', 1), ('C5', 1), ('A4', 2),
                     ('G4', 1), ('G4', 1), ('B4', 1), ('G4', 1), ('E5', 2), ('D5', 2)] * 2
    a.sound('Sounds/BGM.mp3', music(battle_melody, ['A2', 'A2', 'G2', 'E2'], 0.2, 2),
            'battle music: driving loop, 6.4 s', kbps=96)
    a.sound('Sounds/explode3.mp3', shot(0.08, 90, 0.9, boom=1.0, seed=3, dur=1.0), 'explosion: crack and low boom')
    guns = [('SG2', 0.05, 300, 0.25), ('uzi', 0.03, 500, 0.12), ('xiandan', 0.09, 160, 0.45), ('mp5-1', 0.03, 420, 0.15),
            ('AWP', 0.06, 180, 0.6), ('deagle-1', 0.05, 220, 0.4), ('ak47-1', 0.05, 260, 0.28),
            ('m249-1', 0.04, 240, 0.22), ('MachineGun', 0.03, 280, 0.14), ('M4A1', 0.04, 330, 0.22)]
    for k, (name, crack, body, tail) in enumerate(guns):
        a.sound('Sounds/%s.mp3' % name, shot(crack, body, tail, seed=10 + k, dur=tail + 0.05),
                'gun shot: noise crack %.2f s, body %d Hz' % (crack, body))
    a.sound('Sounds/ChangeWapenLeft.mp3', {'dur': 0.25, 'layers': [
        {'type': 'noise', 'amp': 0.6, 'dur': 0.05, 'decay': 0.015, 'lowpass': 0.7},
        {'type': 'tone', 'wave': 'square', 'freq': 900, 'freq_end': 600, 'amp': 0.3, 'start': 0.08, 'dur': 0.06,
         'decay': 0.03}]}, 'weapon switch: click then a falling tick')
    a.sound('Sounds/ChangeWapenRight.mp3', {'dur': 0.25, 'layers': [
        {'type': 'noise', 'amp': 0.6, 'dur': 0.05, 'decay': 0.015, 'lowpass': 0.7},
        {'type': 'tone', 'wave': 'square', 'freq': 600, 'freq_end': 900, 'amp': 0.3, 'start': 0.08, 'dur': 0.06,
         'decay': 0.03}]}, 'weapon switch: click then a rising tick')
    ui = [('btn_1', 'sine', 660, 990, 0.12), ('btn_2', 'sine', 880, 880, 0.08), ('click_1', 'square', 1200, 1200, 0.04),
          ('click_2', 'square', 800, 800, 0.05), ('change_1', 'tri', 400, 800, 0.18), ('change_2', 'tri', 800, 400, 0.18)]
    for name, wave, f0, f1, d in ui:
        a.sound('Sounds/%s.mp3' % name, {'dur': d + 0.02, 'layers': [
            {'type': 'tone', 'wave': wave, 'freq': f0, 'freq_end': f1, 'amp': 0.6, 'dur': d, 'decay': d / 2}]},
            'interface sound: %s %d->%d Hz, %.2f s' % (wave, f0, f1, d))
    a.sound('Sounds/luckysound.mp3', {'dur': 0.7, 'layers': [
        {'type': 'tone', 'wave': 'sine', 'freq': freq(n), 'amp': 0.5, 'start': 0.1 * k, 'dur': 0.25, 'decay': 0.1}
        for k, n in enumerate(['C5', 'E5', 'G5', 'C6'])]}, 'lucky draw: rising arpeggio')
    for i in range(1, 7):
        f = 1800 + 400 * i
        a.sound('Sounds/Miss0%d.mp3' % i, {'dur': 0.3, 'seed': 40 + i, 'layers': [
            {'type': 'noise', 'amp': 0.5, 'dur': 0.03, 'decay': 0.01, 'lowpass': 0.9},
            {'type': 'tone', 'freq': f, 'freq_end': f * 0.55, 'amp': 0.35, 'start': 0.01, 'dur': 0.25,
             'decay': 0.07, 'vibrato': 0.02}]}, 'ricochet %d: ping sweeping down from %d Hz' % (i, f))
    a.write(out)
