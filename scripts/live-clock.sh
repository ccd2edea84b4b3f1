#!/usr/bin/env bash
# Measures the program on the live clock: how late the machine reaches its
# due times (the pacer's conversions and the board's events), and the CPU the
# program and its display server use while a run records points.
#
#   bash scripts/live-clock.sh [BUILD_FOLDER] [RUN_SECONDS] [idle|loaded|both]
#
# Runs one sample headless, on the terminal (in tmux) and in the window (on
# Xvfb), each for RUN_SECONDS (default 30) of recording after the self-test
# and the form, once with --realtime off and once with --realtime on; a
# display whose server is missing is skipped. It prints, per display, the
# p50, p99 and maximum lateness and the CPU share of one core of the program
# and of tmux or Xvfb from 3 s after the sample goes in until 3 s before the
# run ends. idle measures the machine as it is (an idle machine gives the
# figures that count); loaded measures it with `stress-ng --cpu $(nproc)`
# busy on every core (installed with apt when missing); both (the default)
# does one after the other.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
run_seconds=${2:-30}
mode=${3:-both}
gdl=$build/gdl
[ -x "$gdl" ] || { echo "no $gdl: build first (cmake --build $build)" >&2; exit 2; }
(( run_seconds >= 10 )) || { echo "RUN_SECONDS must be 10 or more" >&2; exit 2; }
case $mode in idle | loaded | both) ;; *) echo "the mode is idle, loaded or both" >&2; exit 2 ;; esac
if [ "$mode" != idle ] && ! command -v stress-ng > /dev/null; then
  if [ "$(id -u)" = 0 ]; then
    apt-get install -y stress-ng > /dev/null || { apt-get update > /dev/null && apt-get install -y stress-ng > /dev/null; }
  else
    echo "the loaded mode needs stress-ng: sudo apt-get install stress-ng" >&2
    exit 2
  fi
fi

work=$(mktemp -d /tmp/gdl-live-clock.XXXXXX)
xvfb_pid=
stress_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -n "$stress_pid" ] && kill "$stress_pid" 2>/dev/null || true
  tmux -L "gdl-live-$$" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The form filled in, the sample in 2 s after it, the run ended with Esc, then
# PRINT & SAVE and QUIT.
keys() {
  printf '%s\n' "until Press 'Enter'to start main program." line "until When done" line \
    "until Operator Name" "line Ann" "line Lab" "line CR1" "line PR1" "line S1" "line ab123" \
    line "line 10" "line 8" "line 5" "line n" "until VERIFY"
  for _ in $(seq 11); do echo line; done
  printf '%s\n' "until All entries correct" line "until Waiting for sample" "wait 2" introduce \
    "wait $run_seconds" "key Esc" "until Phi Percentages" "key Esc" "key Esc" \
    "until Select the action" "key 2" "wait 5" "until Select the action" "key B"
}

# CPU time of a process in nanoseconds, all its threads (the scheduler's own count).
cpu_ns() { { cat /proc/"$1"/task/*/schedstat 2>/dev/null || true; } | awk '{sum += $1} END {print sum + 0}'; }
now_ns() { date +%s%N; }

# p50, p99 and max of the lateness column of a pacing log, in ms.
lateness() {
  awk '{print $2}' "$1" | sort -n | awk '{v[NR] = $1}
    END {
      if (NR == 0) { print "no due times reached"; exit }
      p50 = v[int((NR - 1) * 0.50) + 1]; p99 = v[int((NR - 1) * 0.99) + 1]
      printf "%5d due times, late p50 %.3f ms, p99 %.3f ms, max %.3f ms", NR, p50 / 1e6, p99 / 1e6, v[NR] / 1e6
    }'
}

# Waits until the sample went in (the pacing log passes the self-test and the
# form), then measures the CPU of the program and the server over the run.
measure() {
  local name=$1 program=$2 server=$3 folder=$4
  local settle=$(( 7 + 2 + 3 ))  # self-test, the wait before the sample, 3 s into the run
  sleep "$settle"
  local wall0 prog0 serv0 wall1 prog1 serv1
  wall0=$(now_ns); prog0=$(cpu_ns "$program"); serv0=$(cpu_ns "${server:-0}")
  sleep $(( run_seconds - 6 ))
  wall1=$(now_ns); prog1=$(cpu_ns "$program"); serv1=$(cpu_ns "${server:-0}")
  local waited=0
  while kill -0 "$program" 2>/dev/null; do
    if (( waited++ > 120 )); then
      echo "$name: the program did not end; stopped" >&2
      kill "$program"
      break
    fi
    sleep 0.5
  done
  local cpu
  cpu=$(awk -v p=$((prog1 - prog0)) -v s=$((serv1 - serv0)) -v w=$((wall1 - wall0)) -v server="$server" \
    'BEGIN { printf "program CPU %.2f %%", 100 * p / w; if (server != "") printf ", server CPU %.2f %%", 100 * s / w }')
  printf '%-26s %s; %s\n' "$name" "$(lateness "$folder/pacing.txt")" "$cpu"
}

prepare() {
  local folder=$work/$1
  mkdir -p "$folder"
  bash scripts/prepare-folder.sh "$folder"
  keys > "$folder/keys.txt"
  echo "$folder"
}

echo "live clock, $run_seconds s of recording per display ($(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg))"

# Every display once with the given --realtime; `label` names the load.
displays() {
  local label=$1 realtime=$2 folder pane server display
  local options="--clock live --realtime $realtime"
  local tag="$label, realtime $realtime"
  folder=$(prepare "headless-$label-$realtime")
  "$gdl" --display headless $options --dir "$folder" --keys "$folder/keys.txt" \
    --pacing-log "$folder/pacing.txt" > /dev/null 2>&1 &
  measure "headless ($tag)" $! "" "$folder"

  if command -v tmux > /dev/null; then
    folder=$(prepare "terminal-$label-$realtime")
    tmux -L "gdl-live-$$" -f /dev/null new-session -d -x 100 -y 30 \
      "exec $gdl --display terminal $options --dir $folder --keys $folder/keys.txt --pacing-log $folder/pacing.txt"
    pane=$(tmux -L "gdl-live-$$" list-panes -F '#{pane_pid}')
    server=$(tmux -L "gdl-live-$$" display -p '#{pid}')
    measure "terminal ($tag)" "$pane" "$server" "$folder"
    tmux -L "gdl-live-$$" kill-server 2>/dev/null || true
  else
    echo "terminal  skipped: no tmux"
  fi

  if command -v Xvfb > /dev/null; then
    folder=$(prepare "window-$label-$realtime")
    # Xvfb picks a free display and names it when it is ready.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$work/display" > /dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
    display=:$(head -n1 "$work/display")
    DISPLAY=$display "$gdl" --display window $options --dir "$folder" --keys "$folder/keys.txt" \
      --pacing-log "$folder/pacing.txt" > /dev/null 2>&1 &
    measure "window ($tag)" $! "$xvfb_pid" "$folder"
    kill "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
    : > "$work/display"
  else
    echo "window    skipped: no Xvfb"
  fi
}

if [ "$mode" != loaded ]; then
  displays idle off
  displays idle on
fi
if [ "$mode" != idle ]; then
  stress-ng --cpu "$(nproc)" --quiet > /dev/null 2>&1 &
  stress_pid=$!
  sleep 2
  displays loaded off
  displays loaded on
  kill "$stress_pid" 2>/dev/null || true
  stress_pid=
fi
