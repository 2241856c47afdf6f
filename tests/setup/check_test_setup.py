#!/usr/bin/env python3
"""What a fresh machine needs to run the tests, and what makes them fail at random there.

Outside tools: the set-up installs every program and system file that the program, the tests,
the benchmarks and the scripts start or read. Each is found in the sources by the way it is
started or read, must be in the table of outside tools (tests/support/outside_tools.h) with its
Debian package, and scripts/deps.sh must name that package. Where a tool is installed, the package
that owns it must be the table's; where the tools are required (CI, scripts/test.sh) every one
must be installed. A test that lacks a tool says so through the table (TVP_REQUIRE_TOOLS), never a
skip of its own.

Child processes: QProcess's waits are false for a child whose start or end the event loop has
already taken in, so the tests and benchmarks wait on a child only through child_waits.h.

    check_test_setup.py SOURCE_DIR
    check_test_setup.py --self-test     the checks find what is planted in a tree of their own
"""

import os
import re
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "support"))
import outside_tools  # noqa: E402

# The tree being checked.
SOURCE = None

# Folders of the program's, the tests' and the tools' own sources.
CODE_FOLDERS = ["app", "core", "geometry", "catalogue", "scene", "project", "reports", "orders", "services", "tools",
                "tests", "bench", "scripts", "cmake"]
# The table itself, and this check, whose examples name what the checks must find.
OWN_FILES = {"tests/support/outside_tools.h", "tests/support/outside_tools.py", "tests/setup/check_test_setup.py"}
# deps.sh's own means: it runs them to install the rest, so they come with the system.
DEPS_OWN = {"apt", "sudo", "dpkg"}
SHELL_WORDS = set("""
    if then else elif fi for while until do done case esac in function select time return exit break continue
    set unset export local readonly declare typeset shift trap eval exec source . : true false test [ [[ ]] ]
    echo printf read cd pwd wait kill command type hash ulimit umask getopts let alias jobs
    """.split())


def sources(extensions, names=()):
    for folder in CODE_FOLDERS:
        for root, dirs, files in os.walk(os.path.join(SOURCE, folder)):
            dirs[:] = [d for d in dirs if not d.startswith((".", "build"))]
            for name in files:
                if name.endswith(extensions) or name in names:
                    path = os.path.join(root, name)
                    relative = os.path.relpath(path, SOURCE)
                    if relative not in OWN_FILES:
                        yield relative, open(path, encoding="utf-8", errors="replace").read()
    for name in os.listdir(SOURCE):
        if name.endswith(extensions) or name in names:
            yield name, open(os.path.join(SOURCE, name), encoding="utf-8", errors="replace").read()


def line_of(text, index):
    return text.count("\n", 0, index) + 1


def at(path, code, match):
    """Where the match is: the file and its line."""
    return "%s:%d" % (path, line_of(code, match.start()))


def without_comments(text, marker):
    """The text with each line's comment blanked (not inside quotes), lines kept in place."""
    lines = []
    for line in text.split("\n"):
        quote = None
        for i, c in enumerate(line):
            if quote:
                if c == quote and line[i - 1] != "\\":
                    quote = None
            elif c in "\"'":
                quote = c
            elif line.startswith(marker, i) and (marker != "#" or i == 0 or line[i - 1] in " \t;("):
                line = line[:i]
                break
        lines.append(line)
    return "\n".join(lines)


def deps_packages():
    text = open(os.path.join(SOURCE, "scripts", "deps.sh"), encoding="utf-8").read()
    # Every list it installs from (packages=( ... ), build_packages=( ... )); a list taken into
    # another ("${build_packages[@]}") is read as its own.
    lists = re.findall(r"^\w*packages=\((.*?)^\)", text, re.MULTILINE | re.DOTALL)
    words = set()
    for listed in lists:
        words.update(word for word in without_comments(listed, "#").split() if not word.startswith(("$", '"$')))
    return words


def cmake_targets():
    targets = set()
    for _, text in sources((".cmake",), ("CMakeLists.txt",)):
        targets.update(re.findall(r"add_executable\(\s*([\w-]+)", text))
        targets.update(re.findall(r"\bGROUP\s+([\w-]+)", text))
    return targets


