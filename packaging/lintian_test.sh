#!/bin/sh
# Builds the Debian package from a finished build tree and runs Debian's own checks on
# it: any lintian error or warning fails. Skipped (status 77) where lintian or the
# package tools are not installed.
# Usage: lintian_test.sh <build-dir> <scratch-dir>
set -eu
build=$1
scratch=$2
for tool in lintian dpkg-shlibdeps cpack; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is not installed (./scripts/deps test installs it)"
    exit 77
  fi
done
rm -rf "$scratch"
mkdir -p "$scratch"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/*.deb)
# Warnings and errors fail; every tag, the informational ones too, is printed for the
# record.
status=0
lintian --fail-on error,warning --display-info "$deb" >"$scratch/lintian.log" 2>&1 || status=$?
grep -v 'running with root privileges' "$scratch/lintian.log" || true
if [ "$status" -eq 0 ]; then
  echo "lintian: no error and no warning on $(basename "$deb")"
  exit 0
fi
echo "lintian found errors or warnings on $(basename "$deb") (status $status)"
exit 1
