#!/usr/bin/env bash
# The browser test: builds the browser version (scripts/web.sh --build-only), installs the test's
# one npm package from its lock file, and plays the page in Debian's Chromium on a phone-sized
# touch screen (tests/browser/play.test.mjs).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/web.sh" --build-only

cd "$root/tests/browser"
# playwright-core drives the Chromium found on PATH; it never downloads a browser.
if [[ ! -f node_modules/.package-lock.json || package-lock.json -nt node_modules/.package-lock.json ]]; then
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-fund --no-audit --silent
fi
BRELLOQ_WEB_SITE="${BRELLOQ_WEB_DIR:-$root/build-web}/web" node --test play.test.mjs
