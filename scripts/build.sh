#!/usr/bin/env bash
# Configures and builds one variant of Brelloq with CMake + Ninja; quiet unless something fails.
# Usage: scripts/build.sh DIR [cmake options...] [-- ninja targets...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
shift
cmake_args=()
targets=()
while [[ $# -gt 0 ]]; do
  if [[ $1 == -- ]]; then
    shift
    targets=("$@")
    break
  fi
  cmake_args+=("$1")
  shift
done
# ccache keys on paths relative to the checkout, so a fresh clone reuses earlier objects.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
mkdir -p "$dir"
if ! cmake -S "$root" -B "$dir" -G Ninja "${cmake_args[@]}" >"$dir/configure.log" 2>&1; then
  cat "$dir/configure.log"
  exit 1
fi
if ! ninja -C "$dir" -j "$(nproc)" "${targets[@]}" >"$dir/build.log" 2>&1; then
  grep -v '^\[' "$dir/build.log" | tail -n 80
  exit 1
fi
