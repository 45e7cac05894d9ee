#!/bin/sh
# Builds every file the schools are handed, into release/cubenets-VERSION/
# (VERSION: project()'s in CMakeLists.txt), installing what is missing:
#   cubenets_VERSION_amd64.deb            the Debian package
#   cubenets-VERSION-windows-x64.zip      the Windows program in its folder
#   cubenets-VERSION-windows-x64.msi      the same folder as an installer
#   cubenets-VERSION-web.zip              web/dist, for a school's web server
#   cubenets.html                         the web app in one file
#   cubenets-worksheets-PAPER.pdf         the worksheets for A4, B4 and B5
#   cubenets-GUIDE.pdf                    each docs/ja/GUIDE.md
#   THIRD-PARTY-NOTICES.txt               the licences of what the PDFs and
#                                         the single page hold
#   RELEASE-NOTES.md                      this version's part of CHANGELOG.md
#   SHA256SUMS                            every other file's checksum
# The same sources give the same bytes, in any folder, at any time, under
# any time zone or umask: the dates are the last commit's
# (SOURCE_DATE_EPOCH), the build folder's path is mapped away and the
# archives' members are sorted and dated alike. The builds go into
# build-release/ (its logs in build-release/logs, the Windows SDL2 in
# build-release-cache/); the folder appears only when all is there.
# CUBENETS_JOBS sets the parallel compile jobs (default 4).
set -eu
root="$(cd "$(dirname "$0")" && pwd)"
cd "$root"
. "$root/scripts/packages.sh"
# shellcheck disable=SC2086
sh "$root/scripts/ensure-packages.sh" $RELEASE_PACKAGES

script_name=release.sh
. "$root/scripts/build-steps.sh"

version="$(sed -n 's/^project(cubenets VERSION \([0-9][0-9.]*\).*/\1/p' CMakeLists.txt)"
[ -n "$version" ] || fail "no version in project() of CMakeLists.txt"
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH="$(git log -1 --format=%ct 2>/dev/null)" ||
    fail "not a git checkout: set SOURCE_DATE_EPOCH to the sources' date"
fi
# Whatever the caller's settings: UTC dates, C sorting, files 0644.
TZ=UTC
LC_ALL=C.UTF-8
umask 022
export SOURCE_DATE_EPOCH TZ LC_ALL
export CUBENETS_JOBS="${CUBENETS_JOBS:-4}"

name="cubenets-$version"
final="$root/release/$name"
stage="$root/release/.$name.partial"
work="$root/build-release"
logs="$work/logs"
rm -rf "$final" "$stage" "$work"
mkdir -p "$stage" "$logs" "$work/maps/deb" "$work/maps/windows"
trap 'rm -rf "$stage"' EXIT
trap 'exit 1' INT TERM HUP

# Paths inside the program, the libraries and the debug sections say "."
# for this folder, wherever it is. CMake takes CFLAGS and CXXFLAGS when it
# first configures a build folder; the Debian package's own flags map the
# same (dpkg-buildflags' fixfilepath).
prefix_map="-ffile-prefix-map=$root=."
export CFLAGS="$prefix_map" CXXFLAGS="$prefix_map"
# Each link's map, for tests/release/notices_test.py to read what went in.
export DEB_LDFLAGS_MAINT_APPEND="-Wl,-Map=$work/maps/deb/"

# step NAME COMMAND...: runs COMMAND with its output in the log of NAME,
# says how long it took, or fails in one line naming the step.
step() {
  step_name="$1"
  shift
  log="$logs/$(echo "$step_name" | tr ' ' '-').log"
  start="$(now)"
  if ! "$@" >"$log" 2>&1; then
    last="$(grep -v '^[[:space:]]*$' "$log" | tail -n 1)"
    fail "$step_name failed${last:+: $last} (see ${log#"$root/"})"
  fi
  echo "$step_name: $(took "$start") s"
}

step "the Debian package" sh linux/build-deb.sh "$work/deb"
cp "$work/deb/cubenets_${version}_amd64.deb" "$stage/"

# SDL2 for Windows is built with the same path mapping, so it has a cache
# of its own beside the release.
windows_build() {
  CUBENETS_WINDOWS_CACHE="$root/build-release-cache/windows" \
    LDFLAGS="-Wl,-Map=$work/maps/windows/" sh windows/build.sh "$work/windows"
}
step "the Windows zip" windows_build
cp "$work/windows/$name-windows-x64.zip" "$stage/"
if [ -f windows/build-msi.sh ]; then
  msi_build() {
    CUBENETS_WINDOWS_CACHE="$root/build-release-cache/windows" \
      LDFLAGS="-Wl,-Map=$work/maps/windows/" sh windows/build-msi.sh "$work/windows"
  }
  step "the Windows installer" msi_build
  cp "$work/windows/$name-windows-x64.msi" "$stage/"
else
  echo "the Windows installer: no windows/build-msi.sh in this tree, no MSI" >&2
fi

web_build() {
  CUBENETS_WEB_BUILD_DIR="$work/web" CUBENETS_WEB_DIST="$work/web-dist/$name-web" \
    CUBENETS_REPLAY="$work/deb/build/tools/replay/cubenets-replay" sh web/build.sh
}
step "the web app" web_build
step "the web app's zip" python3 scripts/zip-tree.py "$work/web-dist/$name-web" "$stage/$name-web.zip"
cp "$work/web-dist/$name-web/cubenets.html" "$stage/"

for paper in a4 b4 b5; do
  step "the worksheets for $paper" env CUBENETS_PRINT_BUILD_DIR="$work/print" \
    sh tools/print/worksheets.sh --paper "$paper" "$stage/cubenets-worksheets-$paper.pdf"
done

for guide in docs/ja/*.md; do
  [ -f "$guide" ] || continue
  step "the guide $(basename "$guide")" sh scripts/release/guide-pdf.sh "$guide" \
    "$stage/cubenets-$(basename "$guide" .md).pdf"
done

step "the notices" python3 scripts/notices/assemble.py pdf "$stage/THIRD-PARTY-NOTICES.txt"
notes() { sh scripts/release/notes.sh "$version" >"$stage/RELEASE-NOTES.md"; }
step "the release notes" notes
sums() {
  (cd "$stage" && find . -type f ! -name SHA256SUMS | sed 's|^\./||' | sort |
    xargs sha256sum >SHA256SUMS)
}
step "SHA256SUMS" sums

mv "$stage" "$final"
trap - EXIT
echo "release/$name:"
(cd "$final" && for file in $(find . -type f | sed 's|^\./||' | sort); do
  printf '  %-44s %10s bytes\n' "$file" "$(stat -c %s "$file")"
done)
