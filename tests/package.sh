#!/usr/bin/env bash
# Builds the .deb from a configured build folder, unpacks it into a scratch
# folder and checks that everything sits where a Debian desktop looks for it.
#   package.sh BUILD_FOLDER
set -euo pipefail
build=$1
id=org.varnelle.UnboundedQueue
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/*.deb)
dpkg-deb -x "$deb" "$work/root"

failed=0
expect_file() {
    if [ -f "$work/root/$1" ]; then echo "ok   $1"; else echo "MISSING $1"; failed=1; fi
}
expect_file usr/bin/varnelle
expect_file usr/share/applications/$id.desktop
expect_file usr/share/metainfo/$id.metainfo.xml
expect_file usr/share/icons/hicolor/scalable/apps/$id.svg
expect_file usr/share/icons/hicolor/48x48/apps/$id.png
expect_file usr/share/doc/varnelle/copyright
expect_file usr/share/doc/varnelle/changelog.gz
expect_file usr/share/man/man1/varnelle.1.gz
[ -x "$work/root/usr/bin/varnelle" ] || { echo "varnelle is not executable"; failed=1; }
file "$work/root/usr/bin/varnelle" | grep -q ", stripped" || { echo "varnelle is not stripped"; failed=1; }
head -n 1 "$work/root/usr/share/doc/varnelle/copyright" | grep -q "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
    || { echo "the copyright file is not machine-readable"; failed=1; }
grep -q "^License: MIT" "$work/root/usr/share/doc/varnelle/copyright" || { echo "the copyright file names no MIT licence"; failed=1; }
file "$work/root/usr/share/icons/hicolor/48x48/apps/$id.png" | grep -q "48 x 48" || { echo "the PNG icon is not 48x48"; failed=1; }

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in libqt6widgets6 libqt6gui6 libqt6core6 fonts-liberation; do
    grep -q "$needed" <<<"$depends" || { echo "Depends lacks $needed"; failed=1; }
done

desktop-file-validate "$work/root/usr/share/applications/$id.desktop" || failed=1
appstreamcli validate --no-net "$work/root/usr/share/metainfo/$id.metainfo.xml" || failed=1

# Debian's own checker, where it is installed: no error and no warning.
if command -v lintian >/dev/null; then
    lintian --fail-on error,warning "$deb" || { echo "lintian found errors or warnings"; failed=1; }
else
    echo "lintian is not installed: skipped"
fi

if [ "$failed" -eq 0 ]; then echo "1 passed, 0 failed"; else echo "0 passed, 1 failed"; fi
exit "$failed"
