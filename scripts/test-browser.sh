#!/usr/bin/env bash
# The browser test: builds the browser version (scripts/web.sh --build-only), checks that
# linking it again from the same code gives the same build id, installs the test's one npm
# package from its lock file, tests the page's server (tests/browser/serve.test.mjs) and plays the
# page in Debian's Chromium on a phone-sized touch screen (tests/browser/play.test.mjs), and replays a
# game recorded there with the native program (tests/browser/replay.test.mjs; BRELLOQ_NATIVE, default
# build/brelloq).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
web=${BRELLOQ_WEB_DIR:-$root/build-web}
"$root/scripts/web.sh" --build-only

# An unchanged rebuild is the same version: players download nothing again.
build_id() { grep -o 'BUILD_ID = "[0-9a-f]*"' "$web/web/sw.js"; }
before=$(build_id)
rm -f "$web/web-linked/brelloq.js" "$web/web-linked/brelloq.wasm"
"$root/scripts/web.sh" --build-only >/dev/null
if [[ $(build_id) != "$before" ]]; then
  echo "test-browser: linking the same code again changed the build ($before, then $(build_id))" >&2
  exit 1
fi
echo "test-browser: an unchanged rebuild keeps the build ($before)"

cd "$root/tests/browser"
# playwright-core drives the Chromium found on PATH; it never downloads a browser.
if [[ ! -f node_modules/.package-lock.json || package-lock.json -nt node_modules/.package-lock.json ]]; then
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-fund --no-audit --silent
fi
BRELLOQ_WEB_SITE="$web/web" BRELLOQ_NATIVE="${BRELLOQ_NATIVE:-$root/build/brelloq}" \
  node --test serve.test.mjs play.test.mjs replay.test.mjs
