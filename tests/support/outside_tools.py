"""The table of outside tools (outside_tools.h) for the tests written in Python: where a tool is,
and a test that needs one is failed, naming the package, where the tools are required (CI and
scripts/test.sh), and skipped elsewhere."""

import importlib.util
import os
import re
import shutil
import unittest

HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "outside_tools.h")
ENTRY = re.compile(r'^\s*\{"([^"]+)",\s*"([^"]+)"\},', re.MULTILINE)
ADMIN_FOLDERS = os.pathsep.join(["/usr/sbin", "/sbin", "/usr/local/sbin"])


def table():
    """Each tool's name with its Debian package, in the header's order."""
    with open(HEADER, encoding="utf-8") as f:
        return ENTRY.findall(f.read())


def package(name):
    for tool, owner in table():
        if tool == name:
            return owner
    raise KeyError("%s is not in the table of outside tools (%s)" % (name, HEADER))


def path(name):
    """Where the program or file is, or None when it is not installed."""
    package(name)
    if name.startswith("/"):
        return name if os.path.exists(name) else None
    if name.startswith(("cmake:", "pkg-config:")):
        return None
    if name.startswith("python3:"):
        spec = importlib.util.find_spec(name[len("python3:"):])
        return spec.origin if spec else None
    return shutil.which(name) or shutil.which(name, path=ADMIN_FOLDERS)


def required():
    return os.environ.get("CI") == "true" or "TVP_REQUIRE_TOOLS" in os.environ


def missing(name):
    return "%s is not installed: install the Debian package %s (scripts/deps.sh)" % (name, package(name))


def require(*names):
    """Ends the unittest test, or the class from its setUpClass, when one of the tools is not
    installed."""
    for name in names:
        if path(name) is None:
            if required():
                raise AssertionError(missing(name))
            raise unittest.SkipTest(missing(name))
