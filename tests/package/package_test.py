#!/usr/bin/env python3
"""The Debian package as built by linux/build-deb.sh, checked without
installing it: lintian, its files, the desktop entry, the AppStream
metadata and the manual pages.

Usage: package_test.py CASE --deb-dir DIR --source DIR --version V

CASE is lintian, files, desktop-entry, metainfo or man-pages. DIR holds the
one cubenets_*.deb. Exit status 0 passes, 1 fails, naming what was missing
or wrong; a missing checker fails too.
"""

import argparse
import datetime
import email.utils
import glob
import gzip
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

APP_ID = "io.github.cubenets.cubenets"
PROGRAMS = {"usr/games/cubenets": "usr/share/man/man6/cubenets.6.gz",
            "usr/bin/cubenets-replay": "usr/share/man/man1/cubenets-replay.1.gz",
            "usr/bin/cubenets-print": "usr/share/man/man1/cubenets-print.1.gz"}
DESKTOP = f"usr/share/applications/{APP_ID}.desktop"
METAINFO = f"usr/share/metainfo/{APP_ID}.metainfo.xml"
DOC = "usr/share/doc/cubenets"
# Libraries the programs link, which dpkg-shlibdeps must have found.
LIBRARIES = ["libsdl2-2.0-0", "libcairo2", "libpng16-16", "libfontconfig1",
             "libstdc++6", "libc6"]


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def run(*args, **kwargs):
    check(shutil.which(args[0]) is not None, f"{args[0]} is not installed")
    return subprocess.run(args, capture_output=True, text=True, **kwargs)


def the_deb(deb_dir):
    debs = glob.glob(os.path.join(deb_dir, "cubenets_*.deb"))
    check(len(debs) == 1, f"expected one cubenets_*.deb in {deb_dir}, found"
          f" {len(debs)} (linux/build-deb.sh {deb_dir} makes it)")
    return debs[0]


def unpacked(deb):
    folder = tempfile.mkdtemp(prefix="cubenets-deb-")
    done = run("dpkg-deb", "-x", deb, folder)
    check(done.returncode == 0, f"dpkg-deb -x failed: {done.stderr.strip()}")
    return folder


def control_fields(deb):
    done = run("dpkg-deb", "-f", deb)
    check(done.returncode == 0, f"dpkg-deb -f failed: {done.stderr.strip()}")
    fields, name = {}, None
    for line in done.stdout.splitlines():
        if line.startswith(" ") and name:
            fields[name] += "\n" + line
        elif ":" in line:
            name, value = line.split(":", 1)
            fields[name] = value.strip()
    return fields


def icon_sizes(source):
    text = open(os.path.join(source, "platform/icon_picture.h")).read()
    found = re.search(r"kIconSizes = \{([0-9, ]+)\}", text)
    check(found, "no kIconSizes in platform/icon_picture.h")
    return [int(s) for s in found.group(1).split(",")]


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    check(head[:8] == b"\x89PNG\r\n\x1a\n" and head[12:16] == b"IHDR",
          f"{path} is not a PNG")
    return struct.unpack(">II", head[16:24])


def licence_texts(copyright_text):
    """The text below each License: line of a copyright file, as it was
    written before indenting (" ." for an empty line)."""
    texts, current = [], None
    for line in copyright_text.split("\n"):
        if line.startswith("License:"):
            current = []
            texts.append(current)
        elif line.startswith(" ") and current is not None:
            current.append("" if line == " ." else line[1:])
        else:
            current = None
    return ["\n".join(lines) for lines in texts]


def newest_changelog_entry(path):
    text = gzip.open(path, "rt", encoding="utf-8").read()
    head = re.match(r"cubenets \(([^)]+)\) ", text)
    check(head, f"{path} does not start with a cubenets entry")
    trailer = re.search(r"^ -- .+?  (.+)$", text, re.M)
    check(trailer, f"{path}: the newest entry has no trailer line")
    when = email.utils.parsedate_to_datetime(trailer.group(1))
    return head.group(1), when.date()


# Hardening tags lintian may give, and why each is no fault. cubenets-replay
# is compiled with -D_FORTIFY_SOURCE like everything else (checked below in
# the build's compile commands), but none of its calls to memcpy, memmove,
# memset or fread has a buffer whose size the compiler knows (they are all
# inside std::vector and std::string), so none can become a checked __*_chk
# call, and lintian, seeing only unchecked ones, reports the flag missing.
HARDENING_EXEMPTIONS = {
    ("hardening-no-fortify-functions", "usr/bin/cubenets-replay"):
        "no call whose buffer size the compiler knows",
}


