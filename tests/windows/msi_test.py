#!/usr/bin/env python3
"""The Windows installer: its tables, its bytes built twice, and under Wine
(a fresh prefix of its own) a silent install, the installed program's
selection page, the Start-menu shortcuts and the page each starts with, an
upgrade to a newer version and a silent removal.

Usage: msi_test.py CASE --msi PATH --folder DIR --icons DIR --version TEXT
                   --source DIR [--figures PATH --replay PATH --out DIR]

CASE is one of: tables, reproducible, install. Exit status 0 passes, 1
fails; nothing skips: a missing tool or file fails, naming it.
"""

import argparse
import ntpath
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "window"))
sys.path.insert(0, HERE)

import game_figures as fig  # noqa: E402
from game_session import Game, ReplayPages  # noqa: E402
from window_harness import (SCREENS, Failure, Program, Xvfb,  # noqa: E402
                            check)
from wine_support import (end_wine, need_tool, own_lines,  # noqa: E402
                          run_case, wine_env, wine_lines)
from wine_test import WINDOW_TIMEOUT, show_page  # noqa: E402
from x11_client import XConnection  # noqa: E402

MANUFACTURER = "the cubenets developers"
INSTALLED_EXE = r"C:\Program Files\cubenets\cubenets.exe"
# The Start menu's entries: the options each starts the game with, and the
# desktop entry's Japanese name (of the entry, or of its action) that the
# shortcut's name holds; kana has no action there.
SHORTCUTS = {
    "": ("linux/cubenets.desktop.in", "Name[ja]"),
    "--aids": ("linux/desktop-action-aids.in", "Name[ja]"),
    "--kana": (None, "かな"),
}
UNINSTALL = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"


def msi_table(msi, table):
    """The rows of one table of the MSI as dictionaries, from msiinfo's
    export (the column names, their types, the key, then the rows)."""
    done = subprocess.run(["msiinfo", "export", msi, table],
                          capture_output=True, timeout=60)
    check(done.returncode == 0, f"msiinfo export {table}: "
          f"{done.stderr.decode('utf-8', 'replace')[-300:]!r}")
    lines = done.stdout.decode("utf-8").split("\r\n")
    names = lines[0].split("\t")
    return [dict(zip(names, line.split("\t"))) for line in lines[3:] if line]


def properties(msi):
    return {row["Property"]: row["Value"] for row in msi_table(msi, "Property")}


def summary(msi):
    done = subprocess.run(["msiinfo", "suminfo", msi], capture_output=True,
                          text=True, timeout=60)
    check(done.returncode == 0, f"msiinfo suminfo: {done.stderr[-300:]!r}")
    return dict(line.split(": ", 1) for line in done.stdout.splitlines()
                if ": " in line)


def desktop_value(path, key):
    with open(path, encoding="utf-8") as entry:
        for line in entry:
            if line.startswith(key + "="):
                return line.split("=", 1)[1].strip()
    raise Failure(f"{path} has no {key}")


def upgrade_code(source):
    text = open(os.path.join(source, "windows", "cubenets.wxs"),
                encoding="utf-8").read()
    found = re.search(r'UpgradeCode="([0-9A-F-]+)"', text)
    check(found is not None, "windows/cubenets.wxs names no UpgradeCode")
    return "{" + found.group(1) + "}"


def long_name(name):
    """The long half of an MSI file name (short|long)."""
    return name.split("|", 1)[-1]


