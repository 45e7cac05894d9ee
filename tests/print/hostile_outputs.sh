#!/bin/sh
# cubenets-print writes only what a shell's ">" could: read-only and other
# users' files are refused and kept, links are followed to the end (into a
# read-only folder: refused; in a loop: refused), a replaced file keeps its
# mode, the program's own streams are written in place, long names work,
# and an ending signal during the write leaves no temporary file.
#   hostile_outputs.sh TOOL WORK_DIR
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
# Anything hidden in a folder of its own is a temporary file.
leftovers() { ls -A "$1" | grep '^\.'; }

# As root every file is writable, so the refusals are tried as nobody.
as_user=""
if [ "$(id -u)" = 0 ]; then
  command -v setpriv >/dev/null || { echo "FAIL: setpriv (util-linux) is missing"; exit 1; }
  # Nobody may not read the sanitizer's suppressions in the build folder;
  # leaks are judged by the other print tests.
  as_user="setpriv --reuid=nobody --regid=nogroup --clear-groups -- env -u LSAN_OPTIONS ASAN_OPTIONS=detect_leaks=0"
  # The build folder may be private: nobody runs a copy of the tool in a
  # folder of its own under /tmp.
  shared=$(mktemp -d /tmp/cubenets-print-users.XXXXXX) || exit 1
  trap 'rm -rf "$shared"' EXIT
  chmod 1777 "$shared"
  cp "$tool" "$shared/cubenets-print" && chmod 755 "$shared/cubenets-print"
  user_tool="$shared/cubenets-print"
  cd "$shared" || exit 1
else
  user_tool="$tool"
fi

# A read-only file is refused with one line and kept.
printf 'keep\n' >readonly.pdf
chmod 0444 readonly.pdf
[ "$(id -u)" = 0 ] && chown nobody readonly.pdf
$as_user "$user_tool" readonly.pdf >ro.out 2>ro.err
status=$?
[ "$status" != 0 ] || fail "read-only: status 0"
[ "$(wc -l <ro.err)" = 1 ] || fail "read-only: expected one line, got: $(cat ro.err)"
grep -q "cannot write readonly.pdf: Permission denied" ro.err || fail "read-only: message: $(cat ro.err)"
[ "$(cat readonly.pdf)" = keep ] || fail "read-only: the file was replaced"

# Another user's file (root's, mode 644) is refused and kept.
if [ "$(id -u)" = 0 ]; then
  printf 'root\n' >others.pdf
  chmod 0644 others.pdf
  $as_user "$user_tool" others.pdf >/dev/null 2>others.err
  [ $? != 0 ] || fail "other user's file: status 0"
  [ "$(cat others.pdf)" = root ] || fail "other user's file: replaced"
fi

# A link in a writable folder into a read-only one is refused, whether its
# target is there (and writable) or not; the links and the folder stay.
mkdir rofolder
printf 'keep\n' >rofolder/old.pdf
chmod 0666 rofolder/old.pdf
chmod 0555 rofolder
ln -s rofolder/old.pdf into_old.pdf
ln -s rofolder/new.pdf into_new.pdf
for link in into_old.pdf into_new.pdf; do
  $as_user "$user_tool" "$link" >/dev/null 2>"$link.err"
  status=$?
  [ "$status" = 1 ] || fail "$link: status $status, expected 1 ($(cat "$link.err"))"
  [ "$(wc -l <"$link.err")" = 1 ] || fail "$link: expected one line, got: $(cat "$link.err")"
  grep -q "cannot write rofolder/.*: Permission denied" "$link.err" ||
    fail "$link: message: $(cat "$link.err")"
  [ -L "$link" ] || fail "$link: the link was replaced"
done
[ "$(ls -A rofolder)" = old.pdf ] || fail "read-only folder: holds $(ls -A rofolder)"
[ "$(cat rofolder/old.pdf)" = keep ] || fail "read-only folder: the file was replaced"

# A replaced file keeps its mode; as root, a read-only file stays read-only
# and another user's file stays theirs.
printf 'old\n' >mode.pdf
chmod 0640 mode.pdf
"$tool" mode.pdf 2>mode.err || fail "mode 0640: $(cat mode.err)"
[ "$(stat -c %a mode.pdf)" = 640 ] || fail "mode 0640: now $(stat -c %a mode.pdf)"
head -c 5 mode.pdf | grep -q '%PDF-' || fail "mode 0640: not replaced by a PDF"
if [ "$(id -u)" = 0 ]; then
  printf 'old\n' >kept444.pdf
  chmod 0444 kept444.pdf
  "$tool" kept444.pdf 2>kept444.err || fail "mode 0444 as root: $(cat kept444.err)"
  [ "$(stat -c %a kept444.pdf)" = 444 ] || fail "mode 0444 as root: now $(stat -c %a kept444.pdf)"
  head -c 5 kept444.pdf | grep -q '%PDF-' || fail "mode 0444 as root: not replaced by a PDF"
  printf 'old\n' >theirs.pdf
  chown nobody:nogroup theirs.pdf
  "$tool" theirs.pdf 2>theirs.err || fail "another user's file as root: $(cat theirs.err)"
  [ "$(stat -c %U:%G theirs.pdf)" = nobody:nogroup ] ||
    fail "another user's file as root: now owned by $(stat -c %U:%G theirs.pdf)"
