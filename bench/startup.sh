#!/usr/bin/env bash
# Start-up to first paint, and peak memory, of the real program's window
# against a bare QApplication with one empty window: whole processes on a
# private X server, in alternation, RUNS times each (default 20).
#   bench/startup.sh [BUILD_FOLDER [RUNS]]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-20}
if [ -z "${VARNELLE_ON_XVFB:-}" ]; then
    VARNELLE_ON_XVFB=1 exec tests/with_xvfb.sh "$0" "$build" "$runs"
fi

declare -A times memory
for _ in $(seq "$runs"); do
    for kind in bare varnelle; do
        start=$(date +%s%N)
        /usr/bin/time -f %M -o "$XDG_RUNTIME_DIR/peak" "$build/bench/startup-$kind" >/dev/null 2>&1
        end=$(date +%s%N)
        kib=$(tail -n 1 "$XDG_RUNTIME_DIR/peak")
        times[$kind]+="$(( (end - start) / 1000 )) "
        memory[$kind]+="$kib "
    done
done

median() { tr ' ' '\n' | grep . | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
bare_us=$(median <<<"${times[bare]}")
real_us=$(median <<<"${times[varnelle]}")
bare_kib=$(median <<<"${memory[bare]}")
real_kib=$(median <<<"${memory[varnelle]}")
echo "runs: $runs each, in alternation"
echo "start-up to first paint (median): bare $((bare_us / 1000)) ms, varnelle $((real_us / 1000)) ms," \
     "ratio $(awk "BEGIN {printf \"%.2f\", $real_us / $bare_us}")"
echo "peak memory (median): bare $((bare_kib / 1024)) MiB, varnelle $((real_kib / 1024)) MiB," \
     "difference $(awk "BEGIN {printf \"%.1f\", ($real_kib - $bare_kib) / 1024}") MiB"
