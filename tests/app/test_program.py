#!/usr/bin/env python3
"""The program Tovel run as a user runs it, out of process, under the display of xvfb-run.

Each case copies the real executable into a program folder written by "tvptool demo" (the program
folder is the executable's own), gives it a settings folder of its own and drives it with xdotool:
started and closed through File -> Exit with its log in order, and with the help and the log windows
open; refused without "content.v"; a relative project argument; a catalogue that cannot be loaded
given up in the options dialog; the options dialog of a fresh profile, shown again after an end
signal while it waits and after Escape, which ends the start, then once, and the start-up choice
left with Escape; a session bus that never answers and one whose daemon is stopped; no display to
start on; English chosen, from the first window on; ended by SIGTERM with a changed project, which
the next starts offer back; two programs over one project ended together, each keeping a
copy of its own; a crash whose notice a TERM ends. A failure message carries the program's standard error and its log.
"""

import argparse
import ctypes
import glob
import html
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest

# The tools' table is read from the source tree, which gets no compiled files.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "support"))
import outside_tools  # noqa: E402

ARGS = None

# Settings that skip what would wait for the user at start: update check, start-up choice, room
# dialog, project options and tips (no tip is fresh).
QUIET = """[General]
firstRun=false

[options]
currentBaseName=demo
autoCheckUpdates=false
showStartupDialog=false
showDefRoomDialogAtCreatingNewProject=false
showProjectOptionsAtCreatingNewProject=false
showTips=false

[tips]
read_id=0
fresh_id=100
"""

MAIN_TITLE = " - Товел Дизайн$"


def xdotool(*args, check=True):
    result = subprocess.run([outside_tools.path("xdotool"), *args], capture_output=True, text=True, timeout=30)
    if check and result.returncode != 0:
        raise AssertionError("xdotool %s: %s" % (" ".join(args), result.stderr.strip()))
    return result.stdout.strip()


def visible(name):
    found = xdotool("search", "--onlyvisible", "--name", name, check=False)
    return found.splitlines() if found else []


def windows_of(process):
    """The visible windows of the process: its main window, dialogs, boxes and open menus."""
    found = xdotool("search", "--onlyvisible", "--pid", str(process.pid), check=False)
    return set(found.splitlines()) if found else set()


def log_lines(program):
    """The lines of the run's log files, in order, as text."""
    files = sorted(glob.glob(os.path.join(program, "logs", "*.html")), key=os.path.getmtime)
    lines = []
    for path in files:
        with open(path, encoding="utf-8", errors="replace") as f:
            text = html.unescape(re.sub(r"<[^>]+>", "", f.read()))
        lines += [line.strip() for line in text.splitlines() if line.strip().startswith("[")]
    return lines


class ProgramTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # Xvfb resets when its last client leaves and refuses connections while it does; between
        # two runs of the program only the short xdotool calls connect. A client held for the whole
        # class keeps the server from resetting under a program that is just starting.
        outside_tools.require("xdotool")
        cls.holder = subprocess.Popen([outside_tools.path("xdotool"), "sleep", "86400"], stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL)
        cls.tmp = tempfile.mkdtemp(prefix="tovel-program-")
        cls.demo = os.path.join(cls.tmp, "demo")
        subprocess.run([ARGS.tvptool, "demo", cls.demo], check=True, capture_output=True, timeout=120)

    @classmethod
    def tearDownClass(cls):
        cls.holder.kill()
        cls.holder.wait()
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def program_folder(self, name, remove=()):
        """A program folder of the demo content with the executable copied in."""
        folder = os.path.join(self.tmp, name)
        shutil.copytree(self.demo, folder)
        shutil.copy2(ARGS.tovel, os.path.join(folder, "Tovel"))
        for item in remove:
            os.remove(os.path.join(folder, item))
        return folder

    def profile(self, name, settings=None):
        config = os.path.join(self.tmp, "config-" + name)
        os.makedirs(os.path.join(config, "Tovel"), exist_ok=True)
        if settings is not None:
            with open(os.path.join(config, "Tovel", "TovelFurnitureDesigner.conf"), "w", encoding="utf-8") as f:
                f.write(settings)
        return config

    def silent_bus(self):
        """A session bus that takes connections and never answers: a socket nobody serves. Its
        address."""
        path = os.path.join(tempfile.mkdtemp(dir=self.tmp), "bus")
        server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        server.bind(path)
        server.listen(16)
        self.addCleanup(server.close)
        return "unix:path=" + path

    def stopped_bus(self):
        """A real bus daemon, stopped once it listens: it takes connections and answers none. Its
        address."""
        outside_tools.require("dbus-daemon")
        address = "unix:path=" + os.path.join(tempfile.mkdtemp(dir=self.tmp), "bus")
        daemon = subprocess.Popen([outside_tools.path("dbus-daemon"), "--session", "--nofork", "--nopidfile", "--print-address",
                                   "--address=" + address], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)

        def end():
            daemon.send_signal(signal.SIGCONT)
            daemon.terminate()
            daemon.wait()
            daemon.stdout.close()
        self.addCleanup(end)
        # The address is printed once the daemon listens.
        self.assertTrue(daemon.stdout.readline())
        daemon.send_signal(signal.SIGSTOP)
        return address

    def assert_bus_told_once(self, program, address):
        told = [line for line in log_lines(program) if "не ответила" in line]
        self.assertEqual(len(told), 1, "\n".join(log_lines(program)))
        self.assertIn(address, told[0])

    def start(self, program, config, *args, cwd=None, env=None):
        # The user's data (the recovery copies) beside the profile's settings; env's variables over
        # these.
        variables = dict(os.environ, XDG_CONFIG_HOME=config, XDG_DATA_HOME=os.path.join(config, "data"),
                         TVP_CRASH_NOTICE="0")
        variables.update(env or {})
        # Standard error into a file: read only on failure, and a full pipe would stop the program.
        errors = tempfile.NamedTemporaryFile(prefix="stderr-", dir=self.tmp, delete=False)
        process = subprocess.Popen([os.path.join(program, "Tovel"), *args], env=variables, cwd=cwd or self.tmp,
                                   stdout=subprocess.PIPE, stderr=errors)
        errors.close()
        process.tovel = (program, errors.name)
        self.addCleanup(self.stop, process)
        return process

    @staticmethod
    def report(process):
        """What a failure message needs: the program's exit, its standard error and its log."""
        program, errors = process.tovel
        with open(errors, encoding="utf-8", errors="replace") as f:
            stderr = f.read().strip()
        lines = log_lines(program)
        return "\nexit: %s\nstandard error:\n%s\nlog (%d lines, the last 60):\n%s" % (
            process.poll(), stderr or "(empty)", len(lines), "\n".join(lines[-60:]))

    def wait_for_window(self, name, process, seconds=60):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            found = visible(name)
            if found:
                return found[0]
            if process.poll() is not None:
                raise AssertionError("the program ended with %s before showing %r%s"
                                     % (process.returncode, name, self.report(process)))
            time.sleep(0.1)
        raise AssertionError("no window named %r within %d s%s" % (name, seconds, self.report(process)))

    @staticmethod
    def stop(process):
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        process.stdout.close()

    def until(self, process, action, done, what, seconds=10, attempts=5):
        """Runs action, then waits for done() to hold; again while it does not, or at once when
        action gives back False. Without a window manager a window takes the focus some time after
        it was given, and keys sent before are lost, so the first tries may come to nothing. Gives
        back what done() gave."""
        for attempt in range(attempts):
            if action() is False:
                continue
            deadline = time.monotonic() + seconds
            while time.monotonic() < deadline:
                result = done()
                if result:
                    return result
                if process.poll() is not None:
                    raise AssertionError("the program ended with %s waiting for %s%s"
                                         % (process.returncode, what, self.report(process)))
                time.sleep(0.05)
        raise AssertionError("no %s after %d tries%s" % (what, attempts, self.report(process)))

    def keys_until(self, window, process, done, what, *keys):
        """Focuses the window and sends it keys until done() holds."""
        def send():
            xdotool("windowfocus", "--sync", window, check=False)
            xdotool("key", "--clearmodifiers", *keys)
        return self.until(process, send, done, what)

    def through_menu(self, window, process, menu_key, item_keys, done, what):
        """Opens a menu by its key and chooses an item with item_keys, until done() holds. The menu
        is a window of its own: the item is chosen once it is up. Gives back what done() gave."""
        def choose():
            before = windows_of(process)
            xdotool("windowfocus", "--sync", window, check=False)
            xdotool("key", "--clearmodifiers", menu_key)
            # A loaded machine (two cores, tests side by side) can take seconds to show it.
            deadline = time.monotonic() + 6
            while not windows_of(process) - before:
                if time.monotonic() > deadline or process.poll() is not None:
                    xdotool("key", "Escape", check=False)
                    return False
                time.sleep(0.05)
            xdotool("key", *item_keys)
            return True
        return self.until(process, choose, done, what)

    def exit_through_menu(self, window, process, done=None, what="end of the program"):
        """File (Alt+Ф) and its last item, Exit, until done() holds; by default until the program
        has ended, whose exit code it gives back."""
        # Xvfb's keyboard has no Ф: xdotool maps it onto a spare key, and the program learns of the
        # new map only after the first press, so that one may be lost too.
        found = self.through_menu(window, process, "alt+Cyrillic_ef", ["Up", "Return"],
                                  done or (lambda: process.poll() is not None), what)
        return process.wait() if done is None else found

    def round_trip(self, window, process):
        """Shows that the program took everything sent before and goes on: a key sent after it
        opens the room dialog, which is closed again."""
        dialog = self.keys_until(window, process, lambda: visible("^Параметры комнаты$"), "room dialog", "F5")
        self.keys_until(dialog[0], process, lambda: not visible("^Параметры комнаты$"), "room dialog closed",
                        "Escape")

    def test_exit_through_file_menu(self):
        # Under a session bus that never answers: the start goes on without it, and says so once.
        program = self.program_folder("exit")
        bus = self.silent_bus()
        process = self.start(program, self.profile("exit", QUIET), env={"DBUS_SESSION_BUS_ADDRESS": bus})
        window = self.wait_for_window("^Новый проект" + MAIN_TITLE, process)
        self.assert_bus_told_once(program, bus)
        # The log names the program folder; the standard output stays empty.
        self.assertEqual(self.exit_through_menu(window, process), 0, self.report(process))
        self.assertEqual(process.stdout.read().decode("utf-8"), "")
        lines = log_lines(program)
        text = "\n".join(lines)
        order = ["lang = 0", "Версия программы ", "Программа запущена из папки \"%s/\"." % program,
                 "Добро пожаловать в журнал сообщений.", "Загрузка базы \"%s/demo.base\"" % program,
                 "range set with textires: ", "Всего файлов загружено: ", "after exec",
                 "restoring expection handler...", "deleting mainwin...", "deleting app...",
                 "deleting tvplog..."]
        at = -1
        for expected in order:
            found = [i for i, line in enumerate(lines) if expected in line and i > at]
            self.assertTrue(found, "%r missing or out of order in the log:\n%s" % (expected, text))
            at = found[0]

    def test_exit_ends_with_help_and_log_open(self):
        # The help and the log beside the main window go with it, and the program ends.
        program = self.program_folder("exitwindows")
        process = self.start(program, self.profile("exitwindows", QUIET))
        window = self.wait_for_window("^Новый проект" + MAIN_TITLE, process)
        self.keys_until(window, process, lambda: visible("^Помощь$"), "help window", "F1")
        # Help (Alt+С), its next to last item: the log.
        self.through_menu(window, process, "alt+Cyrillic_es", ["Up", "Up", "Return"], lambda: visible("^Журнал$"),
                          "log window")
        self.assertEqual(self.exit_through_menu(window, process), 0, self.report(process))
        self.assertFalse(visible("^Помощь$") + visible("^Журнал$"))

    def test_takes_input_on_a_project(self):
        program = self.program_folder("input")
        process = self.start(program, self.profile("input", QUIET), os.path.join(program, "Examples", "demo.tvp"))
        window = self.wait_for_window("^demo" + MAIN_TITLE, process)
        geometry = xdotool("getwindowgeometry", "--shell", window)
        size = dict(line.split("=") for line in geometry.splitlines())
        # A fresh settings folder: the default size, grown to what the menus and tool bars need.
        self.assertGreaterEqual(int(size["WIDTH"]), 400)
        self.assertGreaterEqual(int(size["HEIGHT"]), 400)
        # Turn the camera with the left button, roll the wheel, undo and redo.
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
        self.round_trip(window, process)
        self.assertIsNone(process.poll(), "the program ended after the input: %s" % process.returncode)
        self.assertTrue(visible("^demo" + MAIN_TITLE))

    def test_undo_after_save_marks_the_project(self):
        program = self.program_folder("undosave")
        process = self.start(program, self.profile("undosave", QUIET), os.path.join(program, "Examples", "demo.tvp"))
        # A room change through its dialog (the width a step up: OK alone changes nothing), recorded
        # as an undo step.
        window = self.wait_for_window("^demo" + MAIN_TITLE, process)
        room = self.keys_until(window, process, lambda: visible("^Параметры комнаты$"), "room dialog", "F5")
        window = self.keys_until(room[0], process, lambda: visible(r"^\*demo" + MAIN_TITLE), "changed project",
                                 "Up", "Return")[0]
        # An example is saved under a new name elsewhere.
        saved = os.path.join(program, "mine", "room.tvp")
        os.makedirs(os.path.dirname(saved), exist_ok=True)
        dialog = self.keys_until(window, process, lambda: visible("^Сохранить проект как$"), "save dialog",
                                 "ctrl+s")[0]

        def type_name():
            xdotool("windowfocus", "--sync", dialog, check=False)
            xdotool("key", "ctrl+a")
            xdotool("type", saved)
            xdotool("key", "Return")
        window = self.until(process, type_name, lambda: visible("^room" + MAIN_TITLE), "saved project")[0]
        self.assertTrue(os.path.isfile(saved))
        # Undo after the save: the project differs from its file again, and Exit asks.
        window = self.keys_until(window, process, lambda: visible(r"^\*room" + MAIN_TITLE), "undone project",
                                 "ctrl+z")[0]
        box = self.exit_through_menu(window, process, lambda: visible("^Сохранение файла$"), "save question")[0]
        self.keys_until(box, process, lambda: not visible("^Сохранение файла$"), "save question closed", "Escape")
        # The program goes on: it still answers keys.
        self.round_trip(window, process)
        self.assertIsNone(process.poll(), "the program ended though Exit was cancelled")
        self.assertTrue(visible(r"^\*room" + MAIN_TITLE))

    def test_end_signal_keeps_changes_for_the_next_start(self):
        # A logout or shutdown sends SIGTERM: the changed project goes into a recovery copy, never
        # over its file, the log says where, the program ends with status 0, and the next start
        # offers the copy back.
        program = self.program_folder("signal")
        config = self.profile("signal", QUIET)
        project = os.path.join(program, "Examples", "demo.tvp")
        with open(project, "rb") as f:
            original = f.read()
        recovery = os.path.join(config, "data", "Tovel", "TovelFurnitureDesigner", "recovery")

        def copies():
            return sorted(glob.glob(os.path.join(recovery, "*.tvp")))

        def change(process):
            window = self.wait_for_window("^demo" + MAIN_TITLE, process)
            room = self.keys_until(window, process, lambda: visible("^Параметры комнаты$"), "room dialog", "F5")
            return self.keys_until(room[0], process, lambda: visible(r"^\*demo" + MAIN_TITLE), "changed project",
                                   "Up", "Return")[0]

        def offer(process, keys):
            box = self.wait_for_window("^Восстановление проекта$", process)
            self.keys_until(box, process, lambda: not visible("^Восстановление проекта$"), "answer to the offer", *keys)

        # SIGTERM as the real process gets it; every other end signal takes the same way after its
        # handler, which the session-end test raises in turn.
        for end in (signal.SIGTERM,):
            with self.subTest(signal=end.name):
                shutil.rmtree(recovery, ignore_errors=True)
                before = len(log_lines(program))
                process = self.start(program, config, project)
                change(process)
                process.send_signal(end)
                self.assertEqual(process.wait(timeout=30), 0, self.report(process))
                self.assertEqual(len(copies()), 1, self.report(process))
                text = "\n".join(log_lines(program)[before:])
                self.assertIn("Получен сигнал завершения %s" % end.name, text)
                self.assertIn("записаны в копию для восстановления %s" % copies()[0], text)
                self.assertIn("deleting tvplog...", text)
                with open(project, "rb") as f:
                    self.assertEqual(f.read(), original)

        # "Не сейчас": kept for the next start; an unchanged project ends on the signal at once.
        process = self.start(program, config)
        offer(process, ["Escape"])
        self.wait_for_window("^Новый проект" + MAIN_TITLE, process)
        process.send_signal(signal.SIGTERM)
        self.assertEqual(process.wait(timeout=30), 0, self.report(process))
        self.assertEqual(len(copies()), 1)

        # "Восстановить": the project opens changed under its own name; ended again, the same copy
        # takes the changes.
        process = self.start(program, config)
        offer(process, ["Return"])
        self.wait_for_window(r"^\*demo" + MAIN_TITLE, process)
        process.send_signal(signal.SIGTERM)
        self.assertEqual(process.wait(timeout=30), 0, self.report(process))
        self.assertEqual(len(copies()), 1)

        # "Удалить все копии" (Alt+У) asks first, under the offer's title; "Да" (Alt+Д): gone, and
        # a new project follows.
        process = self.start(program, config)
        box = self.wait_for_window("^Восстановление проекта$", process)
        self.keys_until(box, process, lambda: len(visible("^Восстановление проекта$")) > 1, "question before deleting",
                        "alt+Cyrillic_u")
        question = [w for w in visible("^Восстановление проекта$") if w != box][0]
        self.keys_until(question, process, lambda: not visible("^Восстановление проекта$"), "copies deleted",
                        "alt+Cyrillic_de")
        self.wait_for_window("^Новый проект" + MAIN_TITLE, process)
        self.assertEqual(copies(), [])
        with open(project, "rb") as f:
            self.assertEqual(f.read(), original)

    def test_two_programs_keep_a_copy_each(self):
        # A copy one program restored is not offered to a second; both ended by the system keep
        # a copy each, and the next start offers both.
        program = self.program_folder("twosignals")
        config = self.profile("twosignals", QUIET)
        project = os.path.join(program, "Мои проекты", "b.tvp")
        os.makedirs(os.path.dirname(project), exist_ok=True)
        shutil.copy2(os.path.join(program, "Examples", "demo.tvp"), project)
        recovery = os.path.join(config, "data", "Tovel", "TovelFurnitureDesigner", "recovery")

        def copies():
            return sorted(glob.glob(os.path.join(recovery, "*.tvp")))

        def window_of(process, name):
            found = xdotool("search", "--all", "--onlyvisible", "--pid", str(process.pid), "--name", name, check=False)
            return found.splitlines()

        def wait_for(process, name):
            self.until(process, lambda: None, lambda: window_of(process, name), name, seconds=60, attempts=1)
            return window_of(process, name)[0]

        def change(process, title):
            window = wait_for(process, title)
            room = self.keys_until(window, process, lambda: window_of(process, "^Параметры комнаты$"), "room dialog",
                                   "F5")
            self.keys_until(room[0], process, lambda: window_of(process, r"^\*b" + MAIN_TITLE), "changed project",
                            "Up", "Return")

        def end(process):
            process.send_signal(signal.SIGTERM)
            self.assertEqual(process.wait(timeout=30), 0, self.report(process))

        first = self.start(program, config, project)
        change(first, "^b" + MAIN_TITLE)
        end(first)
        self.assertEqual(len(copies()), 1, self.report(first))

        # Restored by one program, the copy is not offered to a second, which opens the project.
        restoring = self.start(program, config)
        box = wait_for(restoring, "^Восстановление проекта$")
        self.keys_until(box, restoring, lambda: not window_of(restoring, "^Восстановление проекта$"), "restore",
                        "Return")
        wait_for(restoring, r"^\*b" + MAIN_TITLE)
        second = self.start(program, config, project)
        wait_for(second, "^b" + MAIN_TITLE)
        self.assertFalse(window_of(second, "^Восстановление проекта$"))
        change(second, "^b" + MAIN_TITLE)
        end(restoring)
        end(second)
        kept = copies()
        self.assertEqual(len(kept), 2, self.report(second))
        text = "\n".join(log_lines(program))
        for path in kept:
            self.assertIn("записаны в копию для восстановления %s" % path, text)

        # The next start offers both in one list; "Не сейчас" keeps both.
        third = self.start(program, config)
        box = wait_for(third, "^Восстановление проекта$")
        self.keys_until(box, third, lambda: not window_of(third, "^Восстановление проекта$"), "answer to the offer",
                        "Escape")
        wait_for(third, "^Новый проект" + MAIN_TITLE)
        self.assertEqual(copies(), kept)

    def test_missing_content_version(self):
        program = self.program_folder("nocontent", remove=["content.v"])
        process = self.start(program, self.profile("nocontent", QUIET))
        box = self.wait_for_window("^Товел Дизайн$", process)
        xdotool("windowfocus", "--sync", box, check=False)
        xdotool("key", "Return")
        self.assertEqual(process.wait(timeout=30), 1, self.report(process))
        self.assertFalse(glob.glob(os.path.join(program, "logs", "*")))
        self.assertFalse(visible(MAIN_TITLE))

    def test_english_from_the_first_window(self):
        # Chosen English: the box that refuses a start and the log window read in English, though
        # both are made before the main window.
        english = QUIET.replace("[options]\n", "[options]\nlanguage=1\n")
        program = self.program_folder("englishnocontent", remove=["content.v"])
        process = self.start(program, self.profile("englishnocontent", english))
        box = self.wait_for_window("^Tovel Design$", process)
        xdotool("windowfocus", "--sync", box, check=False)
        xdotool("key", "Return")
        self.assertEqual(process.wait(timeout=30), 1, self.report(process))

        program = self.program_folder("english")
        process = self.start(program, self.profile("english", english))
        window = self.wait_for_window("^New project - Tovel Design$", process)

        # Help (Alt+H), then its last but one item, Log.
        self.through_menu(window, process, "alt+h", ["Up", "Up", "Return"], lambda: visible("^Log$"), "log window")
        self.assertFalse(visible("^Журнал$"))
        self.stop(process)

        # The crash notice, a process of its own, reads the options too.
        process = self.start(program, self.profile("english", english), env={"TVP_CRASH_NOTICE": "1"})
        self.wait_for_window("^New project - Tovel Design$", process)
        notice = self.crash_notice(program, process, "^Critical error!$")
        self.assertFalse(visible("^Критическая ошибка!$"))
        os.kill(notice, signal.SIGKILL)
        os.waitpid(notice, 0)

    def test_no_display_ends_with_a_message(self):
        # Qt ends a start it cannot make with a fatal message, which would abort the program.
        program = self.program_folder("nodisplay")
        process = self.start(program, self.profile("nodisplay", QUIET),
                             env={"DISPLAY": ":4093", "QT_QPA_PLATFORM": "xcb", "WAYLAND_DISPLAY": ""})
        self.assertEqual(process.wait(timeout=60), 3, self.report(process))
        errors = process.tovel[1]
        with open(errors, encoding="utf-8", errors="replace") as f:
            stderr = f.read()
        self.assertIn("Tovel: ", stderr)
        self.assertIn("could not connect to display", stderr)

    def test_relative_project_argument(self):
        program = self.program_folder("relative")
        work = os.path.join(self.tmp, "work")
        os.makedirs(work, exist_ok=True)
        shutil.copy2(os.path.join(program, "Examples", "demo.tvp"), os.path.join(work, "kitchen.tvp"))
        # Named from the folder it was started in, which is not the program folder. Under a bus
        # daemon that was stopped: the start goes on without it.
        bus = self.stopped_bus()
        process = self.start(program, self.profile("relative", QUIET), "kitchen.tvp", cwd=work,
                             env={"DBUS_SESSION_BUS_ADDRESS": bus})
        window = self.wait_for_window("^kitchen" + MAIN_TITLE, process)
        self.assert_bus_told_once(program, bus)
        self.assertEqual(self.exit_through_menu(window, process), 0, self.report(process))

    def test_unloadable_catalogue_given_up(self):
        program = self.program_folder("nocatalogue")
        settings = QUIET.replace("currentBaseName=demo", "currentBaseName=missing")
        process = self.start(program, self.profile("nocatalogue", settings))
        # "Unable to load base.", then "Error loading base...", then the options dialog.
        deadline = time.monotonic() + 60
        boxes = 0
        while not visible("^Настройки$"):
            self.assertLess(time.monotonic(), deadline, "no options dialog")
            self.assertIsNone(process.poll(), "the program ended before the options dialog" + self.report(process))
            for box in visible("^Ошибка$"):
                xdotool("windowfocus", "--sync", box, check=False)
                xdotool("key", "Return", check=False)
                boxes += 1
            time.sleep(0.3)
        self.assertGreaterEqual(boxes, 2)
        options = visible("^Настройки$")[0]
        xdotool("windowfocus", "--sync", options, check=False)
        xdotool("key", "Escape")
        self.assertEqual(process.wait(timeout=30), 2, self.report(process))
        self.assertFalse(visible(MAIN_TITLE))
        lines = "\n".join(log_lines(program))
        self.assertIn("deleting tvplog...", lines)

    def test_end_signal_at_the_first_moment(self):
        # SIGTERM as soon as the program runs code of its own, before its libraries have set
        # themselves up: held until the start can take it, then a plain end with status 0.
        program = self.program_folder("early")
        process = self.start(program, self.profile("early", QUIET))
        deadline = time.monotonic() + 10
        held = 0
        while not held & (1 << (signal.SIGTERM - 1)):
            self.assertLess(time.monotonic(), deadline, "the end signals were never held")
            with open("/proc/%d/status" % process.pid) as status:
                for line in status:
                    if line.startswith("SigBlk:"):
                        held = int(line.split()[1], 16)
        process.send_signal(signal.SIGTERM)
        self.assertEqual(process.wait(timeout=60), 0, self.report(process))

    def crash_notice(self, program, process, title):
        """Crashes the program with its notice on; the notice's process, a child of this one."""
        # The notice, left by the crashed program, comes to this process to be reaped.
        libc = ctypes.CDLL(None, use_errno=True)
        self.assertEqual(libc.prctl(36, 1, 0, 0, 0), 0)  # PR_SET_CHILD_SUBREAPER
        self.addCleanup(libc.prctl, 36, 0, 0, 0, 0)
        process.send_signal(signal.SIGSEGV)
        self.assertEqual(process.wait(timeout=60), -signal.SIGSEGV, self.report(process))
        deadline = time.monotonic() + 60
        while not visible(title):
            self.assertLess(time.monotonic(), deadline, "no crash notice")
            time.sleep(0.1)
        return int(xdotool("getwindowpid", visible(title)[0]))

    def test_crash_notice_ended_by_term(self):
        # The program crashes with its notice on: the notice, a process of its own, holds no signal
        # and ignores no failed write, whatever the crashed program held; a logout's TERM ends it.
        program = self.program_folder("crash")
        process = self.start(program, self.profile("crash", QUIET), env={"TVP_CRASH_NOTICE": "1"})
        self.wait_for_window("^Новый проект" + MAIN_TITLE, process)
        notice = self.crash_notice(program, process, "^Критическая ошибка!$")
        self.assertIn("(сигнал SIGSEGV)", "\n".join(log_lines(program)))
        with open("/proc/%d/cmdline" % notice, "rb") as f:
            self.assertEqual(f.read().split(b"\0")[1], b"--crash-notice")
        fields = {}
        with open("/proc/%d/status" % notice) as status:
            for line in status:
                name, _, value = line.partition(":")
                fields[name] = value.strip()
        self.assertEqual(int(fields["SigBlk"], 16), 0)
        written = (1 << (signal.SIGXFSZ - 1)) | (1 << (signal.SIGPIPE - 1))
        self.assertEqual(int(fields["SigIgn"], 16) & written, 0)
        os.kill(notice, signal.SIGTERM)
        deadline = time.monotonic() + 10
        while True:
            ended, status = os.waitpid(notice, os.WNOHANG)
            if ended:
                break
            if time.monotonic() > deadline:
                os.kill(notice, signal.SIGKILL)
                os.waitpid(notice, 0)
                self.fail("the crash notice did not end by TERM")
            time.sleep(0.05)
        self.assertTrue(os.WIFSIGNALED(status) and os.WTERMSIG(status) == signal.SIGTERM, status)
        self.assertFalse(visible("^Критическая ошибка!$"))

    def test_fresh_profile_shows_options_once(self):
        program = self.program_folder("fresh")
        config = self.profile("fresh")
        settings = os.path.join(config, "Tovel", "TovelFurnitureDesigner.conf")
        # Ended while the first options wait for the choice: the start ends cleanly, and nothing of
        # the choice is written, so the next start is a first one again.
        process = self.start(program, config)
        self.wait_for_window("^Настройки$", process)
        process.send_signal(signal.SIGTERM)
        self.assertEqual(process.wait(timeout=30), 0, self.report(process))
        self.assertIn("SIGTERM", "\n".join(log_lines(program)))
        if os.path.exists(settings):
            with open(settings, encoding="utf-8") as f:
                self.assertNotIn("firstRun=false", f.read())

        # Escape there: the start ends with no box about a catalogue that was never chosen, and
        # the next start is a first one again.
        process = self.start(program, config)
        options = self.wait_for_window("^Настройки$", process)
        self.keys_until(options, process, lambda: process.poll() is not None or not visible("^Настройки$"),
                        "options closed", "Escape")
        self.assertEqual(process.wait(timeout=30), 2, self.report(process))
        self.assertIn("Настройки закрыты без выбора базы", "\n".join(log_lines(program)))
        self.assertNotIn("Ошибка загрузки базы", "\n".join(log_lines(program)))

        process = self.start(program, config)
        options = self.wait_for_window("^Настройки$", process)
        self.assertFalse(visible(MAIN_TITLE))
        xdotool("windowfocus", "--sync", options, check=False)
        xdotool("key", "Return")
        # The demo catalogue was chosen: the main window comes up on it, with the start-up choice.
        self.wait_for_window(MAIN_TITLE, process)
        choice = self.wait_for_window("^Выберите действие$", process)
        # Escape there makes nothing: no room, no project options, no new project.
        self.keys_until(choice, process, lambda: not visible("^Выберите действие$"), "start-up choice closed",
                        "Escape")
        time.sleep(2)
        self.assertFalse(visible("^Параметры комнаты$") or visible("^Параметры проекта$"),
                         "a new project's windows came after Escape" + self.report(process))
        self.stop(process)
        with open(settings, encoding="utf-8") as f:
            stored = f.read()
        self.assertIn("firstRun=false", stored)
        self.assertIn("currentBaseName=demo", stored)

        again = self.start(program, config)
        self.wait_for_window(MAIN_TITLE, again)
        self.assertFalse(visible("^Настройки$"))


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--tovel", required=True)
    parser.add_argument("--tvptool", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0], *rest])
