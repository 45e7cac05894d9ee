#!/bin/sh
# Installs the Debian packages given as arguments that are not installed yet,
# through apt-get, with sudo when not run as root.
set -eu

missing=""
for pkg in "$@"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $pkg"
  fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=""
elif command -v sudo >/dev/null 2>&1; then
  as_root="sudo"
else
  echo "cubenets: these packages are missing and there is no sudo to install them:$missing" >&2
  exit 1
fi
echo "cubenets: installing$missing" >&2
# Another package manager at work (an unattended upgrade, say) is waited
# for rather than failed on.
wait_for_lock="-o DPkg::Lock::Timeout=600"
# shellcheck disable=SC2086
$as_root apt-get $wait_for_lock update -qq
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $as_root apt-get $wait_for_lock install -y -qq \
  --no-install-recommends $missing
# fontconfig may be set up before the font packages that come after it in
# the same install, leaving its cache stale; the first program that reads
# fonts would then try to rewrite it, and print fontconfig's complaint when
# it cannot. Refresh it here, once, for every program after.
if command -v fc-cache >/dev/null 2>&1; then
  $as_root fc-cache -s
fi
