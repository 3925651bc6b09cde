#!/usr/bin/env bash
# The browser build played in Debian's headless Chromium (tests/web/browser_test.js): builds it with
# scripts/web (the libraries come from its cache), installs playwright-core into that cache once, and
# leaves the screenshots in $EDGEGUARD_WEB_SHOTS (default build-web/shots).
set -euo pipefail
cd "$(dirname "$0")/../.."
cache=${EDGEGUARD_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/edgeguard-web}
shots=${EDGEGUARD_WEB_SHOTS:-build-web/shots}
scripts/web
node_dir=$cache/node
if [ ! -f "$node_dir/node_modules/playwright-core/package.json" ]; then
  mkdir -p "$node_dir"
  [ -f "$node_dir/package.json" ] || echo '{"private": true}' > "$node_dir/package.json"
  # The library only: it drives the system's chromium and downloads no browser of its own.
  (cd "$node_dir" && npm install --no-audit --no-fund playwright-core@1.66.1)
fi
EDGEGUARD_PLAYWRIGHT=$node_dir timeout 300 node tests/web/browser_test.js build-web "$shots"
