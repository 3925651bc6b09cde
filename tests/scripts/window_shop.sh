#!/usr/bin/env bash
# The shop in a real window under a virtual X server, pressed as a person would with xdotool: buy the
# three weapons, empty a slot, leave and reopen the shop, equip the weapon that was pushed out, then
# buy five explosives and equip the one left out. Checks the store the game writes at exit and the
# log. With EDGEGUARD_SHOTS=DIR it leaves a picture of each tab there. Finishes within 90 s.
set -euo pipefail
build=${EDGEGUARD_BUILD:-build}
game=$build/edgeguard

if [ "${1:-}" != "--inside" ]; then
  source "$(dirname "$0")/lib/xvfb.sh"
  reenter_in_xvfb window_shop 90 -- SDL_RENDER_DRIVER=software
fi

tmp=$2
shots=${EDGEGUARD_SHOTS:-}
pid=
fail() { echo "window_shop: $1"; cat "$tmp/stderr.txt" 2>/dev/null; tail -n 20 "$tmp/game.log" 2>/dev/null || true; exit 1; }
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null || true' EXIT

# Opens the shop on the store, with the log and the scene times of this visit.
open_shop() {
  rm -f "$tmp/scenes.jsonl"
  "$game" --scene "Shop New" --store "$tmp/progress.db" --log "$tmp/game.log" --scene-times "$tmp/scenes.jsonl" \
    --dump-store "$tmp/store.json" "$@" 2>"$tmp/stderr.txt" &
  pid=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name Edgeguard | head -n 1) || true
  [ -n "$wid" ] || fail "the window did not appear"
  for _ in $(seq 200); do
    grep -qs '"scene":"Shop New"' "$tmp/scenes.jsonl" && break
    sleep 0.1
  done
  sleep 0.3
}
# Leaves the shop: SDL turns SIGTERM into a quit, and the game writes the store dump.
close_shop() {
  kill -TERM "$pid"
  local status=0
  wait "$pid" || status=$?
  pid=
  [ "$status" -eq 0 ] || fail "the game ended with status $status"
}
press() {
  xdotool mousemove --window "$wid" "$1" "$2" click 1
  sleep 0.25
}
shot() { [ -z "$shots" ] || { mkdir -p "$shots" && import -window root "$shots/$1.png"; }; }
# The value the store dump holds for a key (0 when absent).
stored() { python3 -c 'import json,sys; print(json.load(open(sys.argv[1])).get(sys.argv[2], 0))' "$tmp/store.json" "$1"; }
expect() {
  local got
  got=$(stored "$1")
  [ "$got" = "$2" ] || fail "$3: $1 is $got, expected $2"
}

# Where things are (design pixels, the window is 1280 x 720): the tabs along the top, the equip slots
# under them, then the cards, four to a row; a card's buy button is at its bottom left, its equip
# button at its bottom right.
TAB_Y=52 WEAPONS_X=380 EXPLOSIVES_X=640 DEFENSES_X=900
SLOT_Y=168
slot_x() { echo $((260 + ($1 - 1) * 96)); }
CARD_X=(30 340 650 960)
ROW_Y=(382 602)
buy_at() { echo "$((CARD_X[$1 % 4] + 105)) ${ROW_Y[$1 / 4]}"; }
equip_at() { echo "$((CARD_X[$1 % 4] + 243)) ${ROW_Y[$1 / 4]}"; }

# 1. Buy the M16, the flame thrower and the crossbow, then empty weapon slot 3 and press slot 1.
open_shop --set TotalCoins=200000 --set shotGunClip=6 --set OpenImageWeapons1=1 --set equipWeapons1=1
shot weapons-fresh
for card in 1 2 3; do press $(buy_at $card); done
press "$(slot_x 3)" "$SLOT_Y"
press "$(slot_x 1)" "$SLOT_Y"
shot weapons-bought
close_shop
expect OpenImageWeapons3 1 "the flame thrower was bought"
expect OpenImageWeapons4 1 "the crossbow was bought"
expect equipWeapons2 2 "the M16 went to slot 2"
expect equipWeapons3 100 "slot 3 was emptied"
expect equipWeapons1 1 "the shotgun's slot cannot be emptied"
expect TotalCoins $((200000 - 4000 - 9000 - 15000)) "the three unlocks were paid"

# 2. Reopen: the flame thrower, pushed out of slot 3 by the crossbow, can be equipped again.
open_shop
shot weapons-reopened
press $(equip_at 2)
close_shop
expect equipWeapons3 3 "the flame thrower's equip button put it in slot 3"

# 3. Explosives: buy five (the fifth replaces slot 4), reopen, equip the one pushed out.
open_shop
press "$EXPLOSIVES_X" "$TAB_Y"
for card in 0 1 2 3 4; do press $(buy_at $card); done
close_shop
expect OpenImageExplosives5 1 "the oil can was bought"
expect equipExplosives4 5 "the fifth explosive replaced slot 4"
open_shop
press "$EXPLOSIVES_X" "$TAB_Y"
shot explosives
press $(equip_at 3)
press "$DEFENSES_X" "$TAB_Y"
shot defenses
close_shop
expect equipExplosives4 4 "acid rain, pushed out of slot 4, was equipped again"
grep -qF "Equip  Index : 5" "$tmp/game.log" || fail "the oil can's equip button did not come back"

trap - EXIT
echo "window_shop: ok"
