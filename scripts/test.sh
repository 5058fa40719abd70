#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite.
# PRESET=asan (or ci, ci-asan) picks another build; the default is release.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
preset="${PRESET:-release}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
