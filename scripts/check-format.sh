#!/usr/bin/env bash
# Checks C++ files against .clang-format without changing them.
#   scripts/check-format.sh              every tracked .cpp and .h file of the tree
#   scripts/check-format.sh FILE...      those files (others than .cpp and .h are skipped)
# Names each file that differs, and how to see the difference; exits 1 when any differs.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
  echo "check-format: clang-format is not installed (scripts/setup.sh installs it)" >&2
  exit 2
fi
if [ $# -gt 0 ]; then
  files=()
  for f in "$@"; do
    case "$f" in *.cpp | *.h) [ -f "$f" ] && files+=("$f") ;; esac
  done
else
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
fi
[ ${#files[@]} -gt 0 ] || exit 0
# One line per file that differs (short lines, so parallel checks do not interleave).
mapfile -t differ < <(printf '%s\0' "${files[@]}" |
  xargs -0 -n 16 -P "$(nproc)" sh -c \
    'for f; do clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || echo "$f"; done' check |
  sort)
if [ ${#differ[@]} -gt 0 ]; then
  printf '%s\n' "${differ[@]}"
  echo "check-format: ${#differ[@]} of ${#files[@]} files differ from .clang-format" \
    "(clang-format -i FILE rewrites one; clang-format FILE | diff FILE - shows the change)" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files follow .clang-format"
