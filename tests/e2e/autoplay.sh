#!/usr/bin/env bash
# The autoplayer completes level 1 on a fresh data folder and the next level is stored; the
# balance report runs over a range of levels and is the same with any number of workers.
source "$(dirname "$0")/common.sh"
"$BRELLOQ" --headless --autoplay --fixed-dt 0.0166667 --seed 5 --start-scene Ingame --seconds 120 --data-dir data --trace t.jsonl 2>/dev/null
expect_line t.jsonl '"ev":"level","level":1,' "level 1 is played first"
expect_line t.jsonl '"ev":"state","value":"Ingame_CompletedLevel"' "the autoplayer completes the level"
expect_line t.jsonl '"key":"VORNAK_SAVED_LEVEL","value":2' "level 2 is stored"
lint_trace t.jsonl
"$BRELLOQ" --headless --autoplay --report one.json --levels 1-30 --attempts 2 --jobs 1 2>/dev/null
"$BRELLOQ" --headless --autoplay --report two.json --levels 1-30 --attempts 2 --jobs 2 2>/dev/null
cmp one.json two.json || fail "the report does not depend on the number of workers"
grep -q '"completionRate"' one.json || fail "the report has a summary"
