#!/usr/bin/env python3
"""The bundled levels measured for their designers, one line a level:

  open     screens the hero can get to, of the level's screens
  upper    share of its demo's frames with the hero in the upper half
           of the playfield
  demo     the demo's done tick, in seconds of play, and the health it
           loses on the way (a life lost counts the health it had left;
           a hit while invincible, undone the next frame, counts nothing)
  hold     whether holding Right, Up and Space from the start finishes
           the level (with the keys a fresh game has)

Run by scripts/level-table from the game folder the build made.
"""
import json
import os
import subprocess
import sys
import tempfile

TICKS_PER_SECOND = 36.4
STEP = 2  # a frame at the normal speed
PLAYFIELD_HALF = 80  # pixels: the playfield is 160 high
HERO_HALF = 5
HOLD_TICKS = 12000
HOLD_STEP = 200


def lines(path):
    with open(path, 'rb') as f:
        return [l.decode('latin-1').rstrip('\r') for l in f.read().split(b'\n')]


def levels(game, tool):
    eps = [l for l in lines(os.path.join(game, 'epps.lst')) if l]
    for name, folder in zip(eps[0::2], eps[1::2]):
        dump = subprocess.run([tool, 'episode', 'dump', folder], cwd=game, capture_output=True, text=True)
        out = dump.stdout.splitlines()
        if not out or not out[0].startswith('levels '):
            continue
        for line in out[1:1 + int(out[0].split()[1])]:
            title, map_name = line.split('\t')
            yield name, folder, title, map_name


def reach(game, tool):
    out = subprocess.run([tool, 'check', '--reach', '.'], cwd=game, capture_output=True, text=True).stdout
    got = {}
    for line in out.splitlines():
        if 'the hero gets to' in line:
            level = line.split(' ')[0]
            words = line.split('the hero gets to ')[1].split()
            got[level] = (int(words[0]), int(words[3]))
    return got


def demo_header(path):
    head = {}
    for line in lines(path):
        words = line.split('#')[0].split()
        if not words:
            continue
        if words[0][0].isdigit():
            break
        head[words[0]] = words[1:]
    return head


def states(game, args, ticks, work):
    """Runs the game headless with a state at each of the ticks."""
    for f in os.listdir(work):
        os.remove(os.path.join(work, f))
    cmd = ['./jexvorz', '--headless'] + args
    for t in ticks:
        cmd += ['--state', '%d:%s/%d.json' % (t, work, t)]
    subprocess.run(cmd, cwd=game, capture_output=True)
    got = []
    for t in ticks:
        p = os.path.join(work, '%d.json' % t)
        if os.path.exists(p):
            with open(p) as f:
                s = json.load(f)
            s.pop('screen', None)
            got.append(s)
    return got


def measure_demo(game, demo, work):
    done = int(demo_header(demo)['done'][0])
    run = states(game, ['--play', demo], range(STEP, done + 1, STEP), work)
    upper = sum(1 for s in run if s['HeroY'] + HERO_HALF < PLAYFIELD_HALF)
    lost = 0
    for a, b in zip(run, run[1:]):
        if b['Lives'] < a['Lives']:
            lost += a['Health']
        elif b['Health'] < a['Health'] and b['Invincibility'] == 0:
            # While invincible the health a hit takes comes back the next frame.
            lost += a['Health'] - b['Health']
    finished = bool(run) and run[-1]['LevelDone']
    return done, upper / max(1, len(run)), lost, finished


def hold_finishes(game, level, work):
    with open(os.path.join(work, '..', 'hold.txt'), 'w') as f:
        f.write('5 down 28\n6 up 28\n20 down 77\n20 down 72\n20 down 57\n')
    cfg = os.path.join(game, 'jex.cfg')
    saved = open(cfg, 'rb').read() if os.path.exists(cfg) else None
    if saved is not None:
        os.remove(cfg)  # a fresh game's keys and difficulty
    try:
        run = states(game, ['--seed', '1', '--script', os.path.join(work, '..', 'hold.txt'), '--exit-after',
                            str(HOLD_TICKS + 1), '-c', level], range(HOLD_STEP, HOLD_TICKS + 1, HOLD_STEP), work)
    finally:
        if saved is not None:
            open(cfg, 'wb').write(saved)
        elif os.path.exists(cfg):
            os.remove(cfg)
    for s in run:
        if s['LevelDone']:
            return 'yes (%.0f s)' % (s['tick'] / TICKS_PER_SECOND)
    return 'no'


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    game = os.path.join(root, 'build', 'game')
    tool = os.path.join(root, 'build', 'jextool')
    screens = reach(game, tool)
    print('| level | open screens | demo in upper half | demo | health lost | Right+Up+Space held |')
    print('|---|---|---|---|---|---|')
    with tempfile.TemporaryDirectory() as tmp:
        work = os.path.join(tmp, 'states')
        os.mkdir(work)
        for episode, folder, title, map_name in levels(game, tool):
            level = '%s/%s.map' % (folder, map_name)
            demo = os.path.join(root, 'assets', 'demos', folder, map_name + '.txt')
            opened = screens.get(level)
            open_text = '%d of %d' % opened if opened else '?'
            if os.path.exists(demo):
                done, upper, lost, finished = measure_demo(game, demo, work)
                demo_text = '%.0f s%s' % (done / TICKS_PER_SECOND, '' if finished else ' (does not finish)')
                upper_text = '%.0f %%' % (upper * 100)
                lost_text = str(lost)
            else:
                demo_text, upper_text, lost_text = 'none', '', ''
            hold = hold_finishes(game, level, work)
            print('| %s, "%s" (%s) | %s | %s | %s | %s | %s |' %
                  (episode, title, level[:-4], open_text, upper_text, demo_text, lost_text, hold))
            sys.stdout.flush()


if __name__ == '__main__':
    main()
