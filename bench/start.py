#!/usr/bin/env python3
"""Start-up time of the game: wall ms from starting the process to the end of the first frame of the
start scene and of "Menu", medians of several runs, printed as one JSON line.

usage: bench/start.py --game PATH --mode headless|window [--runs N]
The window mode needs a display (run it under xvfb-run). Each run uses the store of a returning
player, made by one run before the timed ones, and stops after the first "Menu" frame; process_ms
is the whole process, exit included."""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time


def one_run(game, mode, store, frames):
    args = [game, "--store", store, "--seed", "1", "--scene-times", "-", "--frames", str(frames)]
    if mode == "headless":
        args.insert(1, "--headless")
    start = time.monotonic() * 1000.0  # CLOCK_MONOTONIC, the clock of the game's clock_ms
    proc = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=120)
    end = time.monotonic() * 1000.0
    if proc.returncode != 0:
        sys.exit("start: %s exited with %d: %s" % (game, proc.returncode, proc.stderr.strip()))
    scenes = [json.loads(line) for line in proc.stdout.splitlines() if line.startswith("{")]
    first = scenes[0] if scenes else None
    menu = next((s for s in scenes if s["scene"] == "Menu"), None)
    if first is None or menu is None:
        sys.exit("start: no first frame of \"Menu\" reported: %s" % proc.stdout.strip())
    return {
        "start_scene": first["scene"],
        "first_frame_ms": first["clock_ms"] - start,
        "menu_ms": menu["clock_ms"] - start,
        "menu_frame": menu["frame"],
        "menu_ms_in_process": menu["ms"],
        "process_ms": end - start,
    }


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--game", required=True)
    p.add_argument("--mode", choices=["headless", "window"], required=True)
    p.add_argument("--runs", type=int, default=3)
    a = p.parse_args()
    env_note = os.environ.get("SDL_VIDEODRIVER", "")
    if a.mode == "window" and env_note == "offscreen":
        sys.exit("start: the window mode needs a real video driver; unset SDL_VIDEODRIVER")
    with tempfile.TemporaryDirectory(prefix="edgeguard-start-bench-") as d:
        store = os.path.join(d, "progress.db")
        # A returning player's store and warm file caches; the frame of the first "Menu" frame, after
        # which the timed runs stop (the logo's time is game time: the same frame in a window).
        menu_frame = one_run(a.game, a.mode, store, 3600)["menu_frame"]
        runs = [one_run(a.game, a.mode, store, menu_frame) for _ in range(a.runs)]
    line = {"bench": "start", "mode": a.mode, "start_scene": runs[0]["start_scene"]}
    for k in ("first_frame_ms", "menu_ms", "menu_ms_in_process", "process_ms"):
        line[k] = round(statistics.median(r[k] for r in runs), 2)
    line["menu_frame"] = runs[0]["menu_frame"]
    print(json.dumps(line, separators=(",", ":")))


if __name__ == "__main__":
    main()
