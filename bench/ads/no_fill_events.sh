#!/usr/bin/env bash
# Ad events a fresh install writes per minute while no ad network fills, left on its home screen:
# a headless run of SECONDS (default 600) with every network's fill at 0 and a trace, then the
# count of the trace's ad events in the first minute, the second, and per minute after that, and
# the count of each network, kind and report. GAME=path measures another executable.
#   bench/ads/no_fill_events.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/../.."
game="${GAME:-$(pwd)/build/release/veldrano}"
seconds="${1:-600}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$game" --headless --seed 7 --data-dir "$work/data" --seconds "$seconds" \
  --ads "0:fill=0;1:fill=0;2:fill=0" --trace "$work/trace.jsonl" >/dev/null 2>&1
python3 - "$work/trace.jsonl" "$seconds" <<'PY'
import collections, json, sys
events = [json.loads(line) for line in open(sys.argv[1], encoding="utf-8")]
ads = [e for e in events if e["event"] == "ad"]
seconds = float(sys.argv[2])
def within(a, b):
    return sum(1 for e in ads if a < e["time"] <= b)
print(f"ad events over {seconds:g} s with no fill: {len(ads)}")
print(f"  minute 1: {within(-1, 60)}  minute 2: {within(60, 120)}", end="")
if seconds > 120:
    print(f"  after, per minute: {within(120, seconds) / ((seconds - 120) / 60):.1f}")
else:
    print()
for (network, kind, what), n in sorted(collections.Counter((e["network"], e["kind"], e["what"]) for e in ads).items()):
    print(f"  network {network} {kind} {what}: {n}")
PY
