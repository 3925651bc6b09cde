#!/usr/bin/env bash
# The installed game: installed into a temporary root and moved elsewhere, it plays headless from
# there (into "Menu" and into a level) and says clearly when its data is gone; the desktop entry,
# the metainfo, the icons and the manual page are valid; the Debian package holds exactly what the
# install rules put there, with computed dependencies.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${EDGEGUARD_BUILD:-build}
case "$build" in /*) ;; *) build=$here/$build ;; esac
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
unset EDGEGUARD_DATA EDGEGUARD_CONTENT EDGEGUARD_AUDIO EDGEGUARD_FONT_DIR
fail() { echo "install: $*" >&2; exit 1; }

# Install into a staging root, then move the installed tree: nothing may point back at the build.
DESTDIR=$tmp/stage cmake --install "$build" --prefix /opt/edgeguard >/dev/null
mv "$tmp/stage/opt/edgeguard" "$tmp/moved"
rm -rf "$tmp/stage"
root=$tmp/moved
game=$root/bin/edgeguard
[ -x "$game" ] || fail "no installed binary at bin/edgeguard"
for f in share/edgeguard/scenes/Menu.json share/edgeguard/settings.json share/edgeguard/audio/music.wav \
         share/applications/org.edgeguard.Edgeguard.desktop share/metainfo/org.edgeguard.Edgeguard.metainfo.xml \
         share/icons/hicolor/scalable/apps/org.edgeguard.Edgeguard.svg share/man/man6/edgeguard.6.gz; do
  [ -f "$root/$f" ] || fail "not installed: $f"
done

# Played from the moved root, from a folder that is neither the source nor the build.
cd "$tmp"
"$game" --headless --frames 600 --store :memory: --until-scene Menu --dump-state "$tmp/menu.json" 2>"$tmp/menu.err" ||
  fail "the moved game did not reach Menu: $(cat "$tmp/menu.err")"
grep -q '"scene": "Menu"' "$tmp/menu.json" || fail "not in Menu: $(head -c 300 "$tmp/menu.json")"
"$game" --headless --scene Level1 --frames 900 --seed 7 --store :memory: --dump-state "$tmp/level.json" 2>"$tmp/level.err" ||
  fail "the moved game did not play Level1: $(cat "$tmp/level.err")"
grep -q '"scene": "Level1"' "$tmp/level.json" || fail "not in Level1: $(head -c 300 "$tmp/level.json")"

# Without its data: one message naming the places looked in, exit 1.
mv "$root/share/edgeguard" "$tmp/data-away"
set +e
"$game" --headless --frames 10 --store :memory: 2>"$tmp/nodata.err"
code=$?
set -e
[ "$code" -eq 1 ] || fail "without data: exit $code, expected 1: $(cat "$tmp/nodata.err")"
grep -q "no game data found" "$tmp/nodata.err" && grep -qF "$root/share/edgeguard" "$tmp/nodata.err" ||
  fail "without data, the message does not name $root/share/edgeguard: $(cat "$tmp/nodata.err")"
# ... and an explicit data folder is used.
EDGEGUARD_DATA=$tmp/data-away "$game" --headless --scene Menu --frames 5 --store :memory: 2>"$tmp/data.err" ||
  fail "EDGEGUARD_DATA not used: $(cat "$tmp/data.err")"
mv "$tmp/data-away" "$root/share/edgeguard"

# Desktop integration.
desktop-file-validate "$root/share/applications/org.edgeguard.Edgeguard.desktop"
grep -qx 'Categories=Game;ActionGame;' "$root/share/applications/org.edgeguard.Edgeguard.desktop" || fail "desktop categories"
appstreamcli validate --no-net "$root/share/metainfo/org.edgeguard.Edgeguard.metainfo.xml" >"$tmp/appstream.out" ||
  fail "metainfo: $(cat "$tmp/appstream.out")"
for size in 16 24 32 48 64 128 256 512; do
  png=$root/share/icons/hicolor/${size}x${size}/apps/org.edgeguard.Edgeguard.png
  [ "$(identify -format '%wx%h' "$png")" = "${size}x${size}" ] || fail "icon $png is not ${size}x${size}"
done
zcat "$root/share/man/man6/edgeguard.6.gz" | groff -man -ww -z 2>"$tmp/man.err"
[ ! -s "$tmp/man.err" ] || fail "manual page: $(cat "$tmp/man.err")"

# The package: what the install rules put under /usr, nothing else.
DESTDIR=$tmp/usr-root cmake --install "$build" --prefix /usr >/dev/null
(cd "$tmp/usr-root" && find . -type f | sed 's|^\.||' | sort) >"$tmp/installed.txt"
(cd "$build" && cpack -G DEB -B "$tmp/pkg" >"$tmp/cpack.out" 2>&1) || fail "cpack: $(cat "$tmp/cpack.out")"
deb=$(ls "$tmp"/pkg/edgeguard_*.deb)
dpkg-deb --contents "$deb" | grep -v '^d' | sed -E 's/^([^ ]+ +){5}\.//' | sort >"$tmp/packaged.txt"
diff -u "$tmp/installed.txt" "$tmp/packaged.txt" || fail "the package's files differ from the install rules'"
depends=$(dpkg-deb -f "$deb" Depends)
for d in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libbox2d2 libsqlite3-0 fonts-dejavu-core; do
  grep -q "$d" <<<"$depends" || fail "Depends lacks $d: $depends"
done
echo "install: ok ($(wc -l <"$tmp/packaged.txt") files in $(basename "$deb"))"
