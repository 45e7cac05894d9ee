#!/usr/bin/env python3
"""The documents say what the programs do: every option a program's --help
names has its entry in the program's manual page and is named in the
README, and every option they document is one the program has; the values
and numbers --help gives an option (paper sizes, limits, defaults) are in
the manual page's entry for it; and the limits --help states are the ones
the program keeps.

Usage: docs_test.py --source DIR NAME=PATH...
  NAME=PATH: a program and its manual page's name, e.g.
  cubenets=build/cubenets (linux/man/cubenets.6.in is found by the name).
Exit status 0 passes, 1 fails, listing every disagreement.
"""

import argparse
import glob
import os
import re
import subprocess
import sys
import tempfile

OPTION = re.compile(r"(?<![\w-])(--[a-z][a-z0-9-]*|-h)(?![\w-])")
NUMBER = re.compile(r"(?<![\w.])\d+(?:\.\d+)?(?![\w.])")
# An option's values as --help lists them: --paper a4|letter, --lang=ja|en.
CHOICES = re.compile(r"(--[a-z][a-z0-9-]*)[ =]\[?([a-z0-9]+(?:\|[a-z0-9]+)+)")


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True,
                          timeout=60, stdin=subprocess.DEVNULL, **kwargs)


def plain_roff(text):
    """A manual page's text without its font changes and escapes."""
    text = re.sub(r"\\f[BIRP]|\\f\(..|\\&|\\\(mu", "", text)
    text = text.replace("\\-", "-").replace("\\e", "\\")
    lines = []
    for line in text.splitlines():
        if line.startswith(".\\\""):
            continue
        macro = re.match(r"\.(B|I|BR|RB|BI|IB|IR|RI)\s+(.*)", line)
        if macro:
            # Alternating fonts: the words join without spaces, except
            # where a quoted word holds one.
            words = re.findall(r'"([^"]*)"|(\S+)', macro.group(2))
            joiner = "" if len(macro.group(1)) == 2 else " "
            line = joiner.join(a or b for a, b in words)
        lines.append(line)
    return "\n".join(lines)


def sections(page):
    """Section name -> its lines, of a manual page's source."""
    found = {}
    name = ""
    for line in page.splitlines():
        if line.startswith(".SH"):
            name = line[3:].strip().strip('"')
            found[name] = []
        elif name:
            found[name].append(line)
    return found


def man_entries(lines):
    """The entries of an OPTIONS section: (its tag, its text), tag and text
    in plain words."""
    entries = []
    for index, line in enumerate(lines):
        if line.strip() == ".TP" and index + 1 < len(lines):
            body = []
            for following in lines[index + 2:]:
                if following.strip() in (".TP", ".SH") or \
                        following.startswith(".SH"):
                    break
                body.append(following)
            entries.append((plain_roff(lines[index + 1]),
                            plain_roff("\n".join(body))))
    return entries


def help_entries(text):
    """--help's description of each option: option -> its lines (the line
    naming it first and the indented lines under it), and the usage
    lines."""
    usage = []
    lines = text.splitlines()
    for line in lines:
        if line.startswith("usage:") or (usage and line.startswith(" ") and
                                         line.strip().startswith(("[", "cubenets"))):
            usage.append(line)
        elif usage:
            break
    described = {}
    current = None
    for line in lines:
        named = re.match(r"\s{1,4}(--[a-z][a-z0-9-]*|-h)", line)
        if named:
            current = []
            # The options the line names stand before its first gap.
            for option in OPTION.findall(re.split(r"\s{2,}", line.strip(), 1)[0]):
                described.setdefault(option, current)
            current.append(line)
        elif current is not None and line.startswith("      "):
            current.append(line)
        else:
            current = None
    return usage, {option: "\n".join(text) for option, text in described.items()}


def limits(description):
    """The limits a description states: ("at least", N) or ("range", A,
    B)."""
    found = []
    for low in re.findall(r"at least (\d+(?:\.\d+)?)", description):
        found.append(("at least", float(low)))
    for low, high in re.findall(
            r"(?:from )?(\d+(?:\.\d+)?) to (\d+(?:\.\d+)?)", description):
        found.append(("range", float(low), float(high)))
    return found


def tried(program, option, value, work):
    """The status of the program given option=value, run so that a value
    it takes ends well at once: the worksheets written into work, the
    replay of a script that closes the program, the window program without
    a display (status 1, not the 2 of a refused command line)."""
    name = os.path.basename(program)
    word = f"{option}={value:g}"
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY",
                                                             "WAYLAND_DISPLAY")}
    if name == "cubenets-print":
        command = [program, word, "--answers-only",
                   os.path.join(work, "sheet.pdf")]
    elif name == "cubenets-replay":
        script = os.path.join(work, "close.txt")
        with open(script, "w") as f:
            f.write("close\n")
        command = [program, word, script]
    else:
        command = [program, word]
        env["SDL_VIDEODRIVER"] = "x11"
    return run(command, env=env).returncode


