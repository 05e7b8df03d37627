#!/usr/bin/env python3
"""Looks for a demo that finishes a level, for its designer: a beam search
over held keys, ten ticks at a time (Left, Right or neither, Jump held or
not; Fire held throughout), each try played headless from the start.

The route file names the way, band by band: a JSON object from a band's
number to its waypoints in order, each [map column, the hero's Y standing
there]. A try is better the lower its band, the more of its band's
waypoints it has stood on, the nearer the next one and the more health it
keeps; a try that loses a life is dropped. The demo found is recorded with
--record to the file named, its header and tracks as the game writes them.

  tools/levels/demo_search.py GAME_DIR citadel/tower.map \
      tools/levels/routes/tower.json tower.txt

Run by scripts/demo-search from the game folder the build made.
"""
import json
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

SEGMENT = 10  # ticks each choice of keys is held
FIRST_TICK = 20  # the first tick of play after the title's Enter
LEFT, RIGHT, JUMP, FIRE = 75, 77, 72, 57
CHOICES = [(h, jump) for h in (LEFT, RIGHT, None) for jump in (False, True)]
REACHED_COLUMNS = 1.6
REACHED_PIXELS = 3
CELL = 10
SCREEN_WIDTH = 300
HEALTH_WEIGHT = 0.3
START_LIVES = 3


def events(choices):
    lines = ['5 down 28', '6 up 28', '%d down %d' % (FIRST_TICK, FIRE)]
    held, tick = set(), FIRST_TICK
    for h, jump in choices:
        want = {k for k in (h, JUMP if jump else None) if k}
        lines += ['%d up %d' % (tick, k) for k in sorted(held - want)]
        lines += ['%d down %d' % (tick, k) for k in sorted(want - held)]
        held, tick = want, tick + SEGMENT
    return lines, tick


def play(game, level, choices):
    lines, tick = events(choices)
    with tempfile.TemporaryDirectory() as d:
        script, state = os.path.join(d, 's.txt'), os.path.join(d, 'x.json')
        with open(script, 'w') as f:
            f.write('\n'.join(lines) + '\n')
        subprocess.run(['./jexvorz', '--headless', '--seed', '1', '-c', level, '--script', script,
                        '--exit-after', str(tick + 1), '--state', '%d:%s' % (tick, state)],
                       cwd=game, capture_output=True)
        try:
            with open(state) as f:
                return json.load(f)
        except (OSError, ValueError):
            return None


def standing_on(s, waypoint):
    column = ((s['ScreenColumn'] - 1) * SCREEN_WIDTH + s['HeroX'] + CELL / 2) / CELL
    return (abs(column - waypoint[0]) <= REACHED_COLUMNS and abs(s['HeroY'] - waypoint[1]) <= REACHED_PIXELS
            and not s['Airborne']), column


def rank(s, route, passed):
    band = s['CurrentBand']
    ways = route.get(band) or [[0, 0]]
    i = passed.get(band, 0)
    on, column = standing_on(s, ways[i])
    while on and i < len(ways) - 1:
        i += 1
        on, column = standing_on(s, ways[i])
    passed[band] = i
    distance = abs(column - ways[i][0]) * CELL + abs(s['HeroY'] - ways[i][1])
    return (band, -i, distance - HEALTH_WEIGHT * s['Health'])


def main():
    if len(sys.argv) != 5:
        sys.exit('usage: demo_search.py GAME_DIR LEVEL.map ROUTE.json DEMO.txt')
    game, level, route_file, out = sys.argv[1:]
    with open(route_file) as f:
        route = {int(b): ways for b, ways in json.load(f).items()}
    beam_width = int(os.environ.get('BEAM', '14'))
    most_steps = int(os.environ.get('STEPS', '600'))
    beam = [([], {})]
    with ThreadPoolExecutor(os.cpu_count() or 2) as pool:
        for step in range(most_steps):
            tries = [(choices + [c], dict(passed)) for choices, passed in beam for c in CHOICES]
            states = list(pool.map(lambda t: play(game, level, t[0]), tries))
            ranked, seen = [], set()
            for (choices, passed), s in zip(tries, states):
                if s is None or s['Lives'] < START_LIVES:
                    continue
                if s['LevelDone']:
                    lines, tick = events(choices)
                    with tempfile.TemporaryDirectory() as d:
                        script = os.path.join(d, 's.txt')
                        with open(script, 'w') as f:
                            f.write('\n'.join(lines) + '\n')
                        subprocess.run(['./jexvorz', '--headless', '--seed', '1', '-c', level, '--script', script,
                                        '--exit-after', str(tick), '--record', os.path.abspath(out)],
                                       cwd=game, capture_output=True)
                    print('%s: finished at tick %d with health %d' % (out, tick, s['Health']))
                    return
                where = (s['CurrentBand'], s['ScreenColumn'], s['HeroX'] // 3, s['HeroY'] // 3, s['JumpCounter'],
                         s['Airborne'])
                if where in seen:
                    continue
                seen.add(where)
                ranked.append((rank(s, route, passed), choices, passed))
            if not ranked:
                sys.exit('%s: every try lost a life by tick %d' % (level, FIRST_TICK + step * SEGMENT))
            ranked.sort(key=lambda r: r[0])
            beam = [(choices, passed) for _, choices, passed in ranked[:beam_width]]
            if step % 20 == 0:
                print('tick %d: best band %d, waypoint %d' % (FIRST_TICK + step * SEGMENT, ranked[0][0][0],
                                                             -ranked[0][0][1]), flush=True)
    sys.exit('%s: no finish within %d steps' % (level, most_steps))


if __name__ == '__main__':
    main()
