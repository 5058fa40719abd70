#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan, UBSan) and runs one of them.
#   scripts/fuzz.sh TARGET SECONDS    run TARGET for SECONDS from its seed corpus in fuzz/corpus/TARGET
#   scripts/fuzz.sh --list            name the targets
# Fails on a crash, a leak, a broken promise, or an input that takes more than 10 s. New inputs go to a
# scratch folder, never into the tree; a failing input is kept in build/fuzz/findings/. FUZZ_SEED fixes
# libFuzzer's random seed (CI sets it so a run repeats); FUZZ_CORPUS_OUT keeps the inputs found.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--list" ]; then
  for f in fuzz/targets/*.cpp; do basename "$f" .cpp; done
  exit 0
fi
if [ $# -ne 2 ]; then
  echo "usage: scripts/fuzz.sh TARGET SECONDS | --list" >&2
  exit 2
fi
target="$1"
seconds="$2"
if [ ! -f "fuzz/targets/$target.cpp" ]; then
  echo "fuzz: no target '$target' (scripts/fuzz.sh --list)" >&2
  exit 2
fi
# The game's own list holds the libraries the targets read with (SQLite, pugixml, SDL2, SDL2_image).
scripts/setup.sh clang libclang-rt-14-dev
cmake -S fuzz -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build/fuzz --target "fuzz_$target"

out="${FUZZ_CORPUS_OUT:-}"
scratch=""
if [ -z "$out" ]; then
  scratch="$(mktemp -d)"
  trap 'rm -rf "$scratch"' EXIT
  out="$scratch"
fi
mkdir -p "$out" build/fuzz/findings
args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1
      -artifact_prefix="build/fuzz/findings/$target-")
[ -f "fuzz/dict/$target.dict" ] && args+=(-dict="fuzz/dict/$target.dict")
[ -n "${FUZZ_SEED:-}" ] && args+=(-seed="$FUZZ_SEED")
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
echo "fuzz: $target for $seconds s"
"build/fuzz/fuzz_$target" "${args[@]}" "$out" "fuzz/corpus/$target"
