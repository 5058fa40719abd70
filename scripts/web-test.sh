#!/usr/bin/env bash
# The browser build's tests: builds the page (scripts/web.sh) and the native game, installs
# Debian's chromium and the test driver (npm, into tests/web/node_modules), serves the page on
# 127.0.0.1 and drives headless chromium (node's test runner). VELDRANO_NATIVE names a native
# build of the game to compare with (default: build/release/veldrano, built when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web.sh

missing=()
for p in chromium nodejs npm xvfb xauth; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# A node that is already on PATH (not Debian's) serves as well as Debian's.
if command -v node >/dev/null && command -v npm >/dev/null; then
    filtered=()
    for p in "${missing[@]}"; do [ "$p" = nodejs ] || [ "$p" = npm ] || filtered+=("$p"); done
    missing=("${filtered[@]+"${filtered[@]}"}")
fi
if [ ${#missing[@]} -gt 0 ]; then
    echo "web test: installing ${missing[*]}"
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The driver only: it runs the chromium on PATH and never downloads a browser.
want="$(sed -n 's/.*"playwright-core": "\(.*\)".*/\1/p' tests/web/package.json)"
have="$(sed -n 's/.*"version": "\(.*\)".*/\1/p' tests/web/node_modules/playwright-core/package.json 2>/dev/null || true)"
if [ "$want" != "$have" ]; then
    (cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --no-audit --no-fund --no-package-lock --silent)
fi

native="${VELDRANO_NATIVE:-build/release/veldrano}"
if [ ! -x "$native" ]; then
    scripts/setup.sh
    cmake --preset release >/dev/null
    cmake --build --preset release --target veldrano
    native=build/release/veldrano
fi
export VELDRANO_NATIVE="$(cd "$(dirname "$native")" && pwd)/$(basename "$native")"
node --test tests/web/
