#!/usr/bin/env bash
# The game in a web page: scripts/web builds build/web/ with Debian's
# Emscripten, then Debian's Chromium under Playwright plays it (tests/hosts/web/).
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/web --test
