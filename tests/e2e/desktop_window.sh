#!/usr/bin/env bash
# The desktop game opens a window, plays two seconds of a scripted level and writes the frame it
# drew at 1.5 s: the window's size, and not one flat colour. Needs a display (the test command
# runs the suite under a virtual one); without one, the command must say so in one line.
source "$(dirname "$0")/common.sh"
if [[ -z "${DISPLAY:-}" ]]; then
  set +e
  "$BRELLOQ" --seconds 1 2>err.txt
  code=$?
  set -e
  [[ $code -ne 0 ]] || fail "no display is an error"
  grep -q -- "--headless" err.txt || fail "no display suggests --headless"
  exit 0
fi
echo '[{"at": 0.3, "do": "press"}, {"at": 1.2, "do": "release"}]' > script.json
"$BRELLOQ" --start-scene Ingame --window 270x480 --seconds 2 --fixed-dt 0.0166667 --seed 2 --data-dir data \
  --script script.json --screenshot-at 1.5 shot.png --trace trace.jsonl 2>/dev/null
file shot.png | grep -q "PNG image data, 270 x 480, 8-bit/color RGB" || fail "the screenshot is a 270 x 480 RGB PNG: $(file shot.png)"
# A flat frame compresses to almost nothing; a drawn tower does not.
[[ $(stat -c %s shot.png) -gt 20000 ]] || fail "the screenshot shows more than one flat colour"
expect_line trace.jsonl '"ev":"shatter"' "holding the screen smashes rings"
lint_trace trace.jsonl
