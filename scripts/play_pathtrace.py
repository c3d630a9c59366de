#!/usr/bin/env python3
"""Plays one whole level of pathtrace with the real pointer, as a pupil would.

Run on an X display with the game open, e.g.
    xvfb-run -a -s '-screen 0 1280x1024x24' bash -c \
        'build/bin/pathtrace & sleep 2; scripts/play_pathtrace.py /tmp/pathtrace-shots'

It looks at the screen, finds the red dot (and at last the green goal), and
moves the pointer there with xdotool in steps of a few pixels, over pixels the
screen shows as not blue. Along the way it checks the colours on the screen at
the places of the level and saves screenshots into the given folder.
"""
import collections
import os
import subprocess
import sys
import time

BLUE, RED, GREEN, PATH, PINK = (0, 0, 255), (255, 0, 0), (0, 255, 0), (255, 255, 192), (255, 192, 255)
TWIPS = 15
# Dot k's top-left corner and size, in twips (the goal is 20).
DOTS = [(4410, 3180), (6600, 4440), (9450, 3630), (7935, 5340), (9495, 4305), (4965, 3330),
        (7185, 6105), (7200, 4245), (9330, 7680), (6435, 4320), (315, 6885), (8925, 6930),
        (300, 3780), (6525, 6270), (300, 2925), (8625, 7620), (330, 1545), (4305, 120),
        (3210, 2115), (8130, 615), (6675, 3090)]
LINES = [(5685, 3480, 4545, 3240), (6600, 4440, 4560, 3240), (9480, 3690, 6105, 4035),
         (7935, 3930, 7995, 5325), (7980, 4545, 9510, 4365), (9450, 5580, 8760, 4590),
         (9435, 5580, 7305, 6240), (7275, 4395, 7305, 6240), (9435, 5565, 9390, 7680),
         (9390, 7665, 375, 7665), (375, 7020, 375, 7635), (8895, 7005, 375, 7005),
         (375, 6930, 375, 3945), (420, 6315, 6495, 6330), (3885, 6255, 435, 3030),
         (435, 3045, 6240, 5700), (495, 1665, 6255, 5700), (480, 1665, 4305, 225),
         (4305, 225, 3330, 2115), (3330, 2115, 8115, 735), (4560, 3240, 8100, 735)]
LABEL = (5655, 2790, 2250, 840)


def px(t):
    return int(t / TWIPS + 0.5)


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout


def window():
    wid = run("xdotool", "search", "--name", "Вилюшка").split()[0]
    info = run("xwininfo", "-id", wid)
    get = lambda key: int(info.split(key)[1].split()[0])
    return get("Absolute upper-left X:"), get("Absolute upper-left Y:"), get("Width:"), get("Height:")