def case_tables(args):
    need_tool("msiinfo")
    need_tool("msiextract")
    check(os.path.isfile(args.msi), f"no MSI at {args.msi} "
          "(windows/build-msi.sh makes it)")
    values = properties(args.msi)
    for name, want in (("ProductVersion", args.version),
                       ("Manufacturer", MANUFACTURER),
                       ("UpgradeCode", upgrade_code(args.source)),
                       ("ALLUSERS", "1"),
                       ("ARPPRODUCTICON", "cubenets.ico")):
        check(values.get(name) == want,
              f"Property {name} is {values.get(name)!r}, not {want!r}")
    check("立方体の展開図" in values.get("ProductName", ""),
          f"ProductName {values.get('ProductName')!r} is not the program's "
          "Japanese name")
    info = summary(args.msi)
    check(info.get("Template") == "x64;1041",
          f"the summary's platform and language are {info.get('Template')!r}"
          ", not x64;1041")
    # Bit 3 of the word count: a per-user package (no elevation).
    check(not int(info.get("Source", "0").split()[0]) & 8,
          "the summary marks the package as per user")

    # Under Program Files (the 64-bit one) in a folder cubenets.
    directories = {row["Directory"]: row for row in msi_table(args.msi, "Directory")}
    check(long_name(directories.get("INSTALLDIR", {}).get("DefaultDir", "")) ==
          "cubenets" and directories["INSTALLDIR"]["Directory_Parent"] ==
          "ProgramFiles64Folder",
          f"INSTALLDIR is {directories.get('INSTALLDIR')}, not "
          "ProgramFiles64Folder\\cubenets")
    for row in msi_table(args.msi, "Component"):
        check(int(row["Attributes"]) & 256, f"component {row['Component']} "
              "is not 64-bit")

    # The Start menu's shortcuts, each with its arguments.
    shortcuts = {row["Arguments"]: row for row in msi_table(args.msi, "Shortcut")}
    check(sorted(shortcuts) == sorted(SHORTCUTS),
          f"the shortcuts start the game with {sorted(shortcuts)}, "
          f"expected {sorted(SHORTCUTS)}")
    for arguments, (entry, key) in SHORTCUTS.items():
        row = shortcuts[arguments]
        check(row["Target"] == "[INSTALLDIR]cubenets.exe" and
              row["Directory_"] == "ProgramMenuFolder",
              f"shortcut {arguments!r}: {row}")
        want = desktop_value(os.path.join(args.source, entry), key) \
            if entry else key
        check(want in long_name(row["Name"]),
              f"shortcut {arguments!r} is named {long_name(row['Name'])!r}, "
              f"without {want!r}")

    # Newer versions replace older ones; an older one is refused.
    upgrades = msi_table(args.msi, "Upgrade")
    check({row["UpgradeCode"] for row in upgrades} == {values["UpgradeCode"]}
          and any(row["VersionMax"] == args.version and not row["VersionMin"]
                  for row in upgrades),
          f"the Upgrade table does not remove older versions: {upgrades}")

    # Every file of the zip's folder, byte for byte, and nothing else.
    with tempfile.TemporaryDirectory() as work:
        done = subprocess.run(["msiextract", "-C", work, args.msi],
                              capture_output=True, timeout=120)
        check(done.returncode == 0, f"msiextract: {done.stderr[-300:]!r}")
        check(os.listdir(work) == ["cubenets"],
              f"the MSI installs {os.listdir(work)}, not one folder cubenets")
        packed = tree(os.path.join(work, "cubenets"))
    check(packed == tree(args.folder),
          f"the MSI holds {sorted(packed)}, the zip's folder "
          f"{sorted(tree(args.folder))} (or their bytes differ)")
    # "Apps and features" shows the program's own icon.
    icon = os.path.join(args.icons, "cubenets.ico")
    check(os.path.isfile(icon), f"no icon at {icon}")
    shown = subprocess.run(["msiinfo", "extract", args.msi, "Icon.cubenets.ico"],
                           capture_output=True, timeout=60)
    check(shown.returncode == 0 and shown.stdout == open(icon, "rb").read(),
          "the MSI's product icon is not cubenets-icon's cubenets.ico")
    print(f"tables: version {args.version}, per machine, "
          f"{len(packed)} files, shortcuts {sorted(shortcuts)}")


def tree(folder):
    """Every file under folder: relative path -> bytes."""
    found = {}
    for top, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(top, name)
            with open(path, "rb") as data:
                found[os.path.relpath(path, folder)] = data.read()
    return found


def pack(args, folder, version, out, **env):
    done = subprocess.run(
        ["sh", os.path.join(args.source, "windows", "pack-msi.sh"), folder,
         os.path.join(args.icons, "cubenets.ico"), version, out],
        capture_output=True, text=True, timeout=300,
        env={**os.environ, **env})
    check(done.returncode == 0, f"pack-msi.sh {version}: status "
          f"{done.returncode}: {done.stderr[-400:]!r}")
    check(done.stdout.splitlines()[-1:] == [out],
          f"pack-msi.sh did not print {out} last: {done.stdout[-200:]!r}")
    return out