def lintian_tags(output):
    """(severity, tag, where) of each tag line, "I: cubenets: tag [where]"."""
    tags = []
    for line in output.splitlines():
        found = re.match(r"([EWIPX]): [^:]+: (\S+)(?: \[(.*)\])?", line)
        if found:
            tags.append(found.groups())
    return tags


def case_lintian(args):
    deb = the_deb(args.deb_dir)
    done = run("lintian", "--pedantic", "--display-info", deb)
    print(f"lintian {os.path.basename(deb)} (status {done.returncode}):")
    print(done.stdout.rstrip() or "(no tags)")
    check(done.returncode in (0, 1) and not done.stderr.strip().replace(
        "running with root privileges is not recommended!", "").strip(),
          f"lintian failed: {done.stderr.strip()}")
    tags = lintian_tags(done.stdout)
    errors = [t for t in tags if t[0] in "EW"]
    check(not errors, f"lintian reports {len(errors)} errors or warnings")
    # A hardening tag of any severity means the build lost Debian's flags.
    hardening = [t for t in tags if t[1].startswith("hardening-")
                 and (t[1], t[2]) not in HARDENING_EXEMPTIONS]
    check(not hardening, "lintian reports missing hardening: " + ", ".join(
        f"{tag} [{where}]" for _, tag, where in hardening))
    for (tag, where), why in HARDENING_EXEMPTIONS.items():
        if any(t[1:] == (tag, where) for t in tags):
            print(f"allowed: {tag} [{where}]: {why}")
    # The fortify exemption holds only while every source was compiled with
    # the flag; the build's compile commands say so.
    commands = os.path.join(args.deb_dir, "build", "compile_commands.json")
    check(os.path.exists(commands), f"no {commands} from the package build")
    unfortified = [entry["file"] for entry in json.load(open(commands))
                   if "-D_FORTIFY_SOURCE=" not in entry["command"]]
    check(not unfortified, f"{len(unfortified)} sources compiled without "
          f"-D_FORTIFY_SOURCE, the first {unfortified[:1]}")


def case_files(args):
    deb = the_deb(args.deb_dir)
    fields = control_fields(deb)
    check(fields.get("Package") == "cubenets", f"Package: {fields.get('Package')}")
    check(fields.get("Version") == args.version,
          f"Version: {fields.get('Version')}, project {args.version}")
    check(os.path.basename(deb) ==
          f"cubenets_{args.version}_{fields.get('Architecture')}.deb",
          f"the file is called {os.path.basename(deb)}")
    check(fields.get("Section") == "education", f"Section: {fields.get('Section')}")
    depends = [d.split()[0] for d in fields.get("Depends", "").split(",") if d]
    missing = [lib for lib in LIBRARIES if lib not in depends]
    check(not missing, f"Depends lacks {missing}: {fields.get('Depends')!r}")
    check("fonts-ipafont-gothic" in fields.get("Recommends", ""),
          "Recommends lacks fonts-ipafont-gothic (cubenets-print's font)")
    check("libspeechd2" in fields.get("Recommends", ""),
          "Recommends lacks libspeechd2 (the speech of --speak)")

    root = unpacked(deb)
    try:
        for program, page in PROGRAMS.items():
            path = os.path.join(root, program)
            check(os.path.isfile(path) and os.access(path, os.X_OK),
                  f"no program {program}")
            check(os.path.isfile(os.path.join(root, page)), f"no manual page {page}")
            elf = run("file", "-b", path).stdout
            check("ELF" in elf and ", stripped" in elf,
                  f"{program} is not a stripped program: {elf.strip()}")
        for name in (DESKTOP, METAINFO):
            check(os.path.isfile(os.path.join(root, name)), f"no {name}")
        for size in icon_sizes(args.source):
            icon = f"usr/share/icons/hicolor/{size}x{size}/apps/{APP_ID}.png"
            path = os.path.join(root, icon)
            check(os.path.isfile(path), f"no icon {icon}")
            check(png_size(path) == (size, size),
                  f"{icon} is {png_size(path)}, not {size}x{size}")

        # Every licence, word for word.
        copyright_path = os.path.join(root, DOC, "copyright")
        check(os.path.isfile(copyright_path), f"no {DOC}/copyright")
        copyright_text = open(copyright_path, encoding="utf-8").read()
        check(copyright_text.startswith(
            "Format: https://www.debian.org/doc/packaging-manuals/"
            "copyright-format/1.0/\n"), "copyright is not in Debian's format")
        licences = licence_texts(copyright_text)
        for licence in ("LICENSE", "screen/FONT-LICENSE.txt"):
            text = open(os.path.join(args.source, licence), encoding="utf-8").read()
            check(text.rstrip("\n") in licences,
                  f"{DOC}/copyright does not hold {licence} as it is")

        # One version and one date for the changelog, the package and the
        # AppStream release.
        version, date = newest_changelog_entry(os.path.join(root, DOC, "changelog.gz"))
        check(version == args.version,
              f"the changelog's newest entry is {version}, the project {args.version}")
        metainfo = open(os.path.join(root, METAINFO), encoding="utf-8").read()
        release = re.search(r'<release version="([^"]+)" date="([^"]+)"', metainfo)
        check(release and release.groups() == (args.version, date.isoformat()),
              f"the AppStream release {release and release.groups()} is not the"
              f" changelog's ({args.version}, {date.isoformat()})")
        for page in PROGRAMS.values():
            head = gzip.open(os.path.join(root, page), "rt").read(400)
            check(f'"{date.isoformat()}" "cubenets {args.version}"' in head,
                  f"{page} does not carry {date.isoformat()} and {args.version}")
        print(f"ok: {len(PROGRAMS)} programs and pages, {len(icon_sizes(args.source))}"
              f" icons, licences, version {version} of {date}")
    finally:
        shutil.rmtree(root)


