#!/usr/bin/env bash
# The settings in a real window under a virtual X server, as a player uses them: the logo skipped
# with a click, the settings panel opened from the menu's gear, the music turned down twice, Escape,
# the window made smaller and F11 pressed twice; then a restart, where the window opens at the
# smaller size and the panel shows the lowered volume. Finishes within 90 s and leaves nothing running.
set -euo pipefail
build=${EDGEGUARD_BUILD:-build}
game=$build/edgeguard

if [ "${1:-}" != "--inside" ]; then
  source "$(dirname "$0")/lib/xvfb.sh"
  reenter_in_xvfb window_settings 90 import compare python3 -- SDL_RENDER_DRIVER=software
fi

tmp=$2
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null || true' EXIT
fail() { echo "window_settings: $1"; cat "$tmp"/stderr*.txt 2>/dev/null; exit 1; }
await_in() {
  for _ in $(seq "$3"); do
    grep -qsF -- "$2" "$1" && return 0
    sleep 0.1
  done
  return 1
}
# Starts the game (run $1) and waits for its window and for the first frame of scene $2.
start() {
  "$game" --store "$tmp/progress.db" --log "$tmp/game$1.log" --scene-times "$tmp/scenes$1.jsonl" \
    --dump-store "$tmp/store$1.json" --dump-state "$tmp/state$1.json" 2>"$tmp/stderr$1.txt" &
  pid=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name Edgeguard | head -n 1) || true
  [ -n "$wid" ] || fail "the window did not appear"
  await_in "$tmp/scenes$1.jsonl" "\"scene\":\"$2\"" 300 || fail "run $1: no $2 scene"
  sleep 0.3
}
stop() {
  kill -TERM "$pid"
  local status=0
  wait "$pid" || status=$?
  pid=
  [ "$status" -eq 0 ] || fail "the game ended with status $status"
}
# Clicks the design-space point ($1, $2) of the 1280 x 720 layout in a window of $3 x $4 points.
click() {
  xdotool mousemove --window "$wid" $(($1 * $3 / 1280)) $(($2 * $4 / 720)) click 1
  sleep 0.25
}
shot() { import -window root -crop "$1" +repage "$2"; }

# Run 1: the logo gives way to a click at once (it would take 4 s by itself).
start 1 Logo
xdotool mousemove --window "$wid" 640 360 click 1
await_in "$tmp/scenes1.jsonl" '"scene":"Menu"' 20 || fail "a click did not skip the logo"
sleep 0.3
click 1112 60 1280 720          # the gear beside the sound switch
click 700 220 1280 720          # music: minus
click 700 220 1280 720
xdotool key --window "$wid" Escape
sleep 0.3
xdotool windowsize "$wid" 800 450
sleep 0.5
shot 800x450+0+0 "$tmp/before.png"
xdotool key --window "$wid" F11
sleep 0.6
xdotool key --window "$wid" F11
sleep 0.6
shot 800x450+0+0 "$tmp/after.png"
geometry=$(xdotool getwindowgeometry "$wid" | grep -o '[0-9]*x[0-9]*' | tail -n 1)
stop

grep -q '"MusicVolume": 80' "$tmp/store1.json" || fail "run 1 did not store the music at 80: $(cat "$tmp/store1.json")"
python3 -c 'import json,sys; s=json.load(open(sys.argv[1])); sys.exit(0 if not s["panels"].get("SettingsPanel") else 1)' \
  "$tmp/state1.json" 2>/dev/null || fail "Escape left the settings panel open"
[ "$geometry" = 800x450 ] || fail "after F11 twice the window is $geometry, not 800x450"
# The same picture at the windowed size before and after fullscreen (clouds drift: a little leeway).
differ=$(compare -metric AE -fuzz 12% "$tmp/before.png" "$tmp/after.png" /dev/null 2>&1 || true)
[ "${differ%%.*}" -lt 9000 ] || fail "after F11 twice $differ of 360000 pixels differ from before"

# Run 2, from the menu: the window remembers its size and the panel the volume.
start 2 Logo
xdotool mousemove --window "$wid" 400 225 click 1
await_in "$tmp/scenes2.jsonl" '"scene":"Menu"' 20 || fail "run 2: a click did not skip the logo"
sleep 0.3
geometry=$(xdotool getwindowgeometry "$wid" | grep -o '[0-9]*x[0-9]*' | tail -n 1)
click 1112 60 800 450
stop
[ "$geometry" = 800x450 ] || fail "run 2 opened at $geometry, not the 800x450 it was left at"
python3 - "$tmp/state2.json" <<'PY' || fail "run 2's settings panel does not show 80 %"
import json, sys
s = json.load(open(sys.argv[1]))
texts = {k: v for k, v in s["texts"].items() if k.endswith("MusicValue")}
sys.exit(0 if list(texts.values()) == ["80 %"] and s["panels"].get("SettingsPanel") else 1)
PY
grep -q '"MusicVolume": 80' "$tmp/store2.json" || fail "run 2 lost the music volume"
echo "window_settings: ok (music 80 % kept across a restart, window 800x450 kept, F11 twice: $differ pixels differ)"
