#!/usr/bin/env bash
# Builds Varnelle for 64-bit Windows on Debian, tests it under Wine, and packs
# build-windows/varnelle-<version>-windows-x64.zip. Qt for Windows is built
# once from Debian's own Qt sources, of the version installed here, and kept
# in a cache folder outside the source tree.
#   windows/build.sh    (./dev windows installs what it needs first)
#   windows/build.sh --qt-folder    where Qt for Windows is cached (CI
#                                   restores a ready-built Qt there)
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD
cache=${VARNELLE_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/varnelle-windows}
qt_package_version=$(dpkg-query -W -f='${Version}' libqt6core6)
qt=$cache/qt-${qt_package_version%%+*}
build=$source/build-windows
if [ "${1:-}" = --qt-folder ]; then
    echo "$qt"
    exit 0
fi
mkdir -p "$cache"
times=()
stage() { stage_name=$1; stage_start=$SECONDS; echo "== $1"; }
stage_done() { times+=("$stage_name: $((SECONDS - stage_start)) s"); }

# -- Qt for Windows -------------------------------------------------------
# Core, Gui, Widgets, the Windows and offscreen platform plugins, the Windows
# style and Qt Test; nothing the program does not use (no JPEG or GIF
# readers). Direct2D stays: Qt's DirectWrite font engine is built only with
# it. Debian's sources lack the wintab headers, hence no tablet events. A
# cache built with other options is built again.
qt_options=(-release -opensource -confirm-license -nomake examples -nomake tests
    -no-opengl -no-dbus -no-openssl -no-icu -no-feature-sql -no-feature-network -no-feature-xml
    -no-feature-tabletevent -no-feature-concurrent -no-feature-printsupport
    -no-feature-jpeg -no-feature-gif)
if [ "$(cat "$qt/.complete" 2>/dev/null)" != "${qt_options[*]}" ]; then
    stage "Qt $qt_package_version for Windows (once)"
    source "$source/tools/qt-sources.sh"
    qt_base_sources "$cache" "$qt_package_version"
    rm -rf "$cache/qtbase-build" && mkdir -p "$cache/qtbase-build"
    # The host's Qt tools (moc, uic, rcc) serve.
    rm -rf "$qt"
    (cd "$cache/qtbase-build" && "$cache/qtbase-src/configure" -prefix "$qt" "${qt_options[@]}" -qt-host-path /usr \
        -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$source/windows/mingw-w64.cmake" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake) >"$cache/qt-configure.log" 2>&1 \
        || { tail -n 40 "$cache/qt-configure.log"; exit 1; }
    cmake --build "$cache/qtbase-build" --parallel "$(nproc)" >"$cache/qt-build.log" 2>&1 \
        || { tail -n 40 "$cache/qt-build.log"; exit 1; }
    cmake --install "$cache/qtbase-build" >/dev/null
    rm -rf "$cache/qtbase-build" "$cache/qtbase-src"
    echo "${qt_options[*]}" >"$qt/.complete"
    stage_done
else
    echo "== Qt for Windows: $qt (cached)"
fi

# -- The program, its tests and the zip -----------------------------------
stage "program and tests for Windows"
# Qt's own toolchain file chain-loads the one Qt was built with, by the
# absolute path it had then: in another clone, or a cache unpacked from
# elsewhere, that file is gone and the host's compiler would take over. This
# clone's toolchain file is the one to load.
"$qt/bin/qt-cmake" -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$source/windows/mingw-w64.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$source/windows/wine-run.sh;$qt;$cache/wine" \
    -DVARNELLE_GTEST_SOURCE=/usr/src/googletest >/dev/null
cmake --build "$build"
(cd "$build" && cpack -G ZIP >/dev/null)
zip=$(ls "$build"/varnelle-*-windows-x64.zip)
stage_done

# -- Under Wine ----------------------------------------------------------
stage "tests under Wine"
"$source/windows/test-under-wine.sh" "$build" "$qt" "$zip" "$cache/wine"
stage_done

echo
echo "$zip: $(du -k "$zip" | cut -f1) KiB; unpacked $(unzip -l "$zip" | tail -n 1 | awk '{print int($1 / 1024)}') KiB"
printf '%s\n' "${times[@]}"
