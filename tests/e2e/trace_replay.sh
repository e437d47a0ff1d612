#!/usr/bin/env bash
# Two runs with the same seed, fixed step and script write byte-identical traces.
source "$(dirname "$0")/common.sh"
cat > script.json <<'JSON'
[{"at": 0.5, "do": "press"}, {"at": 0.9, "do": "release"}, {"at": 1.2, "do": "tap", "x": 300, "y": 400}]
JSON
for run in a b; do
  "$BRELLOQ" --headless --fixed-dt 0.0166667 --seed 1 --seconds 2 --data-dir "data-$run" --script script.json --trace "$run.jsonl"
done
cmp a.jsonl b.jsonl || fail "the two traces differ"
expect_line a.jsonl '"ev":"scene","name":"Home"' "the Home scene is built"
expect_line a.jsonl '"ev":"input","do":"tap"' "the scripted tap is traced"
lint_trace a.jsonl
