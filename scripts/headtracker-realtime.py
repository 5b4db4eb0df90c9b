#!/usr/bin/env python3
# Plays level 0 of the release game once as a head tracker reports, on the wall
# clock: scripts/headtracker-realtime runs it under a private X server and says
# what each way does. Arguments: the game's binary, the way, the seed.
import os
import random
import re
import subprocess
import sys
import time

binary, way, seed = sys.argv[1], sys.argv[2], int(sys.argv[3])
root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
rnd = random.Random(seed)
folder = subprocess.check_output(["mktemp", "-d"]).decode().strip()
os.chdir(folder)
subprocess.call(["cp", os.path.join(root, "KWEP.cfg"), "."])
os.symlink(os.path.join(root, "data"), "data")
profiles = ["--menu-input", "data/Config/Input/KWEP_MENU_INPUT_HEADTRACKER.cfg",
            "--game-input", "data/Config/Input/KWEP_GAME_INPUT_HEADTRACKER.cfg"]
with open("err.txt", "w") as err:
    game = subprocess.Popen([binary] + profiles, stdout=subprocess.DEVNULL, stderr=err,
                            env=dict(os.environ, FRELMORY_TRACE_START="1"))


def trace():
    with open("err.txt", errors="replace") as f:
        return f.read()


def has(text):
    return ("frelmory: " + text) in trace()


def wait_for(text, seconds):
    end = time.time() + seconds
    while time.time() < end:
        if has(text):
            return True
        time.sleep(0.02)
    return False


def done(what):
    print(f"{way} seed:{seed} {what}", flush=True)
    game.kill()
    game.wait()
    subprocess.call(["rm", "-rf", folder])
    sys.exit(0)


if not wait_for("state menus", 120):
    done("nomenus")
window = subprocess.check_output(["xdotool", "search", "--name", "^Frelmory$"]).decode().split()[0]
shape = dict(line.split("=") for line in
             subprocess.check_output(["xdotool", "getwindowgeometry", "--shell", window]).decode().split())
