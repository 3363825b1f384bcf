#!/usr/bin/env bash
# The browser stage of make test: builds the page and its static site (make web-dist) and runs
# tests/web in headless Chromium. Skips with one line when emscripten, Chromium or Node.js is
# missing (the bootstrap installs them).
#   test_web.sh BUILD WEB_BUILD MAKE [MAKE ARGUMENTS...]   (MAKE builds the site: make web-dist)
set -euo pipefail
build=$1 web=$2
shift 2
here=$(cd "$(dirname "$0")/.." && pwd)
for tool in emcc node npm; do
    command -v "$tool" >/dev/null || { echo "test-web: skipped, no $tool on PATH"; exit 0; }
done
command -v chromium >/dev/null || command -v chromium-browser >/dev/null ||
    [ -n "${CHROMIUM:-}" ] || { echo "test-web: skipped, no chromium on PATH"; exit 0; }
"$@" --no-print-directory web-dist BUILD="$build" WEB_BUILD="$web"
if [ ! -d "$here/tests/web/node_modules/playwright-core" ]; then
    # playwright-core drives the installed Chromium and downloads no browser of its own.
    (cd "$here/tests/web" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --silent)
fi
cd "$here/tests/web"
WEB_BUILD="$here/$web" EARCLINIC="$here/$build/app/harness/earclinic" node --test
