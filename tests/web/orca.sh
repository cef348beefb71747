#!/usr/bin/env bash
# What the Orca screen reader speaks for the web build: the unpacked zip is
# served on 127.0.0.1, Debian's Chromium opens it as an app window (its
# accessibility tree on) on a private X server with a window manager, and
# keys are pressed one at a time; what Orca spoke is printed key by key,
# from Orca's debug log, as tests/orca.sh does for the desktop program.
# What Orca reads is the page's copy of the windows for screen readers; the
# program answers in the canvas too, which Orca does not see, so no key is
# awaited by an answer: each gets a fixed time. The default walk goes by
# Orca's own browse keys (B: the next button) to Put, presses it, and fails
# unless Orca named the controls and said the Put's result.
#   tests/web/orca.sh <zip> [KEY...]   (xdotool key names; a default walk otherwise)
# VARNELLE_ORCA_SCREENSHOT=FILE.png saves the screen after the last key.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${VARNELLE_ON_XVFB:-}" ]; then
    VARNELLE_ON_XVFB=1 exec "$here/../with_xvfb.sh" dbus-run-session -- "$0" "$@"
fi
zip=$(realpath "$1")
shift
keys=("$@")
walk=0
[ ${#keys[@]} -gt 0 ] || {
    walk=1
    keys=(
        b b                            # Clear, Put (RemFirst, greyed out, is passed)
        Return                         # Put
        b b b                          # Random, the storage window's button, round to Clear
    )
}
work=$(mktemp -d)
end_speech() {
    local pid_file=$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid
    [ -s "$pid_file" ] && kill "$(cat "$pid_file")" 2>/dev/null || true
}
# Chromium writes its profile until it has ended.
trap 'kill ${browser:-} ${orca:-} ${terminal:-} ${wm:-} ${server:-} 2>/dev/null || true
      wait ${browser:-} 2>/dev/null || true; end_speech; rm -rf "$work"' EXIT

# Speech into ALSA's null device: there is no sound card here.
export XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME"
cp -r /etc/speech-dispatcher "$XDG_CONFIG_HOME/"
sed -i 's/^# AudioOutputMethod "pulse"/AudioOutputMethod "alsa"/; s/^#AudioALSADevice "default"/AudioALSADevice "null"/' \
    "$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
log=$work/orca.log

# Waits until COMMAND succeeds, at most 60 s, or stops naming WHAT.
await() {
    local what=$1 end=$((SECONDS + 60))
    shift
    until "$@"; do
        [ $SECONDS -lt $end ] || { transcript; echo "orca.sh: $what did not come within 60 s" >&2; exit 1; }
        sleep 0.1
    done
}
transcript() {
    touch "$work/keys.log"
    sort "$work/keys.log" <(grep -a "SPEECH OUTPUT:" "$log" | tr -d '\r') |
        sed -E "s/^[0-9:.]+ - //; s/^SPEECH OUTPUT: '(.*)' ?\{.*\}$/    \"\1\"/; s/^PRESSED: /key /"
}
spoken() { grep -aq "SPEECH OUTPUT: '.*$1" "$log"; }

unzip -q "$zip" -d "$work/site"
site=$(find "$work/site" -name index.html -printf '%h\n' | head -n 1)
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port" >"$work/server.log" 2>&1 &
server=$!

openbox >/dev/null 2>&1 &
wm=$!
# Orca writes its log line by line only to a terminal; script gives it one.
script -qfc "echo \$\$ >'$work/orca.pid'; exec orca --replace --debug-file=/dev/tty >/dev/null 2>&1" "$log" \
    </dev/null >/dev/null 2>&1 &
terminal=$!
await "Orca's start" test -s "$work/orca.pid"
orca=$(cat "$work/orca.pid")
await "Orca's greeting" spoken "Screen reader on"

chromium --no-sandbox --disable-gpu --use-gl=swiftshader --enable-unsafe-swiftshader --disable-quic \
    --no-first-run --disable-background-networking --disable-component-update --disable-sync \
    --test-type --force-renderer-accessibility --user-data-dir="$work/profile" --window-size=1000,700 \
    --app="http://127.0.0.1:$port/" >/dev/null 2>&1 &
browser=$!
await "the page's loading" spoken "Finished loading"
# The program has started once the browser has fetched its code; then it
# needs a few seconds to compile and draw.
await "the program's download" grep -q "GET /varnelle.wasm" "$work/server.log"
sleep 8
for key in "${keys[@]}"; do
    echo "$(date +%H:%M:%S.%6N) - PRESSED: $key" >>"$work/keys.log"
    xdotool key "$key"
    sleep 2
done
# What the page showed at the end, to see that the keys reached the program.
[ -n "${VARNELLE_ORCA_SCREENSHOT:-}" ] && import -window root "$VARNELLE_ORCA_SCREENSHOT"
kill -INT "$orca"
for _ in $(seq 100); do kill -0 "$orca" 2>/dev/null || break; sleep 0.1; done
transcript
if [ "$walk" = 1 ]; then
    for heard in "Clear push button" "Put push button" "Put 0. Count 1. queue, 0."; do
        spoken "$heard" || { echo "orca.sh: Orca did not say \"$heard\"" >&2; exit 1; }
    done
fi