def case_reproducible(args):
    check(os.path.isdir(args.folder), f"no folder {args.folder}")
    with tempfile.TemporaryDirectory() as work:
        built = []
        # Two copies of the folder with other dates, other clocks, zones
        # and umasks: the same bytes.
        for number, (zone, mask) in enumerate((("UTC", 0o022),
                                               ("Asia/Tokyo", 0o077))):
            copy = os.path.join(work, f"copy{number}", "cubenets-windows")
            shutil.copytree(args.folder, copy)
            for name in os.listdir(copy):
                os.utime(os.path.join(copy, name),
                         (time.time() - number * 86400,) * 2)
            old = os.umask(mask)
            try:
                built.append(pack(args, copy, args.version,
                                  os.path.join(work, f"copy{number}", "a.msi"),
                                  TZ=zone, SOURCE_DATE_EPOCH="1767225600"))
            finally:
                os.umask(old)
            time.sleep(1.1)
        first, second = (open(path, "rb").read() for path in built)
        if first != second:
            at = next((i for i, (a, b) in enumerate(zip(first, second))
                       if a != b), min(len(first), len(second)))
            kept = [os.path.join(args.out, f"msi_build{n}.msi") for n in (1, 2)]
            os.makedirs(args.out, exist_ok=True)
            for path, copy in zip(built, kept):
                shutil.copyfile(path, copy)
            raise Failure(f"two builds of the same folder differ from byte {at}"
                          f" (diffoscope {kept[0]} {kept[1]})")
        info = summary(built[0])
        check(info.get("Created", "").endswith("2026") and
              info.get("Last saved") == info.get("Created"),
              f"the package is not dated SOURCE_DATE_EPOCH: {info}")

        # Another file: another package; another version: another product,
        # the same upgrade code.
        changed = os.path.join(work, "changed")
        shutil.copytree(args.folder, changed)
        with open(os.path.join(changed, "README-en.txt"), "ab") as readme:
            readme.write(b"\r\n")
        other = pack(args, changed, args.version,
                     os.path.join(work, "changed.msi"),
                     SOURCE_DATE_EPOCH="1767225600")
        newer = pack(args, args.folder, newer_version(args.version),
                     os.path.join(work, "newer.msi"),
                     SOURCE_DATE_EPOCH="1767225600")
        codes = {path: (summary(path)["Revision number (UUID)"],
                        properties(path)["ProductCode"],
                        properties(path)["UpgradeCode"])
                 for path in (built[0], other, newer)}
        check(codes[other][0] != codes[built[0]][0],
              "a package with another file keeps the package code")
        check(codes[other][1] == codes[built[0]][1],
              "the same version has another product code")
        check(codes[newer][1] != codes[built[0]][1],
              "a newer version keeps the product code")
        check(codes[newer][2] == codes[built[0]][2],
              "a newer version has another upgrade code")
        print(f"reproducible: {len(first)} bytes twice; codes {codes[built[0]]}")


def newer_version(version):
    major, minor, patch = (int(part) for part in version.split("."))
    return f"{major}.{minor}.{patch + 1}"


