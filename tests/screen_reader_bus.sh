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

# Ends a service of the private buses, by its process id, and waits for it
# to go: the accessibility bus's launcher and registry hold connections to
# the X server and complain on stderr when it goes first, which would put
# their complaint after the test's closing count.
end_service() { # BUS-OPTION NAME
    local pid deadline=$((SECONDS + 10))
    pid=$(dbus-send "$1" --print-reply=literal --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.GetConnectionUnixProcessID "string:$2" 2>/dev/null | awk '{ print $2 }') || true
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || return 0
    while kill -0 "$pid" 2>/dev/null && [ $SECONDS -lt $deadline ]; do
        sleep 0.05 # between two looks
    done
}

end_accessibility_bus() {
    local address
    address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' ') || return 0
    end_service --bus="$address" org.a11y.atspi.Registry
    end_service --session org.a11y.Bus
}

# Without a screen reader running, the toolkit joins the bus only when asked.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" &
app=$!
trap 'kill "$app" 2>/dev/null && wait "$app" 2>/dev/null || true; end_accessibility_bus' EXIT
VARNELLE_PID=$app /usr/bin/python3 "$here/screen_reader_bus.py"
