#!/usr/bin/env bash
# CPU the game uses per second of wall time, frames presented per second and heap allocations of
# its main thread, in each state a player leaves it in: the home screen, a run (autoplay), paused,
# minimised, the welcome popup, an interstitial, a rewarded clip, the revive offer, and steady play
# (a run 25 s in, the ads filling); 3 launches of each (RUNS), and the paused state over 10
# (PAUSED_RUNS). Then the longest frame (work between two sleeps of the frame loop) at the first
# popup, the first interstitial and the revive offer.
# Run it under a display, e.g. with software rendering:
#   xvfb-run -a -s "-screen 0 1280x1024x24" bench/idle/cpu_by_state.sh
# The minimised state needs xdotool and twm (Debian packages xdotool, twm): twm is started to
# iconify the window; without them that state is skipped. Uses the release build and its
# LD_PRELOAD counter (bench/idle/FrameCounter.c); GAME=path measures another executable, and
# ONLY="paused hitches" runs only the states (and the longest frames) named.
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${BUILD:-build/release}"
game="${GAME:-$(pwd)/$build/veldrano}"
counter="$(pwd)/$build/bench/libveldrano_frame_counter.so"
runs="${RUNS:-3}"
pausedRuns="${PAUSED_RUNS:-10}"
[ -f "$counter" ] || { echo "build the counter first: cmake --build --preset release --target veldrano_frame_counter" >&2; exit 1; }
work="$(mktemp -d)"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
wm=""
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
if command -v xdotool >/dev/null && command -v twm >/dev/null; then
  # Fonts every X server has, so that twm starts without the optional font packages.
  printf 'TitleFont "fixed"\nResizeFont "fixed"\nMenuFont "fixed"\nIconFont "fixed"\nIconManagerFont "fixed"\n' >"$work/twmrc"
  twm -f "$work/twmrc" >/dev/null 2>&1 &
  wm=$!
  sleep 0.5
fi
ticks=$(getconf CLK_TCK)
welcome=$'0.5 click Btn_WellCome_Claim\n1.0 click No_Double_Claim\n1.2 click Help_Close'
noAds="0:fill=0;1:fill=0;2:fill=0"

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
now_ns() { date +%s%N; }
# The counter's line after asking for it: frames allocations longest_work_us longest_interval_us
sample() {
  local pid="$1" file="$2" lines
  count() { if [ -f "$1" ]; then wc -l <"$1"; else echo 0; fi; }
  lines=$(count "$file")
  kill -USR1 "$pid" 2>/dev/null || return 1
  for _ in $(seq 50); do
    [ "$(count "$file")" -gt "$lines" ] && break
    sleep 0.01
  done
  tail -1 "$file"
}
# Sleeps until `at` seconds after the launch time t0 (ns).
sleep_until() { awk -v t0="$1" -v at="$2" -v now="$(now_ns)" 'BEGIN {d = at - (now - t0) / 1e9; if (d > 0) printf "%.3f", d; else print 0}' | xargs sleep; }

# Starts the game with the counter on a fresh data folder: script, seconds, then the game's own
# arguments. Sets t0 (the launch, ns) and pid; its stderr goes to $work/log.
start() {
  local script="$1" seconds="$2"
  shift 2
  printf '%s\n' "$script" >"$work/in.txt"
  rm -rf "$work/data" "$work/counts" && mkdir -p "$work/data"
  # RETURNING=1: a player who has finished a run, whom interstitials may reach (a fresh install
  # meets none before its first game over).
  if [ "${RETURNING:-0}" = 1 ]; then
    "$game" --headless --frames 1 --data-dir "$work/data" >/dev/null 2>&1
    python3 -c 'import sqlite3, sys; db = sqlite3.connect(sys.argv[1]); db.execute("INSERT OR REPLACE INTO prefs VALUES (?, 0, 1)", ("runFinished",)); db.commit()' "$work/data/prefs.db"
  fi
  t0=$(now_ns)
  VELDRANO_COUNTER_FILE="$work/counts" LD_PRELOAD="$counter" \
    "$game" --seconds "$seconds" --data-dir "$work/data" --input "$work/in.txt" "$@" >/dev/null 2>"$work/log" &
  pid=$!
}

