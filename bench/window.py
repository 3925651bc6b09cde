#!/usr/bin/env python3
"""The game in a window: CPU share of one core and peak memory while the bot plays "Level18" for 20 s
(1200 logic frames) from a store that owns every gun and explosive, one JSON line per renderer.

usage: bench/window.py --game PATH [--renderers default,accelerated,software] [--runs N] [--seconds S]
Needs a display (run it under xvfb-run -a). "default" is what the game picks by itself; the line
names the renderer it reported. cpu_share is (user + system CPU time) / wall time of the whole
process, start-up and its children (the renderer probe) included; peak_rss_mb is the game process's
own peak resident memory (VmHWM, read until it exits), max_rss_with_children_mb also counts the
renderer probe, a child process that lives for a moment at start; medians of N runs."""
import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import threading
import time

# The bench's armed player (bench/PlaySession.cpp, armedPlayer).
ARMED = ["forAllTheFirst=1", "Reapers=5", "shotGunClip=6", "Level=60"]
for n, stock in zip(range(1, 5), [0, 150, 120, 100]):
    ARMED.append("OpenImageWeapons%d=1" % n)
    if n > 1:
        ARMED.append("NoOfWeapons%d=%d" % (n, stock))
for n, stock in zip(range(1, 8), [20, 20, 15, 15, 15, 10, 10]):
    ARMED += ["OpenImageExplosives%d=1" % n, "NoOfExplosives%d=%d" % (n, stock)]
ARMED += ["equipWeapons%d=%d" % (s, g) for s, g in zip(range(1, 4), [1, 3, 4])]
ARMED += ["equipExplosives%d=%d" % (s, t) for s, t in zip(range(1, 5), [3, 4, 5, 7])]


def one_run(game, renderer, seconds, folder):
    log = os.path.join(folder, "run.log")
    args = [game, "--scene", "Level18", "--autoplay", "--seed", "18", "--store", ":memory:",
            "--frames", str(int(seconds * 60)), "--log", log]
    for kv in ARMED:
        args += ["--set", kv]
    if renderer != "default":
        args += ["--renderer", renderer]
    start = time.monotonic()
    proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    hwm = [0]
    stop = threading.Event()

    def watch():
        # VmHWM only grows: the last value read before the process goes is its peak.
        while not stop.is_set():
            try:
                with open("/proc/%d/status" % proc.pid) as f:
                    for line in f:
                        if line.startswith("VmHWM:"):
                            hwm[0] = max(hwm[0], int(line.split()[1]))
            except OSError:
                return
            time.sleep(0.05)

    watcher = threading.Thread(target=watch)
    watcher.start()
    _, status, usage = os.wait4(proc.pid, 0)
    stop.set()
    watcher.join()
    wall = time.monotonic() - start
    err = proc.stderr.read()
    proc.returncode = os.waitstatus_to_exitcode(status)
    if proc.returncode != 0:
        sys.exit("window: %s exited with %d: %s" % (game, proc.returncode, err.strip()))
    picked = ""
    with open(log) as f:
        for line in f:
            m = re.match(r"I Renderer: (.*)", line)
            if m:
                picked = m.group(1)
    return {"cpu_share": (usage.ru_utime + usage.ru_stime) / wall, "peak_rss_mb": hwm[0] / 1024.0,
            "max_rss_with_children_mb": usage.ru_maxrss / 1024.0,
            "wall_s": wall, "picked": picked}


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--game", required=True)
    p.add_argument("--renderers", default="default,accelerated,software")
    p.add_argument("--runs", type=int, default=3)
    p.add_argument("--seconds", type=float, default=20)
    a = p.parse_args()
    if os.environ.get("SDL_VIDEODRIVER", "") in ("offscreen", "dummy"):
        sys.exit("window: needs a real video driver; unset SDL_VIDEODRIVER")
    with tempfile.TemporaryDirectory(prefix="edgeguard-window-bench-") as d:
        for renderer in a.renderers.split(","):
            runs = [one_run(a.game, renderer, a.seconds, d) for _ in range(a.runs)]
            line = {"bench": "window", "scene": "Level18", "seconds": a.seconds, "asked": renderer,
                    "renderer": runs[0]["picked"]}
            for k in ("cpu_share", "peak_rss_mb", "max_rss_with_children_mb", "wall_s"):
                line[k] = round(statistics.median(r[k] for r in runs), 3)
            if renderer == "default":
                line["target"] = "cpu_share <= 0.25, peak_rss_mb <= 80"
                line["within_target"] = line["cpu_share"] <= 0.25 and line["peak_rss_mb"] <= 80
            print(json.dumps(line, separators=(",", ":")), flush=True)


if __name__ == "__main__":
    main()
