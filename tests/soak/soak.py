#!/usr/bin/env python3
"""A seeded monkey soak of the game, headless.

  soak.py ATELIER CONTENT_DIR FRAMES [SEED]

First a short run finds the screen points of every object with a collider
(from the state dump). Then a script of random input is made from the given seed:
taps on those points, drags, double taps, two-finger pinches, the Back key,
pause and resume, orientation changes, clock jumps and idle frames, until
FRAMES frames are reached. The game runs it; the soak fails when atelier
does not exit 0, when the log has an error line or an exception, or when
memory keeps growing (the peak resident size of the last quarter of the run
more than 64 MB above that of the second quarter). The script is kept on
failure so the run can be repeated by hand.
"""
import json, os, random, subprocess, sys, tempfile, threading, time

def screen_points(atelier, content, work):
    save = os.path.join(work, "probe-save")
    os.makedirs(save, exist_ok=True)
    dump = os.path.join(work, "probe.json")
    subprocess.run([atelier, "--headless", "--content", content, "--save-dir", save, "--now", "2026-12-23T12:00:00",
                    "--online", "no", "--memory-mb", "4096", "--cameras", "1", "--frames", "240", "--dump", dump],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(dump) as f:
        objects = json.load(f)["objects"]
    points = sorted({tuple(o["screenPoint"]) for o in objects if "screenPoint" in o})
    return [p for p in points if 0 <= p[0] < 1280 and 0 <= p[1] < 720] or [(640, 360)]

def make_script(points, frames, seed):
    rnd = random.Random(seed)
    lines, count, paused = [], 0, False
    def pt():
        x, y = rnd.choice(points) if rnd.random() < 0.8 else (rnd.uniform(0, 1279), rnd.uniform(0, 719))
        return x + rnd.uniform(-3, 3), y + rnd.uniform(-3, 3)
    while count < frames:
        r = rnd.random()
        if paused:
            lines += ["frames %d" % rnd.randint(1, 30), "resume"]; count += 30; paused = False
        elif r < 0.35:
            x, y = pt(); lines += ["press %.1f %.1f" % (x, y), "release %.1f %.1f" % (x, y)]; count += 2
        elif r < 0.45:
            x, y = pt(); lines += ["press %.1f %.1f" % (x, y), "release %.1f %.1f" % (x, y)] * 2; count += 4
        elif r < 0.6:
            (x1, y1), (x2, y2), n = pt(), pt(), rnd.randint(2, 20)
            lines.append("drag %.1f %.1f %.1f %.1f %d" % (x1, y1, x2, y2, n)); count += n + 2
        elif r < 0.68:
            cx, cy, d = rnd.uniform(300, 1000), rnd.uniform(150, 550), rnd.uniform(20, 200)
            lines += ["touch 0 began %.1f %.1f" % (cx - d, cy), "touch 1 began %.1f %.1f" % (cx + d, cy), "frames 1"]
            for step in range(1, rnd.randint(2, 12)):
                e = d * (1 + rnd.uniform(-0.5, 0.5))
                lines += ["touch 0 moved %.1f %.1f" % (cx - e, cy), "touch 1 moved %.1f %.1f" % (cx + e, cy), "frames 1"]
                count += 1
            lines += ["touch 0 ended %.1f %.1f" % (cx, cy), "touch 1 ended %.1f %.1f" % (cx, cy), "frames 1"]; count += 2
        elif r < 0.72:
            lines += ["key down 27", "frames 1", "key up 27", "frames 1"]; count += 2
        elif r < 0.74:
            lines.append("pause"); paused = True
        elif r < 0.77:
            lines += ["orientation " + rnd.choice(["landscape-left", "landscape-right", "portrait"]), "frames 1"]; count += 1
        elif r < 0.80:
            lines.append("clock +%d" % rnd.choice([1, 60, 3600, 86400, 2 * 86400 + 7])); 
        else:
            n = rnd.randint(1, 90); lines.append("frames %d" % n); count += n
    if paused:
        lines.append("resume")
    return "\n".join(["# monkey soak, seed %d, %d frames" % (seed, frames)] + lines) + "\n"

def peak_rss(pid, samples, stop):
    while not stop.is_set():
        try:
            with open("/proc/%d/status" % pid) as f:
                for line in f:
                    if line.startswith("VmRSS:"):
                        samples.append(int(line.split()[1]) // 1024)
        except OSError:
            return
        time.sleep(0.2)

def main():
    atelier, content, frames = sys.argv[1], sys.argv[2], int(sys.argv[3])
    seed = int(sys.argv[4]) if len(sys.argv) > 4 else 1
    work = tempfile.mkdtemp(prefix="atelier-soak-")
    script = os.path.join(work, "soak.atl")
    with open(script, "w") as f:
        f.write(make_script(screen_points(atelier, content, work), frames, seed))
    save, dump = os.path.join(work, "save"), os.path.join(work, "dump.json")
    os.makedirs(save)
    proc = subprocess.Popen([atelier, "--headless", "--content", content, "--save-dir", save, "--now",
                             "2026-12-23T12:00:00", "--online", "no", "--memory-mb", "4096", "--cameras", "1",
                             "--seed", str(seed), "--script", script, "--dump", dump],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    samples, stop = [], threading.Event()
    watcher = threading.Thread(target=peak_rss, args=(proc.pid, samples, stop)); watcher.start()
    output, _ = proc.communicate()
    stop.set(); watcher.join()
    faults = []
    if proc.returncode != 0:
        faults.append("atelier exited %d" % proc.returncode)
    log = json.load(open(dump))["log"] if os.path.exists(dump) else []
    bad = [l for l in log if l.startswith("error") or "exception" in l.lower()]
    bad += [l for l in output.splitlines() if l.startswith("error") or "exception" in l.lower()]
    if bad:
        faults.append("%d error lines, first: %s" % (len(bad), bad[0]))
    q = len(samples) // 4
    if q >= 2:
        early, late = max(samples[q:2 * q]), max(samples[3 * q:])
        if late > early + 64:
            faults.append("memory grew from %d MB to %d MB" % (early, late))
    peak = max(samples) if samples else 0
    print("soak: seed %d, %d frames, %d script lines, exit %d, peak %d MB, %d error lines"
          % (seed, frames, script_lines(script), proc.returncode, peak, len(bad)))
    if faults:
        print("soak: FAILED: " + "; ".join(faults) + "\nsoak: the script and the save folder are kept in " + work)
        print("\n".join(output.splitlines()[-20:]))
        return 1
    subprocess.run(["rm", "-rf", work])
    return 0

def script_lines(path):
    with open(path) as f:
        return sum(1 for _ in f)

if __name__ == "__main__":
    sys.exit(main())
