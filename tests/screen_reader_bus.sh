#!/usr/bin/env bash
# Starts the real program on a private X server and session bus, with the
# accessibility bus that a screen reader would use, and runs
# screen_reader_bus.py against it.
#   screen_reader_bus.sh PROGRAM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${VARNELLE_ON_XVFB:-}" ]; then
    VARNELLE_ON_XVFB=1 exec "$here/with_xvfb.sh" dbus-run-session -- "$0" "$@"
fi
program=$1
# Without a screen reader running, the toolkit joins the bus only when asked.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" &
app=$!
trap 'kill "$app" 2>/dev/null || true' EXIT
/usr/bin/python3 "$here/screen_reader_bus.py"
