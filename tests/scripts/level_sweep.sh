#!/usr/bin/env bash
# The level sweep on a few seeds of short levels (and of levels whose steps can fall short of their
# total): every attempt of the bot ends won or lost. The whole sweep is bench/sweep.sh.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${EDGEGUARD_BUILD:-build}
case "$build" in /*) ;; *) build=$here/$build ;; esac
if ! out=$(timeout 110 "$here/bench/sweep.sh" --build "$build" --levels 0-3,14,15,16,29,30,44 --seeds 3 --jobs 4); then
  echo "level_sweep: an attempt did not end (or the sweep did not finish):"; echo "$out"; exit 1
fi
grep -q '^total: 10 levels, 30 attempts, 0 stalled' <<<"$out" || { echo "level_sweep: unexpected output:"; echo "$out"; exit 1; }
echo "level_sweep: ok ($(grep '^total:' <<<"$out"))"
