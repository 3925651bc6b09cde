#!/usr/bin/python3
"""The bot plays the campaign from a fresh store, once per seed, as a player must: the start scene,
the menu, the level page, only released levels, a lost level retried, the shop between levels.
Writes a report (per level and seed: attempts and their outcomes, frames, health left, points,
coins before and after, purchases; totals) and three pictures into the output folder.

usage: bench/campaign_report.py [--build DIR] [--seeds 1,2,3,4,5] [--last-level N] [--frames CAP]
                                [--give-up-after N] [--jobs N] [--out DIR] [--no-plots] [--check-shop]
  --build DIR      build folder with the edgeguard binary (default: $EDGEGUARD_BUILD or build)
  --seeds LIST     comma-separated seeds, one campaign each (default 1,2,3,4,5)
  --last-level N   the campaign ends once Level N is won (default 60)
  --frames CAP     logic frames one campaign may take (default 6000000, about 28 hours of play)
  --give-up-after N  a campaign stops after N attempts at one level without a win (default 12)
  --jobs N         campaigns played at the same time (default 5)
  --out DIR        where the stores, journals, report.txt and the PNGs go (default: build/campaign-report)
  --no-plots       no pictures (no matplotlib needed)
  --check-shop     check every shop press against the shop's rules (tools/gen_shop.py); exit 1 on a fault

Exit status: 0 done (and, with --check-shop, every press as the rules say), 1 a run failed or a
press broke the rules, 2 bad command line."""
import argparse
import json
import os
import statistics
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "tools"))


def parse_args():
    p = argparse.ArgumentParser(add_help=False)
    p.add_argument("--build", default=os.environ.get("EDGEGUARD_BUILD", "build"))
    p.add_argument("--seeds", default="1,2,3,4,5")
    p.add_argument("--last-level", type=int, default=60)
    p.add_argument("--frames", type=int, default=6_000_000)
    p.add_argument("--give-up-after", type=int, default=12)
    p.add_argument("--jobs", type=int, default=5)
    p.add_argument("--out", default=None)
    p.add_argument("--no-plots", action="store_true")
    p.add_argument("--check-shop", action="store_true")
    p.add_argument("-h", "--help", action="store_true")
    try:
        a = p.parse_args()
        a.seeds = [int(s) for s in a.seeds.split(",") if s]
    except (SystemExit, ValueError):
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        sys.exit(2)
    if a.help:
        print(__doc__)
        sys.exit(0)
    if not a.seeds or a.last_level < 1 or a.frames < 1 or a.jobs < 1:
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        sys.exit(2)
    if a.out is None:
        a.out = os.path.join(a.build, "campaign-report")
    return a


def play(binary, out, seed, last_level, frames, give_up):
    """One campaign from a fresh store; returns (seed, exit status, journal entries)."""
    folder = os.path.join(out, "seed%d" % seed)
    os.makedirs(folder, exist_ok=True)
    for suffix in ("", "-wal", "-shm"):
        try:
            os.remove(os.path.join(folder, "progress.db" + suffix))
        except FileNotFoundError:
            pass
    journal = os.path.join(folder, "journal.jsonl")
    with open(os.path.join(folder, "stderr.txt"), "w") as err:
        rc = subprocess.call([binary, "--headless", "--autoplay", "--store", os.path.join(folder, "progress.db"),
                              "--seed", str(seed), "--last-level", str(last_level), "--give-up-after", str(give_up),
                              "--journal", journal,
                              "--frames", str(frames)], stdout=subprocess.DEVNULL, stderr=err)
    entries = []
    if os.path.exists(journal):
        with open(journal) as f:
            entries = [json.loads(line) for line in f if line.strip()]
    return seed, rc, entries


def levels_of(entries):
    """Per level: its attempts, and the shop presses made after it (before the next level)."""
    levels, current = {}, None
    for e in entries:
        if e["event"] == "attempt":
            current = levels.setdefault(e["level"], {"attempts": [], "purchases": []})
            current["attempts"].append(e)
        elif e["event"] == "shop" and current is not None:
            current["purchases"].append(e)
    return levels


def short_outcome(o):
    return {"won": "W", "lost": "L", "restarted": "R", "unfinished": "U"}.get(o, "?")


def health_left(a):
    return 100.0 * a["health"] / a["maxHealth"] if a["maxHealth"] > 0 and a["health"] >= 0 else float("nan")


def purchase_text(p):
    what = p["what"].replace("shop: ", "")
    paid = p["coinsBefore"] - p["coinsAfter"]
    return "%s%s" % (what.split(" (")[0], " -%d" % paid if paid else (" (refused)" if not p["changes"] else ""))


