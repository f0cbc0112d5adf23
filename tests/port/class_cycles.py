#!/usr/bin/env python3
"""Classes that include each other, in a circle, inside the game's rooms.

A class is its header and its source (room/Thing.h and room/Thing.cpp). The rooms' order
(tests/port/include_order.sh) keeps the rooms apart; this check keeps the classes inside a room
apart: it lists every circle of classes and fails on one that is not among the known ones below
(circles still to be taken apart), or when a known one has gone and the list should shrink.

Usage: class_cycles.py SOURCE_DIR [GAME_DIR]   (GAME_DIR defaults to SOURCE_DIR/Classes)
"""
import os
import re
import sys

# Circles still to be taken apart, each as its sorted classes (none left).
KNOWN = set()

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+/[A-Za-z0-9_]+)\.h"', re.M)


def graph(game):
    edges = {}
    for room in sorted(os.listdir(game)):
        folder = os.path.join(game, room)
        if not os.path.isdir(folder):
            continue
        for name in sorted(os.listdir(folder)):
            stem, ext = os.path.splitext(name)
            if ext not in ('.h', '.cpp'):
                continue
            node = room + '/' + stem
            with open(os.path.join(folder, name), encoding='utf-8') as f:
                for target in INCLUDE.findall(f.read()):
                    if target != node and os.path.exists(os.path.join(game, target + '.h')):
                        edges.setdefault(node, set()).add(target)
            edges.setdefault(node, set())
    return edges


def circles(edges):
    """Strongly connected groups of more than one class (iterative, in a fixed order)."""
    index, low, on, stack, out = {}, {}, set(), [], []
    counter = 0
    for start in sorted(edges):
        if start in index:
            continue
        work = [(start, iter(sorted(edges[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on.add(start)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on.add(child)
                    work.append((child, iter(sorted(edges[child]))))
                    advanced = True
                    break
                if child in on:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                group = []
                while True:
                    member = stack.pop()
                    on.discard(member)
                    group.append(member)
                    if member == node:
                        break
                if len(group) > 1:
                    out.append(tuple(sorted(group)))
    return sorted(out)


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    game = sys.argv[2] if len(sys.argv) > 2 else os.path.join(sys.argv[1], 'Classes')
    found = circles(graph(game))
    bad = 0
    for group in found:
        if group not in KNOWN:
            print('class_cycles: these classes include each other in a circle: ' + ' -> '.join(group))
            bad += 1
    for group in sorted(KNOWN - set(found)):
        print('class_cycles: taken apart, drop it from the known circles: ' + ', '.join(group))
        bad += 1
    if bad:
        return 1
    print('class_cycles: %d circles of classes, all known' % len(found) if found else 'class_cycles: no circle of classes')
    return 0


if __name__ == '__main__':
    sys.exit(main())
