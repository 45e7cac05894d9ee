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
grep -q "may not be written" ro.err || fail "read-only: message: $(cat ro.err)"
[ "$(cat readonly.pdf)" = keep ] || fail "read-only: the file was replaced"

# Another user's file (root's, mode 644) is refused and kept.
if [ "$(id -u)" = 0 ]; then
  printf 'root\n' >others.pdf
  chmod 0644 others.pdf
  $as_user "$user_tool" others.pdf >/dev/null 2>others.err
  [ $? != 0 ] || fail "other user's file: status 0"
  [ "$(cat others.pdf)" = root ] || fail "other user's file: replaced"
fi

cd "$work" || exit 1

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
