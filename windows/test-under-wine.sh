#!/usr/bin/env bash
# Runs the Windows build's tests as Windows programs under Wine on a private
# X server, then unpacks the zip, starts the program from it alone, takes a
# screenshot and closes the window as a user would. Passing under Wine is not
# passing on Windows, but it runs the same code through the same Qt.
#   test-under-wine.sh BUILD_FOLDER QT_FOLDER ZIP WINE_PREFIX
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${VARNELLE_ON_XVFB:-}" ]; then
    VARNELLE_ON_XVFB=1 exec "$here/../tests/with_xvfb.sh" "$0" "$@"
fi
build=$1 qt=$2 zip=$3
export WINEPREFIX=$4 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
results=$build/wine
rm -rf "$results" && mkdir -p "$results"

# Once a prefix: Wine sets itself up, and takes Liberation Mono for
# "Courier New", as a Windows machine would have it, metrics and all.
if [ ! -f "$WINEPREFIX/.varnelle" ]; then
    wineboot --init >/dev/null 2>&1
    wineserver --wait
    cp /usr/share/fonts/truetype/liberation/LiberationMono-*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Courier New' /t REG_SZ /d 'Liberation Mono' /f >/dev/null 2>&1
    wineserver --wait
    touch "$WINEPREFIX/.varnelle"
fi

# The tests find Qt and the compiler's runtime where they were built.
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
threads=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")
export WINEPATH="$(winepath -w "$qt/bin");$(winepath -w "$runtime");$(winepath -w "$threads")"
export QT_PLUGIN_PATH=$(winepath -w "$qt/plugins")

# A hung Windows program must not hold the run for long: each gets ten
# minutes (the longest takes under three), then Wine is shut down. The notice
# goes to this script's own output (4), whatever the test's is sent to.
exec 4>&1
wine_limited() {
    local status=0
    timeout 600 wine "$@" || status=$?
    if [ "$status" -eq 124 ]; then
        echo "$(basename "$1") did not end within ten minutes" >&4
        wineserver -k || true
    fi
    return "$status"
}

failed=0
echo "core tests:"
wine_limited "$build/core_tests.exe" --gtest_color=no >"$results/core_tests.txt" 2>&1 || failed=1
wineserver --wait
grep -a -E "^\[  (PASSED|FAILED)  \]|tests? ran" "$results/core_tests.txt" | tr -d '\r' || true
# Qt Test writes nothing to Wine's console: results go to files.
for test in window_tests picture_tests; do
    for platform in windows offscreen; do
        QT_QPA_PLATFORM=$platform wine_limited "$build/$test.exe" -o "$(winepath -w "$results/$test-$platform.txt"),txt" \
            >/dev/null 2>&1 || failed=1
        echo "$test on the $platform platform: $(grep -a '^Totals' "$results/$test-$platform.txt" | tr -d '\r')"
        grep -a -A3 '^FAIL' "$results/$test-$platform.txt" | tr -d '\r' || true
    done
done

# The program from its zip alone: no Qt or runtime from here.
unset WINEPATH QT_PLUGIN_PATH
unzip -q "$zip" -d "$results/unzipped"
cc -o "$results/close_window" "$here/../tests/close_window.c" -lX11
title="Varnelle: Unbounded Queue"
wine "$results"/unzipped/*/varnelle.exe >/dev/null 2>&1 &
app=$!
window=$("$results/close_window" wait "$title")
sleep 3
import -window "$window" "$results/varnelle-under-wine.png"
"$results/close_window" close "$title"
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then
    echo "the program did not end after its window was closed"
    failed=1
else
    echo "the program from the zip started, was screenshot to $results/varnelle-under-wine.png and closed"
fi
wineserver --wait || true
exit "$failed"
