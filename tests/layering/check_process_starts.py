#!/usr/bin/env python3
"""Checks that the program starts other processes in one place only.

The program holds its end signals from its first instruction and ignores the signals of failed
writes; a process started from it inherits both, and then ignores a logout's SIGTERM. The one
start that gives a child its signals back (core/child_process.cpp) is the only file of the
program's libraries and tools that may fork, exec, spawn or run a shell, or use QProcess or
QDesktopServices (which start the browser or another program themselves), or let a label or a text
browser open links on its own. The benchmarks, run by hand, and the tests are no part of the
program.

Usage: check_process_starts.py SOURCE_DIR
Prints every offending line and exits 1 when there is one.
"""

import os
import re
import sys

FOLDERS = ("core", "geometry", "catalogue", "scene", "project", "reports", "orders", "services", "app", "tools")
THE_START = "core/child_process.cpp"
SOURCE_ENDINGS = (".cpp", ".h")

# Each way a process comes to be, as code names it.
STARTS = [
    re.compile(r"\bQProcess\b"),
    re.compile(r"\bQDesktopServices\b"),
    re.compile(r"\b(?:v?fork|execv|execve|execvp|execvpe|execl|execle|execlp|fexecve|posix_spawnp?|popen|clone3?)\s*\("),
    # The C library's, not QLocale::system() and its kind.
    re.compile(r"(?<![\w.>:])(?:std::|::)?system\s*\("),
    re.compile(r"\bsetOpenExternalLinks\s*\(\s*true\b"),
]
# Comments, string and character literals, which may name anything.
NOT_CODE = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)

# The patterns are checked on lines they must find and lines they must leave, so that a pattern
# that finds nothing is itself a failure.
MUST_FIND = [
    "QProcess::startDetached(path, {});",
    "QProcess process;",
    "QDesktopServices::openUrl(url);",
    "const pid_t child = fork();",
    "if (::vfork() == 0)",
    "execve(path, argv, environ);",
    "::execvp(argv[0], argv);",
    "posix_spawn(&pid, path, nullptr, nullptr, argv, environ);",
    "FILE* pipe = popen(command, \"r\");",
    "std::system(command);",
    "::system(command);",
    "system (command);",
    "label->setOpenExternalLinks(true);",
]
MUST_LEAVE = [
    "const QLocale locale = QLocale::system();",
    "QSystemTrayIcon tray; tray.show();",
    "tvp::StartDetached(path, {});",
    "label->setOpenExternalLinks(false);",
    "m_forked = true; // fork() is named in a comment",
    "const char* text = \"QProcess::execute\";",
    "reformat(text);",
]


def offending(code):
    return any(p.search(code) for p in STARTS)


def program_files(root):
    for top in FOLDERS:
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in names:
                if name.endswith(SOURCE_ENDINGS):
                    yield os.path.relpath(os.path.join(folder, name), root)


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-2])
        return 2
    root = sys.argv[1]
    problems = []
    for line in MUST_FIND:
        if not offending(NOT_CODE.sub("", line)):
            problems.append("the check does not find: " + line)
    for line in MUST_LEAVE:
        if offending(NOT_CODE.sub("", line)):
            problems.append("the check wrongly finds: " + line)

    files = 0
    start_seen = False
    for rel in program_files(root):
        files += 1
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
            text = f.read()
        if rel == THE_START:
            start_seen = offending(NOT_CODE.sub(lambda m: "\n" * m.group(0).count("\n"), text))
            continue
        code = NOT_CODE.sub(lambda m: "\n" * m.group(0).count("\n"), text)
        for number, line in enumerate(code.split("\n"), 1):
            if offending(line):
                problems.append("%s:%d: starts a process outside %s: %s" % (rel, number, THE_START, line.strip()))
    if files < 100:
        problems.append("only %d source files found under %s" % (files, root))
    if not start_seen:
        problems.append(THE_START + " starts no process: the check looks for the wrong thing")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
