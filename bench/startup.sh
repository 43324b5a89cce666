#!/usr/bin/env bash
# Start-up to the first frame and exit, headless and in a window, beside an empty LÖVE game when
# `love` is installed (Debian's package; measuring only, the game does not need it). Runs alternate
# between the two so that both see the same machine load; medians are printed.
# Without a display the windowed runs go to a virtual one (Xvfb) with Mesa's software GL.
#
#   bench/startup.sh [RUNS] [GAME BINARY]      (default: 21 runs of build/release/truck-workshop)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-21}"
game="${2:-$here/build/release/truck-workshop}"
[ -x "$game" ] || { echo "no game binary at $game: cmake --preset release && cmake --build build/release" >&2; exit 2; }

scratch="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

# Empty LÖVE games: one with no window that quits in its first update, one that quits once it has
# drawn its first frame.
mkdir -p "$scratch/love-headless" "$scratch/love-window"
echo 'function love.conf(t) t.window = false end' > "$scratch/love-headless/conf.lua"
echo 'function love.update() love.event.quit() end' > "$scratch/love-headless/main.lua"
echo 'function love.draw() love.event.quit() end' > "$scratch/love-window/main.lua"

# Milliseconds a command takes, its output dropped.
elapsed() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null 2>&1 || true
  local end=$EPOCHREALTIME
  echo "$(( (${end/./} - ${start/./}) / 1000 ))"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Measures "ours" and, when love is installed, "love" in turns; prints the medians and their ratio.
compare() {
  local label="$1" love_game="$2"
  shift 2
  : > "$scratch/ours" && : > "$scratch/love"
  for ((i = 0; i < runs; ++i)); do
    elapsed "$@" >> "$scratch/ours"
    if command -v love >/dev/null; then elapsed love "$love_game" >> "$scratch/love"; fi
  done
  local ours love
  ours="$(median < "$scratch/ours")"
  if [ -s "$scratch/love" ]; then
    love="$(median < "$scratch/love")"
    echo "$label: game $ours ms, empty LÖVE game $love ms, ratio $(awk -v a="$ours" -v b="$love" 'BEGIN { printf "%.2f", a / b }')"
  else
    echo "$label: game $ours ms (love is not installed: apt-get install love to compare)"
  fi
}

echo "$runs runs each, medians; load average: $(cut -d' ' -f1-3 /proc/loadavg)"
cd "$here"
compare "headless, no sound device" "$scratch/love-headless" "$game" --headless --prefs :memory: --frames 1

if [ -z "${DISPLAY:-}" ]; then
  if ! command -v Xvfb >/dev/null; then
    echo "windowed: no display and no Xvfb (apt-get install xvfb)"
    exit 0
  fi
  display=":$((90 + RANDOM % 100))"
  Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY="$display"
  for ((i = 0; i < 50; ++i)); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
  export LIBGL_ALWAYS_SOFTWARE=1
  echo "windowed on a virtual display $display, Mesa's software GL"
fi
compare "windowed" "$scratch/love-window" "$game" --windowed --prefs :memory: --frames 1
