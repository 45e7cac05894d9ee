#!/usr/bin/env python3
"""Writes the THIRD-PARTY-NOTICES of one artefact of the release.

  assemble.py ARTEFACT OUT.txt [--crlf]

ARTEFACT is one of components.tsv's artefacts (windows, web, pdf). Each
component that ships in it gets its heading and its licence texts, then
the common licences those texts refer to (/usr/share/common-licenses/...,
which only a Debian system has) once each, at the end. --crlf writes the
lines as Windows' Notepad reads them, with a UTF-8 byte order mark."""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
COMMON = re.compile(r"/usr/share/common-licenses/([A-Za-z0-9][A-Za-z0-9.+-]*[A-Za-z0-9+])")
RULE = "=" * 76


def components():
    with open(os.path.join(HERE, "components.tsv"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            name, texts, artefacts, packages, paths = line.rstrip("\n").split("\t")
            yield {"name": name, "texts": texts.split(), "artefacts": artefacts.split(),
                   "packages": [] if packages == "-" else packages.split(),
                   "paths": [] if paths == "-" else paths.split()}


def text_of(source):
    if source.startswith("debian:"):
        path = f"/usr/share/doc/{source[len('debian:'):]}/copyright"
    else:
        path = os.path.join(ROOT, source)
    try:
        with open(path, encoding="utf-8") as f:
            return f.read().rstrip() + "\n"
    except OSError as error:
        sys.exit(f"cubenets: notices: cannot read {path}: {error.strerror}")


def main():
    args = [a for a in sys.argv[1:] if a != "--crlf"]
    if len(args) != 2:
        sys.exit("usage: assemble.py ARTEFACT OUT.txt [--crlf]")
    artefact, out = args
    shipped = [c for c in components() if artefact in c["artefacts"]]
    if not shipped:
        sys.exit(f"cubenets: notices: no component ships in '{artefact}'")
    parts = ["Third-party notices\n\nWhat this copy of cubenets holds, and the licence of each part:\n\n"
             + "".join(f"  - {c['name']}\n" for c in shipped)]
    referred = []
    for c in shipped:
        body = "".join(text_of(t) + "\n" for t in c["texts"])
        parts.append(f"{RULE}\n{c['name']}\n{RULE}\n\n{body}")
        for name in COMMON.findall(body):
            path = f"/usr/share/common-licenses/{name}"
            # GPL is GPL-3 under another name: each text once.
            if os.path.isfile(path) and os.path.realpath(path) not in [
                    os.path.realpath(f"/usr/share/common-licenses/{r}") for r in referred]:
                referred.append(name)
    for name in referred:
        with open(f"/usr/share/common-licenses/{name}", encoding="utf-8") as f:
            text = f.read().rstrip() + "\n"
        parts.append(f"{RULE}\n/usr/share/common-licenses/{name}, referred to above\n{RULE}\n\n{text}\n")
    text = "".join(parts).rstrip() + "\n"
    data = text.encode("utf-8")
    if "--crlf" in sys.argv:
        data = b"\xef\xbb\xbf" + text.replace("\n", "\r\n").encode("utf-8")
    temporary = out + ".tmp"
    with open(temporary, "wb") as f:
        f.write(data)
    os.replace(temporary, out)


if __name__ == "__main__":
    main()
