#!/usr/bin/python3
"""Runs "tvptool catalogue deep-test" on the demo catalogue, on the broken one and on a broken one
that names a 32 MB material, and reads the HTML log it was asked to write, one paragraph per line,
back into indented text.

Usage: test_deep_test_tool.py --tvptool PATH [unittest args]
"""

import argparse
import html
import os
import re
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ddval_ref as ref  # noqa: E402

TVPTOOL = None
ENV = dict(os.environ, QT_QPA_PLATFORM="offscreen", TVP_CRASH_NOTICE="0")
NBSP = "\u00a0"


def log_lines(path):
    """(depth, text) per logged line: the depth from the log's indentation, the text without its
    time stamp and markup."""
    with open(path, encoding="utf-8") as f:
        data = f.read()
    lines = []
    for body in re.findall(r"<p[^>]*>(.*?)</p>", data, re.S):
        text = html.unescape(re.sub(r"<[^>]+>", "", body)).strip("\n ")
        # HTML folds the blanks around the indentation.
        m = re.match(r"\[\d\d:\d\d:\d\d\.\d\d\d\] *(\u00a0*) *(.*)", text, re.S)
        if m:
            lines.append((len(m.group(1)) // 4, re.sub(" +", " ", m.group(2).strip())))
    return lines


def after(lines, title):
    """The lines logged inside the group titled title."""
    for i, (depth, text) in enumerate(lines):
        if text == title + ":":
            inside = []
            for d, t in lines[i + 1:]:
                if d <= depth:
                    break
                inside.append((d - depth - 1, t))
            return inside
    raise AssertionError("no group %r in the log" % title)


class DeepTestToolTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        for args in (["demo", os.path.join(cls.tmp.name, "demo")],
                     ["demo", os.path.join(cls.tmp.name, "broken"), "--broken"]):
            r = subprocess.run([TVPTOOL] + args, capture_output=True, text=True, env=ENV, cwd=cls.tmp.name)
            if r.returncode != 0:
                raise RuntimeError("tvptool demo failed:\n" + r.stdout + r.stderr)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def deep_test_log(self, base, rc=0):
        """The path of the log a run wrote."""
        work = tempfile.mkdtemp(dir=self.tmp.name)
        path = os.path.join(work, "out", "deep.html")
        os.makedirs(os.path.dirname(path))
        r = subprocess.run([TVPTOOL, "catalogue", "deep-test", base, "--log", "out/deep.html"], capture_output=True,
                           text=True, env=ENV, cwd=work)
        self.assertEqual(r.returncode, rc, r.stdout + r.stderr)
        self.assertEqual(r.stdout.strip(), os.path.join(os.path.realpath(work), "out", "deep.html"))
        self.assertTrue(os.path.isfile(path), path)
        # The log is where it was asked for, and nothing else is left in the current folder.
        self.assertEqual(os.listdir(work), ["out"])
        with open(path, encoding="utf-8") as f:
            self.assertEqual(f.read().count("<!DOCTYPE"), 1)
        return path

    def deep_test(self, base, rc=0):
        return log_lines(self.deep_test_log(base, rc))

    def test_demo_catalogue_has_no_findings(self):
        lines = self.deep_test(os.path.join(self.tmp.name, "demo", "demo.base"))
        self.assertEqual(after(lines, "Deep base test"), [(0, "Всего модулей в базе: 35")])

    def test_broken_catalogue_findings(self):
        lines = self.deep_test(os.path.join(self.tmp.name, "broken", "broken.base"))
        found = after(lines, "Deep base test")
        # Each finding under its module and configuration, which appear only with a finding.
        expected = [
            [(0, '"Broken/Deep.module":'), (1, '"Default":'),
             (2, 'Ошибка: Обращение к незагруженному материалу "Mahogany.tvm"'),
             (2, 'Ошибка: {"inner"="Box"}{"shelf"="Shelf"} - Не найден материал "Mahogany", '
                 'применённый к группе "Body"')],
            [(0, '"Broken/Mismatch.module":'), (1, '"Default":'),
             (2, 'Ошибка: {"shelf_a"="Shelf"} - Несовпадение применённых материалов к группе "Body"')],
            [(0, '"Broken/Outdated.module":'), (1, '"Default":'),
             (2, 'Ошибка: Поиск в группе модулей несуществующего модуля "Ghost.module"'),
             (2, 'Ошибка: - Конфигурация хранит информацию о монтаже несуществующего модуля в слот. '
                 'Слот "door" (группа "Stock/Doors", рекурсия: нет). Модуль "Ghost"'),
             (2, 'Предупреждение: - Конфигурация хранит информацию о более несуществующем слоте '
                 'потомка. Вероятно она устарела. Слот "old_slot"')],
        ]
        for block in expected:
            with self.subTest(block[0][1]):
                starts = [i for i, line in enumerate(found) if line == block[0]]
                self.assertEqual(len(starts), 1, found)
                self.assertEqual(found[starts[0]:starts[0] + len(block)], block)
        # The shelf through a slot that keeps its own materials is no mismatch.
        self.assertFalse([t for _, t in found if "shelf_b" in t])
        # Module headers only for modules with findings.
        headers = [t for d, t in found if d == 0 and t.startswith('"')]
        self.assertEqual(headers, ['"Broken/Deep.module":', '"Broken/Mismatch.module":',
                                   '"Broken/Outdated.module":'])
        self.assertEqual(found[-1], (0, "Всего модулей в базе: 19"))

    def test_huge_material_name_is_cut_in_the_log(self):
        # The broken catalogue with its missing material renamed to 32 MB of markup characters,
        # which escaping would make five times longer still.
        name = "Mahogany" + "<b>&" * (8 * 1024 * 1024)
        loaded = ref.read_file(os.path.join(self.tmp.name, "broken", "broken.base"), "tvp_base")
        folder = loaded.root
        for step in ("modules", "Broken", "Deep.module", "Config", "Default", "Children", "inner", "Children",
                     "shelf", "MatGroups"):
            folder = next(d for d in folder.children if d.name == step)
        folder.values = [(n, ref.Value(ref.T_STRING, name.encode("ascii") + b"\0") if n == "Body" else v)
                         for n, v in folder.values]
        base = os.path.join(self.tmp.name, "broken", "huge.base")
        ref.write_file(base, loaded.root, "tvp_base")

        path = self.deep_test_log(base)
        self.assertLess(os.path.getsize(path), 1024 * 1024)
        found = after(log_lines(path), "Deep base test")
        start = found.index((0, '"Broken/Deep.module":'))
        self.assertEqual(found[start + 1], (1, '"Default":'))
        errors = [t for _, t in found[start + 2:start + 4]]
        # Each line keeps the first 4096 characters of its text and says how many it cut.
        texts = ['Обращение к незагруженному материалу "' + name + '.tvm"',
                 '{"inner"="Box"}{"shelf"="Shelf"} - Не найден материал "' + name
                 + '", применённый к группе "Body"']
        for error, text in zip(errors, texts):
            self.assertEqual(error, "Ошибка: " + text[:4096] + "… [обрезано символов: %d]" % (len(text) - 4096))
        self.assertEqual(found[-1], (0, "Всего модулей в базе: 19"))

    def test_without_log_findings_go_to_standard_error(self):
        work = tempfile.mkdtemp(dir=self.tmp.name)
        r = subprocess.run([TVPTOOL, "catalogue", "deep-test", os.path.join(self.tmp.name, "broken", "broken.base")],
                           capture_output=True, text=True, env=ENV, cwd=work)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(r.stdout, "")
        self.assertIn('Несовпадение применённых материалов к группе "Body"', r.stderr)
        self.assertEqual(os.listdir(work), [])

    def test_refusals(self):
        r = subprocess.run([TVPTOOL, "catalogue", "deep-test"], capture_output=True, text=True, env=ENV,
                           cwd=self.tmp.name)
        self.assertEqual(r.returncode, 2)
        self.deep_test(os.path.join(self.tmp.name, "none.base"), rc=1)


if __name__ == "__main__":
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--tvptool", required=True)
    args, rest = parser.parse_known_args()
    TVPTOOL = os.path.abspath(args.tvptool)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
