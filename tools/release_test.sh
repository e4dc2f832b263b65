#!/usr/bin/env bash
# Checks what a user of the release gets from a finished build tree:
# `cmake --install` with a prefix and with DESTDIR, the installed programs
# running on a short input, the manual pages rendering without a warning, and
# the Debian package: built by cpack, unpacked with dpkg-deb, its programs
# running from there, and lintian finding no error in it.
#
# Usage: release_test.sh BUILD_DIR SOURCE_DIR VERSION
# Everything it writes stays in a temporary folder inside BUILD_DIR, removed
# at the end. Exit status 77 (a skipped test for CTest) when a Debian tool it
# needs is missing; tools/check.sh installs them.
set -euo pipefail

build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
version=$3

for tool in man dpkg-deb dpkg-shlibdeps lintian file cpack; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done

work=$(mktemp -d "$build/release_test.XXXXXX")
trap 'rm -rf "$work"' EXIT
# cpack, dpkg-shlibdeps and lintian keep their scratch files here too.
mkdir "$work/tmp"
export TMPDIR="$work/tmp"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# expect_output INPUT EXPECTED COMMAND...: runs the command with INPUT on
# standard input and requires a zero exit status and EXPECTED in its output.
expect_output() {
  local input=$1 expected=$2 output
  shift 2
  output=$(printf '%b' "$input" | "$@" 2>&1) || fail "$* exited with $?: $output"
  grep -qF -- "$expected" <<<"$output" || fail "$* printed no '$expected':
$output"
}

# The two programs under ROOT/bin each do a small job and report the version.
check_programs() {
  local bin=$1/bin
  # An 8th-order Butterworth low pass at 2000 Hz for 10000 Hz sampling is
  # 3.01 dB down at its edge; an out-of-range kind ends the dialogue.
  expect_output '1\n1\n8\n10000\n2000\n0\n' '-3.01' "$bin/filtdsgn"
  expect_output '' "filtdsgn $version" "$bin/filtdsgn" --version
  expect_output '2*3\nexit\n' ' 6.0000000000' "$bin/xpcalc"
  expect_output '' "xpcalc $version" "$bin/xpcalc" --version
}

# The page renders at 80 columns with nothing on standard error: no groff
# warning, no unknown macro, no line it cannot break (in a locale every
# system has, so that a missing locale cannot warn instead).
check_page() {
  local page=$1 errors
  errors=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || fail "man -l $page failed"
  [ -z "$errors" ] || fail "man -l $page warns:
$errors"
}

programs=(xpcalc filtdsgn)
doc=share/doc/xpcalc-filtdsgn

echo "== cmake --install with a prefix, and with DESTDIR"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
DESTDIR="$work/dest" cmake --install "$build" --prefix /opt/xp >/dev/null
for root in "$work/prefix" "$work/dest/opt/xp"; do
  for program in "${programs[@]}"; do
    [ -x "$root/bin/$program" ] || fail "$root/bin/$program is not installed"
    [ -f "$root/share/man/man1/$program.1.gz" ] || fail "no manual page $program.1.gz under $root"
  done
  for file in README.md copyright changelog.Debian.gz; do
    [ -f "$root/$doc/$file" ] || fail "$doc/$file is not installed under $root"
  done
done
check_programs "$work/dest/opt/xp"

echo "== manual pages"
for program in "${programs[@]}"; do
  check_page "$source/man/$program.1"
  check_page "$work/prefix/share/man/man1/$program.1.gz"
done

echo "== Debian package"
cpack --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null
deb=$(echo "$work/package"/*.deb)
[ -f "$deb" ] || fail "cpack made no .deb"
[ "$(dpkg-deb -f "$deb" Version)" = "$version-1" ] || fail "package version is not $version-1"
dpkg-deb -f "$deb" Depends | grep -q 'libc6 (>= ' || fail "dpkg-shlibdeps found no dependencies"
dpkg-deb -x "$deb" "$work/unpacked"
for program in "${programs[@]}"; do
  file -b "$work/unpacked/usr/bin/$program" | grep -q ', stripped' || fail "$program is not stripped"
done
check_programs "$work/unpacked/usr"

echo "== lintian"
# Warnings and notes are shown; an error, or lintian failing to run, fails.
lintian --fail-on error "$deb" || fail "lintian reports errors"
echo "release checks passed"
