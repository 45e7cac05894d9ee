#!/usr/bin/env python3
"""What windows/pack-msi.sh hands wixl and msibuild, made the same way from
the same inputs.

  msi_source.py files FOLDER UPGRADE_CODE OUT.wxs
      the component group Files: every file under FOLDER, a component each,
      its GUID named by the file's path (the same in every version)
  msi_source.py codes FOLDER UPGRADE_CODE VERSION
      prints the product code (named by the version) and the package code
      (named by the version and every file's path and bytes)
  msi_source.py texts IN.wxs OUT.wxs OUT.sql
      wixl drops every character its database codepage lacks and sets no
      codepage of its own: OUT.wxs has ASCII stand-ins for IN.wxs's
      non-ASCII names, and OUT.sql the UPDATEs that put them back once the
      database is Shift_JIS (codepage 932, Japanese Windows' own)
"""

import hashlib
import os
import sys
import uuid
import xml.etree.ElementTree as ET

WIX = "http://schemas.microsoft.com/wix/2006/wi"


def files_in(folder):
    """Every file under folder, as a path relative to it with '/', in
    name order."""
    found = []
    for top, dirs, names in os.walk(folder):
        dirs.sort()
        for name in sorted(names):
            path = os.path.join(top, name)
            found.append(os.path.relpath(path, folder).replace(os.sep, "/"))
    return found


def key(kind, path):
    """An identifier for a path: MSI keys are at most 72 characters."""
    return kind + hashlib.sha256(path.encode()).hexdigest()[:32].upper()


def write_files(folder, upgrade_code, out):
    space = uuid.UUID(upgrade_code)
    ET.register_namespace("", WIX)
    wix = ET.Element(f"{{{WIX}}}Wix")
    fragment = ET.SubElement(wix, f"{{{WIX}}}Fragment")
    root = ET.SubElement(fragment, f"{{{WIX}}}DirectoryRef", Id="INSTALLDIR")
    group = ET.SubElement(ET.SubElement(wix, f"{{{WIX}}}Fragment"),
                          f"{{{WIX}}}ComponentGroup", Id="Files")
    directories = {"": root}
    for path in files_in(folder):
        parts = path.split("/")
        for depth in range(1, len(parts)):
            sub = "/".join(parts[:depth])
            if sub not in directories:
                directories[sub] = ET.SubElement(
                    directories["/".join(parts[:depth - 1])],
                    f"{{{WIX}}}Directory", Id=key("dir", sub),
                    Name=parts[depth - 1])
        component = ET.SubElement(
            directories["/".join(parts[:-1])], f"{{{WIX}}}Component",
            Id=key("cmp", path), Win64="yes",
            Guid=str(uuid.uuid5(space, "file " + path)).upper())
        ET.SubElement(component, f"{{{WIX}}}File", Id=key("fil", path),
                      Name=parts[-1], KeyPath="yes",
                      Source="$(var.SourceDir)/" + path)
        ET.SubElement(group, f"{{{WIX}}}ComponentRef", Id=key("cmp", path))
    ET.ElementTree(wix).write(out, encoding="utf-8", xml_declaration=True)


def print_codes(folder, upgrade_code, version):
    space = uuid.UUID(upgrade_code)
    digest = hashlib.sha256()
    for path in files_in(folder):
        digest.update(path.encode() + b"\0")
        with open(os.path.join(folder, path), "rb") as data:
            digest.update(hashlib.sha256(data.read()).digest())
    print(str(uuid.uuid5(space, "product " + version)).upper())
    print(str(uuid.uuid5(space, f"package {version} {digest.hexdigest()}"))
          .upper())


# Where each attribute that may be Japanese lands: (element, attribute) ->
# (table, column, key column, the key from the element).
TEXT_COLUMNS = {
    ("Product", "Name"): ("Property", "Value", "Property",
                          lambda e: "ProductName"),
    ("Property", "Value"): ("Property", "Value", "Property",
                            lambda e: e.get("Id")),
    ("Shortcut", "Name"): ("Shortcut", "Name", "Shortcut",
                           lambda e: e.get("Id")),
    ("Shortcut", "Description"): ("Shortcut", "Description", "Shortcut",
                                  lambda e: e.get("Id")),
}


def write_texts(source, out_wxs, out_sql):
    ET.register_namespace("", WIX)
    tree = ET.parse(source)
    updates = []
    for element in tree.iter():
        tag = element.tag.rsplit("}", 1)[-1]
        for attribute, text in sorted(element.attrib.items()):
            if text.isascii():
                continue
            where = TEXT_COLUMNS.get((tag, attribute))
            if where is None:
                sys.exit(f"msi_source.py: {tag}/@{attribute} is not ASCII, "
                         "and wixl would drop it")
            if "'" in text:
                sys.exit(f"msi_source.py: {text!r}: msibuild's SQL takes no "
                         "quote in a text")
            try:
                text.encode("cp932")
            except UnicodeEncodeError:
                sys.exit(f"msi_source.py: {text!r} is not in Shift_JIS")
            table, column, key_column, key_of = where
            if (tag, attribute) == ("Shortcut", "Name"):
                # A file name: a short name for 8.3 file systems, then the
                # long one.
                short = hashlib.sha256(key_of(element).encode()).hexdigest()
                text = f"{short[:8].upper()}|{text}"
            # The product's stand-in also names it in the summary.
            stand_in = "cubenets" if tag == "Product" else f"{tag}{len(updates)}"
            element.set(attribute, stand_in)
            updates.append(f"UPDATE `{table}` SET `{column}` = '{text}' "
                           f"WHERE `{key_column}` = '{key_of(element)}'")
    tree.write(out_wxs, encoding="utf-8", xml_declaration=True)
    with open(out_sql, "w", encoding="utf-8") as sql:
        sql.write("".join(update + "\n" for update in updates))


def main():
    command = sys.argv[1] if len(sys.argv) > 1 else ""
    if command == "files" and len(sys.argv) == 5:
        write_files(*sys.argv[2:])
    elif command == "codes" and len(sys.argv) == 5:
        print_codes(*sys.argv[2:])
    elif command == "texts" and len(sys.argv) == 5:
        write_texts(*sys.argv[2:])
    else:
        sys.exit(__doc__.strip())


if __name__ == "__main__":
    main()
