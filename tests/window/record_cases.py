"""The class record in the real window.

record-kill: cubenets --record --record-name=Aoi with a fresh data folder;
a wrong answer and a right one, and the program killed with SIGKILL as soon
as the rings show: both answers are whole lines in
$XDG_DATA_HOME/cubenets/record.csv, after the start, and there is no end.

record-quit: with XDG_DATA_HOME empty the record goes to
~/.local/share/cubenets/record.csv; a sitting left by the quit button ends
with its end line, and a second sitting, ended by closing the window, is
appended under the same header with its own end.

record-none: without --record, a whole round and the quit button create no
file or folder in a fresh home (GSettings in memory, so that dconf keeps no
cache there).

record-refused: a file of another format stops the program before its
window, in one line, and is kept; --record-name alone is refused;
--record-clear erases the record in one line, and a record that is not
there is already erased.
"""

import contextlib
import os
import re
import signal
import subprocess
import tempfile
import time

import game_figures as fig
from game_session import game_in_window
from window_harness import check

BOM = b"\xef\xbb\xbf"
HEADER = b"format,time,event,name,net,cuts,verdict,seconds\r\n"
TIME = rb"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(Z|[+-]\d\d:\d\d)"
NET = 1


def lines_of(path):
    """The file's event lines, after the byte-order mark and the header."""
    with open(path, "rb") as record:
        content = record.read()
    check(content.startswith(BOM + HEADER),
          f"{path} starts {content[:60]!r}, not the header")
    body = content[len(BOM + HEADER):]
    check(body.endswith(b"\r\n"), f"{path} ends {body[-40:]!r}: a torn line")
    return body[:-2].split(b"\r\n")


def check_line(line, event, name=b"", answer=None):
    """answer: (net, cuts, verdict) for an answer's line."""
    cells = line.split(b",")
    check(len(cells) == 8, f"line {line!r} has {len(cells)} cells")
    check(cells[0] == b"cubenets-record-1", f"line {line!r}: format")
    check(re.fullmatch(TIME, cells[1]) is not None, f"line {line!r}: time")
    check(cells[2] == event and cells[3] == name,
          f"line {line!r}: not the {event!r} of {name!r}")
    if answer is None:
        check(cells[4:] == [b""] * 4, f"line {line!r}: cells after the name")
        return
    net, cuts, verdict = answer
    check(cells[4:7] == [str(net).encode(), cuts, verdict],
          f"line {line!r}: expected net {net}, cuts {cuts!r}, {verdict!r}")
    check(cells[7].isdigit(), f"line {line!r}: seconds {cells[7]!r}")


def cuts_text(edges):
    return " ".join(str(edge) for edge in sorted(edges)).encode()


def play(game, net):
    """A wrong answer (OK with nothing cut: the cube still closed), then the
    net's first answer, up to the rings."""
    game.pick(net)
    game.click(fig.OK_CENTRE)
    game.wait_for(lambda raw: game.wrong_pixels(raw) > 1000,
                  "the wrong-answer message")
    game.wait_for(lambda raw: game.wrong_pixels(raw) == 0,
                  "the wrong-answer message gone")
    edges = fig.cut_edges(fig.ANSWERS[net][0])
    game.cut(edges, set())
    game.click(fig.OK_CENTRE)
    game.wait_for(lambda raw: game.shows_rings(raw, [5]), "the rings")
    return edges


@contextlib.contextmanager
def in_window(args, palette, options, **env):
    with game_in_window(args.exe, palette, 1, options=options,
                        **env) as (_, program, game):
        yield program, game


def run_record_kill(args, palette):
    with tempfile.TemporaryDirectory() as home:
        data = os.path.join(home, "data")
        with in_window(args, palette, ["--record", "--record-name=Aoi"],
                       HOME=home, XDG_DATA_HOME=data) as (program, game):
            edges = play(game, NET)
            program.process.send_signal(signal.SIGKILL)
            program.process.wait()
        lines = lines_of(os.path.join(data, "cubenets", "record.csv"))
        check(len(lines) == 3, f"{len(lines)} lines: {lines!r}")
        check_line(lines[0], b"start", b"Aoi")
        check_line(lines[1], b"answer", b"Aoi", (NET, b"", b"loop"))
        check_line(lines[2], b"answer", b"Aoi",
                   (NET, cuts_text(edges), b"right"))
        print(f"after SIGKILL: {lines[2]!r}")


