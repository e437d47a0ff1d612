#!/usr/bin/env bash
# The command's own contract: --help, --version, bad options exit 2 with one line, content checks.
source "$(dirname "$0")/common.sh"
"$BRELLOQ" --help | grep -q -- "--headless" || fail "--help documents the options"
"$BRELLOQ" --version | grep -q "^brelloq " || fail "--version prints the version"
set +e
"$BRELLOQ" --no-such-option 2>err.txt
code=$?
set -e
[[ $code -eq 2 ]] || fail "an unknown option exits 2, not $code"
[[ $(wc -l <err.txt) -eq 1 ]] || fail "an unknown option is refused in one line"
set +e
"$BRELLOQ" --headless --seconds nan 2>err.txt
code=$?
set -e
[[ $code -eq 2 && $(wc -l <err.txt) -eq 1 ]] || fail "--seconds nan is refused in one line with exit 2, not $code"
"$BRELLOQ" --check-content >/dev/null || fail "the shipped content is valid"
mkdir broken
echo '{"listLevelConfig": [{"minLevel": 1, "maxLevel": 10, "colour": 3}]}' > broken/levels.json
set +e
"$BRELLOQ" --check-content --content-dir broken 2>err.txt
code=$?
set -e
[[ $code -ne 0 ]] || fail "a broken level table fails the check"
grep -q "listLevelConfig\[0\]" err.txt || fail "the error names the record's path"
set +e
"$BRELLOQ" --headless --fixed-dt 0.05 --seconds 1 --data-dir data --trace /dev/full 2>err.txt
code=$?
set -e
[[ $code -eq 1 ]] || fail "a trace that cannot be written fails the run, not $code"
grep -q "cannot write the trace file /dev/full: No space left on device" err.txt || fail "the trace error is named"
mkdir -p fifo-data && mkfifo fifo-data/prefs.json
timeout 20 "$BRELLOQ" --headless --fixed-dt 0.05 --seconds 1 --data-dir fifo-data 2>err.txt ||
  fail "a FIFO in place of prefs.json does not block the start"
grep -q "prefs.json is not a regular file; moved it to" err.txt || fail "the FIFO is set aside with a line"
mkdir report-dir
if "$BRELLOQ" --headless --autoplay --report report-dir --levels 1-1 --jobs 1 2>/dev/null; then
  fail "a report that cannot replace its target fails"
fi
! compgen -G "report-dir.tmp*" >/dev/null || fail "a failed report leaves no temporary file"
# Every file the game loads is checked: damaged clips are named, and a level table that would
# overflow the stack or hang the start is refused in one line by the check and by the game.
cp -r "$(dirname "$BRELLOQ")/content" hostile
printf 'garbage' > hostile/audio/jump.wav
rm hostile/audio/button.wav && mkdir hostile/audio/button.wav
rm hostile/audio/playerDied.wav
set +e
"$BRELLOQ" --check-content --content-dir hostile 2>err.txt
code=$?
set -e
[[ $code -eq 1 ]] || fail "damaged clips fail the check, not $code"
expect_line err.txt "jump.wav: too short to be a WAV file" "a garbage clip is named"
expect_line err.txt "button.wav is not a regular file" "a folder in place of a clip is named"
expect_line err.txt "playerDied.wav does not exist" "a missing clip is named"
python3 -c "print('{\"listLevelConfig\": [{\"playerColor\": ' + '[' * 100000 + ']' * 100000 + '}]}')" \
  > hostile/levels.json
for run in "--check-content" "--headless --seconds 1 --fixed-dt 0.05 --data-dir data"; do
  set +e
  # shellcheck disable=SC2086
  "$BRELLOQ" $run --content-dir hostile 2>err.txt
  code=$?
  set -e
  [[ $code -eq 1 ]] || fail "$run: a table nested 100,000 deep is refused with exit 1, not $code"
  expect_line err.txt "levels.json: nested deeper than 16 levels" "$run: the nesting is named"
done
