#!/usr/bin/env bash
# Runs clang-tidy with the tree's .clang-tidy over files the build compiles.
#   scripts/check-tidy.sh             the files changed against main (and the files including a
#                                     changed header); TIDY_BASE names another base
#   scripts/check-tidy.sh --all       every file the build compiles
#   scripts/check-tidy.sh FILE...     those files
# Reads the compile commands of TIDY_BUILD (default build/ci, else build/release), which must be
# configured; runs on TIDY_JOBS processes (default: the machine's cores). Exits 1 on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${TIDY_BUILD:-}"
if [ -z "$build" ]; then
  build=build/release
  [ -f build/ci/compile_commands.json ] && build=build/ci
fi
if [ ! -f "$build/compile_commands.json" ]; then
  echo "check-tidy: no $build/compile_commands.json (configure the build first: cmake --preset ci)" >&2
  exit 2
fi
if ! command -v clang-tidy >/dev/null; then
  echo "check-tidy: clang-tidy is not installed (scripts/setup.sh clang-tidy installs it)" >&2
  exit 2
fi
root="$(pwd)"
# Every translation unit of the build, relative to the tree.
mapfile -t units < <(python3 -c '
import json, os, sys
root = sys.argv[2]
for e in json.load(open(sys.argv[1])):
    f = os.path.normpath(os.path.join(e["directory"], e["file"]))
    if f.startswith(root + "/"): print(os.path.relpath(f, root))
' "$build/compile_commands.json" "$root" | sort -u)

if [ "${1:-}" = "--all" ]; then
  files=("${units[@]}")
elif [ $# -gt 0 ]; then
  files=("$@")
else
  base="${TIDY_BASE:-main}"
  if ! git rev-parse --verify -q "$base" >/dev/null; then base="origin/$base"; fi
  if ! git rev-parse --verify -q "$base" >/dev/null; then
    echo "check-tidy: no branch $base to compare with (TIDY_BASE names one; --all checks every file)" >&2
    exit 2
  fi
  mapfile -t changed < <({ git diff --name-only --diff-filter=d "$(git merge-base HEAD "$base")" -- '*.cpp' '*.h'
                           git ls-files --others --exclude-standard -- '*.cpp' '*.h'; } | sort -u)
  files=()
  for f in "${changed[@]}"; do
    case "$f" in
      *.h) # The units that include the header check it.
           for u in "${units[@]}"; do grep -qF "#include \"$f\"" "$u" && files+=("$u"); done ;;
      *) files+=("$f") ;;
    esac
  done
fi
# Only what the build compiles has compile commands.
mapfile -t files < <(printf '%s\n' "${files[@]}" | sort -u | comm -12 - <(printf '%s\n' "${units[@]}"))
if [ ${#files[@]} -eq 0 ]; then
  echo "check-tidy: nothing to check"
  exit 0
fi
echo "check-tidy: ${#files[@]} files with $(clang-tidy --version | sed -n 's/.*version \([0-9.]*\).*/\1/p' | head -1)"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
# GCC's options that clang does not know are not findings.
status=0
printf '%s\0' "${files[@]}" |
  xargs -0 -n 1 -P "${TIDY_JOBS:-$(nproc)}" clang-tidy -p "$build" --quiet \
    --extra-arg=-Wno-unknown-warning-option >"$log" 2>/dev/null || status=$?
if [ "$status" -ne 0 ]; then
  grep -E "(warning|error): .*\[[a-z.,-]+\]$" "$log" | sort -u
  echo "check-tidy: findings above (fix them, or NOLINT(check) with the reason where one is intended)" >&2
  exit 1
fi
echo "check-tidy: no findings"