W, H = int(shape["WIDTH"]), int(shape["HEIGHT"])
pos = [W // 2, H // 2]
gap = [0.0, 0.0]  # the longest time between two reports, and the last report


def at(x, y):
    pos[0], pos[1] = int(x), int(y)
    subprocess.call(["xdotool", "mousemove", "--window", window, str(pos[0]), str(pos[1])])
    now = time.time()
    gap[0] = max(gap[0], now - gap[1]) if gap[1] else 0.0
    gap[1] = now


def report_gap():
    time.sleep(rnd.uniform(0.017, 0.033))  # 30 to 60 reports a second


def tremor():
    a = rnd.randint(2, 6) * H // 480
    return rnd.randint(-a, a), rnd.randint(-a, a)


def glide(x, y, seconds):
    """An eased move of the head to (x, y), trembling, on the wall clock."""
    x0, y0 = pos
    t0 = time.time()
    while True:
        f = min(1.0, (time.time() - t0) / seconds)
        e = f * f * (3 - 2 * f)
        dx, dy = tremor()
        at(x0 + (x - x0) * e + dx, y0 + (y - y0) * e + dy)
        report_gap()
        if f >= 1.0:
            return x, y


def rest(x, y, seconds, until=None):
    t0 = time.time()
    while time.time() - t0 < seconds:
        if until and until():
            return True
        dx, dy = tremor()
        at(x + dx, y + dy)
        report_gap()
    return False


def look():
    """Where the carrot (its orange) and the snowman (his white, above the
    ground) show in the play view: their middles, and his top."""
    data = subprocess.check_output(["import", "-window", window, "-depth", "8", "ppm:-"],
                                   stderr=subprocess.DEVNULL)
    head = data.split(b"\n", 3)
    width, height = map(int, head[1].split())
    px = head[3]
    orange, white = [], []
    for y in range(int(height * 0.08), int(height * 0.67), 2):
        row = y * width * 3
        for x in range(0, width, 2):
            r, g, b = px[row + 3 * x], px[row + 3 * x + 1], px[row + 3 * x + 2]
            if r > 200 and 90 < g < 190 and b < 90:
                orange.append((x, y))
            elif r > 235 and g > 235 and b > 235 and y < int(height * 0.62):
                white.append((x, y))

    def middle(values):
        return sorted(values)[len(values) // 2]

    carrot = (middle([p[0] for p in orange]), middle([p[1] for p in orange])) if len(orange) > 8 else None
    snowman = (middle([p[0] for p in white]), min(p[1] for p in white)) if len(white) > 20 else None
    return carrot, snowman


# PLAY is the main page's first line: a rest on the right edge's middle
# chooses it; a move up leaves the story page.
at(W // 2, H * 4 // 10)
time.sleep(0.3)
rest(W * 9 // 10, H // 2, 8, lambda: has("state story"))
if not wait_for("state story", 20):
    done("nostory")
time.sleep(0.3)
at(W // 2, H * 45 // 100)
time.sleep(0.3)
glide(W // 2, H * 20 // 100, 0.6)
if not wait_for("level 0 begun", 10):
    done("noplay")
rest(W // 2, H * 20 // 100, 1.3)
_, snowman = look()
if not snowman:
    done("nosnowman")

kind, arg = (way.split(":") + [""])[:2]
if kind == "pass":
    bottom = H * 90 // 100
    glide(W * 10 // 100, H * 75 // 100, 0.8)
    glide(W * 10 // 100, bottom, 0.4)
    gap[:] = [0.0, 0.0]
    glide(W * 90 // 100, bottom, int(arg) / 1000.0)
    on_the_way = ("PAUSED" if has("state pause") else "NO_PAUSE") + f" gap:{int(gap[0] * 1000)}ms"
    glide(W // 2, H * 20 // 100, 0.6)
    glide(W // 2, bottom, 0.7)
    stopped = time.time()
    if rest(W // 2, bottom, 4, lambda: has("state pause")):
        done(f"{on_the_way} REST_PAUSED:{int((time.time() - stopped) * 1000)}ms")
    done(f"{on_the_way} REST_NO_PAUSE")

# Rest on the carrot, following it while it swings, until it is taken.
for _ in range(12):
    carrot, _ = look()
    if not carrot:
        continue
    glide(carrot[0] + rnd.randint(-6, 6), carrot[1] + rnd.randint(-6, 6), rnd.uniform(0.4, 0.9))
    if rest(pos[0], pos[1], 1.2, lambda: has("carrot taken")):
        break
if not has("carrot taken"):
    done("TAKE_FAILED")
over = snowman[0] + rnd.randint(-15, 15)
high = int(H * rnd.uniform(0.10, 0.22))
carry = rnd.uniform(0.8, 2.0)
wait = rnd.uniform(0.0, 1.0)
if kind == "corner" and arg == "left":
    glide(int(W * rnd.uniform(0.04, 0.15)), int(H * rnd.uniform(0.88, 0.96)), carry)
elif kind == "corner":
    glide(over, high, carry)
    rest(over, high, wait)
    glide(int(W * rnd.uniform(0.85, 0.96)), pos[1], rnd.uniform(0.5, 1.0))
    glide(pos[0], int(H * rnd.uniform(0.88, 0.96)), rnd.uniform(0.8, 1.6))
else:
    glide(over, high, carry)
    rest(over, high, wait)
    glide(over, int(H * 0.01), rnd.uniform(0.2, 0.6))
rest(pos[0], pos[1], 3.0, lambda: has("carrot let go") or has("carrot gone from the hand"))
let_go = "LET_GO" if has("carrot let go") else "BURST" if has("carrot gone from the hand") else "HELD"
glide(W // 2, H // 3, 0.8)
end = time.time() + 30
while time.time() < end and not has("level 1 begun") and not has("end page"):
    time.sleep(0.1)
text = trace()
if "level 1 begun" in text:
    outcome = "CLEARED"
elif "end page" in text:
    outcome = "LOST:" + re.findall(r"end page (\S+)", text)[0]
else:
    outcome = "UNDECIDED"
paused = " PAUSED" if "state pause" in text else ""
done(f"carry:{carry:.1f}s over:{over - snowman[0]:+d}px high:{high}px wait:{wait:.1f}s {let_go} {outcome}{paused}")
