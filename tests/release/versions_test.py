#!/usr/bin/env python3
"""Every place that names the version names project()'s.

  versions_test.py --source DIR --build DIR [--release DIR]

From the build: each program's --version and the AppStream metadata's
newest <release>; from the sources: CHANGELOG.md's newest section and the
Debian changelog's newest entry; from a release folder (./release.sh): its
name, the .deb's version and the metadata inside it, the Windows program's
version resource, the MSI's ProductVersion when there is an MSI, and the
release notes. Each disagreement is one line; any fails the test."""
import argparse
import glob
import os
import re
import subprocess
import sys
import tempfile
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "windows"))
from pe_resources import read_resources, version_strings  # noqa: E402

RT_VERSION = 16


def project_version(source):
    with open(os.path.join(source, "CMakeLists.txt"), encoding="utf-8") as f:
        match = re.search(r"^project\(cubenets VERSION ([0-9][0-9.]*)", f.read(), re.M)
    if not match:
        sys.exit("versions_test: no version in project() of CMakeLists.txt")
    return match.group(1)


def run(command):
    done = subprocess.run(command, capture_output=True, text=True, timeout=60)
    return done.stdout.strip() if done.returncode == 0 else f"(exit {done.returncode})"


def first_match(pattern, text, what):
    match = re.search(pattern, text, re.M)
    return match.group(1) if match else f"(no {what})"


def newest_release(metainfo):
    return first_match(r'<release version="([^"]*)"', metainfo, "<release>")


def from_build(build):
    found = {}
    for program in ("cubenets", "tools/replay/cubenets-replay", "tools/print/cubenets-print"):
        path = os.path.join(build, program)
        name = os.path.basename(program)
        found[f"{name} --version"] = first_match(rf"^{name} (\S+)$", run([path, "--version"]),
                                                 "version line")
    metainfo = glob.glob(os.path.join(build, "linux", "files", "*.metainfo.xml"))
    if len(metainfo) != 1:
        found["the AppStream metadata"] = f"({len(metainfo)} metainfo files in the build)"
    else:
        with open(metainfo[0], encoding="utf-8") as f:
            found["the AppStream metadata's newest release"] = newest_release(f.read())
    return found


def from_source(source):
    with open(os.path.join(source, "CHANGELOG.md"), encoding="utf-8") as f:
        changelog = f.read()
    with open(os.path.join(source, "linux", "changelog"), encoding="utf-8") as f:
        debian = f.read()
    return {"CHANGELOG.md's newest section": first_match(r"^## (\S+)", changelog, "'## ' section"),
            "linux/changelog's newest entry": first_match(r"^cubenets \(([^)]*)\)", debian,
                                                          "entry")}


def from_release(release):
    found = {"the release folder's name": first_match(r"^cubenets-(.+)$",
                                                      os.path.basename(os.path.normpath(release)),
                                                      "cubenets-VERSION name")}
    debs = glob.glob(os.path.join(release, "cubenets_*.deb"))
    if len(debs) != 1:
        found["the .deb"] = f"({len(debs)} .deb files)"
    else:
        found["the .deb's Version"] = run(["dpkg-deb", "-f", debs[0], "Version"])
        with tempfile.TemporaryDirectory() as work:
            subprocess.run(["dpkg-deb", "-x", debs[0], work], check=True)
            metainfo = glob.glob(os.path.join(work, "usr/share/metainfo/*.metainfo.xml"))
            text = open(metainfo[0], encoding="utf-8").read() if metainfo else ""
            found["the .deb's AppStream release"] = newest_release(text)
            found["the .deb's cubenets-replay --version"] = first_match(
                r"^cubenets-replay (\S+)$",
                run([os.path.join(work, "usr/bin/cubenets-replay"), "--version"]), "version line")
    zips = glob.glob(os.path.join(release, "cubenets-*-windows-x64.zip"))
    if len(zips) != 1:
        found["the Windows zip"] = f"({len(zips)} Windows zips)"
    else:
        found["the Windows zip's name"] = first_match(r"^cubenets-(.+)-windows-x64\.zip$", os.path.basename(zips[0]),
                                                      "version")
        with tempfile.TemporaryDirectory() as work:
            with zipfile.ZipFile(zips[0]) as archive:
                exe = [n for n in archive.namelist() if n.endswith("/cubenets.exe")]
                archive.extractall(work, exe)
            resources = read_resources(os.path.join(work, exe[0])) if exe else {}
            body = next((b for (kind, _), b in resources.items() if kind == RT_VERSION), b"")
            strings = version_strings(body)
            found["cubenets.exe's ProductVersion"] = strings.get("ProductVersion", "(none)")
            found["cubenets.exe's FileVersion"] = strings.get("FileVersion", "(none)")
    for msi in glob.glob(os.path.join(release, "*.msi")):
        with tempfile.TemporaryDirectory() as work:
            table = run(["msiinfo", "export", msi, "Property"])
            found[f"{os.path.basename(msi)}'s ProductVersion"] = first_match(
                r"^ProductVersion\t(\S+)", table, "ProductVersion")
    notes = os.path.join(release, "RELEASE-NOTES.md")
    text = open(notes, encoding="utf-8").read() if os.path.exists(notes) else ""
    found["RELEASE-NOTES.md"] = first_match(r"^## (\S+)", text, "'## ' heading")
    return found


def agrees(version, value):
    # Windows writes four numbers: 1.0.0.0 is 1.0.0.
    return value == version or value == version + ".0"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--build")
    parser.add_argument("--release")
    args = parser.parse_args()
    version = project_version(args.source)
    found = from_source(args.source)
    if args.build:
        found.update(from_build(args.build))
    if args.release:
        found.update(from_release(args.release))
    wrong = [f"{what} says {value}, project() says {version}"
             for what, value in found.items() if not agrees(version, value)]
    for line in wrong:
        print(line, file=sys.stderr)
    if wrong:
        sys.exit(1)
    print(f"version {version} in all {len(found)} places: " + ", ".join(found))


if __name__ == "__main__":
    main()
