#!/usr/bin/env bash
# Records seeded dumps and traces of runs that cover the engagement layer, for comparing a change
# of structure against the tree before it:
#   tools/behaviour/record.sh build/release/veldrano OUT_DIR
#   diff -r BEFORE_DIR AFTER_DIR      # nothing printed: the same behaviour
# Every run is headless with a fixed seed, clock and ad settings; the sample server folder is served
# on 127.0.0.1 for the cross-promotion runs.
set -euo pipefail
exe="$(realpath "$1")"
out="$(realpath -m "$2")"
here="$(cd "$(dirname "$0")/../.." && pwd)"
rm -rf "$out"
mkdir -p "$out"
work="$(mktemp -d)"
server_pid=""
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

port=$((20000 + RANDOM % 20000))
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$here/assets/sample-server" >/dev/null 2>&1 &
server_pid=$!
for _ in $(seq 50); do
    python3 -c "import socket,sys; s=socket.socket(); sys.exit(s.connect_ex(('127.0.0.1',$port)))" && break
    sleep 0.1
done

filling="0:fill=1,delay=0.2,video=1;1:fill=1,delay=0.2,video=1;2:fill=1,delay=0.2,video=1"
none="0:fill=0;1:fill=0;2:fill=0"
welcome="0.5 click Btn_WellCome_Claim
1.0 click No_Double_Claim
1.2 click Help_Close
"

# run NAME DATA NOW SECONDS ADS SCRIPT [extra options...]
run() {
    local name="$1" data="$2" now="$3" seconds="$4" ads="$5" script="$6"
    shift 6
    printf '%s' "$script" >"$work/$name.in"
    local code=0
    "$exe" --headless --seed 7 --data-dir "$work/$data" --now "$now" --seconds "$seconds" --ads "$ads" \
        --input "$work/$name.in" --dump "$out/$name.dump.json" --trace "$out/$name.trace.jsonl" \
        --log "$work/$name.log" "$@" >/dev/null 2>"$work/$name.stderr" || code=$?
    grep -v "^20[0-9-]* [0-9:.]* \\[" "$work/$name.stderr" >"$out/$name.stderr" || true
    echo "$code" >"$out/$name.exit"
}

run welcome-doubled welcome 2026-03-01T09:00:00 8 "$filling" "0.5 click Btn_WellCome_Claim
1.2 click Yes_Double_Claim
"
run welcome-autoplay autoplay 2026-03-01T09:00:00 30 "$filling" "$welcome" --autoplay
run daily-1 daily 2026-03-01T09:30:00 4 "$none" "$welcome"
run daily-2 daily 2026-03-02T10:30:00 4 "$none" "2.0 click ClaimButtonClick
"
run purchase purchase 2026-03-01T09:00:00 3 "$none" "$welcome"
run purchase-2 purchase 2026-03-01T12:00:00 7 "$none" "0.8 click PromoCode_Open
1.0 click PromoInputFeild
1.0 type VELDRANO100
1.5 click Check_PromocodeSubmit
2.0 click PromoCode_Close
3.0 click Theme_Open
3.5 click Check_Purchase_Theme_2
4.0 click Select_Theme_1
4.5 click Check_Purchase_Theme_9
5.0 click Theme_Close
"
run promo promo 2026-03-01T09:00:00 3 "$none" "$welcome"
run promo-2 promo 2026-03-01T12:00:00 5 "$none" "1.0 click PromoCode_Open
1.5 click PromoInputFeild
1.5 type ZIGZAG50
2.0 click Check_PromocodeSubmit
2.5 click PromoInputFeild
2.5 type ZIGZAG50
2.8 click Check_PromocodeSubmit
3.2 click PromoInputFeild
3.2 type NOSUCHCODE
3.6 click Check_PromocodeSubmit
4.0 click PromoCode_Close
"
# Where this seed's first run dies: the revive offer and the game over come after it.
run probe probe 2026-03-01T09:00:00 60 "1:fill=0" "0.5 click TapToPlay
"
dead="$(python3 -c "import json,sys
for l in open(sys.argv[1]):
    e=json.loads(l)
    if e['event']=='log' and e['text']=='DEAD POINT': print(e['time']); break" "$out/probe.trace.jsonl")"
at() { python3 -c "print(round($dead + $1, 3))"; }
run revive-video revive 2026-03-01T09:00:00 "$(at 12)" "1:fill=0" "0.5 click TapToPlay
$(at 0.3) click BtnAct_CallRewardVideo
"
run gameover-interstitial gameover 2026-03-01T09:00:00 "$(at 12)" "1:fill=0" "0.5 click TapToPlay
$(at 0.3) click Revive_Out
"
run crosspromo-1 promoserver 2026-03-01T10:00:00 6 "$none" "0.5 click OpenMenuAdGame
1.5 click Btn_WellCome_Claim
2.2 click No_Double_Claim
2.6 click Help_Close
" --config-url "http://127.0.0.1:$port/"
run reminder-2 promoserver 2026-03-03T11:00:00 4 "$none" "0.5 click CloseMenuAd
1.0 click Notification_Open
2.0 click BtnAct_LB
" --config-url "http://127.0.0.1:$port/"

# The sample server's port differs between two recordings.
# Fetch durations are wall-clock time.
sed -i -e "s/127\.0\.0\.1:$port/127.0.0.1:PORT/g" -e 's/"milliseconds":[0-9]*/"milliseconds":0/g' "$out"/*
echo "recorded $(ls "$out"/*.dump.json | wc -l) runs into $out"
