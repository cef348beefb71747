#!/usr/bin/env bash
# Starts the real program on a private X server, waits for its window, takes
# a screenshot of it, closes it as a user would, and expects a clean exit.
#   smoke.sh PROGRAM CLOSE_WINDOW SCREENSHOT.png
set -euo pipefail
if [ -z "${VARNELLE_ON_XVFB:-}" ]; then
    VARNELLE_ON_XVFB=1 exec "$(dirname "$0")/with_xvfb.sh" "$0" "$@"
fi
program=$1 closer=$2 shot=$3
title="Varnelle: Unbounded Queue"

"$program" &
app=$!
trap 'kill "$app" 2>/dev/null || true' EXIT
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
echo "program exited with $status; screenshot in $shot"
exit "$status"