class Prefix:
    """A fresh Wine prefix in a temporary folder, ended and removed
    after."""

    def __init__(self):
        need_tool("wine")
        need_tool("wineboot")
        self.work = tempfile.TemporaryDirectory(prefix="cubenets-msi-")
        self.path = os.path.join(self.work.name, "prefix")
        env = self.env()
        env.pop("DISPLAY", None)
        done = subprocess.run(["wineboot", "--init"], env=env,
                              capture_output=True, text=True, timeout=600)
        check(done.returncode == 0, f"wineboot: status {done.returncode}: "
              f"{done.stderr[-400:]!r}")
        subprocess.run(["wineserver", "-w"], env=env, timeout=600)
        self.drive_c = os.path.join(self.path, "drive_c")
        check(os.path.isdir(os.path.join(self.drive_c, "windows")),
              f"wineboot made no prefix at {self.path}")

    def env(self, **extra):
        return {**os.environ, **wine_env(self.path, **extra)}

    def run(self, *command, timeout=300):
        env = self.env()
        env.pop("DISPLAY", None)
        done = subprocess.run(["wine", *command], env=env, capture_output=True,
                              timeout=timeout, stdin=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=env, timeout=300)
        return done

    def msiexec(self, *arguments):
        done = self.run("msiexec", *arguments)
        check(done.returncode == 0, f"msiexec {' '.join(arguments)}: status "
              f"{done.returncode}: "
              f"{done.stderr.decode('utf-8', 'replace')[-600:]!r}")

    def unix(self, windows_path):
        drive, rest = windows_path.split(":", 1)
        check(drive.upper() == "C", f"{windows_path} is not on C:")
        return os.path.join(self.drive_c, *rest.strip("\\").split("\\"))

    def start_menus(self):
        """The Start menu's Programs folders: the machine's and the user's
        (Wine puts a per-machine package's shortcuts in the user's)."""
        found = [os.path.join(self.drive_c, "ProgramData", "Microsoft",
                              "Windows", "Start Menu", "Programs")]
        users = os.path.join(self.drive_c, "users")
        for user in sorted(os.listdir(users)):
            found.append(os.path.join(users, user, "AppData", "Roaming",
                                      "Microsoft", "Windows", "Start Menu",
                                      "Programs"))
        return found

    def shortcuts(self):
        """Every .lnk of the Start menus that starts the installed
        program: path -> its arguments."""
        found = {}
        for menu in self.start_menus():
            for top, _, names in os.walk(menu):
                for name in names:
                    if name.lower().endswith(".lnk"):
                        path = os.path.join(top, name)
                        target, arguments = read_lnk(path)
                        if "cubenets" in target.lower():
                            found[path] = arguments
        return found

    def registry(self, key):
        """A registry key and what is under it, as regedit exports it
        (UTF-16); empty when there is no such key."""
        out = os.path.join(self.work.name, "export.reg")
        done = self.run("reg", "export", key, "Z:" + out.replace("/", "\\"),
                        "/y")
        if done.returncode != 0 or not os.path.exists(out):
            return ""
        with open(out, "rb") as data:
            text = data.read().decode("utf-16")
        os.unlink(out)
        return text

    def products(self):
        """The Uninstall entries ("Apps and features") of cubenets:
        product code -> {value name: value}."""
        found = {}
        for block in self.registry(UNINSTALL).split("\r\n\r\n"):
            lines = block.strip().splitlines()
            if not lines or not lines[0].startswith("[") or \
                    MANUFACTURER not in block:
                continue
            key = lines[0].strip("[]").rsplit("\\", 1)[-1]
            values = {}
            for line in lines[1:]:
                found_value = re.match(r'"([^"]+)"="(.*)"$', line)
                if found_value:
                    values[found_value.group(1)] = found_value.group(2)
            found[key] = values
        return found

    def stop(self):
        end_wine(self.path)
        self.work.cleanup()


def read_lnk(path):
    """(the target path, the arguments) of a shell link (.lnk): its header,
    its item list, its link information, then its strings."""
    data = open(path, "rb").read()
    check(len(data) >= 76 and data[:4] == b"\x4c\0\0\0",
          f"{path} is not a shell link")
    flags = struct.unpack_from("<I", data, 20)[0]
    at = 76
    if flags & 0x1:  # HasLinkTargetIDList
        at += 2 + struct.unpack_from("<H", data, at)[0]
    target = ""
    if flags & 0x2:  # HasLinkInfo
        size, header = struct.unpack_from("<II", data, at)
        base_path = struct.unpack_from("<I", data, at + 16)[0]
        end = data.index(b"\0", at + base_path)
        target = data[at + base_path:end].decode("latin-1")
        if header >= 0x24:  # the Unicode base path too
            unicode_path = struct.unpack_from("<I", data, at + 28)[0]
            text = data[at + unicode_path:at + size]
            target = text.decode("utf-16-le").split("\0")[0]
        at += size
    wide = bool(flags & 0x80)  # IsUnicode
    strings = []
    for bit in (0x4, 0x8, 0x10, 0x20, 0x40):  # name, relative path,
        if flags & bit:                        # working dir, arguments, icon
            count = struct.unpack_from("<H", data, at)[0]
            size = count * (2 if wide else 1)
            raw = data[at + 2:at + 2 + size]
            # Wine counts the string's terminating NUL too.
            strings.append((bit, raw.decode("utf-16-le" if wide else
                                            "latin-1").rstrip("\0")))
            at += 2 + size
    texts = dict(strings)
    return target or texts.get(0x8, ""), texts.get(0x20, "")


