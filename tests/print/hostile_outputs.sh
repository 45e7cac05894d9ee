#!/bin/sh
# cubenets-print writes only what a shell's ">" could: read-only and other
# users' files are refused and kept, links are written through, long names
# work, and an ending signal during the write leaves no temporary file.
#   hostile_outputs.sh TOOL WORK_DIR
set -u
tool="$1"
work="$2"
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
# Anything hidden in a folder of its own is a temporary file.
leftovers() { ls -A "$1" | grep '^\.'; }

# As root every file is writable, so the refusals are tried as nobody.
as_user=""
if [ "$(id -u)" = 0 ]; then
  command -v setpriv >/dev/null || { echo "FAIL: setpriv (util-linux) is missing"; exit 1; }
  as_user="setpriv --reuid=nobody --regid=nogroup --clear-groups --"
  chmod 1777 .
fi

# A read-only file is refused with one line and kept.
printf 'keep\n' >readonly.pdf
chmod 0444 readonly.pdf
[ "$(id -u)" = 0 ] && chown nobody readonly.pdf
$as_user "$tool" readonly.pdf >ro.out 2>ro.err
status=$?
[ "$status" != 0 ] || fail "read-only: status 0"
[ "$(wc -l <ro.err)" = 1 ] || fail "read-only: expected one line, got: $(cat ro.err)"
grep -q "may not be written" ro.err || fail "read-only: message: $(cat ro.err)"
[ "$(cat readonly.pdf)" = keep ] || fail "read-only: the file was replaced"

# Another user's file (root's, mode 644) is refused and kept.
if [ "$(id -u)" = 0 ]; then
  printf 'root\n' >others.pdf
  chmod 0644 others.pdf
  $as_user "$tool" others.pdf >/dev/null 2>others.err
  [ $? != 0 ] || fail "other user's file: status 0"
  [ "$(cat others.pdf)" = root ] || fail "other user's file: replaced"
fi

# A symbolic link: its target is written, the link stays.
printf 'old\n' >target.pdf
ln -s target.pdf link.pdf
"$tool" link.pdf 2>link.err || fail "link: $(cat link.err)"
[ -L link.pdf ] || fail "link: the link was replaced by a file"
head -c 5 target.pdf | grep -q '%PDF-' || fail "link: the target is not a PDF"

# A name as long as the file system allows.
long=$(printf '%0251d' 0).pdf
"$tool" "$long" 2>long.err || fail "long name: $(cat long.err)"
[ -s "$long" ] || fail "long name: no file"

# SIGTERM, SIGINT, SIGHUP during the write: the temporary file goes.
for signal in TERM INT HUP; do
  mkdir "sig$signal"
  # A shell's background job ignores SIGINT; the writer starts as from a
  # terminal, with every signal at its default.
  python3 -c 'import os, signal, sys
for s in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
    signal.signal(s, signal.SIG_DFL)
os.execv(sys.argv[1], sys.argv[1:])' "$tool" "sig$signal/out.pdf" 2>/dev/null &
  pid=$!
  # Stop the writer as soon as its temporary file exists, then signal it.
  tries=0
  while [ -z "$(leftovers "sig$signal")" ] && kill -0 "$pid" 2>/dev/null && [ $tries -lt 20000 ]; do
    tries=$((tries + 1))
  done
  if [ -z "$(leftovers "sig$signal")" ]; then
    wait "$pid"
    fail "SIG$signal: the write ended before its temporary file was seen"
    continue
  fi
  kill -STOP "$pid"
  kill -"$signal" "$pid"
  kill -CONT "$pid"
  wait "$pid"
  code=$?
  [ "$code" -gt 128 ] || fail "SIG$signal: status $code, expected death by the signal"
  [ -z "$(leftovers "sig$signal")" ] || fail "SIG$signal: left $(leftovers "sig$signal")"
  [ ! -e "sig$signal/out.pdf" ] || fail "SIG$signal: a PDF was written anyway"
done

[ "$failures" = 0 ] && echo "every output handled"
[ "$failures" = 0 ]
