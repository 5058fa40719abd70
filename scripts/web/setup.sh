#!/usr/bin/env bash
# Installs the Debian packages the browser build needs (the native build's -dev packages give
# the library versions to build); does nothing when they are all present.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/setup.sh
packages=(emscripten dpkg-dev python3 fonttools gzip vorbis-tools librsvg2-bin brotli)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "web setup: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