class Findings:
    def __init__(self, table):
        self.table = dict(table)
        self.errors = []

    def error(self, where, text):
        self.errors.append("%s: %s" % (where, text))

    def named(self, where, name, how):
        if name not in self.table:
            self.error(where, "%s %s: not in the table of outside tools (tests/support/outside_tools.h), "
                              "so no package installs it" % (how, name))


def check_cpp(found):
    literal = r'(?:QStringLiteral|QLatin1String|QString|QString::fromUtf8)?\(?\s*"([^"]+)"'
    for path, text in sources((".cpp", ".h")):
        code = without_comments(text, "//")
        # The program finds what it is given to start (a browser, an installer); a test finds its
        # tools through the table.
        for m in re.finditer(r"\bfindExecutable\(", code if path.startswith(("tests/", "bench/")) else ""):
            found.error(at(path, code, m),
                        "finds a program itself: use outside::Path, which names its package")
        for m in re.finditer(r"\b(start|startDetached|execute|setProgram)\(\s*" + literal, code):
            found.error(at(path, code, m),
                        "starts %s by its name: use outside::Path, which names its package" % m.group(2))
        for m in re.finditer(r'"(/(?:usr|bin|sbin|lib|lib64)/[^"\s]*)"', code):
            found.named(at(path, code, m), m.group(1), "reads")
        for m in re.finditer(r'\boutside::(?:Path|Package|Missing)\(\s*"([^"]+)"', code):
            found.named(at(path, code, m), m.group(1), "asks for")
        for m in re.finditer(r"\b(?:TVP_REQUIRE_TOOLS\(|FirstMissing\(\{)([^)}]*)", code):
            for name in re.findall(r'"([^"]+)"', m.group(1)):
                found.named(at(path, code, m), name, "requires")
        for m in re.finditer(r"\b(?:QDesktopServices::openUrl|OpenInBrowser)\(", code):
            found.named(at(path, code, m), "xdg-open", "opens a link with")
        if path.startswith(("tests/", "bench/")):
            for m in re.finditer(r'\bQSKIP\(\s*(?:qPrintable\()?([^;]*)', code):
                if re.search(r"install|availab|not found|missing|cannot be (started|made|run)|can be made|no pid|no way",
                             m.group(1), re.IGNORECASE):
                    found.error(at(path, code, m),
                                "skips for something missing: use TVP_REQUIRE_TOOLS or TVP_REQUIRE, which fail "
                                "where the tools are required and name the package")


def python_locals():
    names = {"outside_tools"}
    for path, _ in sources((".py",)):
        names.add(os.path.splitext(os.path.basename(path))[0])
    return names


def check_python(found):
    stdlib = set(sys.stdlib_module_names)
    local = python_locals()
    for path, text in sources((".py",)):
        code = without_comments(text, "#")
        for m in re.finditer(r"\bsubprocess\.(?:run|Popen|call|check_call|check_output)\(\s*\[\s*[\"']([^\"']+)[\"']",
                             code):
            found.named(at(path, code, m), m.group(1), "starts")
        for m in re.finditer(r"\bshutil\.which\(\s*[\"']([^\"']+)[\"']", code):
            found.named(at(path, code, m), m.group(1), "looks for")
        for m in re.finditer(r"\boutside_tools\.(?:path|require|package)\(([^)]*)\)", code):
            for name in re.findall(r"[\"']([^\"']+)[\"']", m.group(1)):
                found.named(at(path, code, m), name, "asks for")
        for m in re.finditer(r"^\s*(?:from\s+([\w]+)[\w.]*\s+import|import\s+([\w]+))", code, re.MULTILINE):
            module = m.group(1) or m.group(2)
            if module not in stdlib and module not in local and module != "__future__":
                found.named(at(path, code, m), "python3:" + module, "imports")
        if path.startswith(("tests/", "bench/")):
            for m in re.finditer(r"\b(?:skipTest|unittest\.skip\w*)\(([^)]*)", code):
                if re.search(r"install|availab|not found|missing|which", m.group(1), re.IGNORECASE):
                    found.error(at(path, code, m),
                                "skips for something missing: use outside_tools.require")


def blank(match):
    """The match's text as blank lines, so that what follows keeps its line numbers."""
    return "\n" * match.group(0).count("\n")


