#!/usr/bin/env bash
# Sets up the machine, builds every variant once and runs all the tests:
#   1. the release build: the whole suite (desktop tests under a virtual X display) and the
#      end-to-end runs of the brelloq command;
#   2. the suite built with AddressSanitizer and UndefinedBehaviorSanitizer;
#   3. ThreadSanitizer: the threaded tests (the ad network's callback thread), the balance report's
#      workers and a game with ads;
#   4. a short fuzzing run of every reader of outside input (scripts/fuzz.sh runs longer ones).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
jobs=$(nproc)

step() { printf '\n== %s\n' "$*"; }

step "release build"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=Release -DBRELLOQ_BENCH=ON
step "release tests"
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir "$root/build" -j "$jobs" --output-on-failure

step "address + undefined behaviour sanitizer build"
"$root/scripts/build.sh" "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DBRELLOQ_SANITIZE=address,undefined \
  -DBRELLOQ_DESKTOP=OFF -DBRELLOQ_BENCH=OFF -- brelloq_tests brelloq
step "address + undefined behaviour sanitizer tests"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-asan" -j "$jobs" --output-on-failure

step "thread sanitizer build"
"$root/scripts/build.sh" "$root/build-tsan" -DCMAKE_BUILD_TYPE=Debug -DBRELLOQ_SANITIZE=thread \
  -DBRELLOQ_DESKTOP=OFF -DBRELLOQ_BENCH=OFF -- brelloq_tests brelloq
step "thread sanitizer tests: the ad network's thread, the balance report's workers, a game with ads"
export TSAN_OPTIONS=halt_on_error=1
"$root/build-tsan/brelloq_tests" --gtest_brief=1 --gtest_filter='*AdNetwork*:*AdManager*:*Thread*:GameFlow*'
tsan_run=$(mktemp -d)
tsan_brelloq() {  # runs the command; shows its standard error (the sanitizer's report) when it fails
  "$root/build-tsan/brelloq" "$@" 2>"$tsan_run/stderr" || { tail -n 60 "$tsan_run/stderr"; exit 1; }
}
tsan_brelloq --headless --autoplay --report "$tsan_run/report.json" --levels 1-8 --jobs 4 --data-dir "$tsan_run/data"
# A death and a watched revive video, then three game overs and an interstitial, as the golden flows play them.
for flow in death_and_revive:14 game_over_interstitial:42; do
  tsan_brelloq --headless --fixed-dt 0.0166667 --seconds "${flow#*:}" --seed 1 --start-scene Ingame --level 40 \
    --script "$root/tests/e2e/golden/${flow%%:*}.script.json" --data-dir "$tsan_run/${flow%%:*}" \
    --trace "$tsan_run/${flow%%:*}.jsonl"
done
grep -q '"op":"show_rewarded"' "$tsan_run/death_and_revive.jsonl"
grep -q '"op":"show_interstitial"' "$tsan_run/game_over_interstitial.jsonl"
rm -rf "$tsan_run"
unset TSAN_OPTIONS

step "fuzzing every reader of outside input (clang's libFuzzer, address + undefined behaviour)"
"$root/scripts/fuzz.sh" 10

step "browser build and test (Chromium)"
"$root/scripts/test-browser.sh"
