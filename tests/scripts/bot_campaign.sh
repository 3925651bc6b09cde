#!/usr/bin/env bash
# The bot's campaign from a fresh store, short: three levels, one seed, through the menu, the level
# page and the shop; every shop press must change the store as the shop's rules say.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${EDGEGUARD_BUILD:-build}
case "$build" in /*) ;; *) build=$here/$build ;; esac
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
if ! report=$(timeout 120 "$here/bench/campaign_report.py" --build "$build" --seeds 3 --last-level 3 \
    --frames 200000 --out "$out" --check-shop); then
  echo "bot_campaign: failed:"; echo "$report"; exit 1
fi
grep -q '^total: 3 levels won (highest 3).*; finished; exit 0$' <<<"$report" || { echo "bot_campaign: the bot did not win levels 1-3:"; echo "$report"; exit 1; }
grep -qE '^shop check: [1-9][0-9]* presses, 0 faults$' <<<"$report" || { echo "bot_campaign: no shop press checked:"; echo "$report"; exit 1; }
for p in attempts coins health; do
  [ -s "$out/$p.png" ] || { echo "bot_campaign: no $p.png"; exit 1; }
done
# The bot sees only the shown tab: it must look at the explosives and defenses tabs too, and buy there.
python3 - "$out/shop.db" <<'PY'
import sqlite3, sys
c = sqlite3.connect(sys.argv[1])
c.execute("CREATE TABLE progress(key TEXT PRIMARY KEY, value INTEGER)")
c.executemany("INSERT INTO progress VALUES(?, ?)", [("TotalCoins", 30000), ("shotGunClip", 10),
              ("OpenImageExplosives1", 1), ("equipExplosives1", 1)])
c.commit()
PY
"$build/edgeguard" --headless --scene "Shop New" --autoplay --store "$out/shop.db" --seed 1 --frames 2000 \
    --journal "$out/shop.jsonl" >/dev/null
for want in 'buy Explosive1' 'buy Defense1'; do
  grep -q "\"shop: $want " "$out/shop.jsonl" || { echo "bot_campaign: no '$want' in the shop:"; cat "$out/shop.jsonl"; exit 1; }
done
echo "bot_campaign: ok"
