#!/usr/bin/env bash
# The bot plays every level for many seeds from an armed store: does every attempt end?
#
# usage: bench/sweep.sh [--build DIR] [--levels LIST] [--seeds N] [--seed S] [--frames CAP] [--jobs J]
#   --build DIR     build folder with edgeguard_bench (default: $EDGEGUARD_BUILD or build)
#   --levels LIST   levels to play, comma-separated numbers and ranges A-B (default 0-60)
#   --seeds N       attempts per level, with seeds S .. S + N - 1 (default 20)
#   --seed S        the first seed (default 1)
#   --frames CAP    logic frames one attempt may take (default 36000: 10 minutes of play)
#   --jobs J        attempts played side by side, one process each (default 8)
# An attempt is `edgeguard_bench --play level LevelN --seed S`: the bot plays the level from a store
# where the player owns every gun and explosive (armedPlayer() in bench/PlaySession.cpp) until the game
# stands still. It is won or lost when a result panel shows; anything else (the frame cap reached, or
# the game stopped without a result) is a stall: a level a player could neither finish nor lose.
# Prints one row per level, then every stalled attempt; exits 1 when an attempt stalled.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${EDGEGUARD_BUILD:-build}
levels=0-60 seeds=20 seed=1 cap=36000 jobs=8
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --levels) levels=$2; shift 2 ;;
    --seeds) seeds=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --frames) cap=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    *) sed -n '4,10s/^# \{0,1\}//p' "$0" >&2; exit 2 ;;
  esac
done
bin=$build/edgeguard_bench
[ -x "$bin" ] || { echo "sweep: no $bin; build first (cmake --build $build)" >&2; exit 1; }
for v in "$seeds" "$seed" "$cap" "$jobs"; do
  [[ "$v" =~ ^[0-9]+$ ]] || { echo "sweep: '$v' is not a whole number" >&2; exit 2; }
done

# The level numbers of LIST, one a line.
expand() {
  local item
  IFS=, read -ra items <<<"$1"
  for item in "${items[@]}"; do
    if [[ "$item" =~ ^([0-9]+)-([0-9]+)$ ]]; then
      seq "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
    elif [[ "$item" =~ ^[0-9]+$ ]]; then
      echo "$item"
    else
      echo "sweep: bad level list '$1'" >&2
      exit 2
    fi
  done
}
list=$(expand "$levels")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for n in $list; do
  for s in $(seq "$seed" $((seed + seeds - 1))); do echo "$n $s"; done
done >"$work/attempts"

# One attempt: its level and seed, then the level line (or the reason there is none).
export bin cap
attempt() {
  local line none='{"outcome":"error","frames":0}'
  line=$("$bin" --play level "Level$1" --seed "$2" --frames "$cap" 2>/dev/null | grep '"bench":"level"' || true)
  echo "$1 $2 ${line:-$none}"
}
export -f attempt
t0=$(date +%s.%N)
xargs -P "$jobs" -L 1 bash -c 'attempt "$0" "$1"' <"$work/attempts" >"$work/results"
t1=$(date +%s.%N)

python3 - "$work/results" "$cap" "$(python3 -c "print(round($t1 - $t0, 1))")" <<'EOF'
import json, statistics, sys
path, cap, wall = sys.argv[1], int(sys.argv[2]), sys.argv[3]
by_level, stalls = {}, []
for line in open(path):
    n, s, rest = line.split(" ", 2)
    r = json.loads(rest)
    outcome = r.get("outcome", "error")
    by_level.setdefault(int(n), []).append((int(s), outcome, int(r.get("frames", 0))))
    if outcome not in ("won", "lost"):
        stalls.append((int(n), int(s), outcome, int(r.get("frames", 0))))
print("%-8s %8s %5s %5s %7s %13s %10s" % ("level", "attempts", "won", "lost", "stalled", "median_frames", "max_frames"))
for n in sorted(by_level):
    rows = by_level[n]
    frames = [f for _, _, f in rows]
    print("%-8s %8d %5d %5d %7d %13d %10d" % ("Level%d" % n, len(rows), sum(o == "won" for _, o, _ in rows),
          sum(o == "lost" for _, o, _ in rows), sum(o not in ("won", "lost") for _, o, _ in rows),
          statistics.median(frames), max(frames)))
for n, s, outcome, f in sorted(stalls):
    print("stalled: Level%d seed %d: %s after %d frames (bench: edgeguard_bench --play level Level%d --seed %d --frames %d)"
          % (n, s, outcome, f, n, s, cap))
attempts = sum(len(r) for r in by_level.values())
print("total: %d levels, %d attempts, %d stalled, %.1f s wall" % (len(by_level), attempts, len(stalls), float(wall)))
sys.exit(1 if stalls else 0)
EOF
