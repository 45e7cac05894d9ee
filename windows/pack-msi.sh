#!/bin/sh
# Packs a folder of the Windows program into its installer:
#   windows/pack-msi.sh FOLDER ICON VERSION OUT.msi
# FOLDER holds cubenets.exe and the files beside it (all of them go under
# Program Files\cubenets), ICON is the product's icon for "Apps and
# features", VERSION the ProductVersion (MAJOR.MINOR.PATCH).
#
# The same inputs give the same bytes: the product and package codes are
# name-based UUIDs of the version and of the files, every date is
# SOURCE_DATE_EPOCH (default: the last commit's time), and the files are
# packed in name order with that date.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
script_name=windows/pack-msi.sh
. "$root/scripts/build-steps.sh"

[ $# -eq 4 ] || fail "usage: windows/pack-msi.sh FOLDER ICON VERSION OUT.msi"
folder="$1"
icon="$2"
version="$3"
msi="$4"
[ -f "$folder/cubenets.exe" ] || fail "no cubenets.exe in $folder"
[ -f "$icon" ] || fail "no icon at $icon"
# Windows Installer compares versions of at most 255.255.65535.
echo "$version" | awk -F. '$0 ~ /^[0-9]+[.][0-9]+[.][0-9]+$/ && $1 <= 255 &&
  $2 <= 255 && $3 <= 65535 { ok = 1 } END { exit !ok }' ||
  fail "version \"$version\" is not MAJOR.MINOR.PATCH (at most 255.255.65535)"
for tool in wixl wixl-heat msibuild faketime python3; do
  command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed"
done

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH="$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 0)"
fi
echo "$SOURCE_DATE_EPOCH" | grep -Eq '^[0-9]+$' ||
  fail "SOURCE_DATE_EPOCH \"$SOURCE_DATE_EPOCH\" is not a number of seconds"

msi_dir="$(cd "$(dirname "$msi")" && pwd)" || fail "no folder for $msi"
msi="$msi_dir/$(basename "$msi")"
work="$(mktemp -d "$msi_dir/.msi-XXXXXX")"
trap 'rm -rf "$work"' EXIT INT TERM HUP

# wixl reads sources by relative paths only: a copy of the folder in the
# work folder, every file dated SOURCE_DATE_EPOCH (the cabinet keeps dates).
cp -R "$folder" "$work/files"
cp "$icon" "$work/cubenets.ico"
find "$work/files" "$work/cubenets.ico" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

upgrade_code="$(sed -n 's/.*UpgradeCode="\([0-9A-F-]*\)".*/\1/p' "$root/windows/cubenets.wxs")"
[ -n "$upgrade_code" ] || fail "no UpgradeCode in windows/cubenets.wxs"
source="$root/windows/msi_source.py"
codes="$(python3 "$source" codes "$work/files" "$upgrade_code" "$version")" ||
  fail "could not derive the product and package codes"
product_code="$(echo "$codes" | sed -n 1p)"
package_code="$(echo "$codes" | sed -n 2p)"
python3 "$source" files "$work/files" "$upgrade_code" "$work/files.wxs" ||
  fail "could not list the files of $folder"
python3 "$source" texts "$root/windows/cubenets.wxs" "$work/product.wxs" \
  "$work/texts.sql" || fail "could not read windows/cubenets.wxs"

# wixl and msibuild date the package by the clock: a clock stopped at
# SOURCE_DATE_EPOCH.
clock="$(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')"
at_epoch() { (cd "$work" && TZ=UTC faketime "$clock" "$@"); }
at_epoch wixl -a x64 -D Version="$version" -D ProductCode="$product_code" \
  -D SourceDir=files -D Icon=cubenets.ico \
  -o package.msi product.wxs files.wxs >"$work/wixl.log" 2>&1 ||
  fail "wixl failed: $(tail -n 3 "$work/wixl.log" | tr '\n' ' ')"
# The database in Shift_JIS with its Japanese names; wixl's random package
# code replaced by the derived one, the summary's subject and languages set.
printf '\r\n\r\n932\t_ForceCodepage\r\n' >"$work/_ForceCodepage.idt"
set -- -i _ForceCodepage.idt
while IFS= read -r update; do
  set -- "$@" -q "$update"
done <"$work/texts.sql"
at_epoch msibuild package.msi "$@" \
  -s "cubenets $version" "the cubenets developers" "x64;1041" \
  "{$package_code}" >"$work/msibuild.log" 2>&1 ||
  fail "msibuild failed: $(tail -n 3 "$work/msibuild.log" | tr '\n' ' ')"
mv "$work/package.msi" "$msi"
echo "$msi"