# A launch that ended before it was measured: "name failed ..." with its exit code and last log
# line; the medians leave it out and the script goes on.
failed() {
  local name="$1" pid="$2" code=0
  wait "$pid" 2>/dev/null || code=$?
  printf '%-12s failed: the game ended early (exit %s): %s\n' "$name" "$code" "$(tail -1 "$work/log" 2>/dev/null)"
}

# One launch: name, script, minimise (yes/no), then the game's own arguments. Prints
# "name %core fps allocs/s allocs/frame news/s news/frame longest_ms seed" from FROM to TO seconds
# after the launch (4 to 9 unless set).
launch() {
  local name="$1" script="$2" minimise="$3" from="${FROM:-4}" to="${TO:-9}"
  shift 3
  local t0 pid
  start "$script" $((to + 1)) "$@"
  if [ "$minimise" = yes ]; then
    sleep_until "$t0" 3
    local win
    win=$(timeout 5 xdotool search --sync --pid "$pid" 2>/dev/null | head -1) || true
    [ -z "$win" ] || xdotool windowminimize "$win" || true
  fi
  sleep_until "$t0" "$from"
  local c0 s0 w0 c1 s1 w1
  if ! { c0=$(cpu_ticks "$pid" 2>/dev/null) && w0=$(now_ns) && s0=$(sample "$pid" "$work/counts" 2>/dev/null); }; then
    failed "$name" "$pid"
    return 0
  fi
  sleep_until "$t0" "$to"
  if ! { c1=$(cpu_ticks "$pid" 2>/dev/null) && w1=$(now_ns) && s1=$(sample "$pid" "$work/counts" 2>/dev/null); }; then
    failed "$name" "$pid"
    return 0
  fi
  wait "$pid" || echo "$name: the game did not end cleanly" >&2
  local seed
  seed=$(grep -o 'replay with --seed [0-9]*' "$work/log" | awk '{print $4}' || true)
  awk -v c=$((c1 - c0)) -v hz="$ticks" -v ns=$((w1 - w0)) -v n="$name" -v a="$s0" -v b="$s1" -v seed="${seed:--}" \
    'BEGIN {split(a, x, " "); split(b, y, " "); s = ns / 1e9; f = y[1] - x[1]; m = y[2] - x[2]; g = y[5] - x[5];
            printf "%-12s %6.1f %6.1f %8.1f %8.2f %8.1f %7.2f %8.1f  %s\n", n, 100 * c / hz / s, f / s, m / s,
                   (f > 0 ? m / f : 0), g / s, (f > 0 ? g / f : 0), y[3] / 1000, seed}'
}

# name, launches, script, minimise, game arguments: one line per launch, then the medians.
state() {
  local name="$1" n="$2"
  shift 2
  [ -z "${ONLY:-}" ] || [[ " $ONLY " == *" $name "* ]] || return 0
  local i
  for i in $(seq "$n"); do launch "$name" "$@"; done | tee -a "$work/all"
}

# Allocations: every heap allocation of the main thread (the drivers' included), then the game's
# own operator new, a second and a frame presented.
: >"$work/all"
echo "state        %core    fps  allocs/s allocs/fr  new/s  new/fr longest_ms  seed"
state home "$runs" "$welcome" no --ads "$noAds"
state run "$runs" "$welcome"$'\n1.5 click TapToPlay' no --autoplay --ads "$noAds"
state paused "$pausedRuns" "$welcome"$'\n1.5 click TapToPlay\n2.5 back' no --ads "$noAds"
if [ -n "$wm" ]; then
  state minimised "$runs" "$welcome" yes --ads "$noAds"
