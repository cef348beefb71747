#!/usr/bin/env bash
# Runs a Windows program of the Windows build under Wine, with Qt and the
# compiler's runtime found where they were built. The build's CTest runs
# every Windows test through it (CMAKE_CROSSCOMPILING_EMULATOR, set by
# windows/build.sh), so `ctest --test-dir build-windows` works on any X
# display; test-under-wine.sh gives it a private one. The program's exit
# status is this script's.
#   wine-run.sh QT_FOLDER WINE_PREFIX PROGRAM.exe [ARGUMENT...]
#   wine-run.sh QT_FOLDER WINE_PREFIX     only sets the prefix up
set -euo pipefail
qt=$1
export WINEPREFIX=$2 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
shift 2

# Once a prefix: Wine sets itself up, and takes Liberation Mono for
# "Courier New", as a Windows machine would have it, metrics and all.
if [ ! -f "$WINEPREFIX/.varnelle" ]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    wineboot --init >/dev/null 2>&1
    wineserver --wait
    cp /usr/share/fonts/truetype/liberation/LiberationMono-*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Courier New' /t REG_SZ /d 'Liberation Mono' /f \
        >/dev/null 2>&1
    wineserver --wait
    touch "$WINEPREFIX/.varnelle"
fi
[ $# -gt 0 ] || exit 0

runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
threads=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")
WINEPATH="$(winepath -w "$qt/bin");$(winepath -w "$runtime");$(winepath -w "$threads")"
export WINEPATH
# Wine keeps the host's QT_ variables from Windows programs (the host's Qt
# settings would mislead a Windows Qt) and passes WINEQT_ ones on as QT_:
# that is how a test's QT_QPA_PLATFORM and Qt's plugins reach it. Qt Test
# logs to stdout only where it sees a console, which Wine does not give a
# program whose output goes to a pipe or a file: forced, CTest sees it.
export QT_PLUGIN_PATH=$(winepath -w "$qt/plugins") QT_FORCE_STDERR_LOGGING=1
# Qt's offscreen platform on Windows finds fonts in one folder, and none in
# Qt's own: it gets the Liberation faces, which fontconfig gives it on Linux.
export QT_QPA_FONTDIR=$(winepath -w /usr/share/fonts/truetype/liberation)
for variable in $(compgen -e); do
    [[ "$variable" == QT_* ]] && export "WINE$variable=${!variable}"
done
exec wine "$@"