def shell_commands(text):
    """(line, word) for each command a shell script runs by name."""
    functions = set(re.findall(r"^\s*(?:function\s+)?([\w-]+)\s*\(\)", text, re.MULTILINE))
    code = without_comments(text, "#")
    # Here-documents, quoted programs (python3 -c '...'), arrays, expansions and arithmetic are
    # data, not commands; a line continued is one command.
    code = re.sub(r"<<-?\s*'?(\w+)'?.*?^\1$", blank, code, flags=re.MULTILINE | re.DOTALL)
    code = re.sub(r"'[^']*'", lambda m: "''" + blank(m), code)
    code = re.sub(r"\b\w+\+?=\([^()]*\)", lambda m: "x=" + blank(m), code)
    code = re.sub(r"\$\{[^}]*\}", "$x", code)
    code = re.sub(r"\$?\(\([^()]*\)\)", "$x", code)
    code = re.sub(r"\\\n", " ", code)
    for number, line in enumerate(code.split("\n"), 1):
        for part in re.split(r"\$\(|`|;|&&|\|\||\||\(|\)|\{|\}|&", line):
            words = part.split()
            while words and (re.match(r"^[A-Za-z_][\w]*=", words[0])
                             or words[0] in ("then", "do", "else", "exec", "command", "!", "time", "if", "elif",
                                             "while", "until")):
                words = words[1:]
            # A command run through a variable that holds a prefix ("${sudo[@]}" apt-get).
            if len(words) > 1 and words[0].strip('"').startswith("$") and re.match(r"^[a-z][\w.+-]*$", words[1]):
                words = words[1:]
            if not words:
                continue
            word = words[0].strip('"')
            if (not word or word in SHELL_WORDS or word in functions
                    or word.startswith(("$", "-", "<", ">", "[", "\\", "#", "*", "~", "'", "/", "."))
                    or word.startswith(("scripts/", "build/")) or re.match(r"^\d", word) or "=" in word):
                continue
            yield number, word


def check_shell(found):
    for path, text in sources((".sh",)):
        for number, word in shell_commands(text):
            found.named("%s:%d" % (path, number), word, "runs")


def check_cmake(found):
    targets = cmake_targets()
    for path, text in sources((".cmake",), ("CMakeLists.txt",)):
        code = without_comments(text, "#")
        for m in re.finditer(r"\bCOMMAND\s+([^\s)]+)", code):
            word = m.group(1)
            if word.startswith(("$", '"$')) or word in targets:
                continue
            found.named(at(path, code, m), word, "runs")
        for m in re.finditer(r"\bfind_program\(\s*\w+\s+(?:NAMES\s+)?([\w.+-]+)", code):
            found.named(at(path, code, m), m.group(1), "finds")
        for m in re.finditer(r"\bfind_package\(\s*(\w+)([^)]*)\)", code):
            found.named(at(path, code, m), "cmake:" + m.group(1), "finds")
            # Qt's components are packages of their own.
            components = m.group(1) == "Qt6" and re.search(r"\bCOMPONENTS\s+([\w\s]+)", m.group(2))
            for component in components.group(1).split() if components else []:
                found.named(at(path, code, m), "cmake:%s%s" % (m.group(1), component), "finds")
        for m in re.finditer(r"\bpkg_check_modules\(\s*\w+((?:\s+[\w-]+)+)\s*\)", code):
            for module in m.group(1).split():
                if module not in ("REQUIRED", "QUIET", "IMPORTED_TARGET", "GLOBAL", "NO_CMAKE_PATH",
                                  "NO_CMAKE_ENVIRONMENT_PATH"):
                    found.named(at(path, code, m), "pkg-config:" + module, "finds")
        for m in re.finditer(r"-fuse-ld=(\w+)", code):
            found.named(at(path, code, m), "ld." + m.group(1), "links with")


def candidates(path):
    """The names dpkg may list the file under: Debian 12 lists many under the unmerged /bin, /sbin, /lib."""
    names = [path, os.path.realpath(path)]
    for name in list(names):
        for merged in ("/usr/bin/", "/usr/sbin/", "/usr/lib/"):
            if name.startswith(merged):
                names.append(name[len("/usr"):])
    return names


