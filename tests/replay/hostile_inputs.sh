#!/bin/sh
# cubenets-replay against inputs and outputs that are not what they seem:
# endless scripts, FIFOs, the file size limit, links, closed streams. Each
# case must end on its own (the test's timeout catches a hang) with the
# status and message given, and leave old files as they were.
#   hostile_inputs.sh TOOL WORK_DIR
set -u
tool="$1"
work="$2"
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# expect NAME STATUS STDERR-PATTERN -- COMMAND...
expect() {
  name="$1" status="$2" pattern="$3"
  shift 4
  "$@" >"$name.out" 2>"$name.err"
  got=$?
  [ "$got" = "$status" ] || fail "$name: status $got, expected $status ($(head -c 300 "$name.err"))"
  if [ -n "$pattern" ] && ! grep -q -- "$pattern" "$name.err"; then
    fail "$name: standard error lacks \"$pattern\": $(head -c 300 "$name.err")"
  fi
  lines=$(wc -l <"$name.err")
  [ "$status" = 0 ] || [ "$lines" -le 1 ] || fail "$name: $lines lines on standard error, expected one"
}

# An endless script is read no further than its limit.
expect dev_zero 2 "is larger than 16777216 bytes: refused" -- "$tool" /dev/zero

# One enormous line.
head -c 5000 /dev/zero | tr '\0' 'x' >long_line.txt
expect long_line 2 "long_line.txt:1: line is longer than 4096 bytes" -- "$tool" long_line.txt

# A FIFO as an output is refused before the start, without opening it.
mkfifo pipe.pgm
printf 'page pipe.pgm\n' >fifo.txt
expect fifo_output 2 'fifo.txt:1: page: cannot write "pipe.pgm": not a regular file' -- "$tool" fifo.txt

# Past the file size limit: status 1, no death by SIGXFSZ, the old file kept.
printf 'old page\n' >limited.pgm
printf 'page limited.pgm\n' >limited.txt
expect file_limit 1 'limited.txt:1: cannot write "limited.pgm": File too large' -- \
  sh -c 'ulimit -f 100 && exec "$0" limited.txt' "$tool"
[ "$(cat limited.pgm)" = "old page" ] || fail "file_limit: the old file was not kept"
[ -z "$(ls -A | grep '^\.cr')" ] || fail "file_limit: a temporary file was left: $(ls -A | grep '^\.cr')"

# A page written through a symbolic link replaces the link's target.
printf 'old\n' >target.pgm
ln -s target.pgm link.pgm
printf 'page link.pgm\n' >link.txt
expect through_link 0 "" -- "$tool" link.txt
[ -L link.pgm ] || fail "through_link: the link was replaced"
[ "$(wc -c <target.pgm)" = 307214 ] || fail "through_link: the target is not the page"

# Closed standard streams become /dev/null, so output simply goes nowhere.
printf 'vars\n' >vars.txt
expect closed_stdout 0 "" -- sh -c 'exec "$0" vars.txt >&-' "$tool"
expect closed_all 0 "" -- sh -c 'exec "$0" vars.txt <&- >&- 2>&-' "$tool"

# A script that starts with a byte-order mark.
printf '\357\273\277vars\n' >marked.txt
expect byte_order_mark 0 "" -- "$tool" marked.txt
grep -q '^II=0 ' byte_order_mark.out || fail "byte_order_mark: no vars line"

# Bytes that are not printable are shown escaped.
printf 'clik\001\r\n' >control.txt
expect control_bytes 2 'control.txt:1: unknown word "clik\\x01"' -- "$tool" control.txt

[ "$failures" = 0 ] && echo "all hostile inputs handled"
[ "$failures" = 0 ]
