#!/usr/bin/python3
"""What "tvptool" says when a file cannot be read or written: the true cause, in Russian, and
what to do, for every kind of fault made here for real (a project cut short at several lengths,
a folder in place of the file, a missing folder, a read-only file, a read-only disk, a full disk).

A read-only disk is a tmpfs mounted read-only inside a mount namespace of the tool's own
(unshare -m), so nothing outside the run sees it; where that cannot be done the case is skipped
(the library test covers that cause from the kernel's EROFS). Root passes over file permissions:
the read-only file is written by the tool run without those capabilities (setpriv).

Usage: test_file_messages.py --tvptool PATH [unittest args]
"""

import argparse
import os
import re
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest

TVPTOOL = None
ENV = dict(os.environ, QT_QPA_PLATFORM="offscreen", TVP_CRASH_NOTICE="0")
LATIN = re.compile(r"[A-Za-z]")


def run(args, prefix=(), limit=None):
    def fsize():
        if limit is not None:
            import resource
            import signal
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
    return subprocess.run(list(prefix) + [TVPTOOL] + list(args), capture_output=True, text=True,
                          env=ENV, timeout=120, preexec_fn=fsize)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def can_mount():
    """Whether a tmpfs can be mounted in a mount namespace of its own here."""
    if os.geteuid() != 0 or not shutil.which("unshare"):
        return False
    with tempfile.TemporaryDirectory() as d:
        r = subprocess.run(["unshare", "-m", "sh", "-c", 'mount -t tmpfs -o size=1m tmpfs "$0"', d],
                           capture_output=True)
        return r.returncode == 0


def without_overrides():
    """A command prefix that runs the tool as a user would run it: for root, without the
    capabilities that pass over file permissions."""
    if os.geteuid() != 0:
        return []
    return ["setpriv", "--bounding-set",
            "-dac_override,-dac_read_search,-fowner,-linux_immutable", "--"]


class FileMessagesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.demo = os.path.join(cls.tmp.name, "demo")
        r = run(["demo", cls.demo])
        assert r.returncode == 0, r.stderr
        cls.project = os.path.join(cls.demo, "Examples", "demo.tvp")
        cls.bytes = read(cls.project)
        cls.json = os.path.join(cls.tmp.name, "tree.json")
        with open(cls.json, "w") as f:
            f.write("{}")

    @classmethod
    def tearDownClass(cls):
        # A case may leave a folder without write permission behind.
        for root, dirs, _ in os.walk(cls.tmp.name):
            for d in dirs:
                os.chmod(os.path.join(root, d), 0o755)
        cls.tmp.cleanup()

    def case_dir(self, name):
        d = os.path.join(self.tmp.name, "case " + name)
        os.makedirs(d)
        return d

    def assertCause(self, r, cause, path_words=()):
        """The tool refused, and its message gives the cause in the program's words."""
        self.assertNotEqual(r.returncode, 0, r.stdout + r.stderr)
        self.assertIn(cause, r.stderr)
        line = next(l for l in r.stderr.splitlines() if cause in l)
        words = line[line.index(cause):]
        # The paths it names, down to the name of the folder or file.
        for w in path_words:
            words = re.sub(re.escape(w) + r"(/[^/;\s]*)*", "", words)
        self.assertIsNone(LATIN.search(words), line)
        self.assertNotIn("Unknown error", r.stderr)

    def test_cut_project(self):
        """A project cut short at any length is told as cut short, never as a file of another kind."""
        folder = self.case_dir("cut")
        for length in (1, 3, 5, 10, 14, 24, 35):
            with self.subTest(length=length):
                path = os.path.join(folder, "cut%d.tvp" % length)
                with open(path, "wb") as f:
                    f.write(self.bytes[:length])
                r = run(["ddval", "check", "--subtype", "scene", path])
                self.assertCause(r, "файл повреждён: он обрезан на %d-м байте, раньше конца заголовка"
                                 % length, [path])
                self.assertNotIn("другого вида", r.stderr)
        for length in (36, 37, 100, 1000, len(self.bytes) // 2, len(self.bytes) - 1):
            with self.subTest(length=length):
                path = os.path.join(folder, "cut%d.tvp" % length)
                with open(path, "wb") as f:
                    f.write(self.bytes[:length])
                r = run(["ddval", "check", "--subtype", "scene", path])
                self.assertCause(r, "файл повреждён: он обрезан, данные обрываются раньше конца", [path])
                self.assertNotIn("другого вида", r.stderr)
        # Whole, the same file loads.
        self.assertEqual(run(["ddval", "check", "--subtype", "scene", self.project]).returncode, 0)

    def write_cases(self):
        """(name, setup(folder) -> target path, cause with {folder}, prefix, file size limit)."""
        def missing(d):
            return os.path.join(d, "нет такой", "x.tvp")

        def file_for_folder(d):
            open(os.path.join(d, "plain"), "w").close()
            return os.path.join(d, "plain", "a", "x.tvp")

        def folder_in_place(d):
            os.makedirs(os.path.join(d, "x.tvp"))
            return os.path.join(d, "x.tvp")

        def read_only_file(d):
            path = os.path.join(d, "x.tvp")
            with open(path, "w") as f:
                f.write("old")
            os.chmod(path, 0o444)
            return path

        def locked_folder(d):
            os.makedirs(os.path.join(d, "locked"))
            os.chmod(os.path.join(d, "locked"), 0o555)
            return os.path.join(d, "locked", "x.tvp")

        def plain(d):
            return os.path.join(d, "x.tvp")

        return [
            ("missing folder", missing,
             "папка {folder}/нет такой не найдена (удалена, переименована или отключена); "
             "выберите другую папку", (), None),
            ("a file for the folder", file_for_folder,
             "{folder}/plain не является папкой (это файл); выберите другую папку", (), None),
            ("a folder in place of the file", folder_in_place,
             "под этим именем уже есть папка; выберите другое имя файла", (), None),
            ("read-only file", read_only_file,
             "файл защищён от записи (только для чтения); снимите защиту или сохраните файл под "
             "другим именем", without_overrides(), None),
            ("folder without write permission", locked_folder,
             "нет прав на запись в папку {folder}/locked; сохраните файл в другую папку",
             without_overrides(), None),
            ("disk full", plain,
             "на диске не хватает места; освободите место или сохраните файл на другой диск", (), 20),
        ]

    def writers(self, target):
        """The tool's writers: a ddval file (the atomic ddval writer) and plain bytes."""
        return {
            "ddval build": ["ddval", "build", self.json, target, "--subtype", "scene"],
            "tvg box": ["tvg", "box", target],
        }

    def test_write_failures(self):
        for name, setup, cause, prefix, limit in self.write_cases():
            for writer in ("ddval build", "tvg box"):
                with self.subTest(case=name, writer=writer):
                    folder = self.case_dir(name + " " + writer)
                    target = setup(folder)
                    before = read(target) if os.path.isfile(target) else None
                    r = run(self.writers(target)[writer], prefix, limit)
                    self.assertCause(r, cause.format(folder=folder), [folder])
                    # Nothing half written is left, and an old file is as it was.
                    if before is not None:
                        self.assertEqual(read(target), before)
                    elif os.path.isdir(os.path.dirname(target)):
                        self.assertFalse(os.path.isfile(target))
                    if os.path.isdir(folder):
                        self.assertEqual([n for n in os.listdir(folder) if ".tvp." in n], [])

    @unittest.skipUnless(can_mount(), "no tmpfs can be mounted here; the library test covers EROFS")
    def test_read_only_disk(self):
        """On a disk mounted read-only, the disk is named, not the file: for a file that is there
        and for a new one."""
        for existing in (True, False):
            for writer in ("ddval build", "tvg box"):
                with self.subTest(existing=existing, writer=writer):
                    mount = tempfile.mkdtemp(dir=self.tmp.name)
                    target = os.path.join(mount, "x.tvp")
                    make = 'printf old > "$1" && ' if existing else ""
                    script = ('mount -t tmpfs -o size=1m tmpfs "$0" && ' + make +
                              'mount -o remount,ro "$0" && shift && exec "$@"')
                    r = subprocess.run(["unshare", "-m", "sh", "-c", script, mount, target, TVPTOOL]
                                       + self.writers(target)[writer], capture_output=True,
                                       text=True, env=ENV, timeout=120)
                    self.assertCause(r, "диск с папкой %s доступен только для чтения; сохраните "
                                     "файл на другой диск" % mount, [mount])
                    self.assertNotIn("защищён от записи", r.stderr)


if __name__ == "__main__":
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--tvptool", required=True)
    args, rest = parser.parse_known_args()
    TVPTOOL = os.path.abspath(args.tvptool)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
