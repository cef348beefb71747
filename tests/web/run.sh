#!/usr/bin/env bash
# Unpacks the web build's zip, serves it on 127.0.0.1 only and drives it in
# Debian's Chromium, headless, with real key and mouse events (see
# browser-test.mjs); then the browser's own keys in Chromium with a window,
# on a private X server. Screenshots go to <output folder>. With --bench it
# measures start-up and a click instead.
#   tests/web/run.sh <zip> <output folder> [--bench]
set -euo pipefail
zip=$(realpath "$1")
out=$(realpath -m "$2")
shift 2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
work=$(mktemp -d)
server=
cleanup() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# The exact packages of the lock file, fetched once; puppeteer-core brings no
# browser of its own.
if ! cmp -s "$here/package-lock.json" "$here/node_modules/.varnelle-lock.json" 2>/dev/null; then
    (cd "$here" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
    cp "$here/package-lock.json" "$here/node_modules/.varnelle-lock.json"
fi

unzip -q "$zip" -d "$work/site"
site=$(find "$work/site" -name index.html -printf '%h\n' | head -n 1)
# The page, Qt's loader and the program; nothing else.
files=$(cd "$site" && ls -A | tr '\n' ' ')
if [ "$files" != "index.html qtloader.js varnelle.js varnelle.wasm " ]; then
    echo "the zip holds other files than the page and the program: $files" >&2
    exit 1
fi
# A free port, then Python's server, which sends .wasm as application/wasm.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port" >"$work/server.log" 2>&1 &
server=$!
for _ in $(seq 50); do
    python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
    sleep 0.1
done

url=http://127.0.0.1:$port/
node "$here/browser-test.mjs" --url "$url" --site "$site" --out "$out" --profile "$work/profile" "$@"
# The browser's own keys need a browser with a window, on a private X server
# with a window manager (see BrowserKeys in browser-test.mjs).
if [ "${1:-}" != --bench ]; then
    "$here/../with_xvfb.sh" bash -c 'openbox >/dev/null 2>&1 & wm=$!
        node "$0" --browser-keys --url "$1" --out "$2" --profile "$3"; status=$?
        kill "$wm"; exit "$status"' "$here/browser-test.mjs" "$url" "$out" "$work/window-profile"
fi
