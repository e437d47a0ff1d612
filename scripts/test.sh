#!/usr/bin/env bash
# Sets up the machine, builds every variant once and runs all the tests:
#   1. the release build: the whole suite (desktop tests under a virtual X display) and the
#      end-to-end runs of the brelloq command;
#   2. the suite built with AddressSanitizer and UndefinedBehaviorSanitizer;
#   3. the threaded tests (the ad network's callback thread) built with ThreadSanitizer.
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
  -DBRELLOQ_DESKTOP=OFF -DBRELLOQ_BENCH=OFF -- brelloq_tests
step "thread sanitizer tests"
TSAN_OPTIONS=halt_on_error=1 "$root/build-tsan/brelloq_tests" --gtest_brief=1 \
  --gtest_filter='*AdNetwork*:*AdManager*:*Thread*'

step "browser build and test (Chromium)"
"$root/scripts/test-browser.sh"