def owners(paths):
    """For each file, the packages dpkg says own it, asked in one call (each call reads dpkg's whole
    database)."""
    asked = sorted(set(name for path in paths for name in candidates(path)))
    result = subprocess.run(["dpkg-query", "-S", *asked], capture_output=True, text=True)
    owned = {}
    for line in result.stdout.splitlines():
        if line.startswith("diversion ") or ": " not in line:
            continue
        head, file = line.split(": ", 1)
        owned.setdefault(file, set()).update(name.strip().split(":")[0] for name in head.split(","))
    return {path: next((owned[name] for name in candidates(path) if name in owned), set()) for path in paths}


def depends(package):
    """The packages the installed package depends on directly."""
    result = subprocess.run(["dpkg-query", "-W", "-f=${Depends},${Pre-Depends}", package], capture_output=True, text=True)
    return set(re.findall(r"(?:^|[,|]\s*)([a-z0-9][a-z0-9.+-]*)", result.stdout))


def check_table(found, table):
    deps = deps_packages()
    if not deps:
        found.error("scripts/deps.sh", "no packages=( ... ) list found")
    installed = []
    for name, package in table:
        if package in DEPS_OWN:
            continue
        if package not in deps:
            found.error("tests/support/outside_tools.h", "%s: its package %s is not in scripts/deps.sh" % (name, package))
        where = outside_tools.path(name)
        # The build finds its packages and modules itself, and fails without them.
        if where is None and not name.startswith(("cmake:", "pkg-config:")):
            if outside_tools.required():
                found.error("tests/support/outside_tools.h", outside_tools.missing(name))
            else:
                print("note: " + outside_tools.missing(name))
            continue
        if not name.startswith(("python3:", "cmake:", "pkg-config:")):
            installed.append((name, package, where))
    owned = owners([where for _, _, where in installed])
    for name, package, where in installed:
        packages = owned[where]
        # A package may bring the file by one it depends on (python3 by python3-minimal).
        if packages and package not in packages and not packages & depends(package):
            found.error("tests/support/outside_tools.h",
                        "%s (%s) is installed by %s here, not by %s" % (name, where, ", ".join(sorted(packages)), package))


def check_child_waits(found):
    for path, text in sources((".cpp", ".h")):
        if not path.startswith(("tests/", "bench/")) or path == "tests/support/child_waits.h":
            continue
        code = without_comments(text, "//")
        for m in re.finditer(r"\bwaitFor(Started|Finished|ReadyRead)\(", code):
            found.error(at(path, code, m),
                        "waits on a child with QProcess::waitFor%s, which is false for a child the event loop "
                        "has already seen start or end: use child_waits.h" % m.group(1))


def check(source, table, machine=True):
    """The problems found in the tree at source, one line each; with machine, the table's entries
    against deps.sh and this machine's packages too."""
    global SOURCE
    SOURCE = source
    names = [name for name, _ in table]
    found = Findings(table)
    for name in sorted(set(n for n in names if names.count(n) > 1)):
        found.error("tests/support/outside_tools.h", "%s is in the table twice" % name)
    if machine:
        check_table(found, table)
    check_cpp(found)
    check_python(found)
    check_shell(found)
    check_cmake(found)
    check_child_waits(found)
    return found.errors


