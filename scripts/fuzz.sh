#!/usr/bin/env bash
# Fuzzes every reader of outside input (fuzz/fuzz_*.cpp) with clang's libFuzzer under the address
# and undefined-behaviour sanitizers, each from its seed corpus in fuzz/corpus/<name>/.
#   scripts/fuzz.sh [SECONDS] [NAME...]   SECONDS per target (default 600); NAME: level_table, prefs,
#                                         input_script, wav, command_line, recording (default: all)
# The test command runs it for a few seconds per target. New inputs the fuzzer finds go to
# build-fuzz/corpus/<name>/ (the seeds in the tree stay as they are); a crash leaves its input in
# build-fuzz/crashes/ and fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
shift || true
build="$root/build-fuzz"

# Release: clang 14 cannot emit debug info for some of the game's coroutines.
CC=clang CXX=clang++ "$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DBRELLOQ_FUZZ=ON -DBRELLOQ_SANITIZE=address,undefined \
  -DBRELLOQ_DESKTOP=OFF -DBRELLOQ_TESTS=OFF -DBRELLOQ_BENCH=OFF

names=("$@")
if [[ ${#names[@]} -eq 0 ]]; then
  for source in "$root"/fuzz/fuzz_*.cpp; do
    name=$(basename "$source" .cpp)
    names+=("${name#fuzz_}")
  done
fi

mkdir -p "$build/crashes"
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for name in "${names[@]}"; do
  mkdir -p "$build/corpus/$name"
  echo "fuzz: $name for ${seconds}s"
  "$build/fuzz_$name" "$build/corpus/$name" "$root/fuzz/corpus/$name" -max_total_time="$seconds" \
    -max_len=16384 -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$build/crashes/$name-" -print_final_stats=1 \
    >"$build/fuzz_$name.log" 2>&1 || {
    tail -n 40 "$build/fuzz_$name.log"
    echo "fuzz: $name failed; the input is in $build/crashes/"
    exit 1
  }
  grep -E "^stat::number_of_executed_units" "$build/fuzz_$name.log" | sed "s/^/fuzz: $name /"
done