fi

cd "$work" || exit 1

# A loop of links is refused, and neither link changes.
ln -s loop_b.pdf loop_a.pdf
ln -s loop_a.pdf loop_b.pdf
"$tool" loop_a.pdf >/dev/null 2>loop.err
status=$?
[ "$status" = 1 ] || fail "loop: status $status, expected 1"
grep -q "^cubenets-print: cannot write loop_a.pdf: Too many levels of symbolic links$" loop.err ||
  fail "loop: message: $(cat loop.err)"
[ "$(readlink loop_a.pdf):$(readlink loop_b.pdf)" = loop_b.pdf:loop_a.pdf ] ||
  fail "loop: the links changed"

# The program's own streams are written in place, as ">" and ">>" would:
# an appended log keeps its earlier lines, and no rename replaces it.
is_pdf_after() {  # FILE SKIP: the bytes after the first SKIP are one PDF
  [ "$(tail -c +$(($2 + 1)) "$1" | head -c 5)" = '%PDF-' ] &&
    [ "$(tail -c 6 "$1" | head -c 5)" = '%%EOF' ]
}
printf 'earlier\n' >plog.txt
"$tool" /dev/stdout >>plog.txt 2>stream.err || fail "/dev/stdout >>: $(cat stream.err)"
[ "$(head -n 1 plog.txt)" = earlier ] || fail "/dev/stdout >>: the log's first line is gone"
is_pdf_after plog.txt 8 || fail "/dev/stdout >>: no PDF after the log's line"
printf 'earlier\n' >fdlog.txt
"$tool" /dev/fd/3 3>>fdlog.txt 2>stream.err || fail "/dev/fd/3 >>: $(cat stream.err)"
[ "$(head -n 1 fdlog.txt)" = earlier ] || fail "/dev/fd/3 >>: the log's first line is gone"
is_pdf_after fdlog.txt 8 || fail "/dev/fd/3 >>: no PDF after the log's line"
# The same file as standard output, by another name (a link to it).
printf 'earlier\n' >named.txt
ln -s named.txt named_link.pdf
"$tool" named_link.pdf >>named.txt 2>stream.err || fail "stdout's file by name: $(cat stream.err)"
[ -L named_link.pdf ] || fail "stdout's file by name: the link was replaced"
is_pdf_after named.txt 8 || fail "stdout's file by name: no PDF after the log's line"
"$tool" /proc/self/fd/1 2>stream.err | cat >piped.pdf
is_pdf_after piped.pdf 0 || fail "/proc/self/fd/1 into a pipe: $(cat stream.err)"
# A stream not open for writing fails as a write to it would.
printf 'input\n' >input.txt
"$tool" /dev/stdin <input.txt >stdin.out 2>stdin.err
status=$?
[ "$status" = 1 ] || fail "/dev/stdin: status $status, expected 1"
grep -q "cannot write /dev/stdin: Bad file descriptor" stdin.err || fail "/dev/stdin: $(cat stdin.err)"

# Any other path that is not a regular file is refused before the start,
# without opening it: a FIFO, a device.
mkfifo fifo.pdf
for other in fifo.pdf /dev/null; do
  "$tool" "$other" >out.txt 2>other.err
  status=$?
  [ "$status" = 1 ] || fail "$other: status $status, expected 1"
  grep -q "not a regular file" other.err || fail "$other: message: $(cat other.err)"
done
[ -p fifo.pdf ] || fail "fifo: replaced"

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

# SIGTERM, SIGINT, SIGHUP during the write: the temporary file goes. The
# writer is stopped the moment its temporary file appears (watched from
# Python, far faster than a shell loop), signalled, and let go on. A write
# that ends before its file could be seen is tried again, a few times.
for signal in TERM INT HUP; do
  mkdir "sig$signal"
  verdict=$(python3 - "$tool" "sig$signal" "$signal" <<'PY'
import os, signal, subprocess, sys, time
tool, folder, name = sys.argv[1], sys.argv[2], sys.argv[3]
number = getattr(signal, "SIG" + name)
def default_signals():
    for s in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(s, signal.SIG_DFL)
for attempt in range(5):
    process = subprocess.Popen([tool, os.path.join(folder, "out.pdf")],
                               stderr=subprocess.DEVNULL,
                               preexec_fn=default_signals)
    seen = False
    while process.poll() is None:
        if any(n.startswith(".") for n in os.listdir(folder)):
            seen = True
            break
    if not seen:
        process.wait()
        for n in os.listdir(folder):
            os.unlink(os.path.join(folder, n))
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
    elif os.path.exists(os.path.join(folder, "out.pdf")):
        print("a PDF was written anyway")
    else:
        print("ok")
    sys.exit(0)
print("every write ended before its temporary file was seen")
PY
)
  [ "$verdict" = ok ] || fail "SIG$signal: $verdict"
done

[ "$failures" = 0 ] && echo "every output handled"
[ "$failures" = 0 ]
