#!/usr/bin/env bash
# The storage window maximised on 1920 x 1080 under a window manager that
# tells the frame's margins at a time of its own, in a dark theme: maximised
# again and again, it must fill the screen and show the same picture each
# time, its text at one scale, whatever the margins said when it was sized.
#   maximise.sh PROGRAM CLOSE_WINDOW LESSON SCREENSHOT_DIR
set -euo pipefail
if [ -z "${VARNELLE_ON_XVFB:-}" ]; then
    VARNELLE_ON_XVFB=1 VARNELLE_XVFB_SCREEN=1920x1080x24 exec "$(dirname "$0")/with_xvfb.sh" "$0" "$@"
fi
program=$1 closer=$2 lesson=$3 shots=$4
mkdir -p "$shots"

openbox --sm-disable >"$shots/openbox.log" 2>&1 &
wm=$!
for _ in $(seq 100); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark "$program" "$lesson" &
app=$!
trap 'kill "$app" "$wm" 2>/dev/null || true' EXIT
"$closer" wait "Varnelle: Unbounded Queue" >/dev/null
window=$("$closer" wait "Varnelle: Storage")
sleep 1
wmctrl -i -a "$window"
sleep 0.5
xdotool key --window "$window" ctrl+End
sleep 1

# The window's size once it has kept one for a second.
settled_size() {
    local last="" now
    for _ in $(seq 50); do
        sleep 0.5 # between two looks at the size
        now=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
        [ "$now" = "$last" ] && { echo "$now"; return; }
        last=$now
    done
    echo "$now"
}

status=0
for turn in 1 2 3 4; do
    wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
    size=$(settled_size)
    import -window "$window" "$shots/maximised-$turn.png"
    echo "maximised $turn: $size"
    [ "${size%x*}" = 1920 ] || { echo "the maximised window is not as wide as the screen"; status=1; }
    if [ "$turn" -gt 1 ]; then
        apart=$(compare -metric AE "$shots/maximised-1.png" "$shots/maximised-$turn.png" null: 2>&1 || true)
        echo "  pixels apart from the first: $apart"
        [ "$apart" = 0 ] || status=1
    fi
    wmctrl -i -r "$window" -b remove,maximized_vert,maximized_horz
    settled_size >/dev/null
done
"$closer" close "Varnelle: Unbounded Queue"
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
exited=0
wait "$app" || exited=$?
echo "program exited with $exited"
[ "$exited" = 0 ] || status=1
exit "$status"
