#!/usr/bin/env bash
# Runs the Orca screen reader with the real program, as a blind student
# would: on a private X server with a window manager, a private session bus
# and speech into a silent sound device. It presses keys one at a time and
# prints, step by step, what Orca spoke, from Orca's own debug log, sorted
# by its timestamps.
#   orca.sh PROGRAM [KEY...]   (xdotool key names; a default walk otherwise)
# A KEY written said:KEY is one of Orca's own commands, which the program
# does not answer: the run waits for Orca's speech instead. A KEY written
# KEY=TEXT waits, besides, until Orca has said TEXT (an extended regular
# expression), for an answer that comes in more than one event.
#
# It waits for what Orca does, never for a fixed time: Orca's first words,
# the program's window, Orca's handling of the program's focus, and after
# each key the program's answer (an event on the accessibility bus, such as
# a focus move, a notification or changed text) reaching Orca and Orca being
# done with it; so each KEY must make the program answer. Each wait has a
# deadline, past which the run stops, naming what did not arrive.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${VARNELLE_ON_XVFB:-}" ]; then
    VARNELLE_ON_XVFB=1 exec "$here/with_xvfb.sh" dbus-run-session -- "$0" "$@"
fi
program=$1
shift
keys=("$@")
[ ${#keys[@]} -gt 0 ] || keys=(
    Tab Tab Tab                        # Clear -> Put, Random, the field
    ctrl+a BackSpace 0                 # the field emptied, which Put cannot put, and 0 again
    Tab Tab Tab                        # Count, the log, Clear
    shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
    Tab space                          # Put
    shift+Tab space                    # RemFirst
    shift+Tab space                    # Clear
    Tab Tab space                      # Random
    shift+Tab space                    # Put
    F2=head                            # the storage window, on the head's slot
    Right Right                        # walking the slots
    said:Insert+KP_Enter               # Orca's title command
    F2 space space space space space space # back in the main window: Put 6 more, 7 of 8 used
    # The Predict lab: to the head, Predict on, mark head, tail and
    # capacity, back to Put, hear the verdict, step the relocation, read
    # the cost.
    F2=List shift+h Home h             # the storage window again; the head; slot 0, H before Predict is on
    Tab Tab space                      # the steps, then Predict, ticked
    shift+Tab shift+Tab h              # back in the slots, slot 0 marked as the head's
    Tab Tab Tab Tab ctrl+a 8           # the steps, Predict, the head's mark, the tail's, set to 8
    Tab Right                          # the capacity: stays, then doubles
    F2 space F2                        # Put, and back
    Tab Tab Tab Tab Tab Tab            # the element's marks, the verdict, the score, Reset score, the relocation
    Right Right Right                  # three elements copied
    Tab Tab Tab Tab Tab Right          # its buttons, the slider, a step further
    Tab Tab Down Down Down             # the step's text, the cost, line by line
    Tab space                          # Reset counts
)
work=$(mktemp -d)
# Orca starts its own speech-dispatcher, which outlives it unless ended; it
# keeps its process id in the private runtime folder that with_xvfb.sh made.
end_speech() {
    local pid_file=$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid
    [ -s "$pid_file" ] && kill "$(cat "$pid_file")" 2>/dev/null || true
}
trap 'kill ${app:-} ${orca:-} ${terminal:-} ${wm:-} 2>/dev/null || true; end_speech; rm -rf "$work"' EXIT

# Speech goes through speech-dispatcher; with no sound card here it must
# play into ALSA's null device, or every utterance waits for ever.
export XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME"
cp -r /etc/speech-dispatcher "$XDG_CONFIG_HOME/"
sed -i 's/^# AudioOutputMethod "pulse"/AudioOutputMethod "alsa"/; s/^#AudioALSADevice "default"/AudioALSADevice "null"/' \
    "$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"

deadline=30 # seconds for each wait; ample on a busy two-core machine
log=$work/orca.log

# The keys pressed and what Orca spoke, in the order of their times.
transcript() {
    touch "$work/keys.log"
    sort "$work/keys.log" <(grep -a "SPEECH OUTPUT:" "$log" | tr -d '\r') |
        sed -E "s/^[0-9:.]+ - //; s/^SPEECH OUTPUT: '(.*)' ?\{.*\}$/    \"\1\"/; s/^PRESSED: /key /"
}

# Stops the run with MESSAGE, after what Orca spoke so far.
fail() {
    [ -n "${VARNELLE_ORCA_LOG:-}" ] && cp "$log" "$VARNELLE_ORCA_LOG"
    transcript
    echo "orca.sh: $1" >&2
    exit 1
}

# Runs COMMAND until it succeeds, looking again every tenth of a second;
# stops the run, naming WHAT, once $deadline seconds have passed.
#   await WHAT COMMAND [ARGUMENT...]
await() {
    local what=$1 end=$((SECONDS + deadline))
    shift
    until "$@"; do
        [ $SECONDS -lt $end ] || fail "$what did not arrive within $deadline s"
        sleep 0.1 # between two looks
    done
}

# Stops the run when the process PID has ended before its time.
#   alive NAME PID
alive() {
    kill -0 "$2" 2>/dev/null || fail "$1 ended too soon"
}

# Where Orca's log stands: its complete lines, the events Orca has queued
# but not yet taken from the queue (less those it pruned when flooded, as
# when the storage window opens), and those it has begun but not finished.
orca_mark() {
    local lines
    lines=$(wc -l <"$log")
    head -n "$lines" "$log" | awk -v lines="$lines" '
        /EVENT MANAGER: Queueing/ { waiting++ }
        /EVENT MANAGER: Dequeued/ { waiting-- }
        /EVENT MANAGER: [0-9]+ events pruned/ { for (i = 1; i < NF; i++) if ($(i + 1) == "events") waiting -= $i }
        /^vvvvv PROCESS/ { open++ }
        /^\^\^\^\^\^ PROCESS/ { open-- }
        END { print lines, waiting + 0, open + 0 }'
}

# Whether Orca's log, past MARK (from orca_mark), has a line matching
# PATTERN (an extended regular expression), and Orca has dealt with every
# event it took in: each one queued was taken and handled to its end. Only
# the log's new part is read, so that a look costs Orca little time.
#   orca_settled MARK PATTERN
orca_settled() {
    local lines waiting open
    read -r lines waiting open <<<"$1"
    alive Orca "$orca"
    tail -n +"$((lines + 1))" "$log" | PATTERN=$2 awk -v waiting="$waiting" -v open="$open" '
        $0 ~ ENVIRON["PATTERN"] { found = 1 }
        /EVENT MANAGER: Queueing/ { waiting++ }
        /EVENT MANAGER: Dequeued/ { waiting-- }
        /EVENT MANAGER: [0-9]+ events pruned/ { for (i = 1; i < NF; i++) if ($(i + 1) == "events") waiting -= $i }
        /^vvvvv PROCESS/ { open++ }
        /^\^\^\^\^\^ PROCESS/ { open-- }
        END { exit !(found && waiting == 0 && open == 0) }'
}

window_shown() {
    alive "the program" "$app"
    xdotool search --name "Varnelle: Unbounded Queue" >/dev/null
}

orca_ended() { ! kill -0 "$orca" 2>/dev/null; }

openbox >/dev/null 2>&1 &
wm=$!
# Orca writes its debug log in large blocks, the last as it ends, unless the
# log is a terminal, which it writes line by line; script gives it one and
# copies each line to the file as Orca writes it.
script -qfc "echo \$\$ >'$work/orca.pid'; exec orca --replace --debug-file=/dev/tty >/dev/null 2>&1" "$log" \
    </dev/null >/dev/null 2>&1 &
terminal=$!
await "Orca's start" test -s "$work/orca.pid"
orca=$(cat "$work/orca.pid")
# Orca greets once its speech runs and it listens to programs' events.
await "Orca's greeting" orca_settled "0 0 0" "SPEECH OUTPUT:"

# Orca's log names each event it takes in, with its program and details.
from_program="in \[application \| varnelle\] \("
mark=$(orca_mark)
"$program" &
app=$!
await "the program's window" window_shown
await "Orca's reading of the program's first focus" \
    orca_settled "$mark" "EVENT MANAGER: object:state-changed:focused for .* ${from_program}1,"
for key in "${keys[@]}"; do
    mark=$(orca_mark)
    answer="EVENT MANAGER: .* $from_program"
    if [[ $key == said:* ]]; then
        key=${key#said:}
        answer="SPEECH OUTPUT:"
    elif [[ $key == *=* ]]; then
        answer="SPEECH OUTPUT: '.*${key#*=}"
        key=${key%%=*}
    fi
    echo "$(date +%H:%M:%S.%6N) - PRESSED: $key" >>"$work/keys.log"
    xdotool key "$key"
    await "Orca's reading of the program's answer to key $key" orca_settled "$mark" "$answer"
done
kill "$app"
wait "$app" || true
# Orca says goodbye as it ends.
kill -INT "$orca"
await "Orca's end" orca_ended
wait "$terminal" || true
end_speech

[ -n "${VARNELLE_ORCA_LOG:-}" ] && cp "$log" "$VARNELLE_ORCA_LOG"
transcript
