#!/usr/bin/env bash
# At 200 % on a 1024 x 768 screen the designed window (1200 x 600 pixels) does
# not fit where the form puts it: it must still lie wholly on the screen.
#   placement.sh PROGRAM CLOSE_WINDOW
set -euo pipefail
if [ -z "${VARNELLE_ON_XVFB:-}" ]; then
    VARNELLE_ON_XVFB=1 exec "$(dirname "$0")/with_xvfb.sh" "$0" "$@"
fi
program=$1 closer=$2
title="Varnelle: Unbounded Queue"

QT_SCALE_FACTOR=2 "$program" &
app=$!
trap 'kill "$app" 2>/dev/null || true' EXIT
window=$("$closer" wait "$title")
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "window at $X,$Y, $WIDTH x $HEIGHT pixels on a 1024 x 768 screen"
"$closer" close "$title"
wait "$app"
(( X >= 0 && Y >= 0 && X + WIDTH <= 1024 && Y + HEIGHT <= 768 )) || { echo "the window leaves the screen"; exit 1; }
