#!/bin/sh
# Builds the Windows installer:
#   OUT_DIR/cubenets-VERSION-windows-x64.msi
# holding every file of the zip's folder OUT_DIR/cubenets-VERSION-windows-x64/
# (made by windows/build.sh), installed per machine under
# Program Files\cubenets, with Start-menu entries for the game, the game
# with the learning aids and the game in kana. Prints the MSI's path last.
#
# Usage: windows/build-msi.sh [OUT_DIR]       (default: build-windows)
#
# Two builds of one commit give the same bytes (windows/pack-msi.sh).
# Installs the Debian packages it needs when they are missing.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-build-windows}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"

. "$root/scripts/packages.sh"
# shellcheck disable=SC2086
sh "$root/scripts/ensure-packages.sh" $MSI_BUILD_PACKAGES

script_name=windows/build-msi.sh
. "$root/scripts/build-steps.sh"

sh "$root/windows/build.sh" "$out" || fail "windows/build.sh failed"

start="$(now)"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/exe/CMakeCache.txt")"
[ -n "$version" ] || fail "no project version in $out/exe/CMakeCache.txt"
name="cubenets-$version-windows-x64"
msi="$(sh "$root/windows/pack-msi.sh" "$out/$name" "$out/host/icons/cubenets.ico" \
  "$version" "$out/$name.msi")" || fail "packing the MSI failed"
echo "msi: $(took "$start") s"
echo "$msi"
