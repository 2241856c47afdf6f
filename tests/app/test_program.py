#!/usr/bin/env python3
"""The program Tovel run as a user runs it, out of process, under the display of xvfb-run.

It starts on the demo content, shows its main window titled after the project, takes mouse drags
and keys in the 3D view without falling over, and refuses a missing catalogue with a message.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

ARGS = None


def xdotool(*args, check=True):
    result = subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=20)
    if check and result.returncode != 0:
        raise AssertionError("xdotool %s: %s" % (" ".join(args), result.stderr.strip()))
    return result.stdout.strip()


def wait_for_window(name, process, seconds=60):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if process.poll() is not None:
            raise AssertionError("the program ended with %s before showing a window" % process.returncode)
        found = xdotool("search", "--onlyvisible", "--name", name, check=False)
        if found:
            return found.splitlines()[0]
        time.sleep(0.3)
    raise AssertionError("no window named %r within %d s" % (name, seconds))


class ProgramTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="tovel-program-")
        demo = os.path.join(cls.tmp, "demo")
        subprocess.run([ARGS.tvptool, "demo", demo], check=True, capture_output=True, timeout=120)
        cls.base = os.path.join(demo, "demo.base")
        cls.project = os.path.join(demo, "Examples", "demo.tvp")
        # The program's settings go to a folder of the test's own, never the user's.
        cls.env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(cls.tmp, "config"), TVP_CRASH_NOTICE="0")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def start(self, *args):
        process = subprocess.Popen([ARGS.tovel, *args], env=self.env, cwd=self.tmp,
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        self.addCleanup(self.stop, process)
        return process

    @staticmethod
    def stop(process):
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()

    def test_opens_the_demo_room_and_takes_input(self):
        process = self.start("--base", self.base, self.project)
        # The title is the project's name and the program's (translated at start-up).
        window = wait_for_window("^demo - ", process)
        geometry = xdotool("getwindowgeometry", "--shell", window)
        size = dict(line.split("=") for line in geometry.splitlines())
        # A fresh settings folder: the default size, grown to what the menus and tool bars need.
        self.assertGreaterEqual(int(size["WIDTH"]), 400)
        self.assertGreaterEqual(int(size["HEIGHT"]), 400)

        # Turn the camera with the left button in the middle of the view, roll the wheel, and
        # press the render-mode and view keys a user would.
        x, y = int(size["X"]) + int(size["WIDTH"]) // 2, int(size["Y"]) + int(size["HEIGHT"]) // 2
        xdotool("mousemove", str(x), str(y))
        xdotool("mousedown", "1")
        for step in range(1, 11):
            xdotool("mousemove", str(x + 8 * step), str(y + 3 * step))
        xdotool("mouseup", "1")
        xdotool("click", "4")
        xdotool("click", "5")
        xdotool("windowfocus", "--sync", window, check=False)
        xdotool("key", "--clearmodifiers", "ctrl+z", "ctrl+y")
        time.sleep(1.0)
        self.assertIsNone(process.poll(), "the program ended after the input: %s" % process.returncode)
        self.assertTrue(xdotool("search", "--onlyvisible", "--name", "^demo - ", check=False))

    def test_missing_catalogue_is_refused(self):
        process = self.start("--base", os.path.join(self.tmp, "missing.base"), self.project)
        try:
            output, _ = process.communicate(timeout=20)
        except subprocess.TimeoutExpired:
            # Refused with a message box that waits for the user, and no main window behind it.
            self.assertTrue(xdotool("search", "--onlyvisible", "--name", ".", check=False))
            self.assertFalse(xdotool("search", "--onlyvisible", "--name", "^demo - ", check=False))
            return
        self.assertNotEqual(process.returncode, 0)
        self.assertIn(b"missing.base", output)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--tovel", required=True)
    parser.add_argument("--tvptool", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0], *rest])