class Screen:
    def __init__(self, win):
        x, y, w, h = win
        data = subprocess.run(["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "-depth", "8", "ppm:-"],
                              check=True, capture_output=True).stdout
        parts = data.split(maxsplit=4)
        assert parts[0] == b"P6"
        self.w, self.h = int(parts[1]), int(parts[2])
        self.pix = parts[4]

    def at(self, x, y):
        i = 3 * (y * self.w + x)
        return tuple(self.pix[i:i + 3])


def pixel_via_txt(win, x, y):
    out = run("import", "-window", "root", "-crop", f"1x1+{win[0] + x}+{win[1] + y}", "-depth", "8", "txt:-")
    return out.splitlines()[-1].split()[2]  # e.g. #0000FF


def way(screen, start, target):
    w, h = screen.w, screen.h
    prev = {start: None}
    queue = collections.deque([start])
    while queue:
        p = queue.popleft()
        if screen.at(*p) == target:
            out = []
            while p is not None:
                out.append(p)
                p = prev[p]
            return out[::-1]
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                n = (p[0] + dx, p[1] + dy)
                if 0 <= n[0] < w and 0 <= n[1] < h and n not in prev and screen.at(*n) != BLUE:
                    prev[n] = p
                    queue.append(n)
    return None


def walk(win, points, stride=3):
    chosen = points[stride::stride]
    if points and (not chosen or chosen[-1] != points[-1]):
        chosen.append(points[-1])
    for i in range(0, len(chosen), 60):
        cmd = ["xdotool"]
        for x, y in chosen[i:i + 60]:
            cmd += ["mousemove", str(win[0] + x), str(win[1] + y), "sleep", "0.004"]
        run(*cmd)


def shot(folder, name):
    run("import", "-window", "root", os.path.join(folder, name))


def check(cond, text):
    print(("ok   " if cond else "FAIL ") + text)
    if not cond:
        check.failures += 1


check.failures = 0


def centre(k):
    size = 18 if k == 20 else 9
    return px(DOTS[k][0]) + size // 2, px(DOTS[k][1]) + size // 2


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "/tmp/pathtrace-shots"
    os.makedirs(folder, exist_ok=True)
    win = window()
    print("window client area", win)
    check(win[2:] == (648, 536), "client area 648 x 536")
    s = Screen(win)
    lx, ly, lw, lh = (px(v) for v in LABEL)
    check(s.at(10, 500) == BLUE, "idle: background blue")
    check(s.at(lx + lw - 2, ly + 1) == PINK, "idle: start label pink")
    shot(folder, "00-idle.png")

    start = (lx + lw // 2, ly + lh // 2)
    run("xdotool", "mousemove", str(win[0] + start[0]), str(win[1] + start[1]), "click", "1")
    time.sleep(0.3)
    pointer = start
    for k in range(21):
        s = Screen(win)
        cx, cy = centre(k)
        target = GREEN if k == 20 else RED
        if k == 20 and s.at(cx, cy) != GREEN:
            time.sleep(0.5)
            s = Screen(win)
        check(s.at(cx, cy) == target, f"step {k}: dot {k} {'green' if k == 20 else 'red'} at its place ({cx},{cy})")
        check(pixel_via_txt(win, cx, cy).upper() == ("#00FF00" if k == 20 else "#FF0000"),
              f"step {k}: same colour read with import txt:-")
        x1, y1, x2, y2 = (px(v) for v in LINES[k])
        mid = ((x1 + x2) // 2, (y1 + y2) // 2)
        check(s.at(*mid) in (PATH, RED), f"step {k}: line {k} light yellow at its middle {mid}")
        check(s.at(lx + lw - 2, ly + 1) == PATH, f"step {k}: start label light yellow")
        if k in (0, 5, 10, 15, 19, 20):
            shot(folder, f"{k + 1:02d}-step{k}.png")
        points = way(s, pointer, target)
        check(points is not None, f"step {k}: a way along the path to the dot")
        if points is None:
            break
        if k == 20:
            # The goal blinks: stop just before it and step on while it shows.
            walk(win, points[:-1])
            goal = points[-1]
            # Over a whole blink cycle: one of these movements meets it shown.
            for i in range(12):
                x, y = goal if i % 2 == 0 else (cx, cy)
                run("xdotool", "mousemove", str(win[0] + x), str(win[1] + y))
                time.sleep(0.1)
            pointer = goal
        else:
            walk(win, points)
            pointer = points[-1]
            time.sleep(0.15)
            s2 = Screen(win)
            check(s2.at(cx, cy) != RED, f"step {k}: dot {k} gone after reaching it")
    time.sleep(0.5)
    shot(folder, "30-win.png")
    run("xdotool", "key", "Return")
    time.sleep(0.5)
    s = Screen(win)
    check(s.at(lx + lw - 2, ly + 1) == PINK, "after the win: idle again, label pink")
    check(s.at(centre(0)[0], centre(0)[1]) == BLUE, "after the win: no path shown")
    shot(folder, "31-after-win.png")

    # A second try that touches the blue field after two dots.
    run("xdotool", "mousemove", str(win[0] + start[0]), str(win[1] + start[1]), "click", "1")
    time.sleep(0.3)
    pointer = start
    for k in range(2):
        s = Screen(win)
        points = way(s, pointer, RED)
        walk(win, points)
        pointer = points[-1]
        time.sleep(0.15)
    shot(folder, "40-second-try-step2.png")
    run("xdotool", "mousemove", str(win[0] + 300), str(win[1] + 450))
    time.sleep(0.3)
    s = Screen(win)
    check(s.at(lx + lw - 2, ly + 1) == PINK and s.at(*centre(2)) == BLUE, "blue touched: idle at once")
    shot(folder, "41-after-blue.png")
    print("failures:", check.failures)
    return 1 if check.failures else 0


if __name__ == "__main__":
    sys.exit(main())