class Report:
    def __init__(self):
        self.problems = []

    def check(self, condition, message):
        if not condition:
            self.problems.append(message)


def check_program(name, program, source, readme, report):
    done = run([program, "--help"])
    report.check(done.returncode == 0, f"{name} --help: status {done.returncode}")
    text = done.stdout
    options = set(OPTION.findall(text))
    report.check(options, f"{name} --help names no option")
    usage, described = help_entries(text)

    pages = glob.glob(os.path.join(source, "linux", "man", f"{name}.*.in"))
    report.check(len(pages) == 1, f"{name}: no one manual page in linux/man "
                 f"({pages})")
    if len(pages) != 1:
        return
    page = os.path.basename(pages[0])
    parts = sections(open(pages[0], encoding="utf-8").read())
    entries = man_entries(parts.get("OPTIONS", []))
    documented = {}
    for tag, body in entries:
        for option in OPTION.findall(tag):
            documented.setdefault(option, "")
            documented[option] += tag + "\n" + body + "\n"
    synopsis = plain_roff("\n".join(parts.get("SYNOPSIS", [])))

    for option in sorted(options - set(documented)):
        report.check(False, f"{name}: {option} is in --help but has no entry "
                     f"under OPTIONS in {page}")
    # -h and --help need not name themselves: they are the usage's own
    # words when they answer with it.
    for asked in ("-h", "--help"):
        if asked not in options and run([program, asked]).stdout == text:
            options = options | {asked}
    for option in sorted(set(documented) - options):
        report.check(False, f"{name}: {page} documents {option}, which "
                     "--help does not name")
    for option in sorted(set(OPTION.findall(synopsis)) - options):
        report.check(False, f"{name}: the synopsis of {page} names {option}, "
                     "which --help does not")
    for option in sorted(set(OPTION.findall("\n".join(usage))) -
                         set(OPTION.findall(synopsis))):
        report.check(False, f"{name}: {option} is in the usage of --help but "
                     f"not in the synopsis of {page}")
    for option in sorted(options):
        report.check(re.search(r"(?<![\w-])" + re.escape(option) +
                               r"(?![\w-])", readme) or option == "-h",
                     f"{name}: the README does not name {option}")

    # The values and numbers --help gives an option are in its entry.
    for option, choices in CHOICES.findall(text):
        for choice in choices.split("|"):
            report.check(re.search(r"(?<![\w-])" + re.escape(choice) +
                                   r"(?![\w-])", documented.get(option, "")),
                         f"{name}: {page} does not give {option} the value "
                         f"{choice} that --help does")
    for option, description in described.items():
        entry = documented.get(option, "")
        for number in NUMBER.findall(description.split(option, 1)[-1]):
            report.check(re.search(r"(?<![\d.])" + re.escape(number) +
                                   r"(?![\d])", entry),
                         f"{name}: --help says {number} for {option}, its "
                         f"entry in {page} does not")

    # The limits --help states are the program's.
    with tempfile.TemporaryDirectory() as work:
        for option, description in described.items():
            for limit in limits(description):
                if limit[0] == "at least":
                    low, high = limit[1], None
                else:
                    low, high = limit[1], limit[2]
                report.check(tried(program, option, low - 0.01, work) == 2,
                             f"{name}: {option}={low - 0.01:g} is taken, "
                             f"below the {low:g} --help states")
                report.check(tried(program, option, low, work) != 2,
                             f"{name}: {option}={low:g} is refused, though "
                             "--help allows it")
                if high is not None:
                    report.check(tried(program, option, high, work) != 2,
                                 f"{name}: {option}={high:g} is refused, "
                                 "though --help allows it")
                    report.check(tried(program, option, high + 0.01, work) == 2,
                                 f"{name}: {option}={high + 0.01:g} is "
                                 f"taken, above the {high:g} --help states")
    return options


def check_readme_options(readme, all_options, report):
    """Every option the README shows on its own (in backquotes) is one
    that a program has."""
    for span in re.findall(r"`(--[^`]*)`", readme):
        for option in OPTION.findall(span.split()[0]):
            report.check(option in all_options,
                         f"the README names {option}, which no program's "
                         "--help does")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("programs", nargs="+")
    args = parser.parse_args()
    readme = open(os.path.join(args.source, "README.md"), encoding="utf-8").read()
    report = Report()
    all_options = set()
    for item in args.programs:
        name, program = item.split("=", 1)
        all_options |= check_program(name, program, args.source, readme,
                                     report) or set()
    check_readme_options(readme, all_options, report)
    for problem in report.problems:
        print(f"FAIL docs: {problem}", file=sys.stderr)
    if report.problems:
        return 1
    print(f"ok docs: {len(args.programs)} programs, options "
          f"{sorted(all_options)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
