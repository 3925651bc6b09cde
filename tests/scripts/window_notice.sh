#!/usr/bin/env bash
# Opens the game's window on a store that another running copy holds, under a virtual X server:
# the window shows the red notice band across its top, and the terminal says why; a window on a
# store of its own shows no band. A damaged store moved aside is shown in the band and the log too. Finishes within 90 s and leaves nothing running.
set -euo pipefail
build=${EDGEGUARD_BUILD:-build}
game=$build/edgeguard

if [ "${1:-}" != "--inside" ]; then
  source "$(dirname "$0")/lib/xvfb.sh"
  reenter_in_xvfb window_notice 90 import convert
fi

tmp=$2
pids=()
trap 'for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done' EXIT

# The colour of one screen pixel as "R G B" (0..255): the band's left end, where no text is.
band_pixel() {
  import -window root "$tmp/shot.png"
  convert "$tmp/shot.png" -crop 1x1+12+6 -depth 8 txt:- | sed -n 's/.*srgb(\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1 \2 \3/p'
}
is_red() { [ "$1" -ge 90 ] && [ "$2" -le 80 ] && [ "$3" -le 80 ]; }

# Shows the window for a moment (on store $1, else on the default store) and puts the band pixel into $r $g $b.
look_at_window() {
  local store=()
  [ -n "$1" ] && store=(--store "$1")
  "$game" --scene Menu "${store[@]}" --log "$tmp/window.log" 2>"$tmp/window.err" &
  local pid=$!
  pids+=("$pid")
  if ! timeout 20 xdotool search --sync --onlyvisible --name Edgeguard >/dev/null; then
    echo "window_notice: the window did not appear" >&2; cat "$tmp/window.err" >&2; exit 1
  fi
  sleep 1.5
  read -r r g b <<<"$(band_pixel)"
  [ -n "${b:-}" ] || { echo "window_notice: no pixel read from the screen" >&2; exit 1; }
  kill -TERM "$pid"
  wait "$pid" || true
}

# A store of its own: no band.
look_at_window "$tmp/own.db"
if is_red "$r" "$g" "$b"; then echo "window_notice: a band shows although the store saves ($r $g $b)"; exit 1; fi

# Another copy holds the store: it has written once it holds it.
"$game" --headless --store "$tmp/shared.db" --scene Level1 --autoplay --write-ack "$tmp/acks" 2>"$tmp/first.err" &
pids+=("$!")
for _ in $(seq 200); do grep -qs '^= ' "$tmp/acks" && break; sleep 0.1; done
grep -qs '^= ' "$tmp/acks" || { echo "window_notice: the first copy never wrote"; cat "$tmp/first.err"; exit 1; }

look_at_window "$tmp/shared.db"
if ! is_red "$r" "$g" "$b"; then echo "window_notice: no notice band on the second copy's window ($r $g $b)"; cat "$tmp/window.err"; exit 1; fi
if ! grep -q "in use by another running copy of the game" "$tmp/window.err"; then
  echo "window_notice: the terminal does not say why"; cat "$tmp/window.err"; exit 1
fi
# The game's own store lost its first page: it is moved aside and the window says where to.
export XDG_DATA_HOME=$tmp/xdg
mkdir -p "$XDG_DATA_HOME/edgeguard"
own=$XDG_DATA_HOME/edgeguard/progress.db
"$game" --headless --store "$own" --frames 30 2>/dev/null
dd if=/dev/zero of="$own" bs=4096 count=1 conv=notrunc 2>/dev/null
look_at_window ""
if ! is_red "$r" "$g" "$b"; then echo "window_notice: no notice band for a store moved aside ($r $g $b)"; cat "$tmp/window.err"; exit 1; fi
aside=$(ls "$XDG_DATA_HOME/edgeguard" | grep -E '^progress\.db\.damaged-[0-9]{8}-[0-9]{6}$' || true)
[ -n "$aside" ] || { echo "window_notice: the damaged store was not moved aside"; ls -l "$XDG_DATA_HOME/edgeguard"; exit 1; }
if ! grep -qF "Your progress file was damaged; it was moved to $XDG_DATA_HOME/edgeguard/$aside" "$tmp/window.log"; then
  echo "window_notice: the log does not say where the store went"; cat "$tmp/window.log"; exit 1
fi
echo "window_notice: ok"
