#!/usr/bin/env bash
# Plays the probe scene in a real window under a virtual X server, clicks and moves the mouse with
# xdotool while the game records its input, then replays the recording headless with the same seed:
# the log, the store dump and the state dump must match byte for byte. Finishes within 90 s.
set -euo pipefail
build=${EDGEGUARD_BUILD:-build}
game=$build/edgeguard
here=$(cd "$(dirname "$0")/../.." && pwd)
content=$here/tests/data/runner/content
frames=480

if [ "${1:-}" != "--inside" ]; then
  source "$(dirname "$0")/lib/xvfb.sh"
  # Drawn in software.
  reenter_in_xvfb runner_window_replay 90 cmp -- SDL_RENDER_DRIVER=software
fi

tmp=$2
common=(--scene Probe --seed 31337 --store :memory: --frames "$frames")
EDGEGUARD_CONTENT=$content "$game" "${common[@]}" --record "$tmp/window.in" --log "$tmp/window.log" \
  --dump-store "$tmp/window.store" --dump-state "$tmp/window.state" 2>"$tmp/window.err" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

wid=$(timeout 20 xdotool search --sync --onlyvisible --name Edgeguard | head -n 1) || true
if [ -z "$wid" ]; then
  echo "runner_window_replay: the window did not appear"; cat "$tmp/window.err"; exit 1
fi
sleep 0.3
# ProbeButton sits at a quarter of the width and height of the 1280 x 720 design space.
xdotool mousemove --window "$wid" 320 180 click 1
sleep 0.2
xdotool mousemove --window "$wid" 700 400 mousedown 1 mousemove --window "$wid" 900 500 mouseup 1
sleep 0.2
xdotool mousemove --window "$wid" 333 187 click 1

# The game stops by itself after its frames.
status=0
wait "$pid" || status=$?
trap - EXIT
if [ "$status" -ne 0 ]; then
  echo "runner_window_replay: the windowed run ended with status $status"; cat "$tmp/window.err"; exit 1
fi
if ! grep -q "^I probe click" "$tmp/window.log"; then
  echo "runner_window_replay: no click reached the game"; cat "$tmp/window.log" "$tmp/window.err"; exit 1
fi

EDGEGUARD_CONTENT=$content "$game" --headless "${common[@]}" --input "$tmp/window.in" --log "$tmp/replay.log" \
  --dump-store "$tmp/replay.store" --dump-state "$tmp/replay.state" 2>"$tmp/replay.err" || {
  echo "runner_window_replay: the replay failed"; cat "$tmp/replay.err"; exit 1
}
# The window's log names its renderer in one line of its own, which a headless run has not.
grep -v '^I Renderer: ' "$tmp/window.log" >"$tmp/window.log.game" && mv "$tmp/window.log.game" "$tmp/window.log"
for f in log store state; do
  if ! cmp -s "$tmp/window.$f" "$tmp/replay.$f"; then
    echo "runner_window_replay: the headless replay's $f differs from the window's"
    diff "$tmp/window.$f" "$tmp/replay.$f" | head -20
    exit 1
  fi
done
echo "runner_window_replay: ok ($(grep -c '^[0-9]' "$tmp/window.in") events recorded in the window, replayed identically)"
