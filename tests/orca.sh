#!/usr/bin/env bash
# Runs the Orca screen reader with the real program, as a blind student
# would: on a private X server with a window manager, a private session bus
# and speech into a silent sound device. It presses keys one at a time and
# prints, step by step, what Orca spoke, from Orca's own debug log (which
# Orca writes with buffering, so the lines are sorted by its timestamps).
#   orca.sh PROGRAM [KEY...]   (xdotool key names; a default walk otherwise)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${VARNELLE_ON_XVFB:-}" ]; then
    VARNELLE_ON_XVFB=1 exec "$here/with_xvfb.sh" dbus-run-session -- "$0" "$@"
fi
program=$1
shift
keys=("$@")
[ ${#keys[@]} -gt 0 ] || keys=(
    Tab Tab Tab Tab Tab Tab            # Clear -> Put, Random, the field, Count, the log, Clear
    shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
    Tab space                          # Put
    shift+Tab space                    # RemFirst
    shift+Tab space                    # Clear
    Tab Tab space                      # Random
)
work=$(mktemp -d)
# Orca starts its own speech-dispatcher, which outlives it unless ended.
speech="speech-dispatcher.*$XDG_RUNTIME_DIR"
trap 'kill ${app:-} ${orca:-} ${wm:-} 2>/dev/null || true; pkill -u "$(id -u)" -f "$speech" || true; rm -rf "$work"' EXIT

# Speech goes through speech-dispatcher; with no sound card here it must
# play into ALSA's null device, or every utterance waits for ever.
export XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME"
cp -r /etc/speech-dispatcher "$XDG_CONFIG_HOME/"
sed -i 's/^# AudioOutputMethod "pulse"/AudioOutputMethod "alsa"/; s/^#AudioALSADevice "default"/AudioALSADevice "null"/' \
    "$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"

openbox >/dev/null 2>&1 &
wm=$!
orca --replace --debug-file="$work/orca.log" >/dev/null 2>&1 &
orca=$!
sleep 4
"$program" &
app=$!
xdotool search --sync --name "Varnelle: Unbounded Queue" >/dev/null
sleep 2
for key in "${keys[@]}"; do
    echo "$(date +%H:%M:%S.%6N) - PRESSED: $key" >>"$work/keys.log"
    xdotool key "$key"
    sleep 1.5
done
kill "$app"
sleep 1
# Orca flushes its log as it ends.
kill -INT "$orca"
for _ in $(seq 50); do kill -0 "$orca" 2>/dev/null || break; sleep 0.1; done
pkill -u "$(id -u)" -f "$speech" || true

sort "$work/keys.log" <(grep -a "SPEECH OUTPUT:" "$work/orca.log") |
    sed -E "s/^[0-9:.]+ - //; s/^SPEECH OUTPUT: '(.*)' ?\{.*\}$/    \"\1\"/; s/^PRESSED: /key /"
