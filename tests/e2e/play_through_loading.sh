#!/usr/bin/env bash
# A scripted click on the play button goes Home -> Loading -> Ingame, shows the running loading
# text, then the playing view with the level numbers.
source "$(dirname "$0")/common.sh"
echo '[{"at": 1, "do": "click", "target": "HomeViewController.PlayBtn"}]' > script.json
"$BRELLOQ" --headless --fixed-dt 0.0166667 --seed 1 --seconds 4 --data-dir data --script script.json --trace t.jsonl 2>/dev/null
scenes=$(grep -o '"ev":"scene","name":"[A-Za-z]*"' t.jsonl | sed 's/.*"name":"//; s/"$//' | tr '\n' ' ')
[[ $scenes == "Home Loading Ingame " ]] || fail "scenes in order Home Loading Ingame, got: $scenes"
expect_line t.jsonl '"do":"click"' "the click is traced"
expect_line t.jsonl '"text":"LOADING..."' "the loading text runs"
expect_line t.jsonl '"object":"PlayingViewController","active":true' "the playing view is shown"
expect_line t.jsonl '"object":"PlayingViewController.currentLevelTxt","text":"1"' "the current level is shown"
expect_line t.jsonl '"object":"PlayingViewController.nextLevelTxt","text":"2"' "the next level is shown"
lint_trace t.jsonl
