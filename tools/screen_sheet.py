#!/usr/bin/env python3
"""Draws every scene and panel of the game at 1280 x 720 and at 800 x 450 and puts them on one sheet.

    tools/screen_sheet.py [--build DIR] [--out SHEET.png] [--keep DIR] [--only NAME ...]

Each shot is a headless run from a prepared store, scripted input and a fixed seed, stopped after a
number of frames (or when a named object shows) and pictured at both sizes; the sheet (ImageMagick's
montage) has two shots a row, each with its two sizes side by side at their own pixels. --keep keeps the single
pictures (NAME-1280.png, NAME-800.png) in DIR; --only draws the named shots."""
import argparse
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

# A played-in store: first-run defaults, some levels done, coins, guns and explosives.
PLAYED = {"forAllTheFirst": 1, "Reapers": 5, "shotGunClip": 6, "OpenImageWeapons1": 1, "equipWeapons1": 1,
          "Level": 19, "TotalCoins": 5200, "OpenImageWeapons2": 1, "NoOfWeapons2": 30, "equipWeapons2": 2,
          "OpenImageExplosives1": 1, "NoOfExplosives1": 4, "equipExplosives1": 1,
          "OpenImageExplosives2": 1, "NoOfExplosives2": 2, "equipExplosives2": 2, "OpenImageDefense1": 1,
          **{f"SingleLevel{n}": 1 for n in range(1, 18)}}
FRESH = {"forAllTheFirst": 1, "Reapers": 5, "shotGunClip": 6, "OpenImageWeapons1": 1, "equipWeapons1": 1, "Level": 1}

