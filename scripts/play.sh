#!/usr/bin/env bash
# Sets up the machine, builds the game and runs it. Extra arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=Release -- brelloq
exec "$root/build/brelloq" "$@"
