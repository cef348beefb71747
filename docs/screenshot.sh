#!/usr/bin/env bash
# Takes a screenshot of the real window on a private X server after a few
# commands that leave the queue wrapped round. Needs xdotool. Qt's own
# environment passes through, so for instance
#   QT_SCALE_FACTOR=2 docs/screenshot.sh docs/scale200.png
#   docs/screenshot.sh [OUTPUT.png [PROGRAM]]   (docs/screenshot.png, build/varnelle)
set -euo pipefail
cd "$(dirname "$0")/.."
output=${1:-docs/screenshot.png}
program=${2:-build/varnelle}
scale=${QT_SCALE_FACTOR:-1}
work=$(mktemp -d)
trap 'kill "${app:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$work/display")" XDG_RUNTIME_DIR="$work"
unset QT_QPA_PLATFORM

"$program" &
app=$!
window=$(xdotool search --sync --name "Varnelle: Unbounded Queue" | head -n 1)
sleep 0.5
click() { # a button by its place in the window
    xdotool mousemove --window "$window" $(($1 * scale)) $(($2 * scale)) click 1
    sleep 0.1
}
put() { click 477 108; }
remove() { click 477 76; }
for _ in 1 2 3 4 5; do put; done
for _ in 1 2 3; do remove; done
for _ in 1 2 3 4 5; do put; done
sleep 0.5
import -window "$window" "$output"
echo "$output written"
