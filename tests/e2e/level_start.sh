#!/usr/bin/env bash
# A testing-mode start of level 20 builds its tower and enters play; nothing is stored.
source "$(dirname "$0")/common.sh"
"$BRELLOQ" --headless --fixed-dt 0.0166667 --seed 3 --level 20 --seconds 3 --start-scene Ingame --data-dir data --trace t.jsonl 2>/dev/null
expect_line t.jsonl '"ev":"level","level":20,' "the level event names level 20"
expect_line t.jsonl '"groups":\[{"stackType":"STACK_' "the level event lists the groups"
expect_line t.jsonl '"ev":"state","value":"Ingame_Playing"' "play starts"
if grep -q '"key":"VORNAK_SAVED_LEVEL","value":21' t.jsonl; then fail "testing mode stores nothing"; fi
lint_trace t.jsonl