def validated(tool_args, path):
    done = run(*tool_args, path)
    output = (done.stdout + done.stderr).strip()
    print(f"{' '.join(tool_args)} {os.path.basename(path)} (status"
          f" {done.returncode}):\n{output or '(nothing)'}")
    check(done.returncode == 0, f"{tool_args[0]} refused {os.path.basename(path)}")
    return output


def case_desktop_entry(args):
    root = unpacked(the_deb(args.deb_dir))
    try:
        path = os.path.join(root, DESKTOP)
        output = validated(["desktop-file-validate"], path)
        check(output == "", "desktop-file-validate has remarks")
        entry = open(path, encoding="utf-8").read()
        for line in ("Name=Cube nets", "Name[ja]=立方体の展開図", "Exec=cubenets",
                     f"Icon={APP_ID}", "StartupWMClass=cubenets"):
            check(re.search(f"^{re.escape(line)}$", entry, re.M),
                  f"the desktop entry lacks {line!r}")
        check(re.search(r"^Categories=Education;", entry, re.M),
              "the desktop entry is not in the Education category")
        # The learning aids, speech, one-switch scanning, English and the
        # class record and the folding quiz as the entry's further actions.
        check(re.search(r"^Actions=aids;speak;scan;english;record;quiz;$",
                        entry, re.M),
              "the desktop entry offers no aids, speech, scan, English, "
              "record and quiz actions")
        for action, command in (("aids", "cubenets --aids"),
                                ("speak", "cubenets --speak"),
                                ("scan", "cubenets --scan"),
                                ("english", "cubenets --lang=en"),
                                ("record", "cubenets --record"),
                                ("quiz", "cubenets --fold-quiz")):
            check(re.search(rf"^\[Desktop Action {action}\]\n(?:.*\n)*?"
                            rf"Exec={re.escape(command)}$", entry, re.M),
                  f"the {action} action does not start {command}")
    finally:
        shutil.rmtree(root)


def case_metainfo(args):
    root = unpacked(the_deb(args.deb_dir))
    try:
        path = os.path.join(root, METAINFO)
        validated(["appstreamcli", "validate", "--no-net", "--pedantic"], path)
        text = open(path, encoding="utf-8").read()
        check(f"<launchable type=\"desktop-id\">{APP_ID}.desktop</launchable>" in text,
              "the metadata does not launch the desktop entry")
    finally:
        shutil.rmtree(root)


def case_man_pages(args):
    root = unpacked(the_deb(args.deb_dir))
    try:
        env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80")
        for program, page in PROGRAMS.items():
            path = os.path.join(root, page)
            shown = run("man", "--warnings", "-E", "UTF-8", "-l", path, env=env)
            check(shown.returncode == 0 and shown.stderr == "",
                  f"man -l {page}: status {shown.returncode}, {shown.stderr.strip()!r}")
            name = os.path.basename(program)
            check(re.search(rf"^NAME\n\s+{re.escape(name)}\s+[-‐]\s", shown.stdout, re.M),
                  f"{page} shows no NAME section for {name}")
            check("--version" in shown.stdout.replace("‐", "-"),
                  f"{page} does not mention --version")
            whatis = run("lexgrog", path)
            check(whatis.returncode == 0 and f'"{name} - ' in whatis.stdout,
                  f"lexgrog {page}: {whatis.stdout.strip()!r}")
        print(f"ok: {len(PROGRAMS)} manual pages")
    finally:
        shutil.rmtree(root)


CASES = {"lintian": case_lintian, "files": case_files,
         "desktop-entry": case_desktop_entry, "metainfo": case_metainfo,
         "man-pages": case_man_pages}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("--deb-dir", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--version", required=True)
    args = parser.parse_args()
    try:
        CASES[args.case](args)
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
