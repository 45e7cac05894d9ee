#!/bin/sh
# Builds the Windows program and its zip:
#   OUT_DIR/cubenets-VERSION-windows-x64.zip
# holding cubenets.exe (64-bit, every library linked in), the licences and
# the read-mes, and the same folder unpacked beside it.
#
# Usage: windows/build.sh [OUT_DIR]       (default: build-windows)
#
# Steps: SDL2 from Debian's source package, built with mingw-w64 (cached in
# CUBENETS_WINDOWS_CACHE, default build-cache/windows; see windows/sdl2.sh);
# the icons, drawn by cubenets-icon built for this machine; cubenets.exe,
# cross-compiled from the same sources as the Linux window program; the zip.
# Installs the Debian packages it needs when they are missing. Prints how
# long each step took. SOURCE_DATE_EPOCH dates the zip's members (default:
# 1980).
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-build-windows}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
cache="${CUBENETS_WINDOWS_CACHE:-$root/build-cache/windows}"
jobs="${CUBENETS_JOBS:-4}"
export CUBENETS_JOBS="$jobs"

. "$root/scripts/packages.sh"
# shellcheck disable=SC2086
sh "$root/scripts/ensure-packages.sh" $WINDOWS_BUILD_PACKAGES

script_name=windows/build.sh
. "$root/scripts/build-steps.sh"

sh "$root/windows/sdl2.sh" "$cache"

start="$(now)"
cmake -S "$root" -B "$out/host" -DCMAKE_BUILD_TYPE=Release \
  -DCUBENETS_WINDOW=OFF -DCUBENETS_TESTS=OFF >"$out/host.log" 2>&1 ||
  fail "configuring the icon tool failed (see $out/host.log)"
cmake --build "$out/host" -j"$jobs" --target cubenets-icons >>"$out/host.log" 2>&1 ||
  fail "drawing the icons failed (see $out/host.log)"
echo "icons: $(took "$start") s"

start="$(now)"
cmake -S "$root" -B "$out/exe" \
  -DCMAKE_TOOLCHAIN_FILE="$root/windows/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DSDL2_DIR="$cache/mingw-x86_64/lib/cmake/SDL2" \
  -DCUBENETS_ICO="$out/host/icons/cubenets.ico" \
  -DCUBENETS_TESTS=OFF >"$out/exe.log" 2>&1 ||
  fail "configuring cubenets.exe failed (see $out/exe.log)"
cmake --build "$out/exe" -j"$jobs" >>"$out/exe.log" 2>&1 ||
  fail "building cubenets.exe failed (see $out/exe.log)"
exe="$out/exe/cubenets.exe"
[ -f "$exe" ] || fail "the build made no $exe"
echo "cubenets.exe: $(took "$start") s"

start="$(now)"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/exe/CMakeCache.txt")"
[ -n "$version" ] || fail "no project version in $out/exe/CMakeCache.txt"
name="cubenets-$version-windows-x64"
stage="$out/$name"
rm -rf "$stage" "$out/$name.zip"
mkdir -p "$stage"
cp "$exe" "$stage/cubenets.exe"
# Text files as Notepad reads them best: CRLF lines, UTF-8 with a BOM.
windows_text() {
  { printf '\357\273\277'; sed 's/$/\r/' "$1"; } >"$2"
}
windows_text "$root/LICENSE" "$stage/LICENSE.txt"
windows_text "$root/screen/FONT-LICENSE.txt" "$stage/FONT-LICENSE.txt"
# What else is linked in (SDL2, the MinGW-w64 and GCC runtimes, the fonts'
# glyphs), each with its licence.
python3 "$root/scripts/notices/assemble.py" windows "$stage/THIRD-PARTY-NOTICES.txt" --crlf ||
  fail "cannot write the third-party notices"
for language in ja en; do
  sed "s/@VERSION@/$version/" "$root/windows/README-$language.txt" >"$out/README-$language.txt"
  windows_text "$out/README-$language.txt" "$stage/README-$language.txt"
done
# The same zip from the same files: sorted, dated by SOURCE_DATE_EPOCH.
python3 "$root/scripts/zip-tree.py" "$stage" "$out/$name.zip" || fail "zipping $stage failed"
echo "zip: $(took "$start") s"
echo "$out/$name.zip"
