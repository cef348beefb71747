#!/usr/bin/env bash
# Takes docs/screenshot.png: the real window on a private X server after a
# few commands that show a wrap-around and a doubling. Needs xdotool.
#   docs/screenshot.sh [build/varnelle]
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/varnelle}
work=$(mktemp -d)
trap 'kill "${app:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$work/display")" XDG_RUNTIME_DIR="$work"
unset QT_QPA_PLATFORM

"$program" &
app=$!
window=$(xdotool search --sync --name "Varnelle: Unbounded Queue" | head -n 1)
sleep 0.5
click() { # a button by its place in the window
    xdotool mousemove --window "$window" "$1" "$2" click 1
    sleep 0.1
}
put() { click 477 108; }
remove() { click 477 76; }
for _ in 1 2 3 4 5; do put; done
for _ in 1 2 3; do remove; done
for _ in 1 2 3 4 5 6; do put; done
sleep 0.5
import -window "$window" docs/screenshot.png
echo "docs/screenshot.png written"
