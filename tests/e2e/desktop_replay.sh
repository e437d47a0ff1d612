#!/usr/bin/env bash
# A desktop game records itself as it is played (the frames' real elapsed times, the pointer, the
# ad card): replayed headless it plays the same game, to the same trace. Here a scripted death, a
# watched revive video and play on. The desktop trace also narrates the script's steps and the
# missing sound device of the virtual display; the rest is byte for byte. A crash keeps the
# recording and says where it is. Needs a display.
source "$(dirname "$0")/common.sh"
[[ -n "${DISPLAY:-}" ]] || exit 0
"$BRELLOQ" --seed 5 --start-scene Ingame --level 40 --seconds 14 --data-dir data \
  --script "$BRELLOQ_SOURCE_DIR/tests/e2e/golden/death_and_revive.script.json" --trace desktop.jsonl 2>/dev/null
recording=data/recordings/recording.jsonl
[[ -s $recording ]] || fail "the desktop game recorded itself in $recording"
"$BRELLOQ" --replay "$recording" --data-dir data --trace replay.jsonl 2>/dev/null
grep -v -e '"ev":"input"' -e '"line":"sound: ' desktop.jsonl >played.jsonl
cmp played.jsonl replay.jsonl || fail "the replay's trace differs from the desktop game's"
expect_line replay.jsonl '"op":"show_rewarded"' "the replay watched the revive video"
lint_trace replay.jsonl

# A crash: the recording up to the crash is kept, and the game says where.
"$BRELLOQ" --seed 6 --data-dir data --seconds 30 2>crash.txt &
game=$!
sleep 3
kill -SEGV "$game"
set +e
wait "$game"
set -e
expect_line crash.txt "the recording of this run is kept in data/recordings/recording.jsonl" "a crash names the recording"
[[ -s data/recordings/recording-1.jsonl ]] || fail "the run before is kept"
"$BRELLOQ" --replay "$recording" --data-dir replayed 2>/dev/null || fail "the crashed run's recording replays"
