#!/usr/bin/env python3
"""Every part that ships in an artefact of the release has its licence in
that artefact's notices.

  notices_test.py RELEASE_DIR BUILD_DIR

RELEASE_DIR is release/cubenets-VERSION, BUILD_DIR build-release (the link
maps in BUILD_DIR/maps). What ships is read from the artefacts themselves:
the Windows program's DLL imports and what its link took in (the linker's
map), the Debian package's programs' links, the web app's emscripten
program, the fonts each PDF embeds (pdffonts), and the glyph tables
compiled into every program. Each file is traced to the Debian package it
came from (dpkg -S) or to a path pattern of scripts/notices/components.tsv,
and so to a component; the artefact's notices must name that component.
Each missing notice is one line; any fails the test."""
import glob
import os
import re
import subprocess
import sys
import tempfile
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "scripts", "notices"))
from assemble import components  # noqa: E402

# Windows' own libraries, on every Windows machine.
SYSTEM_DLLS = {"advapi32.dll", "gdi32.dll", "imm32.dll", "kernel32.dll", "msvcrt.dll",
               "ole32.dll", "oleaut32.dll", "setupapi.dll", "shell32.dll", "user32.dll",
               "version.dll", "winmm.dll"}
COMPONENTS = list(components())
PROGRAM = "cubenets"
problems = []
owners = {}


def owner_of(path):
    """The Debian package a file of the system comes from, or None."""
    for candidate in dict.fromkeys((os.path.normpath(path), os.path.realpath(path))):
        if candidate not in owners:
            done = subprocess.run(["dpkg", "-S", candidate], capture_output=True, text=True)
            owners[candidate] = (done.stdout.split(":")[0].strip()
                                 if done.returncode == 0 else None)
        if owners[candidate]:
            return owners[candidate]
    return None


def component_of(path):
    """The component a file that went into an artefact belongs to."""
    package = owner_of(path) if path.startswith("/usr/") or path.startswith("/lib") else None
    for c in COMPONENTS:
        if package and package in c["packages"]:
            return c["name"]
        if any(pattern in path for pattern in c["paths"]):
            return c["name"]
    if package is None and os.path.realpath(path).startswith(ROOT + os.sep):
        return PROGRAM
    return f"(nothing in components.tsv for {path}, of {package or 'no package'})"


def map_inputs(map_file):
    """What a GNU ld map says the link took in: archives' members and objects."""
    with open(map_file, encoding="utf-8", errors="replace") as f:
        text = f.read()
    inputs = set(re.findall(r"^(/[^\s(]+\.a)\(", text, re.M))
    inputs |= set(re.findall(r"^LOAD (/\S+\.(?:o|a))$", text, re.M))
    if not inputs:
        problems.append(f"{map_file}: a link map that names no input")
    return inputs


def glyph_sources():
    """The packages the glyph tables compiled into every program come from."""
    found = []
    with open(os.path.join(ROOT, "screen", "font_table.inc"), encoding="utf-8") as f:
        match = re.search(r"fonts of the\s+(?://\s+)?(\S+) package", f.read())
    found.append(match.group(1) if match else "(screen/font_table.inc names no package)")
    with open(os.path.join(ROOT, "figures", "CMakeLists.txt"), encoding="utf-8") as f:
        match = re.search(r"set\(CUBENETS_UNIFONT (\S+)", f.read())
    found.append((owner_of(match.group(1)) if match else None) or "(no Unifont file's package)")
    return [next((c["name"] for c in COMPONENTS if p in c["packages"]),
                 f"(nothing in components.tsv for the package {p})") for p in found]


def pdf_fonts(pdf):
    """The component of each font a PDF embeds."""
    done = subprocess.run(["pdffonts", pdf], capture_output=True, text=True)
    if done.returncode != 0:
        problems.append(f"{pdf}: pdffonts cannot read it")
        return set()
    found = set()
    for line in done.stdout.splitlines()[2:]:
        name = line.split()[0].split("+")[-1]
        listed = subprocess.run(["fc-list", f":postscriptname={name}", "file"],
                                capture_output=True, text=True).stdout.split(":")[0].strip()
        found.add(component_of(listed) if listed else f"(no font file for {name} in {pdf})")
    return found


def headings(text):
    """The components a THIRD-PARTY-NOTICES names: the line under each rule."""
    return set(re.findall(r"^=+\n(.+)\n=+$", text.replace("\r\n", "\n"), re.M))


def check(artefact, shipped, named):
    for name in sorted(shipped):
        if name.startswith("("):
            problems.append(f"{artefact}: {name}")
        elif name not in named:
            problems.append(f"{artefact}: ships {name}, which its notices do not name")


def windows(release, build):
    for path in glob.glob(os.path.join(release, "cubenets-*-windows-x64.zip")):
        with tempfile.TemporaryDirectory() as work, zipfile.ZipFile(path) as archive:
            archive.extractall(work)
            (folder,) = glob.glob(os.path.join(work, "*"))
            notices = os.path.join(folder, "THIRD-PARTY-NOTICES.txt")
            named = headings(open(notices, encoding="utf-8-sig").read()) \
                if os.path.exists(notices) else set()
            shipped = {PROGRAM, *glyph_sources()}
            dump = subprocess.run(["x86_64-w64-mingw32-objdump", "-p",
                                   os.path.join(folder, "cubenets.exe")],
                                  capture_output=True, text=True, check=True).stdout
            for dll in re.findall(r"DLL Name: (\S+)", dump):
                if dll.lower() not in SYSTEM_DLLS:
                    shipped.add(f"(a DLL not Windows' own: {dll})")
            for item in map_inputs(os.path.join(build, "maps", "windows", "cubenets.exe.map")):
                shipped.add(component_of(item))
            check(os.path.basename(path), shipped, named)
            for msi in glob.glob(os.path.join(release, "*.msi")):
                msi_notices(msi, notices)