def start_installed(prefix, args, palette, shortcut=None, options=()):
    """The installed program under Wine on an Xvfb with a window manager,
    started by its path or as a Start-menu shortcut says: its selection page
    compared with the headless program's with the same options, then its
    window closed as a window manager closes it."""
    want = selection_page(args, options)
    # A shortcut as the shell starts it: its target with its arguments
    # (Wine's start does not wait for a program a shortcut starts).
    command = ["wine", INSTALLED_EXE] if shortcut is None else \
        ["wine", read_lnk(shortcut)[0], *options]
    name = INSTALLED_EXE if shortcut is None else os.path.basename(shortcut)
    xvfb = Xvfb(*SCREENS[1])
    manager = program = None
    try:
        need_tool("evilwm")
        manager = subprocess.Popen(["evilwm"], env=xvfb.env(),
                                   stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        time.sleep(0.3)
        check(manager.poll() is None, "evilwm did not start")
        program = Program(INSTALLED_EXE, xvfb, command=command,
                          window_timeout=WINDOW_TIMEOUT,
                          **wine_env(prefix.path))
        try:
            game = Game(xvfb, program, palette, 1)
            try:
                show_page(game, want, f"the selection page of {name}",
                          os.path.join(args.out, "msi_" + "".join(
                              c for c in " ".join(options) if c.isalnum())
                              + "installed.png"))
            finally:
                game.close_connection()
            connection = XConnection(xvfb.display)
            try:
                started = time.monotonic()
                connection.send_close(program.window)
            finally:
                connection.close()
            status, _ = program.wait_for_end(started, 10)
            check(status == 0, f"after closing the window: status {status}; "
                  f"stderr {own_lines(program.errors())[-400:]!r}")
        except Failure:
            said = wine_lines(program.errors())
            print(f"Wine said: {said[-3000:]}" if said else "Wine said nothing",
                  file=sys.stderr)
            raise
    finally:
        if program is not None:
            program.stop()
        end_wine(prefix.path)
        if manager is not None:
            manager.terminate()
            manager.wait()
        xvfb.stop()


def selection_page(args, options):
    """The selection page as the headless program draws it with these
    options."""
    check(args.replay is not None and os.path.isfile(args.replay),
          f"no replay tool at {args.replay} (cubenets-replay)")
    pages = ReplayPages()
    pages.page("startup")
    return pages.run(args.replay, options)["startup"]


def check_installed(prefix, args, version, product_code):
    installed = prefix.unix(ntpath.dirname(INSTALLED_EXE))
    check(os.path.isdir(installed), f"nothing installed at {installed}")
    check(tree(installed) == tree(args.folder),
          f"{installed} holds {sorted(os.listdir(installed))}, not the zip "
          "folder's files")
    # Per machine: registered for the machine, not for the user.
    machine = prefix.registry(r"HKLM\Software\Classes\Installer\Products")
    check(packed_guid(product_code) in machine.upper(),
          f"product {product_code} is not registered for the machine")
    products = prefix.products()
    check(list(products) == [product_code],
          f"Apps and features lists {sorted(products)}, expected only "
          f"{product_code}")
    entry = products[product_code]
    for name, want in (("DisplayVersion", version),
                       ("Publisher", MANUFACTURER)):
        check(entry.get(name) == want, f"Apps and features: {name} is "
              f"{entry.get(name)!r}, not {want!r}")
    check("立方体の展開図" in entry.get("DisplayName", ""),
          f"Apps and features: DisplayName {entry.get('DisplayName')!r}")
    shortcuts = prefix.shortcuts()
    arguments = sorted(shortcuts.values())
    check(arguments == sorted(SHORTCUTS),
          f"the Start menu's shortcuts start cubenets with {arguments}, "
          f"expected {sorted(SHORTCUTS)}: {sorted(shortcuts)}")
    for path in shortcuts:
        target, _ = read_lnk(path)
        check(target.lower() == INSTALLED_EXE.lower(),
              f"{os.path.basename(path)} starts {target!r}, not "
              f"{INSTALLED_EXE}")
    return shortcuts


def check_removed(prefix):
    installed = prefix.unix(ntpath.dirname(INSTALLED_EXE))
    check(not os.path.exists(installed), f"{installed} is still there: "
          f"{os.listdir(installed) if os.path.isdir(installed) else ''}")
    check(prefix.shortcuts() == {}, "shortcuts are left in the Start "
          f"menu: {sorted(prefix.shortcuts())}")
    left = [os.path.join(top, name) for menu in prefix.start_menus()
            for top, _, names in os.walk(menu) for name in names
            if "展開図" in name or "cubenets" in name.lower()]
    check(left == [], f"left in the Start menu: {left}")
    check(prefix.products() == {}, "Apps and features still lists "
          f"{sorted(prefix.products())}")


def packed_guid(code):
    """A product code as the installer's registry keys spell it: each
    group's hexadecimal digits reversed, those of the last two in pairs."""
    groups = code.strip("{}").upper().split("-")
    flipped = [group[::-1] for group in groups[:3]]
    for group in groups[3:]:
        flipped.append("".join(group[i:i + 2][::-1]
                               for i in range(0, len(group), 2)))
    return "".join(flipped)


def case_install(args):
    need_tool("Xvfb")
    need_tool("xdotool")
    need_tool("msiinfo")
    check(os.path.isfile(args.msi), f"no MSI at {args.msi}")
    check(args.figures and args.replay and args.out,
          "--figures, --replay and --out are needed to see the program")
    fig.load(args.figures)
    os.makedirs(args.out, exist_ok=True)
    old_code = properties(args.msi)["ProductCode"]
    prefix = Prefix()
    try:
        msi = "Z:" + os.path.abspath(args.msi).replace("/", "\\")
        prefix.msiexec("/i", msi, "/qn")
        check_installed(prefix, args, args.version, old_code)
        print(f"installed {args.version} silently, shortcuts "
              f"{sorted(prefix.shortcuts().values())}")
        start_installed(prefix, args, fig.PALETTE)
        # Each shortcut starts the program with its options.
        for path, arguments in sorted(prefix.shortcuts().items()):
            start_installed(prefix, args, fig.PALETTE, path,
                            arguments.split())

        # A newer version replaces this one: one entry, the newer.
        version = newer_version(args.version)
        newer = pack(args, args.folder, version,
                     os.path.join(prefix.work.name, "newer.msi"))
        new_code = properties(newer)["ProductCode"]
        prefix.msiexec("/i", "Z:" + newer.replace("/", "\\"), "/qn")
        check_installed(prefix, args, version, new_code)
        print(f"{version} replaced {args.version}")

        # Removed silently by its file, and once installed again, by its
        # product code: nothing of it is left.
        prefix.msiexec("/x", "Z:" + newer.replace("/", "\\"), "/qn")
        check_removed(prefix)
        print("removed silently by the MSI: no file, shortcut or entry left")
        prefix.msiexec("/i", msi, "/qn")
        check_installed(prefix, args, args.version, old_code)
        prefix.msiexec("/x", old_code, "/qn")
        check_removed(prefix)
        print("removed silently by the product code: nothing left")
    finally:
        prefix.stop()


CASES = {"tables": case_tables, "reproducible": case_reproducible,
         "install": case_install}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("--msi", required=True)
    parser.add_argument("--folder", required=True,
                        help="the zip's folder, which the MSI packs")
    parser.add_argument("--icons", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--figures")
    parser.add_argument("--replay")
    parser.add_argument("--out")
    args = parser.parse_args()
    return run_case(f"windows.msi-{args.case}", lambda: CASES[args.case](args))


if __name__ == "__main__":
    sys.exit(main())
