#!/usr/bin/env bash
# Runs a command on a private X server that this script starts and stops,
# with a screen of VARNELLE_XVFB_SCREEN (1024x768x24).
#   with_xvfb.sh COMMAND [ARGUMENT...]
set -euo pipefail
work=$(mktemp -d)
cleanup() {
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 "${VARNELLE_XVFB_SCREEN:-1024x768x24}" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
# Xvfb writes its display's number once it takes clients.
deadline=$((SECONDS + 30))
until [ -s "$work/display" ]; do
    if ! kill -0 "$xvfb" 2>/dev/null || [ $SECONDS -ge $deadline ]; then
        echo "Xvfb gave no display number within 30 s"
        cat "$work/xvfb.log"
        exit 1
    fi
    sleep 0.05 # between two looks
done
export DISPLAY=":$(head -n 1 "$work/display")" XDG_RUNTIME_DIR="$work"
unset QT_QPA_PLATFORM
status=0
"$@" || status=$?
exit "$status"
