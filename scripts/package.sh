#!/usr/bin/env bash
# Builds the Debian package build/package/veldrano_VERSION-REVISION_ARCH.deb with Debian's build
# flags (hardening included), then checks it with lintian.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags="$(dpkg-buildflags --get CPPFLAGS)"
cmake --preset package \
  -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CFLAGS) $cppflags" \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $cppflags" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build --preset package
rm -f build/package/veldrano_*.deb
cpack --preset package >/dev/null
deb=$(ls build/package/veldrano_*.deb)
# initial-upload-closes-no-bugs: only an upload to Debian's archive has an ITP bug to close.
lintian --info --display-info --fail-on error,warning --suppress-tags initial-upload-closes-no-bugs "$deb"
echo "package: $deb ($(du -k "$deb" | cut -f1) KiB)"
