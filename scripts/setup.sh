#!/usr/bin/env bash
# Installs the Debian packages Brelloq needs to build, run and test. Idempotent: when everything
# is present it prints nothing and touches nothing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  libsdl2-dev libgles-dev libegl-dev libopenal-dev
  libglm-dev nlohmann-json3-dev libstb-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri python3
  clang libclang-rt-14-dev
)
if [[ "${BRELLOQ_WEB:-0}" == 1 ]]; then
  # brotli and gzip precompress the site; fonttools cuts the interface font to the game's texts.
  packages+=(emscripten chromium nodejs brotli gzip python3-fonttools)
  # NodeSource's nodejs brings its own npm and conflicts with Debian's npm package.
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "setup: installing ${missing[*]}"
sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
