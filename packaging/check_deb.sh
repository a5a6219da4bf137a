#!/bin/sh
# Builds the Debian package from a finished build tree, unpacks it into a scratch root and
# checks that the programs, their data, the icons, the menu entry, the AppStream
# description and the documentation are where a desktop and Debian look for them, and
# that the menu entry and the description validate.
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
for f in games/korvane games/korvane-tool share/games/korvane/Jena.ADX \
         share/games/korvane/Jena.AMX share/games/korvane/1806.ADX \
         share/games/korvane/cnxn.ACX share/games/korvane/map.png share/games/korvane/JumpMap.png \
         share/applications/org.korvane.Korvane.desktop \
         share/icons/hicolor/scalable/apps/org.korvane.Korvane.svg \
         share/icons/hicolor/48x48/apps/org.korvane.Korvane.png \
         share/icons/hicolor/256x256/apps/org.korvane.Korvane.png \
         share/metainfo/org.korvane.Korvane.metainfo.xml \
         share/man/man6/korvane.6.gz share/man/man6/korvane-tool.6.gz \
         share/doc/korvane/copyright share/doc/korvane/changelog.gz \
         share/bash-completion/completions/korvane-tool; do
  if [ ! -s "$root/$f" ]; then
    echo "missing from the package: /usr/$f"
    fail=1
  fi
done
for f in games/korvane games/korvane-tool; do
  [ -x "$root/$f" ] || { echo "/usr/$f is not executable"; fail=1; }
done
if find "$root" -name '*.bmp' | grep -q .; then
  echo "the package ships BMP pictures:"; find "$root" -name '*.bmp'; fail=1
fi
dpkg-deb --field "$deb" Package Version Depends
desktop-file-validate "$root/share/applications/org.korvane.Korvane.desktop" || fail=1
appstreamcli validate --no-net "$root/share/metainfo/org.korvane.Korvane.metainfo.xml" || fail=1
exit $fail
