#!/usr/bin/env bash
# Plays the game as a person would, in a real window under a virtual X server: from the logo with a
# fresh store to the menu, the level page and level 1, then clicks along the road until an enemy is
# shot and paid for. Finishes within 90 s and leaves nothing running.
set -euo pipefail
build=${EDGEGUARD_BUILD:-build}
game=$build/edgeguard

if [ "${1:-}" != "--inside" ]; then
  source "$(dirname "$0")/lib/xvfb.sh"
  reenter_in_xvfb window_play 90 -- SDL_RENDER_DRIVER=software
fi

tmp=$2
log=$tmp/game.log
scenes=$tmp/scenes.jsonl
"$game" --store "$tmp/progress.db" --log "$log" --scene-times "$scenes" 2>"$tmp/stderr.txt" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

fail() { echo "window_play: $1"; cat "$tmp/stderr.txt"; tail -n 20 "$log" 2>/dev/null || true; exit 1; }
# Waits up to $3 tenths of a second for the text $2 in the file $1.
await_in() {
  for _ in $(seq "$3"); do
    grep -qsF -- "$2" "$1" && return 0
    sleep 0.1
  done
  return 1
}
await() { await_in "$log" "$1" "$2"; }
# The first frame of a scene has been drawn.
await_scene() { await_in "$scenes" "\"scene\":\"$1\"" 300; }

wid=$(timeout 20 xdotool search --sync --onlyvisible --name Edgeguard | head -n 1) || true
[ -n "$wid" ] || fail "the window did not appear"
# The logo hands over to the menu after 4 s; the play button sits just below the centre.
await_scene Menu || fail "the menu did not show"
sleep 0.3
xdotool mousemove --window "$wid" 640 380 click 1
await_scene LevelPage || fail "the play button did not open the level page"
sleep 0.3
# Level 1 is the first button of the level page.
xdotool mousemove --window "$wid" 230 215 click 1
await "Awake Button Setting" 100 || fail "level 1 did not start"

# Enemies walk in along the road from the right: keep shooting along it.
shot=no
for i in $(seq 120); do
  xdotool mousemove --window "$wid" $((560 + (i % 12) * 40)) 570 click 1
  if await "SetScore" 2; then shot=yes; break; fi
done
[ "$shot" = yes ] || fail "no enemy was shot"

kill -TERM "$pid"
status=0
wait "$pid" || status=$?
trap - EXIT
[ "$status" -eq 0 ] || fail "the game ended with status $status"
echo "window_play: ok ($(grep -c SetScore "$log") enemies paid for)"
