#!/usr/bin/env bash
# Content checks: the generated files are what their generators write, and the content linter finds nothing.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${EDGEGUARD_BUILD:-build}
"$build/gen_levels" content --check
for gen in gen_menus gen_shop gen_weapons; do
  python3 "tools/$gen.py" --check
done
"$build/content_lint" content
