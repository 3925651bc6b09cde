#!/usr/bin/env bash
# Content checks: the level scenes are what gen_levels writes, and the content linter finds nothing.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${EDGEGUARD_BUILD:-build}
"$build/gen_levels" content --check
"$build/content_lint" content
