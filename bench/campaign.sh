#!/usr/bin/env bash
# The bot plays the whole campaign headless from a fresh store: per level the outcome, frames, coins and wall time.
#
# usage: bench/campaign.sh [--build DIR] [--levels FIRST-LAST] [--frames CAP] [--seed S] [--keep DIR]
#   --build DIR      build folder with the edgeguard binary (default: $EDGEGUARD_BUILD or build)
#   --levels A-B     levels to play (default 1-60)
#   --frames CAP     logic frames one level may take, retries included (default 54000: 15 minutes)
#   --seed S         seed of level n is S + n (default 1)
#   --keep DIR       keep the store, dumps and logs of every level in DIR
# Each level is one run that stops when "LevelCompletePanel" shows; the bot retries lost attempts
# within the run. A level not won in CAP frames is reported and the campaign goes on with the next.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${EDGEGUARD_BUILD:-build}
first=1 last=60 cap=54000 seed=1 keep=""
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --levels) first=${2%-*}; last=${2#*-}; shift 2 ;;
    --frames) cap=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --keep) keep=$2; shift 2 ;;
    *) sed -n '4,9s/^# \{0,1\}//p' "$0" >&2; exit 2 ;;
  esac
done
bin=$build/edgeguard
[ -x "$bin" ] || { echo "campaign: no $bin; build first (cmake --build $build)" >&2; exit 1; }

if [ -n "$keep" ]; then
  work=$keep
  mkdir -p "$work"
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
store=$work/progress.db
rm -f "$store" "$store"-wal "$store"-shm

now() { date +%s.%N; }

# A new player: the start scene writes the first-run defaults on its way to the menu.
"$bin" --headless --store "$store" --seed "$seed" --until-scene Menu --frames 1200 \
  --dump-store "$work/start.store.json" --log "$work/start.log" >/dev/null

printf '%-8s %-8s %8s %6s %8s %10s %8s\n' level outcome frames lost coins coinsTotal wall_s
prev=$work/start.store.json
for n in $(seq "$first" "$last"); do
  t0=$(now)
  set +e
  "$bin" --headless --scene "Level$n" --autoplay --store "$store" --seed $((seed + n)) --frames "$cap" \
    --until-shown LevelCompletePanel --log "$work/Level$n.log" --record "$work/Level$n.in" \
    --dump-store "$work/Level$n.store.json" --dump-state "$work/Level$n.state.json" 2>"$work/Level$n.err"
  rc=$?
  set -e
  t1=$(now)
  if [ $rc -eq 4 ] && grep -q "no scene named" "$work/Level$n.err"; then
    echo "Level$n: not in the content; campaign stops here" >&2
    break
  fi
  python3 - "$n" "$rc" "$prev" "$work/Level$n.store.json" "$work/Level$n.state.json" "$t0" "$t1" <<'EOF'
import json, sys
n, rc, prev, cur, state, t0, t1 = sys.argv[1:]
def load(p):
    try:
        with open(p) as f:
            return json.load(f)
    except (OSError, ValueError):
        return {}
before, after, st = load(prev), load(cur), load(state)
panels = st.get("panels", {})
if rc != "0":
    outcome = "error%s" % rc
elif panels.get("LevelCompletePanel"):
    outcome = "won"
else:
    outcome = "timeout"
lost = after.get("SingleLevel_Failed" + n, 0) - before.get("SingleLevel_Failed" + n, 0)
coins = after.get("TotalCoins", 0)
earned = coins - before.get("TotalCoins", 0)
print("%-8s %-8s %8d %6d %8d %10d %8.2f" % ("Level" + n, outcome, st.get("frame", 0), lost, earned, coins, float(t1) - float(t0)))
EOF
  prev=$work/Level$n.store.json
done | tee "$work/campaign.txt"

python3 - "$work/campaign.txt" <<'EOF'
import sys
rows = [l.split() for l in open(sys.argv[1]) if l.startswith("Level")]
if not rows:
    sys.exit(0)
won = sum(1 for r in rows if r[1] == "won")
print("total: %d levels, %d won, %d frames (%.1f min of play), %d lost attempts, %d coins earned, %.1f s wall"
      % (len(rows), won, sum(int(r[2]) for r in rows), sum(int(r[2]) for r in rows) / 3600.0,
         sum(int(r[3]) for r in rows), sum(int(r[4]) for r in rows), sum(float(r[6]) for r in rows)))
EOF
