#!/usr/bin/env bash
# Peak memory (the maximum resident set size of /usr/bin/time -v) of the built-in demo and of a run
# through every scene with a 1920 x 1080 picture of each (bench/every_scene.play), headless; the
# median of RUNS runs of each.
#
#   bench/memory.sh [RUNS] [GAME BINARY]      (default: 5 runs of build/release/truck-workshop)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-5}"
game="${2:-$here/build/release/truck-workshop}"
[ -x "$game" ] || { echo "no game binary at $game: cmake --preset release && cmake --build build/release" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "no /usr/bin/time: apt-get install time" >&2; exit 2; }

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# Kilobytes of the peak resident set of a command run in the scratch directory, its output dropped.
peak_kb() {
  (cd "$scratch" && /usr/bin/time -v "$@" 2>&1 >/dev/null) | awk -F': ' '/Maximum resident set size/ { print $2 }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

measure() {
  local label="$1"
  shift
  : > "$scratch/kb"
  for ((i = 0; i < runs; ++i)); do peak_kb "$@" >> "$scratch/kb"; done
  local kb
  kb="$(median < "$scratch/kb")"
  awk -v kb="$kb" -v label="$label" 'BEGIN { printf "%s: %.1f MB = %.1f MiB\n", label, kb * 1024 / 1e6, kb / 1024 }'
}

echo "$runs runs each, medians; load average: $(cut -d' ' -f1-3 /proc/loadavg)"
measure "the built-in demo" "$game" --headless --prefs :memory: --demo shots
measure "every scene with a picture" "$game" --headless --prefs :memory: --play "$here/bench/every_scene.play"
