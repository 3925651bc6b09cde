#!/usr/bin/env bash
# Opens the game's window on the demo scene under a virtual X server, clicks the demo button with
# xdotool and checks that the click arrived: the log line, and the stored counter when the game can
# dump its store. Finishes within 60 s and leaves nothing running.
set -euo pipefail
build=${EDGEGUARD_BUILD:-build}
game=$build/edgeguard

if [ "${1:-}" != "--inside" ]; then
  source "$(dirname "$0")/lib/xvfb.sh"
  reenter_in_xvfb window_click 60
fi

tmp=$2
args=(--scene Demo)
usage=$("$game" --not-an-option 2>&1 || true)
if grep -q -- '--log' <<<"$usage"; then args+=(--log "$tmp/game.log"); fi
if grep -q -- '--dump-store' <<<"$usage"; then args+=(--store "$tmp/progress.db" --dump-store "$tmp/store.json"); fi

"$game" "${args[@]}" 2>"$tmp/stderr.txt" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

wid=$(timeout 20 xdotool search --sync --onlyvisible --name Edgeguard | head -n 1) || true
if [ -z "$wid" ]; then
  echo "window_click: the window did not appear"; cat "$tmp/stderr.txt"; exit 1
fi
sleep 0.5
# The demo button: bottom right of the 1280 × 720 window, 240 × 80 at 24 px from the edges.
xdotool mousemove --window "$wid" 1136 656 click 1

clicked=no
for _ in $(seq 100); do
  if grep -qs "Demo button clicked" "$tmp/stderr.txt" "$tmp/game.log"; then clicked=yes; break; fi
  sleep 0.1
done

# SDL turns SIGTERM into a quit: the game ends its loop and closes the store.
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
trap - EXIT

if [ "$clicked" != yes ]; then
  echo "window_click: no \"Demo button clicked\" after the click"; cat "$tmp/stderr.txt"; exit 1
fi
if [ "$status" -ne 0 ]; then
  echo "window_click: the game ended with status $status"; cat "$tmp/stderr.txt"; exit 1
fi
if [ -f "$tmp/store.json" ] && ! grep -q '"DemoClicks": *1' "$tmp/store.json"; then
  echo "window_click: the store does not hold DemoClicks 1:"; cat "$tmp/store.json"; exit 1
fi
echo "window_click: ok"