def msi_notices(msi, zip_notices):
    with tempfile.TemporaryDirectory() as work:
        subprocess.run(["msiextract", "-C", work, msi], capture_output=True, check=True)
        found = [os.path.join(d, f) for d, _, files in os.walk(work) for f in files
                 if f == "THIRD-PARTY-NOTICES.txt"]
        if not found or open(found[0], "rb").read() != open(zip_notices, "rb").read():
            problems.append(f"{os.path.basename(msi)}: not the zip's THIRD-PARTY-NOTICES.txt")


def deb(release, build):
    for path in glob.glob(os.path.join(release, "cubenets_*.deb")):
        depends = subprocess.run(["dpkg-deb", "-f", path, "Depends"], capture_output=True,
                                 text=True, check=True).stdout
        # A file of the same source as a dependency has its licence there.
        sources = {source_of(d) for d in re.findall(r"([a-z0-9][a-z0-9+.-]+)", depends)}
        with tempfile.TemporaryDirectory() as work:
            subprocess.run(["dpkg-deb", "-x", path, work], check=True)
            copyright_file = os.path.join(work, "usr/share/doc/cubenets/copyright")
            text = open(copyright_file, encoding="utf-8").read() \
                if os.path.exists(copyright_file) else ""
            # Debian's format: a Files paragraph, with its License, whose
            # Comment says which Debian package the files came from.
            paragraphs = [p for p in text.split("\n\n")
                          if p.startswith("Files:") and "\nLicense:" in p]
            named = {c["name"] for c in COMPONENTS if c["packages"] and any(
                f"Debian's {c['packages'][0]}" in " ".join(p.split()) for p in paragraphs)}
            if "Upstream-Name: cubenets" in text:
                named.add(PROGRAM)
            shipped = {PROGRAM, *glyph_sources()}
            programs = [p for p in glob.glob(os.path.join(work, "usr/*/*"))
                        if os.path.isfile(p) and os.access(p, os.X_OK)]
            if not programs:
                problems.append(f"{os.path.basename(path)}: no programs in it")
            for program in programs:
                map_file = os.path.join(build, "maps", "deb", os.path.basename(program) + ".map")
                if not os.path.exists(map_file):
                    problems.append(f"{os.path.basename(path)}: no link map of {program}")
                    continue
                for item in map_inputs(map_file):
                    package = owner_of(item)
                    if package and source_of(package) in sources:
                        continue
                    shipped.add(component_of(item))
            check(os.path.basename(path), shipped, named)


def source_of(package):
    done = subprocess.run(["dpkg-query", "-W", "-f=${source:Package}", package],
                          capture_output=True, text=True)
    return done.stdout.strip() if done.returncode == 0 else package


def emscripten_program(html_or_js):
    """The emscripten runtime ships wherever its loader does."""
    return "emscripten" if b"Module" in html_or_js and b"wasm" in html_or_js else None


def web(release):
    for path in glob.glob(os.path.join(release, "cubenets-*-web.zip")):
        with tempfile.TemporaryDirectory() as work, zipfile.ZipFile(path) as archive:
            archive.extractall(work)
            (folder,) = glob.glob(os.path.join(work, "*"))
            notices = os.path.join(folder, "THIRD-PARTY-NOTICES.txt")
            named = headings(open(notices, encoding="utf-8").read()) \
                if os.path.exists(notices) else set()
            check(os.path.basename(path), shipped_in_page(folder), named)


def shipped_in_page(folder):
    shipped = set()
    for name in sorted(os.listdir(folder)):
        data = open(os.path.join(folder, name), "rb").read()
        if name.endswith(".pdf"):
            shipped |= pdf_fonts(os.path.join(folder, name))
        elif name.endswith((".js", ".html")) and emscripten_program(data):
            shipped |= {PROGRAM, *glyph_sources(), emscripten_component()}
    return shipped


def emscripten_component():
    return next((c["name"] for c in COMPONENTS if "emscripten" in c["packages"]),
                "(nothing in components.tsv for emscripten)")


def loose_files(release):
    """The PDFs and the single page beside the notices in the release folder."""
    notices = os.path.join(release, "THIRD-PARTY-NOTICES.txt")
    named = headings(open(notices, encoding="utf-8").read()) if os.path.exists(notices) else set()
    shipped = set()
    for name in sorted(os.listdir(release)):
        if name.endswith((".pdf", ".html")):
            with tempfile.TemporaryDirectory() as work:
                os.symlink(os.path.abspath(os.path.join(release, name)), os.path.join(work, name))
                shipped |= shipped_in_page(work)
    check("the release folder", shipped, named)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: notices_test.py RELEASE_DIR BUILD_DIR")
    release, build = sys.argv[1:]
    for name in ("cubenets-*-windows-x64.zip", "cubenets_*.deb", "cubenets-*-web.zip", "*.pdf"):
        if not glob.glob(os.path.join(release, name)):
            problems.append(f"{release}: no {name}")
    windows(release, build)
    deb(release, build)
    web(release)
    loose_files(release)
    for line in problems:
        print(line, file=sys.stderr)
    if problems:
        sys.exit(1)
    print("every part that ships in the release has its notice there")


if __name__ == "__main__":
    main()