else
  echo "minimised    skipped (needs xdotool and twm)"
fi
state welcome "$runs" "" no --ads "$noAds"
# The menu's interstitial comes up about 1.3 s after the start of a returning player and stays
# until it is closed.
RETURNING=1 state interstitial "$runs" "$welcome" no
# The interstitial closed, then the home screen's free-gems clip, 30 s long.
RETURNING=1 state rewarded "$runs" "$welcome"$'\n3.0 click AdClose\n3.4 click BtnAct_CallRewardVideo' no \
  --ads "0:video=30;1:video=30;2:video=30"
# Seed 5 without taps falls at the first wrong corner, 3.4 s in: the offer to continue stays up.
state revive "$runs" "$welcome"$'\n1.5 click TapToPlay' no --seed 5 --ads "$noAds"
# Steady play: a run 25 to 33 s in (its pools filled), the ads filling (the menu's interstitial
# closed), the notification tray checking with a reminder scheduled.
RETURNING=1 FROM=25 TO=33 state steady-run "$runs" "$welcome"$'\n3.0 click AdClose\n3.5 click TapToPlay' no --autoplay
echo "median:"
awk '$2 == "failed:" {next} {v[$1] = v[$1] " " $2; f[$1] = f[$1] " " $3; a[$1] = a[$1] " " $5; g[$1] = g[$1] " " $6; if (!($1 in seen)) {seen[$1] = 1; order[++k] = $1}}
     function med(s,   n, x, i, j, t) {n = split(s, x, " "); for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (x[j] + 0 < x[i] + 0) {t = x[i]; x[i] = x[j]; x[j] = t}
                                    return n % 2 ? x[(n + 1) / 2] : (x[n / 2] + x[n / 2 + 1]) / 2}
     END {for (i = 1; i <= k; i++) printf "%-12s %6.1f %% of a core, %5.1f fps, %7.2f allocations a frame (%.1f a second of operator new)\n", order[i], med(v[order[i]]), med(f[order[i]]), med(a[order[i]]), med(g[order[i]])}' "$work/all"
awk '$1 == "paused" && $2 == "failed:" {bad++} $1 == "paused" && $2 != "failed:" {n++; if ($2 < 2.0) ok++} END {if (n + bad) printf "paused under 2 %% of a core in %d of %d launches (%d failed)\n", ok, n + bad, bad}' "$work/all"

# The longest frame in a stretch of a launch: name, from, to (seconds after the launch), script,
# game arguments.
hitch() {
  local name="$1" from="$2" to="$3" script="$4"
  shift 4
  local t0 pid
  start "$script" "$(awk -v t="$to" 'BEGIN {print t + 0.5}')" "$@"
  sleep_until "$t0" "$from"
  local s
  if ! sample "$pid" "$work/counts" >/dev/null 2>&1; then
    failed "$name" "$pid"
    return 0
  fi
  sleep_until "$t0" "$to"
  if ! s=$(sample "$pid" "$work/counts" 2>/dev/null); then
    failed "$name" "$pid"
    return 0
  fi
  wait "$pid" || true
  awk -v n="$name" -v s="$s" 'BEGIN {split(s, x, " "); printf "%-28s %6.1f ms\n", n, x[3] / 1000}'
}
[ -z "${ONLY:-}" ] || [[ " $ONLY " == *" hitches "* ]] || exit 0
echo "longest frame (work between sleeps):"
for _ in $(seq "$runs"); do
  # The menu and its welcome popup open about 0.3 s after the start; the first frame comes before.
  hitch "first popup (welcome)" 0.2 1.0 "" --ads "$noAds"
  hitch "first interstitial" 1.0 2.5 "$welcome"
  hitch "revive offer" 3.0 4.5 "$welcome"$'\n1.5 click TapToPlay' --seed 5 --ads "$noAds"
done
