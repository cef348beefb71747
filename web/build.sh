#!/usr/bin/env bash
# Builds Varnelle for a web browser (WebAssembly) on Debian, with Debian's
# emscripten, and packs build-web/varnelle-<version>-web.zip: a page and the
# files it loads, for any static web server. Qt for WebAssembly is built once
# from Debian's own Qt sources, of the version installed here, and kept in a
# cache folder outside the source tree.
#   web/build.sh    (./dev web installs what it needs first)
#   web/build.sh --qt-folder    where Qt for WebAssembly is cached (CI
#                               restores a ready-built Qt there)
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD
cache=${VARNELLE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/varnelle-web}
qt_package_version=$(dpkg-query -W -f='${db:Status-Status} ${Version}' libqt6core6 2>/dev/null | sed -n 's/^installed //p' || true)
if [ "${1:-}" = --qt-folder ]; then
    # CI asks before ./dev has installed anything, to restore a ready-built
    # Qt first; on a new machine that is the version apt is about to install.
    if [ -z "$qt_package_version" ]; then
        qt_package_version=$(apt-cache policy libqt6core6 | sed -n 's/^ *Candidate: //p')
    fi
    echo "$cache/qt-${qt_package_version%%+*}"
    exit 0
fi
if [ -z "$qt_package_version" ]; then
    echo "Qt is not installed (./dev web installs it)" >&2
    exit 1
fi
qt=$cache/qt-${qt_package_version%%+*}
build=$source/build-web
# Qt takes about half an hour on two cores; more jobs share the machine badly.
jobs=${VARNELLE_WEB_JOBS:-2}
mkdir -p "$cache"
times=()
stage() { stage_name=$1; stage_start=$SECONDS; echo "== $1"; }
stage_done() { times+=("$stage_name: $((SECONDS - stage_start)) s"); }

# -- Debian's emscripten ----------------------------------------------------
# Its configuration freezes a cache that holds no system libraries; ours
# lives beside Qt and is filled once. Its JavaScript step needs Debian's
# acorn, which a Node.js from elsewhere finds only on Debian's module path.
export EMSCRIPTEN=/usr/share/emscripten
export EM_CACHE=$cache/emcache
export EM_FROZEN_CACHE=
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Its commands are Python scripts, started by a wrapper with EMSDK_PYTHON or
# else the first python3 on PATH, which may be a version manager's shim that
# is slow to start, and a build starts one a file.
export EMSDK_PYTHON=/usr/bin/python3
emscripten_toolchain=$EMSCRIPTEN/cmake/Modules/Platform/Emscripten.cmake
# Qt's configure finds emscripten only in an emsdk folder; this stand-in
# names Debian's compiler drivers and toolchain file.
emsdk=$cache/emsdk
rm -rf "$emsdk" && mkdir -p "$emsdk/em/cmake/Modules/Platform"
echo "EMSCRIPTEN_ROOT = 'em'" >"$emsdk/.emscripten"
ln -s /usr/bin/emcc "$emsdk/em/emcc"
ln -s /usr/bin/em++ "$emsdk/em/em++"
ln -s "$emscripten_toolchain" "$emsdk/em/cmake/Modules/Platform/Emscripten.cmake"
export EMSDK=$emsdk

# -- Qt for WebAssembly -----------------------------------------------------
# Core, Gui and Widgets (with the OpenGL module the browser platform draws
# through), single-threaded, so that the page needs no cross-origin
# isolation from its server; nothing the program does not use. One patch:
# the browser platform shows every window over the whole page, so a second
# window (the storage window) would hide the main window for good; with it,
# only the first does, and later ones open in frames that move and close.
# A cache built with other options or another patch is built again.
qt_options=(-xplatform wasm-emscripten -release -opensource -confirm-license -nomake examples -nomake tests
    -no-feature-thread -no-dbus -no-icu -no-feature-sql -no-feature-network -no-feature-xml
    -no-feature-concurrent -no-feature-printsupport -no-feature-testlib -no-feature-jpeg -no-feature-gif)
