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
