#!/bin/sh
# Builds the Debian package of the three programs:
#   OUT_DIR/cubenets_VERSION_ARCH.deb
# from a build of its own in OUT_DIR/build, with Debian's hardening flags
# (dpkg-buildflags), by CPack (linux/package.cmake). Installs the Debian
# packages it needs when they are missing. Prints how long each step took.
#
# Usage: linux/build-deb.sh [OUT_DIR]       (default: build-deb)
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-build-deb}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
jobs="${CUBENETS_JOBS:-4}"

. "$root/scripts/packages.sh"
# shellcheck disable=SC2086
sh "$root/scripts/ensure-packages.sh" $DEB_BUILD_PACKAGES

script_name=linux/build-deb.sh
. "$root/scripts/build-steps.sh"

# Debian's flags for packages, hardening included; CMake reads CFLAGS,
# CXXFLAGS and LDFLAGS when it first configures a build folder.
flags() { (cd "$root" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"); }
CPPFLAGS="$(flags CPPFLAGS)"
CFLAGS="$(flags CFLAGS) $CPPFLAGS"
CXXFLAGS="$(flags CXXFLAGS) $CPPFLAGS"
LDFLAGS="$(flags LDFLAGS)"
export CFLAGS CXXFLAGS LDFLAGS

start="$(now)"
rm -rf "$out/build"
cmake -S "$root" -B "$out/build" -DCMAKE_BUILD_TYPE=None -DCUBENETS_TESTS=OFF \
  >"$out/build.log" 2>&1 || fail "configuring failed (see $out/build.log)"
cmake --build "$out/build" -j"$jobs" >>"$out/build.log" 2>&1 ||
  fail "building failed (see $out/build.log)"
for program in cubenets tools/replay/cubenets-replay tools/print/cubenets-print; do
  [ -x "$out/build/$program" ] || fail "the build made no $program (see $out/build.log)"
done
echo "programs: $(took "$start") s"

start="$(now)"
rm -rf "$out/build/package"
(cd "$out/build" && cpack -G DEB) >"$out/cpack.log" 2>&1 ||
  fail "cpack failed (see $out/cpack.log)"
set -- "$out/build/package"/cubenets_*.deb
[ "$#" -eq 1 ] && [ -f "$1" ] || fail "cpack made no single cubenets_*.deb (see $out/cpack.log)"
rm -f "$out"/cubenets_*.deb
mv "$1" "$out/"
deb="$out/$(basename "$1")"
echo "package: $(took "$start") s"
echo "$deb: $(stat -c %s "$deb") bytes"
