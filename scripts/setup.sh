#!/usr/bin/env bash
# Installs the Debian packages the game, its tests, benchmarks and package need.
# Does nothing when everything is already present.
set -euo pipefail
packages=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libgles-dev libegl-dev libglm-dev
  libpugixml-dev nlohmann-json3-dev libcli11-dev libspdlog-dev
  libsqlite3-dev libcurl4-openssl-dev libdbus-1-dev dbus-daemon
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  fonts-dejavu-core fonts-font-awesome fonts-noto-cjk
  xvfb xauth libgl1-mesa-dri libglx-mesa0 libegl-mesa0
  librsvg2-bin gzip man-db file dpkg-dev binutils
  desktop-file-utils appstream lintian
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "setup: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
