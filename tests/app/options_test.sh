#!/bin/sh
# The game reads its options before the window system starts: with no display at all,
# --help and --version answer, and a wrong option gives the usage and exit status 2,
# leaving nothing in the home folder. Usage: options_test.sh <korvane>
set -u
game=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
fail=0
run() {
  env -i HOME="$home" PATH=/usr/bin:/bin "$game" "$@" >"$home.out" 2>"$home.err"
  status=$?
}
check() {
  # check <expected status> <stream> <text it starts with> <args...>
  want=$1 stream=$2 start=$3
  shift 3
  run "$@"
  if [ "$status" != "$want" ] || ! head -c ${#start} "$home.$stream" | grep -qF "$start"; then
    echo "korvane $*: status $status, $stream:"; cat "$home.$stream"; fail=1
  fi
  if [ -n "$(ls -A "$home")" ]; then
    echo "korvane $* left files behind:"; find "$home"; fail=1
  fi
}
check 0 out "Usage: korvane [options]" --help
check 0 out "korvane " --version
check 2 err "korvane: Unknown option 'bogus'." --bogus
check 2 err "korvane: Unknown option 'bogus'." -platform offscreen --bogus
check 2 err "korvane: --scenario takes 1, 2 or 3, not 9" --scenario 9
check 2 err "korvane: --view is given twice" --view 1,1 --view=2,2
check 2 err "korvane: --view takes X,Y" --view 0,99
check 2 err "korvane: --zoom takes 50, 75, 100, 150 or 200, not 33" --zoom 33
check 2 err "korvane: --size takes WIDTHxHEIGHT" --size=big
check 2 err "korvane: unexpected argument 'Jena'" Jena
check 2 err "korvane: --host-address takes an IP address" --host-address nowhere
rm -f "$home.out" "$home.err"
exit $fail
