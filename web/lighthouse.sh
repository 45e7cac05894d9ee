#!/bin/sh
# Lighthouse's accessibility score of the built page (web/dist), in Debian's
# Chromium: too heavy for every test run, so measured here and written in
# docs/accessibility.md. Lighthouse comes from the npm registry into
# build-cache/lighthouse (once).
#   web/lighthouse.sh [DIST_DIR]
set -eu
web="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$web")"
dist="${1:-$web/dist}"
cache="$root/build-cache/lighthouse"
chromium="${CUBENETS_CHROMIUM:-/usr/bin/chromium}"
[ -f "$dist/index.html" ] || { echo "lighthouse: no page in $dist (run web/build.sh)" >&2; exit 1; }
[ -x "$chromium" ] || { echo "lighthouse: no chromium at $chromium" >&2; exit 1; }
if [ ! -x "$cache/node_modules/.bin/lighthouse" ]; then
  mkdir -p "$cache"
  (cd "$cache" && npm install --no-save --no-audit --no-fund --loglevel=error lighthouse@12.8.2)
fi
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server -d "$dist" --bind 127.0.0.1 "$port" >/dev/null 2>&1 &
server=$!
trap 'kill "$server"' EXIT
sleep 1
report="$cache/report.json"
CHROME_PATH="$chromium" "$cache/node_modules/.bin/lighthouse" "http://127.0.0.1:$port/" \
  --only-categories=accessibility --quiet --output=json --output-path="$report" \
  --chrome-flags="--headless --no-sandbox --disable-gpu"
python3 - "$report" <<'PY'
import json, sys
report = json.load(open(sys.argv[1]))
category = report["categories"]["accessibility"]
print(f"Lighthouse {report['lighthouseVersion']}: accessibility "
      f"{round(category['score'] * 100)}")
for ref in category["auditRefs"]:
    audit = report["audits"][ref["id"]]
    if audit["score"] is not None and audit["score"] < 1:
        print(f"  failed: {ref['id']}: {audit['title']}")
sys.exit(0 if category["score"] == 1 else 1)
PY
