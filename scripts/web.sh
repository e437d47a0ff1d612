#!/usr/bin/env bash
# Sets up the machine, builds the browser version of Brelloq and serves it on localhost.
#   scripts/web.sh              build, then serve on http://127.0.0.1:8080/ (PORT=... to change)
#   scripts/web.sh --build-only build only; the page lands in build-web/web
#   scripts/web.sh OPTIONS...   build, then serve with web/serve.mjs's options (--host, --cert, --key)
# BRELLOQ_WEB_AD_CLIENT=ca-pub-... makes a page that shows the Ad Placement API's ads under that
# publisher id; without it the game shows the local test network's.
# The native build makes the content first (the level table, the icons); Emscripten then builds
# the game into build-web/web.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
BRELLOQ_WEB=1 "$root/scripts/setup.sh"

native=${BRELLOQ_WEB_NATIVE_DIR:-$root/build-web-native}
web=${BRELLOQ_WEB_DIR:-$root/build-web}
# Debian's Emscripten runs its JavaScript optimiser with the system's node modules.
export NODE_PATH=/usr/share/nodejs

"$root/scripts/build.sh" "$native" -DCMAKE_BUILD_TYPE=Release -DBRELLOQ_DESKTOP=OFF -DBRELLOQ_TESTS=OFF \
  -DBRELLOQ_BENCH=OFF -- brelloq_assets brelloq_content_data
# The toolchain confines package searches to its own sysroot; GLM and nlohmann/json are Debian's.
toolchain="$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake"
"$root/scripts/build.sh" "$web" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DBRELLOQ_WEB_CONTENT_DIR="$native/content" -DBRELLOQ_WEB_AD_CLIENT="${BRELLOQ_WEB_AD_CLIENT:-}" \
  -Dnlohmann_json_DIR=/usr/share/cmake/nlohmann_json -Dglm_DIR=/usr/share/cmake/glm -- brelloq_web_site

site=$web/web
echo "web: built $site ($(grep -o 'BUILD_ID = "[0-9a-f]*"' "$site/sw.js"))"
total=0
while read -r file; do
  compressed=$(stat -c %s "$file.br" 2>/dev/null || stat -c %s "$file")
  total=$((total + compressed))
  printf 'web:   %-40s %8d bytes, %8d brotli\n' "${file#"$site"/}" "$(stat -c %s "$file")" "$compressed"
done < <(find "$site" -type f ! -name '*.br' ! -name '*.gz' | sort)
printf 'web:   %-40s %8s        %8d brotli\n' "all" "" "$total"
[[ ${1:-} == --build-only ]] && exit 0

echo "web: Ctrl+C stops the server"
exec node "$root/web/serve.mjs" "$site" "${PORT:-8080}" "$@"
