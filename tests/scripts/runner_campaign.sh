#!/usr/bin/env bash
# The campaign script on two short levels: it runs, prints one row per level and the totals.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${EDGEGUARD_BUILD:-build}
case "$build" in /*) ;; *) build=$here/$build ;; esac
out=$(timeout 120 "$here/bench/campaign.sh" --build "$build" --levels 1-2 --frames 600 --seed 5)
rows=$(grep -cE '^Level[12] +(won|lost|timeout) +[0-9]+ +[0-9]+ +-?[0-9]+ +-?[0-9]+ +[0-9.]+$' <<<"$out" || true)
if [ "$rows" -ne 2 ] || ! grep -q '^total: 2 levels' <<<"$out"; then
  echo "runner_campaign: unexpected output:"; echo "$out"; exit 1
fi
echo "runner_campaign: ok"
