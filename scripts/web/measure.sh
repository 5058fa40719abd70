#!/usr/bin/env bash
# Builds the page and the one-frame baseline, then measures them (tests/web/measure.js) and prints
# one table: bytes on the wire of a first and a second visit, the first frame locally and on a slow
# 4G profile against the baseline, and frames per second at 1280x720 and 390x844@3, next to the
# native build under llvmpipe (build/release/veldrano, built when missing).
# VELDRANO_MEASURE_BEFORE=DIR adds a column for an earlier build's build/web folder;
# VELDRANO_MEASURE_FRAMES_ONLY=1 measures only the main-thread work per frame against the native CPU.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/web.sh
[ -n "${VELDRANO_MEASURE_FRAMES_ONLY:-}" ] || scripts/web/baseline.sh >/dev/null
if [ ! -x build/release/veldrano ]; then
    cmake --preset release >/dev/null
    cmake --build --preset release --target veldrano
fi
(cd tests/web && [ -d node_modules/playwright-core ] ||
    PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --no-audit --no-fund --no-package-lock --silent)
node tests/web/measure.js