def seed_table(seed, rc, entries):
    levels = levels_of(entries)
    end = next((e for e in entries if e["event"] == "end"), {})
    lines = ["## seed %d" % seed, "%-6s %-10s %8s %7s %7s %8s %8s  %s" % (
        "level", "outcomes", "frames", "health", "points", "coins0", "coins1", "purchases after the level")]
    for n in sorted(levels):
        at = levels[n]["attempts"]
        last = at[-1]
        lines.append("%-6d %-10s %8d %6.0f%% %7d %8d %8d  %s" % (
            n, "".join(short_outcome(a["outcome"]) for a in at), sum(a["frames"] for a in at), health_left(last),
            last["points"], at[0]["coinsBefore"], last["coinsAfter"],
            ", ".join(purchase_text(p) for p in levels[n]["purchases"])))
    attempts = [len(levels[n]["attempts"]) for n in levels]
    won = sorted(n for n in levels if any(a["outcome"] == "won" for a in levels[n]["attempts"]))
    frames = sum(a["frames"] for n in levels for a in levels[n]["attempts"])
    spent = sum(p["coinsBefore"] - p["coinsAfter"] for n in levels for p in levels[n]["purchases"])
    lines.append("total: %d levels won (highest %s), %d attempts (median %s, most %s), %d frames (%.1f h of play), "
                 "%d coins spent, %d left; %s; exit %d" % (
                     len(won), won[-1] if won else "-", sum(attempts),
                     statistics.median(attempts) if attempts else "-", max(attempts) if attempts else "-",
                     frames, frames / 216000.0, spent, end.get("coins", 0),
                     "finished" if end.get("finished") else ("gave up" if end.get("gaveUp") else "NOT finished"), rc))
    return "\n".join(lines), {"levels": levels, "won": won, "attempts": attempts, "end": end, "rc": rc}


def side_by_side(results, last_level):
    seeds = sorted(results)
    lines = ["## side by side: attempts (outcomes) and health left per seed",
             "%-6s " % "level" + " ".join("%-16s" % ("seed %d" % s) for s in seeds)]
    for n in range(1, last_level + 1):
        cells = []
        for s in seeds:
            lv = results[s]["levels"].get(n)
            if not lv:
                cells.append("%-16s" % "-")
                continue
            at = lv["attempts"]
            cells.append("%-16s" % ("%d %s %3.0f%%" % (len(at), "".join(short_outcome(a["outcome"]) for a in at)[:6],
                                                      health_left(at[-1]))))
        lines.append("%-6d " % n + " ".join(cells))
    lines.append("")
    lines.append("done when: every seed wins Level%d, median attempts per level <= 2, no level over 6" % last_level)
    ok = True
    for s in seeds:
        r = results[s]
        med = statistics.median(r["attempts"]) if r["attempts"] else None
        worst = max(r["attempts"]) if r["attempts"] else None
        reached = last_level in r["won"]
        good = reached and med is not None and med <= 2 and worst <= 6
        ok &= good
        lines.append("seed %d: %s Level%d, median %s, most %s (Level%s) -> %s" % (
            s, "won" if reached else "did not win", last_level, med, worst,
            max(r["levels"], key=lambda n: len(r["levels"][n]["attempts"])) if r["levels"] else "-",
            "ok" if good else "NOT ok"))
    lines.append("all seeds: %s" % ("ok" if ok else "NOT ok"))
    return "\n".join(lines)


def plots(results, out, last_level):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    def save(fig, ax, path):
        """One picture of the report: a legend row of the seeds, written and closed."""
        ax.legend(ncol=len(seeds), fontsize=8)
        fig.tight_layout()
        fig.savefig(path, dpi=90)
        plt.close(fig)

    seeds = sorted(results)
    width = 0.8 / len(seeds)
    # Attempts per level, each seed a bar; a hatched bar is a level the seed never won.
    fig, ax = plt.subplots(figsize=(14, 4.5))
    for i, s in enumerate(seeds):
        lv = results[s]["levels"]
        xs = [n + (i - (len(seeds) - 1) / 2) * width for n in sorted(lv)]
        ys = [len(lv[n]["attempts"]) for n in sorted(lv)]
        bars = ax.bar(xs, ys, width, label="seed %d" % s)
        for b, n in zip(bars, sorted(lv)):
            if not any(a["outcome"] == "won" for a in lv[n]["attempts"]):
                b.set_hatch("//")
                b.set_edgecolor("black")
    ax.axhline(2, color="grey", lw=0.8, ls="--")
    ax.axhline(6, color="red", lw=0.8, ls="--")
    ax.set(xlabel="level", ylabel="attempts", title="Attempts per level (hatched: never won; dashed: 2 and 6)",
           xlim=(0.3, last_level + 0.7))
    save(fig, ax, os.path.join(out, "attempts.png"))

    # Coins over the campaign: after every attempt and every shop press.
    fig, ax = plt.subplots(figsize=(14, 4.5))
    for s in seeds:
        xs, ys = [], []
        levels = results[s]["levels"]
        for n in sorted(levels):
            at = levels[n]["attempts"]
            for k, a in enumerate(at):
                xs.append(n - 1 + (k + 1) / (len(at) + 1))
                ys.append(a["coinsAfter"])
            for p in levels[n]["purchases"]:
                xs.append(n)
                ys.append(p["coinsAfter"])
        ax.plot(xs, ys, label="seed %d" % s, lw=1.2)
    ax.set(xlabel="level", ylabel="coins", title="Coins over the campaign (drops are shop visits)",
           xlim=(0, last_level + 1))
    save(fig, ax, os.path.join(out, "coins.png"))

    # Health left at the end of each level's last attempt.
    fig, ax = plt.subplots(figsize=(14, 4.5))
    for s in seeds:
        levels = results[s]["levels"]
        ns = sorted(levels)
        ax.plot(ns, [health_left(levels[n]["attempts"][-1]) for n in ns], marker="o", ms=3, lw=1, label="seed %d" % s)
    ax.set(xlabel="level", ylabel="health left (%)", ylim=(-3, 103), xlim=(0.3, last_level + 0.7),
           title="Health left at the end of the level (last attempt; 0 = lost)")
    save(fig, ax, os.path.join(out, "health.png"))


