#!/usr/bin/env bash
# Starts the real program on a private X server, waits for its window, takes
# a screenshot of it, closes it as a user would, and expects a clean exit.
#   smoke.sh PROGRAM CLOSE_WINDOW SCREENSHOT.png
set -euo pipefail
program=$1 closer=$2 shot=$3
title="Varnelle: Unbounded Queue"

work=$(mktemp -d)
cleanup() {
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
unset QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$work"

"$program" &
app=$!
window=$("$closer" wait "$title")
sleep 1 # let the first paint land
import -window "$window" "$shot"
"$closer" close "$title"
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then
    echo "the program did not end after its window was closed"
    exit 1
fi
status=0
wait "$app" || status=$?
app=
echo "program exited with $status; screenshot in $shot"
exit "$status"
