#!/usr/bin/env python3
"""Checks that every reader of a project or dealer data file reads it as the program does.

A folder given twice in one of these files is damage no writer of ours makes: the program keeps
the file's first and tells it (DDValFile::KeepFirstFolders), where a plain load would look up
the file's last and write both back. So a plain DDValFile::Load of the project subtype ("scene")
or of the dealer data subtype ("dealer") stands only where that rule follows it; everything else
goes through ProjectFile::Load or LoadDealerFile. Tests are left out: they read files plainly
on purpose.

Usage: check_file_readers.py SOURCE_DIR
Prints every such load and exits 1 when there is one.
"""

import os
import re
import sys

FOLDERS = ["core", "geometry", "catalogue", "scene", "project", "reports", "orders", "services", "app",
           "tools", "bench"]
LOAD = re.compile(r"DDValFile::Load\(")
SUBTYPE = re.compile(r'"scene"|"dealer"|ProjectFile::Subtype|DealerData::FileSubtype|\bSubtype\b')
# How far after the load the rule must stand, in lines.
REACH = 6


def call_text(lines, start):
    """The load's call from its line to its closing parenthesis (a few lines at most)."""
    text = ""
    depth = 0
    begun = False
    for line in lines[start:start + 5]:
        for i, c in enumerate(line):
            if not begun:
                if line.startswith("DDValFile::Load(", i):
                    begun = True
                else:
                    continue
            text += c
            if c == "(":
                depth += 1
            elif c == ")":
                depth -= 1
                if depth == 0:
                    return text
    return text


def main():
    root = sys.argv[1]
    found = []
    for folder in FOLDERS:
        for base, _, files in os.walk(os.path.join(root, folder)):
            for name in files:
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(base, name)
                with open(path, encoding="utf-8") as f:
                    lines = f.read().split("\n")
                for n, line in enumerate(lines):
                    if not LOAD.search(line) or line.lstrip().startswith("//"):
                        continue
                    if not SUBTYPE.search(call_text(lines, n)):
                        continue
                    # The catalogue's and the report types' own Subtype are other kinds of file; the
                    # ddval benchmark times the file layer itself.
                    if name in ("base.cpp", "report_type.cpp", "ddval_load.cpp"):
                        continue
                    if any("KeepFirstFolders" in later for later in lines[n:n + REACH]):
                        continue
                    found.append("%s:%d: %s" % (os.path.relpath(path, root), n + 1, line.strip()))
    for line in found:
        print(line)
    if found:
        print("a project or dealer data file read without the program's rule for folders given twice: "
              "read it with ProjectFile::Load or LoadDealerFile")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
