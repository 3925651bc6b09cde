#!/usr/bin/env bash
# The bot plays the whole campaign headless from a fresh store: per level the outcome, frames, coins and wall time.
#
# usage: bench/campaign.sh [--build DIR] [--levels FIRST-LAST] [--frames CAP] [--tries N] [--seed S] [--keep DIR]
#   --build DIR      build folder with the edgeguard binary (default: $EDGEGUARD_BUILD or build)
#   --levels A-B     levels to play (default 1-60)
#   --frames CAP     logic frames one attempt may take (default 36000: 10 minutes of play)
#   --tries N        attempts at a level before the campaign goes on without it (default 3)
#   --seed S         seed of attempt t at level n is S + 100 n + t (default 1)
#   --keep DIR       keep the store, dumps, logs and recordings of every attempt in DIR
# An attempt is one run that stops when the game stands still (a result panel sets the time scale to 0).
# It is won when the wave spawner is done (or the level-complete panel shows), lost when the player's
# health is 0. The next level is then loaded by the script, won or not, as a player with the level page would.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${EDGEGUARD_BUILD:-build}
first=1 last=60 cap=36000 tries=3 seed=1 keep=""
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --levels) first=${2%-*}; last=${2#*-}; shift 2 ;;
    --frames) cap=$2; shift 2 ;;
    --tries) tries=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --keep) keep=$2; shift 2 ;;
    *) sed -n '4,10s/^# \{0,1\}//p' "$0" >&2; exit 2 ;;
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

# A new player: the start scene writes the first-run defaults on its way to the menu.
"$bin" --headless --store "$store" --seed "$seed" --until-scene Menu --frames 1200 \
  --dump-store "$work/start.store.json" --log "$work/start.log" >/dev/null

# Reads one attempt's dumps: prints "outcome frames coins".
attempt_result() {
  python3 - "$@" <<'EOF'
import json, sys
rc, state_path, store_path = sys.argv[1:]
def load(p):
    try:
        with open(p) as f:
            return json.load(f)
    except (OSError, ValueError):
        return {}
st, store = load(state_path), load(store_path)
spawner, player, panels = st.get("spawner") or {}, st.get("player") or {}, st.get("panels", {})
if rc != "0":
    outcome = "error" + rc
elif spawner.get("nextWave") == -1 or panels.get("LevelCompletePanel"):
    outcome = "won"
elif player.get("health", 1) <= 0 or panels.get("LevelFailedPanel"):
    outcome = "lost"
else:
    outcome = "timeout"
print(outcome, st.get("frame", 0), store.get("TotalCoins", 0))
EOF
}

now() { date +%s.%N; }

{
  printf '%-8s %-8s %5s %8s %8s %10s %8s\n' level outcome tries frames coins coinsTotal wall_s
  coins_before=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1])).get("TotalCoins", 0))' "$work/start.store.json")
  for n in $(seq "$first" "$last"); do
    t0=$(now)
    frames=0 outcome=none coins=$coins_before
    for t in $(seq 1 "$tries"); do
      tag=$work/Level$n.$t
      set +e
      "$bin" --headless --scene "Level$n" --autoplay --store "$store" --seed $((seed + 100 * n + t)) --frames "$cap" \
        --until-still --log "$tag.log" --record "$tag.in" --dump-store "$tag.store.json" --dump-state "$tag.state.json" \
        2>"$tag.err"
      rc=$?
      set -e
      if [ $rc -eq 4 ] && grep -q "no scene named" "$tag.err"; then
        outcome=missing
        break
      fi
      read -r outcome f coins < <(attempt_result "$rc" "$tag.state.json" "$tag.store.json")
      frames=$((frames + f))
      [ "$outcome" = lost ] || break
    done
    if [ "$outcome" = missing ]; then
      echo "Level$n: not in the content; campaign stops here" >&2
      break
    fi
    t1=$(now)
    printf '%-8s %-8s %5d %8d %8d %10d %8.2f\n' "Level$n" "$outcome" "$t" "$frames" $((coins - coins_before)) "$coins" \
      "$(python3 -c "print($t1 - $t0)")"
    coins_before=$coins
  done
} | tee "$work/campaign.txt"

python3 - "$work/campaign.txt" <<'EOF'
import sys
rows = [l.split() for l in open(sys.argv[1]) if l.startswith("Level")]
if not rows:
    sys.exit(0)
won = sum(1 for r in rows if r[1] == "won")
frames = sum(int(r[3]) for r in rows)
print("total: %d levels, %d won, %d attempts, %d frames (%.1f min of play), %d coins earned, %.1f s wall"
      % (len(rows), won, sum(int(r[2]) for r in rows), frames, frames / 3600.0, sum(int(r[4]) for r in rows),
         sum(float(r[6]) for r in rows)))
EOF