def run_record_quit(args, palette):
    with tempfile.TemporaryDirectory() as home:
        path = os.path.join(home, ".local", "share", "cubenets", "record.csv")
        for sitting in (1, 2):
            with in_window(args, palette, ["--record"], HOME=home,
                           XDG_DATA_HOME="") as (program, game):
                game.pick(NET)
                game.click(fig.OK_CENTRE)
                game.wait_for(lambda raw: game.wrong_pixels(raw) > 1000,
                              "the wrong-answer message")
                game.wait_for(lambda raw: game.wrong_pixels(raw) == 0,
                              "the wrong-answer message gone")
                game.click(fig.QUIT_CENTRE)
                game.wait_for(game.shows_selection, "the selection again")
                if sitting == 1:
                    # Past the guard against a double-click, then the
                    # selection's quit button.
                    time.sleep(1)
                    game.start_click(fig.QUIT_CENTRE)
                else:
                    game.connection.send_close(program.window)
                status = program.wait(30)
                check(status == 0, f"sitting {sitting}: status {status}")
            lines = lines_of(path)
            check(len(lines) == 3 * sitting,
                  f"after sitting {sitting}: {lines!r}")
            for at in range(0, len(lines), 3):
                check_line(lines[at], b"start")
                check_line(lines[at + 1], b"answer", answer=(NET, b"", b"loop"))
                check_line(lines[at + 2], b"end")


def run_record_none(args, palette):
    with tempfile.TemporaryDirectory() as home:
        data = os.path.join(home, "data")
        # GSettings (the desktop's animation setting) kept in memory: its
        # dconf cache is the desktop's, not the program's.
        with in_window(args, palette, [], HOME=home, XDG_DATA_HOME=data,
                       GSETTINGS_BACKEND="memory") as (program, game):
            play(game, NET)
            game.wait_for(game.shows_selection, "the selection again", 40)
            game.start_click(fig.QUIT_CENTRE)
            status = program.wait(30)
            check(status == 0, f"quit: status {status}")
        made = [os.path.join(top, name) for top, folders, files in os.walk(home)
                for name in folders + files]
        check(made == [], f"without --record the program made {made}")


def run_record_refused(args, palette):
    with tempfile.TemporaryDirectory() as home:
        other = os.path.join(home, "marks.csv")
        with open(other, "wb") as file:
            file.write(b"name,score\r\nAoi,3\r\n")
        env = dict(os.environ, HOME=home, XDG_DATA_HOME=home, DISPLAY=":none")

        def run(*options):
            done = subprocess.run([args.exe, *options], capture_output=True,
                                  env=env, timeout=30)
            return done.returncode, done.stdout.decode(), \
                done.stderr.decode().splitlines()

        status, _, errors = run(f"--record={other}")
        check(status == 1 and len(errors) == 1
              and errors[0].startswith("cubenets: no class record: ")
              and "marks.csv" in errors[0], f"another format: {status} {errors}")
        with open(other, "rb") as file:
            check(file.read() == b"name,score\r\nAoi,3\r\n", "marks.csv changed")

        status, _, errors = run("--record-name=Aoi")
        check(status == 2 and len(errors) == 1 and "--record" in errors[0],
              f"a name without a record: {status} {errors}")

        default = os.path.join(home, "cubenets", "record.csv")
        os.makedirs(os.path.dirname(default))
        with open(default, "wb") as file:
            file.write(BOM + HEADER)
        for left in (True, False):
            status, said, errors = run("--record-clear")
            check(status == 0 and errors == [] and said.count("\n") == 1
                  and default in said, f"--record-clear: {status} {said!r}")
            check(not os.path.exists(default), "the record is still there")
        status, said, _ = run(f"--record={other}", "--record-clear")
        check(status == 0 and not os.path.exists(other),
              f"--record=FILE --record-clear: {status} {said!r}")
