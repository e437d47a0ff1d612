#!/usr/bin/env bash
# A recording made in the browser replays as it was made there: the page's run options (its
# start scene and the test ad network's settings) build the run. A page served with a publisher
# id showed the Ad Placement API's ads, which a replay cannot ask again: it says so and plays on.
source "$(dirname "$0")/common.sh"
record() {  # FILE EXTRA-RUN-OPTIONS
  {
    printf '{"recording":"brelloq","version":"0.1.0","seed":9,"screen":[780,1688],"prefs":"","run":{"startScene":"Home","adLatency":1.0,"adFill":1.0,"adLength":5.0,"adViewer":"watch"%s}}\n' "$2"
    for _ in $(seq 90); do echo '{"dt":0.016667}'; done
  } >"$1"
}
record test-ads.jsonl ""
record placement-ads.jsonl ',"ads":"Ad Placement API"'
"$BRELLOQ" --replay test-ads.jsonl --trace test-ads.trace.jsonl 2>test-ads.txt
[[ ! -s test-ads.txt ]] || fail "a recording of the test network's ads replays without a word: $(cat test-ads.txt)"
expect_line test-ads.trace.jsonl '"ev":"scene","name":"Home"' "the page's start scene is built"
lint_trace test-ads.trace.jsonl
"$BRELLOQ" --replay placement-ads.jsonl 2>placement-ads.txt || fail "a recording of the API's ads replays"
expect_line placement-ads.txt "its ads came from the web's Ad Placement API, which a replay cannot ask again" \
  "the replay says it shows other ads"