# name, scene, store, input lines (frame event args), frames, objects whose showing ends the run
SHOTS = [
    ("logo", "Logo", FRESH, [], 20, []),
    ("menu", "Menu", FRESH, [], 30, []),
    ("menu-quit", "Menu", FRESH, ["10 click QuitButton"], 30, []),
    # The game services and the ad network start in the logo scene, which loads the menu at frame 240.
    ("menu-achievements", "Logo", PLAYED, ["300 click AchievementsButton"], 330, []),
    ("menu-settings", "Menu", FRESH, ["10 click SettingsButton"], 30, []),
    ("how-to-play", "Scene2", FRESH, [], 30, []),
    ("challenge", "Challenge", PLAYED, [], 30, []),
    ("level-page", "LevelPage", PLAYED, [], 30, []),
    ("level-page-2", "LevelPage", PLAYED, ["10 click NextPage"], 60, []),
    ("gallery", "LevelPage", PLAYED, ["10 click GalleryButton"], 30, []),
    ("gallery-enemy", "LevelPage", PLAYED, ["10 click GalleryButton", "20 click Enemy3"], 40, []),
    ("shop-weapons", "Shop New", PLAYED, [], 30, []),
    ("shop-fresh", "Shop New", FRESH, [], 30, []),
    ("shop-explosives", "Shop New", PLAYED, ["10 click ExplosivesTab"], 30, []),
    ("shop-defenses", "Shop New", PLAYED, ["10 click DefensesTab"], 30, []),
    ("shop-no-coins", "Shop New", {**PLAYED, "TotalCoins": 100}, ["10 down screen 445 366", "11 up screen 445 366"], 40, []),
    ("level1", "Level1", FRESH, [], 420, []),
    ("level18-boost", "Level18", PLAYED, ["300 drag ReaperButton 0 0"], 420, []),
    ("level35-night", "Level35", PLAYED, ["300 drag ReaperButton 0 0"], 420, []),
    ("level50-winter", "Level50", PLAYED, [], 420, []),
    ("level-boost-panel", "Level18", PLAYED, ["60 click ReaperBuyButton"], 80, []),
    ("level-boost-no-coins", "Level18", {**PLAYED, "TotalCoins": 100}, ["60 click ReaperBuyButton", "70 click Price5000"], 90, []),
    ("level-pause", "Level18", PLAYED, ["200 key Escape"], 220, []),
    ("level-pause-settings", "Level18", PLAYED, ["200 key Escape", "210 click SettingsButton"], 230, []),
    ("level-complete", "Level1", FRESH, ["autoplay"], 40000, ["LevelCompletePanel"]),
    ("level-failed", "Level20", PLAYED, [], 40000, ["LevelFailedPanel"]),
    ("level-hurt", "Level20", PLAYED, [], 3000, []),
    ("house-ad", "Logo", {**PLAYED, "Level": 20},
     ["300 click PlayButton", "340 click NextPage", "420 click LevelButton20", "failed-then-retry"], 40000, []),
]
SIZES = [(1280, 720), (800, 450)]
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def run_shot(game, shot, size, out, work):
    name, scene, store, lines, frames, until = shot
    args = [game, "--headless", "--scene", scene, "--seed", "7", "--store", ":memory:", "--frames", str(frames),
            "--screenshot", out, "--screenshot-size", f"{size[0]}x{size[1]}"]
    for key, value in store.items():
        args += ["--set", f"{key}={value}"]
    for u in until:
        args += ["--until-shown", u]
    script = [line for line in lines if line[0].isdigit()]
    if "autoplay" in lines:
        args.append("--autoplay")
    if "failed-then-retry" in lines:
        # The failure comes at a frame found by a first run; the ad shows on the next scene.
        probe = os.path.join(work, "probe.json")
        subprocess.run(args[:args.index("--screenshot")] + ["--until-shown", "LevelFailedPanel", "--dump-state", probe],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        failed_at = json.load(open(probe))["frame"]
        script += [f"{failed_at + 5} click RetryButton"]
        args[args.index("--frames") + 1] = str(failed_at + 40)
    if script:
        path = os.path.join(work, name + ".in")
        with open(path, "w") as f:
            f.write("\n".join(script) + "\n")
        args += ["--input", path]
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_RENDER_DRIVER="software", SDL_AUDIODRIVER="dummy")
    r = subprocess.run(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if r.returncode != 0 or not os.path.exists(out):
        sys.stderr.write(f"screen_sheet: {name} at {size[0]}x{size[1]} failed ({r.returncode}):\n{r.stderr}")
        return False
    return True


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", default=os.environ.get("EDGEGUARD_BUILD", os.path.join(ROOT, "build")))
    ap.add_argument("--out", default="screens.png")
    ap.add_argument("--keep")
    ap.add_argument("--only", nargs="*")
    o = ap.parse_args()
    game = os.path.join(o.build, "edgeguard")
    shots = [s for s in SHOTS if not o.only or s[0] in o.only]
    if o.only and len(shots) != len(o.only):
        ap.error("--only names shots of: " + " ".join(s[0] for s in SHOTS))
    with tempfile.TemporaryDirectory(prefix="screens.") as work:
        return draw(game, shots, o, work)


def draw(game, shots, o, work):
    keep = o.keep or work
    os.makedirs(keep, exist_ok=True)
    tiles, ok = [], True
    for shot in shots:
        pictures = []
        for w, h in SIZES:
            png = os.path.join(keep, f"{shot[0]}-{w}.png")
            if run_shot(game, shot, (w, h), png, work):
                pictures.append(png)
            else:
                ok = False
        if not pictures:
            continue
        # The sizes of one shot side by side, top-aligned, as one tile.
        pair = os.path.join(work, f"{shot[0]}-pair.png")
        gaps = [part for p in pictures for part in (p, "-size", "12x1", "xc:#202020")][:-3]
        subprocess.run(["convert", "-background", "#202020", "-gravity", "north", *gaps, "+append", pair], check=True)
        tiles += ["-label", shot[0] + "  (" + ", ".join(f"{w}x{h}" for w, h in SIZES) + ")", pair]
    subprocess.run(["montage", *tiles, "-tile", "2x", "-geometry", "+8+8", "-gravity", "north", "-background", "#202020",
                    "-font", FONT, "-fill", "#f0f0f0", "-pointsize", "24", o.out], check=True)
    print(f"screen_sheet: {len(tiles) // 3} shots at {len(SIZES)} sizes on {o.out}")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
