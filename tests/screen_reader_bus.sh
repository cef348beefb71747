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

# The process id of the service NAME on a private bus.
#   service_pid BUS-OPTION NAME
service_pid() {
    dbus-send "$1" --print-reply=literal --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.GetConnectionUnixProcessID "string:$2" 2>/dev/null | awk '{ print $2 }'
}

# Ends the accessibility bus's launcher and registry, and waits for them to
# go: they hold connections to the X server and complain on stderr when it
# goes first, which would put their complaint after the closing count. Their
# parent is the system's first process, which may take a while to reap
# them; once zombies, they hold no connection.
end_accessibility_bus() {
    local launcher address pids deadline=$((SECONDS + 10))
    # Asked of the session bus, not of the launcher, which would start it.
    launcher=$(service_pid --session org.a11y.Bus)
    [ -n "$launcher" ] || return 0
    address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' ') || true
    pids="$launcher $(service_pid --bus="$address" org.a11y.atspi.Registry)"
    kill $pids 2>/dev/null || true
    while ps -o stat= -p "$(echo $pids | tr ' ' ,)" | grep -q '^[^Z]' && [ $SECONDS -lt $deadline ]; do
        sleep 0.05 # between two looks
    done
}

# Without a screen reader running, the toolkit joins the bus only when asked.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" &
app=$!
trap 'kill "$app" 2>/dev/null && wait "$app" 2>/dev/null || true; end_accessibility_bus' EXIT
VARNELLE_PID=$app /usr/bin/python3 "$here/screen_reader_bus.py"