def check_shop(results):
    """Every shop press changed the store as the shop's rules say; returns the faults."""
    import gen_shop
    tables = {"Weapon": ("Weapons", gen_shop.WEAPONS), "Explosive": ("Explosives", gen_shop.EXPLOSIVES),
              "Defense": ("Defense", gen_shop.DEFENSES)}
    faults = []
    checked = 0
    for s in sorted(results):
        for n, lv in sorted(results[s]["levels"].items()):
            for p in lv["purchases"]:
                checked += 1
                word = p["what"].split()[1:3]  # "buy" | "equip", "Weapon2"
                kind, row = word[0], word[1]
                prefix = row.rstrip("0123456789")
                index = int(row[len(prefix):])
                family, table = tables[prefix]
                item = table[index - 1]
                before, changes, coins = p["before"], p["changes"], p["coinsBefore"]
                where = "seed %d after Level%d: %s" % (s, n, p["what"])
                paid = coins - p["coinsAfter"]
                if kind == "equip":
                    if paid:
                        faults.append("%s: equipping cost %d coins" % (where, paid))
                    continue
                opened = before.get("OpenImage%s%d" % (family, index), 0) == 1
                if prefix == "Defense":
                    unlock = item[2]
                    expect = {} if opened else {"OpenImageDefense%d" % index: [0, 1], "TotalCoins": [coins, coins - unlock]}
                    if changes and changes != expect:
                        faults.append("%s: changed %s, the rules say %s" % (where, changes, expect))
                    if not changes and not opened and coins > unlock:
                        faults.append("%s: refused with %d coins for a price of %d" % (where, coins, unlock))
                    continue
                _, price, inc, most, unlock = item[:5]
                count_key = "shotGunClip" if (prefix == "Weapon" and index == 1) else "NoOf%s%d" % (family, index)
                count = before.get(count_key, 0)
                if prefix == "Weapon" and index == 1:
                    opened = True
                if not changes:
                    need = price if opened else max(price + 1, unlock)
                    if count < most and coins > need:
                        faults.append("%s: refused with %d coins (price %d, %d of %d owned)" % (where, coins, need, count, most))
                    continue
                cost = price if opened else unlock
                want_count = [count, count + inc]
                if changes.get("TotalCoins") != [coins, coins - cost]:
                    faults.append("%s: coins %s, the rules say %d -> %d" % (where, changes.get("TotalCoins"), coins, coins - cost))
                if changes.get(count_key) != want_count:
                    faults.append("%s: %s %s, the rules say %s" % (where, count_key, changes.get(count_key), want_count))
                # A pack is sold while the stock is below its maximum, so the last pack may end above it.
                if count >= most and changes:
                    faults.append("%s: %s sold at its maximum %d" % (where, count_key, most))
                extra = set(changes) - {"TotalCoins", count_key}
                if opened and extra:
                    faults.append("%s: changed more than coins and stock: %s" % (where, sorted(extra)))
                if not opened and changes.get("OpenImage%s%d" % (family, index)) != [0, 1]:
                    faults.append("%s: opened without OpenImage%s%d = 1" % (where, family, index))
    return checked, faults


def main():
    a = parse_args()
    binary = os.path.join(a.build, "edgeguard")
    if not os.access(binary, os.X_OK):
        print("campaign_report: no %s; build first" % binary, file=sys.stderr)
        return 1
    os.makedirs(a.out, exist_ok=True)
    with ThreadPoolExecutor(max_workers=a.jobs) as pool:
        runs = list(pool.map(lambda s: play(binary, a.out, s, a.last_level, a.frames, a.give_up_after), a.seeds))
    text, results = [], {}
    failed = False
    for seed, rc, entries in runs:
        table, results[seed] = seed_table(seed, rc, entries)
        text.append(table)
        failed |= rc != 0 or not entries
    text.append(side_by_side(results, a.last_level))
    if a.check_shop:
        checked, faults = check_shop(results)
        text.append("shop check: %d presses, %d faults" % (checked, len(faults)))
        text.extend("  " + f for f in faults)
        failed |= bool(faults) or checked == 0
    report = "\n\n".join(text) + "\n"
    with open(os.path.join(a.out, "report.txt"), "w") as f:
        f.write(report)
    sys.stdout.write(report)
    if not a.no_plots:
        plots(results, a.out, a.last_level)
        print("pictures: %s" % ", ".join(os.path.join(a.out, n) for n in ("attempts.png", "coins.png", "health.png")))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
