#!/usr/bin/env bash
# Draws the README's gallery with the game itself: each picture is one run of the desktop build at a
# fixed frame length and seed, so the same build draws the same pictures. The saved level picks the
# level (a testing-mode --level would name level 1 as the next one); the perfect autoplayer plays.
# Usage: docs/gallery/draw.sh BUILD_DIR [OUT_DIR]   (needs xvfb-run; OUT_DIR defaults to docs/gallery)
set -euo pipefail
build=$(cd "$1" && pwd)
out=${2:-$(cd "$(dirname "$0")" && pwd)}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo '[{"at": 3.0, "do": "press"}, {"at": 3.45, "do": "release"}]' >"$work/die-once.json"

# draw NAME WINDOW LEVEL SECONDS [game options...]: the frame at game time SECONDS.
draw() {
  local name=$1 window=$2 level=$3 at=$4
  shift 4
  local data="$work/$name"
  mkdir -p "$data"
  printf '{"MUSIC_KEY": 1, "SOUND_KEY": 1, "VORNAK_SAVED_LEVEL": %d}\n' "$level" >"$data/prefs.json"
  xvfb-run -a -s "-screen 0 1920x1920x24" "$build/brelloq" --window "$window" --fixed-dt 0.0166667 \
    --data-dir "$data" --seconds "$(awk "BEGIN { print $at + 0.5 }")" --screenshot-at "$at" "$out/$name.png" \
    "$@" >"$work/$name.log" 2>&1 ||
    { echo "$name:" && cat "$work/$name.log"; return 1; }
}

# Runs the draws given as lines side by side; fails if any of them failed.
draw_all() {
  local pids=() line
  while read -r line; do
    eval "draw $line" &
    pids+=($!)
  done
  local failed=0 pid
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  return $failed
}

draw_all <<'DRAWS'
home 1080x1920 1 1.5 --seed 7
mid-level 1080x1920 12 2.1 --seed 7 --autoplay
tall-level 1080x1920 480 2.0 --seed 7 --autoplay
immortal 1080x1920 30 8.5 --seed 7 --autoplay
DRAWS
draw_all <<'DRAWS'
completed 1080x1920 30 9.9 --seed 7 --autoplay
revive 1080x1920 40 6.4 --seed 1 --start-scene Ingame --script "$work/die-once.json"
landscape 1920x1080 120 13.4 --seed 7 --autoplay
DRAWS
