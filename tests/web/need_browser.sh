# Sourced by the browser tests: stops the test named $1, naming what is
# missing, unless the tools after it and Chromium are installed (./test.sh
# installs them). Sets chromium to the browser's path.
need_browser() {
  test_name="$1"
  shift
  chromium="${CUBENETS_CHROMIUM:-/usr/bin/chromium}"
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "$test_name: $tool is not installed (see WEB_PACKAGES in scripts/packages.sh)" >&2
      exit 1
    fi
  done
  if [ ! -x "$chromium" ]; then
    echo "$test_name: no chromium at $chromium (the Debian package chromium)" >&2
    exit 1
  fi
}
