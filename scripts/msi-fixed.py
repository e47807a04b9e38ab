#!/usr/bin/env python3
"""What wixl leaves to chance in a Windows Installer package, made fixed.

  msi-fixed.py directory-ids FILES.wxs   each Directory of wixl-heat's output named by its path
                                         (wixl-heat names them at random)
  msi-fixed.py package-code PACKAGE.msi CODE
                                         the package code (the summary's revision number) set to
                                         CODE (wixl draws a random one)
  msi-fixed.py title PACKAGE.msi TITLE   the summary's title (what Explorer shows of the file)
                                         set to TITLE, in place of wixl's "Installation Database"
  msi-fixed.py dated PACKAGE.msi EPOCH   checks that the package was created and last saved at
                                         EPOCH (wixl takes both from the clock, which the build
                                         stops there): fails otherwise
"""
import datetime
import hashlib
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

WIX = "http://schemas.microsoft.com/wix/2006/wi"


def directory_ids(path):
    ET.register_namespace("", WIX)
    tree = ET.parse(path)
    renamed = {}

    def walk(element, folders):
        for child in element:
            inner = folders
            if child.tag == f"{{{WIX}}}Directory":
                inner = folders + [child.get("Name", "")]
                new = "dir" + hashlib.md5("/".join(inner).encode()).hexdigest().upper()
                renamed[child.get("Id")] = new
                child.set("Id", new)
            walk(child, inner)

    walk(tree.getroot(), [])
    text = ET.tostring(tree.getroot(), encoding="unicode")
    # Whatever else names a directory (a DirectoryRef, a component's Directory) follows it.
    text = re.sub(r'"(dir[0-9A-F]{32})"', lambda m: '"' + renamed.get(m.group(1), m.group(1)) + '"',
                  text)
    with open(path, "w", encoding="utf-8") as out:
        out.write('<?xml version="1.0" encoding="utf-8"?>\n' + text + "\n")


def package_code(path, code):
    summary = subprocess.run(["msiinfo", "suminfo", path], check=True, capture_output=True,
                             text=True).stdout
    old = re.search(r"^Revision number \(UUID\): (\{[0-9A-F-]{36}\})$", summary, re.M).group(1)
    new = "{" + code.upper() + "}"
    data = open(path, "rb").read()
    # The summary stream holds it as a counted string of the same length: it is replaced where
    # it stands, and nothing else in the file moves.
    if data.count(old.encode()) != 1 or len(new) != len(old):
        sys.exit(f"msi-fixed: cannot tell where {old} is in {path}")
    with open(path, "wb") as out:
        out.write(data.replace(old.encode(), new.encode()))
    check = subprocess.run(["msiinfo", "suminfo", path], check=True, capture_output=True,
                           text=True).stdout
    if new not in check:
        sys.exit(f"msi-fixed: {path} does not read back with package code {new}")


def title(path, wanted):
    # wixl writes the title as a counted string with its terminating null; the new one takes its
    # place, its unused bytes null, so that the summary stream keeps its size and nothing in the
    # file moves. It cannot be longer.
    old = b"Installation Database\0"
    data = open(path, "rb").read()
    new = wanted.encode("ascii") + b"\0"
    if data.count(old) != 1 or len(new) > len(old):
        sys.exit(f"msi-fixed: cannot put the title {wanted!r} in place of wixl's in {path}")
    with open(path, "wb") as out:
        out.write(data.replace(old, new.ljust(len(old), b"\0")))
    summary = subprocess.run(["msiinfo", "suminfo", path], check=True, capture_output=True,
                             text=True).stdout
    if not re.search(rf"^Title: {re.escape(wanted)}$", summary, re.M):
        sys.exit(f"msi-fixed: {path} does not read back with the title {wanted!r}")


def dated(path, epoch):
    summary = subprocess.run(["msiinfo", "suminfo", path], check=True, capture_output=True,
                             text=True, env=dict(os.environ, TZ="UTC")).stdout
    wanted = datetime.datetime.fromtimestamp(int(epoch), datetime.timezone.utc)
    for field in ("Created", "Last saved"):
        found = re.search(rf"^{field}: (.*)$", summary, re.M)
        # msiinfo writes them as ctime() does, in the local time (UTC here).
        when = found and datetime.datetime.strptime(" ".join(found.group(1).split()),
                                                    "%a %b %d %H:%M:%S %Y")
        if when != wanted.replace(tzinfo=None):
            sys.exit(f"msi-fixed: {path} says {field} {found and found.group(1)}, not "
                     f"{wanted:%Y-%m-%d %H:%M:%S} UTC (SOURCE_DATE_EPOCH {epoch})")


if __name__ == "__main__":
    if sys.argv[1:2] == ["directory-ids"] and len(sys.argv) == 3:
        directory_ids(sys.argv[2])
    elif sys.argv[1:2] == ["package-code"] and len(sys.argv) == 4:
        package_code(sys.argv[2], sys.argv[3])
    elif sys.argv[1:2] == ["title"] and len(sys.argv) == 4:
        title(sys.argv[2], sys.argv[3])
    elif sys.argv[1:2] == ["dated"] and len(sys.argv) == 4:
        dated(sys.argv[2], sys.argv[3])
    else:
        sys.exit(__doc__)
