#!/bin/sh
# Builds the Debian package from a finished build tree, unpacks it into a scratch root and
# checks that the program, its data, the icon, the menu entry and the AppStream
# description are where a desktop looks for them, and that the last two validate.
# Usage: check_deb.sh <build-dir> <scratch-dir>
set -eu
build=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch/out" "$scratch/root"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/out/*.deb)
dpkg -x "$deb" "$scratch/root"
root=$scratch/root/usr
fail=0
for f in bin/korvane share/korvane/Jena.ADX share/korvane/Jena.AMX share/korvane/1806.ADX \
         share/korvane/cnxn.ACX share/korvane/map.bmp share/korvane/JumpMap.bmp \
         share/applications/org.korvane.Korvane.desktop \
         share/icons/hicolor/scalable/apps/org.korvane.Korvane.svg \
         share/metainfo/org.korvane.Korvane.metainfo.xml; do
  if [ ! -s "$root/$f" ]; then
    echo "missing from the package: /usr/$f"
    fail=1
  fi
done
[ -x "$root/bin/korvane" ] || { echo "/usr/bin/korvane is not executable"; fail=1; }
dpkg-deb --field "$deb" Package Depends
desktop-file-validate "$root/share/applications/org.korvane.Korvane.desktop" || fail=1
appstreamcli validate --no-net "$root/share/metainfo/org.korvane.Korvane.metainfo.xml" || fail=1
exit $fail
