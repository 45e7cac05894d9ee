#!/bin/sh
# cubenets-replay against inputs and outputs that are not what they seem:
# endless scripts, FIFOs, the file size limit, links (into a read-only
# folder, in a loop), kept modes, the tool's own streams as pages, closed
# streams, ending signals mid-write. Each case must end on its own (the
# test's timeout catches a hang) with the status and message given, and
# leave old files as they were.
#   hostile_inputs.sh TOOL WORK_DIR
set -u
tool="$1"
work="$2"
# A read-only folder of the last run is made writable again to go.
[ -d "$work" ] && chmod -R u+w "$work"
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

# A loop of links is refused before the start, and neither link changes.
ln -s loop_b.pgm loop_a.pgm
ln -s loop_a.pgm loop_b.pgm
printf 'page loop_a.pgm\n' >loop.txt
expect link_loop 2 'loop.txt:1: page: cannot write "loop_a.pgm": Too many levels of symbolic links' -- "$tool" loop.txt
[ "$(readlink loop_a.pgm):$(readlink loop_b.pgm)" = loop_b.pgm:loop_a.pgm ] ||
  fail "link_loop: the links changed"

# A replaced page keeps the old file's mode; as root, a read-only file
# stays read-only.
printf 'old\n' >mode.pgm
chmod 0640 mode.pgm
printf 'page mode.pgm\n' >mode.txt
expect mode_640 0 "" -- "$tool" mode.txt
[ "$(stat -c %a mode.pgm)" = 640 ] || fail "mode_640: now $(stat -c %a mode.pgm)"
[ "$(wc -c <mode.pgm)" = 307214 ] || fail "mode_640: not replaced by the page"
if [ "$(id -u)" = 0 ]; then
  printf 'old\n' >mode.pgm
  chmod 0444 mode.pgm
  expect mode_444 0 "" -- "$tool" mode.txt
  [ "$(stat -c %a mode.pgm)" = 444 ] || fail "mode_444: now $(stat -c %a mode.pgm)"
  [ "$(wc -c <mode.pgm)" = 307214 ] || fail "mode_444: not replaced by the page"
fi

# The tool's own streams are written in place, as ">" and ">>" would: a
# log appended to keeps its earlier lines and both vars lines around the
# page, and no rename replaces it.
vars_line="II=0 GP=0 RW=0 TIM=0 STIM=0 AN= B=000000000000"
for page in /dev/stdout /proc/self/fd/1 log.txt; do
  name=$(echo "stream$page" | tr '/.' '__')
  printf 'earlier line\n' >log.txt
  printf 'vars\npage %s\nvars\n' "$page" >"$name.txt"
  "$tool" "$name.txt" >>log.txt 2>"$name.err"
  status=$?
  [ "$status" = 0 ] || fail "$name: status $status ($(cat "$name.err"))"
  [ "$(head -n 2 log.txt)" = "earlier line
$vars_line" ] || fail "$name: the log does not start with its line and the first vars line"
  [ "$(tail -c +$((13 + ${#vars_line} + 2)) log.txt | head -c 2)" = P5 ] ||
    fail "$name: no page after the first vars line"
  [ "$(tail -n 1 log.txt | tail -c $((${#vars_line} + 1)))" = "$vars_line" ] ||
    fail "$name: the log does not end with the second vars line"
  [ "$(wc -c <log.txt)" = $((13 + 2 * (${#vars_line} + 1) + 307214)) ] ||
    fail "$name: the log holds $(wc -c <log.txt) bytes"
done
# A stream not open for writing fails as a write to it would, before the
# start.
printf 'page /dev/stdin\n' >stdin.txt
expect stdin_page 2 'stdin.txt:1: page: cannot write "/dev/stdin": Bad file descriptor' -- \
  sh -c 'exec "$0" stdin.txt <stdin.txt' "$tool"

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

# A link in a writable folder into a read-only one is refused before the
# start, whether its target is there (and writable) or not. As root every
# folder is writable, so this is tried as nobody, with a copy of the tool
# in a folder of its own under /tmp (the build folder may be private).
if [ "$(id -u)" = 0 ]; then
  command -v setpriv >/dev/null || { echo "FAIL: setpriv (util-linux) is missing"; exit 1; }
  as_user="setpriv --reuid=nobody --regid=nogroup --clear-groups -- env -u LSAN_OPTIONS ASAN_OPTIONS=detect_leaks=0"
  shared=$(mktemp -d /tmp/cubenets-replay-users.XXXXXX) || exit 1
  trap 'chmod -R u+w "$shared"; rm -rf "$shared"' EXIT
  chmod 1777 "$shared"
  cp "$tool" "$shared/cubenets-replay" && chmod 755 "$shared/cubenets-replay"
  user_tool="$shared/cubenets-replay"
  users="$shared"
else
  as_user=""
  user_tool="$tool"
  users="$work/users"
  mkdir "$users"
fi
(
  cd "$users" || exit 1
  mkdir rofolder
  printf 'keep\n' >rofolder/old.pgm
  chmod 0666 rofolder/old.pgm
  chmod 0555 rofolder
  ln -s rofolder/old.pgm into_old.pgm
  ln -s rofolder/new.pgm into_new.pgm
  printf 'page into_old.pgm\npage into_new.pgm\n' >into.txt
  $as_user "$user_tool" into.txt >into.out 2>into.err
  echo "status $?"
  cat into.err
  ls -A rofolder
  cat rofolder/old.pgm
  [ -L into_old.pgm ] && [ -L into_new.pgm ] && echo "links kept"
) >into_read_only.log 2>&1
[ "$(cat into_read_only.log)" = 'status 2
into.txt:1: page: cannot write "into_old.pgm": Permission denied
into.txt:2: page: cannot write "into_new.pgm": Permission denied
old.pgm
keep
links kept' ] || fail "into a read-only folder: $(cat into_read_only.log)"

# SIGTERM, SIGINT, SIGHUP while a page is written: the temporary file goes.
# The tool is stopped the moment a temporary file appears (watched from
# Python, far faster than a shell loop), signalled, and let go on.
for signal in TERM INT HUP; do
  mkdir "sig$signal"
  i=0
  while [ $i -lt 400 ]; do echo "page out.pgm"; i=$((i + 1)); done >"sig$signal/pages.txt"
  verdict=$(python3 - "$tool" "sig$signal" "$signal" <<'PY'
import os, signal, subprocess, sys
tool, folder, name = sys.argv[1], sys.argv[2], sys.argv[3]
number = getattr(signal, "SIG" + name)
def default_signals():
    for s in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(s, signal.SIG_DFL)
for attempt in range(5):
    process = subprocess.Popen([tool, "pages.txt"], cwd=folder,
                               stderr=subprocess.DEVNULL,
                               preexec_fn=default_signals)
    seen = False
    while process.poll() is None:
        if any(n.startswith(".") for n in os.listdir(folder)):
            seen = True
            break
    if not seen:
        process.wait()
        continue
    os.kill(process.pid, signal.SIGSTOP)
    os.kill(process.pid, number)
    os.kill(process.pid, signal.SIGCONT)
    code = process.wait()
    left = [n for n in os.listdir(folder) if n.startswith(".")]
    if code != -number:
        print(f"status {code}, expected death by SIG{name}")
    elif left:
        print(f"left {' '.join(left)}")
    else:
        print("ok")
    sys.exit(0)
print("every run ended before a temporary file was seen")
PY
)
  [ "$verdict" = ok ] || fail "SIG$signal: $verdict"
done

[ "$failures" = 0 ] && echo "all hostile inputs handled"
[ "$failures" = 0 ]