# One of each kind of start, read, skip or wait the checks must find, and forms they must let be.
PLANTED = {
    "scripts/deps.sh": "build_packages=(\n    python3\n)\npackages=(\n    \"${build_packages[@]}\" # python3-notlisted\n)\n",
    "tests/a/test_planted.cpp": """
        void f() {
            QStandardPaths::findExecutable(QStringLiteral("lp"));
            process.start(QStringLiteral("pdftoppm"), {});
            QProcess::execute(QLatin1String("chown"), {});
            QFile::copy(QStringLiteral("/usr/share/ppd/other.ppd"), there);
            const QString gs = outside::Path("gsx");
            TVP_REQUIRE_TOOLS("pdfinfo", "pdfnothing");
            tvp::OpenInBrowser(url);
            if (none) QSKIP("pdftotext is not installed");
            process.waitForFinished(1000);
            QVERIFY(bus.waitForReadyRead());
            process.start(outside::Path("pdftoppm"), {});
            // process.start(QStringLiteral("commented"));
            QSKIP("run by another part of the test");
        }
    """,
    "tests/a/test_planted.py": """
import subprocess
import shutil
import notamodule
from alsonotamodule.sub import x
subprocess.run(["lpq", "-a"])
if not shutil.which("lpr"):
    self.skipTest("lpr is not installed")
outside_tools.require("pdfinfo")
""",
    "tests/a/planted.sh": """#!/bin/sh
set -eu
tmp=$(mktemp -d)
cat <<END >"$tmp/x"
notacommand here
END
items=(
    alsonotacommand
)
"${sudo[@]}" apt-get install x
lpoptions -d PDF && echo "${tmp:-none}" | grep -q x
python3 -c 'print("quoted")'
""",
    "tests/a/CMakeLists.txt": """
add_executable(ownprogram main.cpp)
tvp_add_test(x SOURCES x.cpp GROUP tests_planted)
add_test(NAME a COMMAND ownprogram)
add_test(NAME b COMMAND tests_planted b)
add_test(NAME c COMMAND lpinfo -v)
add_test(NAME d COMMAND ${Python3_EXECUTABLE} x.py)
find_program(CONVERT convert)
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Svg)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
""",
}
EXPECTED = [
    ("test_planted.cpp:3", "finds a program itself"),
    ("test_planted.cpp:4", "starts pdftoppm by its name"),
    ("test_planted.cpp:5", "starts chown by its name"),
    ("test_planted.cpp:6", "reads /usr/share/ppd/other.ppd"),
    ("test_planted.cpp:7", "asks for gsx"),
    ("test_planted.cpp:8", "requires pdfnothing"),
    ("test_planted.cpp:9", "opens a link with xdg-open"),
    ("test_planted.cpp:10", "skips for something missing"),
    ("test_planted.cpp:11", "waitForFinished"),
    ("test_planted.cpp:12", "waitForReadyRead"),
    ("test_planted.py:4", "imports python3:notamodule"),
    ("test_planted.py:5", "imports python3:alsonotamodule"),
    ("test_planted.py:6", "starts lpq"),
    ("test_planted.py:7", "looks for lpr"),
    ("test_planted.py:8", "skips for something missing"),
    ("planted.sh:11", "runs lpoptions"),
    ("CMakeLists.txt:6", "runs lpinfo"),
    ("CMakeLists.txt:8", "finds convert"),
    ("CMakeLists.txt:9", "finds cmake:Qt6Svg"),
    ("CMakeLists.txt:10", "finds pkg-config:libsodium"),
]


def self_test():
    import tempfile
    global SOURCE
    table = [("python3", "python3"), ("pdftoppm", "poppler-utils"), ("pdfinfo", "poppler-utils"), ("chown", "coreutils"),
             ("mktemp", "coreutils"), ("cat", "coreutils"), ("grep", "grep"), ("apt-get", "apt"),
             ("cmake:Qt6", "qt6-base-dev"), ("cmake:Qt6Core", "qt6-base-dev")]
    problems = []
    with tempfile.TemporaryDirectory() as root:
        for relative, text in PLANTED.items():
            os.makedirs(os.path.dirname(os.path.join(root, relative)), exist_ok=True)
            with open(os.path.join(root, relative), "w", encoding="utf-8") as f:
                f.write(text)
        errors = check(root, table, machine=False)
        for where, what in EXPECTED:
            if not any(where in line and what in line for line in errors):
                problems.append("not found: %s %s" % (where, what))
        for line in errors:
            if not any(where in line and what in line for where, what in EXPECTED):
                problems.append("found, not planted: " + line)
        # A package deps.sh lacks is told; a listed one, in a list of its own or taken into another,
        # or one in a comment of a list, is not.
        SOURCE = root
        deps = deps_packages()
        if deps != {"python3"}:
            problems.append("deps.sh read as %s" % sorted(deps))
    for line in problems:
        print(line)
    print("self-test: %d problems" % len(problems))
    return 1 if problems else 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    table = outside_tools.table()
    errors = check(os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.getcwd(), table)
    for line in errors:
        print(line)
    print("%d outside tools, %d packages; %d problems" % (len(table), len(set(p for _, p in table)), len(errors)))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
