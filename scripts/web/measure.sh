#!/usr/bin/env bash
# Builds the page and the one-frame baseline, then measures them (tests/web/measure.js): the
# download of a first visit, the time to the first frame side by side, and frame times next to
# the native build under llvmpipe (build/release/veldrano, built when missing).
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/web.sh
scripts/web/baseline.sh >/dev/null
if [ ! -x build/release/veldrano ]; then
    cmake --preset release >/dev/null
    cmake --build --preset release --target veldrano
fi
(cd tests/web && [ -d node_modules/playwright-core ] ||
    PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --no-audit --no-fund --no-package-lock --silent)
node tests/web/measure.js