qt_patch=$source/web/qt-wasm-windows.patch
qt_signature="${qt_options[*]} patch:$(sha256sum "$qt_patch" | cut -c1-16)"
if [ "$(cat "$qt/.complete" 2>/dev/null)" != "$qt_signature" ]; then
    stage "Qt $qt_package_version for WebAssembly (once)"
    source "$source/tools/qt-sources.sh"
    qt_base_sources "$cache" "$qt_package_version"
    patch -s -d "$cache/qtbase-src" -p1 <"$qt_patch"
    rm -rf "$cache/qtbase-build" && mkdir -p "$cache/qtbase-build"
    # The host's Qt tools (moc, uic, rcc) serve.
    rm -rf "$qt"
    (cd "$cache/qtbase-build" && nice -n 10 "$cache/qtbase-src/configure" -prefix "$qt" "${qt_options[@]}" \
        -qt-host-path /usr -- -G Ninja -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake) \
        >"$cache/qt-configure.log" 2>&1 || { tail -n 40 "$cache/qt-configure.log"; exit 1; }
    nice -n 10 cmake --build "$cache/qtbase-build" --parallel "$jobs" >"$cache/qt-build.log" 2>&1 \
        || { tail -n 40 "$cache/qt-build.log"; exit 1; }
    cmake --install "$cache/qtbase-build" >/dev/null
    rm -rf "$cache/qtbase-build" "$cache/qtbase-src"
    echo "$qt_signature" >"$qt/.complete"
    stage_done
else
    echo "== Qt for WebAssembly: $qt (cached)"
fi

# -- The program and the zip -------------------------------------------------
stage "program for WebAssembly"
# Qt's toolchain file chain-loads the toolchain file it was built with, by
# the path it had then, which was the stand-in's; Debian's own is the one to
# load, wherever this Qt was built. Configure's test programs are linked as
# the program is: unoptimised, emscripten would link them with checked
# variants of its C library, built once more for them alone. Optimised for
# size (-Oz, which also sets the level of emscripten's own wasm-opt pass at
# the link): measured, the download is smaller and a click stays within 3x
# the desktop's (bench/README.md, "In a web browser").
"$qt/bin/qt-cmake" -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_CXX_FLAGS_RELEASE="-Oz -DNDEBUG" \
    -DCMAKE_TRY_COMPILE_CONFIGURATION=Release -DQT_CHAINLOAD_TOOLCHAIN_FILE="$emscripten_toolchain" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >/dev/null
nice -n 10 cmake --build "$build" --parallel "$jobs" --target varnelle
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=varnelle-$version-web
# The page is ours (web/index.html), not the one Qt makes from its template.
rm -rf "${build:?}/$name" "$build/$name.zip"
mkdir "$build/$name"
cp "$source/web/index.html" "$build"/varnelle.js "$build"/qtloader.js "$build/$name/"
# One more wasm-opt -Oz pass over the linked program, Qt's code with ours,
# takes a little more off the download (bench/README.md); with the features
# emscripten's own pass allows.
wasm-opt -Oz --mvp-features --enable-mutable-globals "$build"/varnelle.wasm -o "$build/$name/varnelle.wasm"
(cd "$build" && zip -qrX "$name.zip" "$name")
zip=$build/$name.zip
stage_done

# -- In a browser --------------------------------------------------------------
stage "tests in Chromium"
"$source/tests/web/run.sh" "$zip" "$build"
stage_done

echo
# As a web server sends them, compressed with gzip's default level.
gzipped=0
for file in "$build/$name"/*; do
    gzipped=$((gzipped + $(gzip -6c "$file" | wc -c)))
done
echo "$zip: $(du -k "$zip" | cut -f1) KiB; unpacked $(du -sk "$build/$name" | cut -f1) KiB;" \
    "$((gzipped / 1024)) KiB sent with gzip"
printf '%s\n' "${times[@]}"
