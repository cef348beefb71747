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
# The prefix is set up before the first test, outside its time.
"$here/wine-run.sh" "$qt" "$WINEPREFIX"

# The build's whole test list, as on Linux, but for the tests that need
# Linux itself (label linux_only; tests/CMakeLists.txt gives each reason).
# CTest runs each Windows program through windows/wine-run.sh and ends any
# that outlives its TIMEOUT.
failed=0
ctest --test-dir "$build" -LE linux_only --output-on-failure --output-junit "$results/ctest.xml" || failed=1
# Whatever a test that was ended left running under Wine goes with it.
wineserver -k 2>/dev/null || true

# Which tests ran under Wine and how each ended, and which were left out,
# with the reason each gives in tests/CMakeLists.txt.
ctest --test-dir "$build" -L linux_only --show-only=json-v1 >"$results/linux_only.json"
python3 - "$results/ctest.xml" "$results/linux_only.json" "$(wine --version 2>/dev/null)" <<'EOF' || failed=1
import json
import sys
import xml.etree.ElementTree as ET

VCounts = {}
print(f"\nUnder Wine ({sys.argv[3]}):")
for VCase in ET.parse(sys.argv[1]).getroot().iter("testcase"):
    VResult = {"run": "passed", "fail": "FAILED"}.get(VCase.get("status"), VCase.get("status"))
    VCounts[VResult] = VCounts.get(VResult, 0) + 1
    print(f"  {VResult:8} {VCase.get('name'):32} {float(VCase.get('time')):6.1f} s")
print("  " + ", ".join(f"{VCount} {VResult}" for VResult, VCount in VCounts.items()))
print("Left out under Wine, as they need Linux itself:")
for VTest in json.load(open(sys.argv[2]))["tests"]:
    print(f"  {VTest['name']:20} {VTest['command'][-1]}")
EOF

# The program from its zip alone: no Qt or runtime from here.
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
