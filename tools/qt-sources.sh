# Fetches Debian's own Qt base sources, of the version installed here, and
# unpacks them, for the builds that make Qt for another platform (Windows,
# WebAssembly). Sourced, not run:
#   source tools/qt-sources.sh
#   qt_base_sources <cache> <version>   # unpacks into <cache>/qtbase-src
# The sources come from the machine's own Debian archive: a private apt
# set-up reads deb-src entries made from its sources, and nothing of the
# machine's own apt configuration changes.
qt_base_sources() {
    local cache=$1 version=$2 apt list
    apt=$cache/apt
    rm -rf "$apt" && mkdir -p "$apt/sources.d" "$apt/lists/partial" "$apt/cache/archives/partial"
    : >"$apt/sources.list"
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$apt/sources.list"
    fi
    for list in /etc/apt/sources.list.d/*.list; do
        [ -f "$list" ] && sed -n 's/^deb /deb-src /p' "$list" >"$apt/sources.d/$(basename "$list")"
    done
    for list in /etc/apt/sources.list.d/*.sources; do
        [ -f "$list" ] && sed 's/^Types: deb$/Types: deb-src/' "$list" >"$apt/sources.d/$(basename "$list")"
    done
    local aptopts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources.d"
        -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=$(id -un)")
    apt-get "${aptopts[@]}" -qq update
    rm -rf "$cache/src" && mkdir -p "$cache/src"
    (cd "$cache/src" && apt-get "${aptopts[@]}" -qq source --download-only "qt6-base=$version")
    rm -rf "$cache/qtbase-src" && mkdir -p "$cache/qtbase-src"
    tar -xf "$cache"/src/qt6-base_*.orig.tar.xz -C "$cache/qtbase-src" --strip-components=1
}
