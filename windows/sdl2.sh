#!/bin/sh
# SDL2 for the Windows program: Debian's own source package, fetched with
# apt's source tools, built static with mingw-w64 and kept in a cache.
#
# Usage: windows/sdl2.sh CACHE_DIR
#
# CACHE_DIR/apt     a private apt setup: deb-src entries mirroring this
#                   system's deb entries of its Debian release, with lists
#                   and caches of its own (the system's apt setup is not
#                   touched)
# CACHE_DIR/source  the unpacked source package
# CACHE_DIR/mingw-x86_64  SDL2 built and installed (lib/libSDL2.a,
#                   lib/cmake/SDL2)
#
# Each step is skipped when its result is already there; delete CACHE_DIR
# to start again. Prints how long each step took.
set -eu

[ $# -eq 1 ] || { echo "usage: windows/sdl2.sh CACHE_DIR" >&2; exit 2; }
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$1"
cache="$(cd "$1" && pwd)"
apt_dir="$cache/apt"
source_dir="$cache/source"
prefix="$cache/mingw-x86_64"
jobs="${CUBENETS_JOBS:-4}"

script_name=windows/sdl2.sh
. "$here/../scripts/build-steps.sh"

# The deb-src twin of every deb entry of this release (one-line and deb822
# files alike), so that the sources come from the same archives.
write_source_entries() {
  codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
  [ -n "$codename" ] || fail "cannot tell this system's release (VERSION_CODENAME in /etc/os-release)"
  : >"$apt_dir/sources.list"
  : >"$apt_dir/sources.list.d/debian.sources"
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    awk -v release="$codename" '
      $1 == "deb" {
        for (i = 2; i <= NF; i++) if ($i !~ /^\[/ && $i !~ /\]$/ && $i ~ /:\/\//) break
        suite = $(i + 1)
        if (suite == release || index(suite, release "-") == 1) {
          sub(/^deb/, "deb-src"); print
        }
      }' "$file" >>"$apt_dir/sources.list"
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    # deb822 stanzas: keep those of type deb for this release, as deb-src.
    awk -v release="$codename" '
      function flush() {
        if (keep && is_deb && enabled) { print stanza; print "" }
        stanza = ""; keep = 0; is_deb = 0; enabled = 1
      }
      BEGIN { enabled = 1 }
      /^[ \t]*$/ { flush(); next }
      /^#/ { next }
      /^Types:/ {
        for (i = 2; i <= NF; i++) if ($i == "deb") is_deb = 1
        stanza = stanza "Types: deb-src\n"; next
      }
      /^Suites:/ {
        for (i = 2; i <= NF; i++)
          if ($i == release || index($i, release "-") == 1) keep = 1
      }
      /^Enabled:[ \t]*no/ { enabled = 0 }
      { stanza = stanza $0 "\n" }
      END { flush() }' "$file" >>"$apt_dir/sources.list.d/debian.sources"
  done
  grep -q . "$apt_dir/sources.list" "$apt_dir/sources.list.d/debian.sources" ||
    fail "no deb entry for $codename in /etc/apt to mirror as deb-src"
}

private_apt() {
  apt-get -q \
    -o Dir::Etc::SourceList="$apt_dir/sources.list" \
    -o Dir::Etc::SourceParts="$apt_dir/sources.list.d" \
    -o Dir::State::Lists="$apt_dir/lists" \
    -o Dir::Cache="$apt_dir/cache" \
    -o APT::Sandbox::User="$(id -un)" \
    "$@"
}

fetch_source() {
  if [ -f "$source_dir/done" ]; then
    echo "SDL2 source: cached ($(cat "$source_dir/done"))"
    return
  fi
  command -v dpkg-source >/dev/null || fail "dpkg-source is missing (install dpkg-dev)"
  start="$(now)"
  rm -rf "$apt_dir" "$source_dir"
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" \
    "$apt_dir/cache/archives/partial" "$source_dir"
  write_source_entries
  private_apt update >"$apt_dir/update.log" 2>&1 ||
    fail "apt-get update of the deb-src entries failed (see $apt_dir/update.log)"
  (cd "$source_dir" && private_apt source libsdl2) >"$apt_dir/source.log" 2>&1 ||
    fail "apt-get source libsdl2 failed (see $apt_dir/source.log)"
  tree="$(find "$source_dir" -mindepth 1 -maxdepth 1 -type d -name 'libsdl2-*' | head -n 1)"
  [ -n "$tree" ] && [ -f "$tree/CMakeLists.txt" ] ||
    fail "apt-get source libsdl2 left no source tree in $source_dir"
  basename "$tree" >"$source_dir/done"
  echo "SDL2 source: fetched $(basename "$tree") in $(took "$start") s"
}

build_sdl2() {
  tree="$source_dir/$(cat "$source_dir/done")"
  stamp="$prefix/built-from"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$(basename "$tree")" ]; then
    echo "SDL2 for Windows: cached ($(cat "$stamp"))"
    return
  fi
  start="$(now)"
  rm -rf "$prefix" "$cache/sdl2-build"
  # Static only; the test programs are not needed.
  cmake -S "$tree" -B "$cache/sdl2-build" \
    -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_STATIC_PIC=OFF >"$cache/sdl2-build.log" 2>&1 ||
    fail "configuring SDL2 failed (see $cache/sdl2-build.log)"
  cmake --build "$cache/sdl2-build" -j"$jobs" >>"$cache/sdl2-build.log" 2>&1 ||
    fail "building SDL2 failed (see $cache/sdl2-build.log)"
  cmake --install "$cache/sdl2-build" >>"$cache/sdl2-build.log" 2>&1 ||
    fail "installing SDL2 into $prefix failed (see $cache/sdl2-build.log)"
  [ -f "$prefix/lib/libSDL2.a" ] || fail "SDL2 built no $prefix/lib/libSDL2.a"
  basename "$tree" >"$stamp"
  rm -rf "$cache/sdl2-build"
  echo "SDL2 for Windows: built in $(took "$start") s"
}

fetch_source
build_sdl2
