#!/usr/bin/env bash
# The full balance report (every modelled player, 20 attempts per level, levels 1-499) on two
# cores, and the same report by a reference build on the same two cores right after, so the
# figure can be read against the machine's load: seconds of each, and their ratio.
# Usage: bench/report_time.sh BUILD_DIR [REFERENCE_BUILD_DIR] [CORES]
#   REFERENCE_BUILD_DIR: a build to compare with (its own content folder and level table)
#   CORES: the cores to run on (default 0,1)
set -euo pipefail
build=${1:?the build folder to measure}
reference=${2:-}
cores=${3:-0,1}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

run() {  # BUILD NAME: prints the report's wall seconds
  local start end
  start=$(date +%s.%N)
  taskset -c "$cores" "$1/brelloq" --headless --autoplay --report "$scratch/$2.json" --attempts 20 --seed 7 \
    --jobs 2 --content-dir "$1/content" 2>"$scratch/$2.log"
  end=$(date +%s.%N)
  echo "$start $end" | awk '{printf "%.1f", $2 - $1}'
}

after=$(run "$build" after)
echo "report on cores $cores: $after s ($(tail -n 1 "$scratch/after.log"))"
if [[ -n "$reference" ]]; then
  before=$(run "$reference" before)
  echo "reference on cores $cores: $before s ($(tail -n 1 "$scratch/before.log"))"
  echo "$after $before" | awk '{printf "ratio: %.2f\n", $1 / $2}'
fi
