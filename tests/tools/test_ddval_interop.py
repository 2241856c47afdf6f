#!/usr/bin/python3
"""Cross-checks tvptool's ddval reader and writer against the independent reference in
ddval_ref.py.

Usage: test_ddval_interop.py --tvptool PATH [unittest args]
"""

import argparse
import json
import os
import random
import struct
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, HERE)
import ddval_ref as ref  # noqa: E402

FIXTURE = os.path.join(HERE, "fixtures", "ddval_all_types.json")
SUBTYPE = "report_ext"  # ten characters: the field has no terminator
TVPTOOL = None
ENV = dict(os.environ, QT_QPA_PLATFORM="offscreen", TVP_CRASH_NOTICE="0")


class Number(str):
    """A JSON number kept as its text, so that the digits printed can be checked."""


def load_json(text):
    return json.loads(text, parse_float=Number, parse_int=Number)


def significant_digits(text):
    mantissa = text.lstrip("+-").lower().split("e")[0].replace(".", "")
    return len(mantissa.strip("0")) or 1


def canon(d):
    """Comparable form of a dir in our JSON. Float values become their 32-bit pattern (which
    keeps the sign of zero) and their digit count: two shortest forms of a tie may differ in
    the last digit, but not in length."""
    return {"name": d["name"],
            "values": {k: _canon_value(v) for k, v in d["values"].items()},
            "children": [canon(c) for c in d["children"]]}


def _canon_value(v):
    ((kind, x),) = v.items()
    if kind == "float":
        return {kind: _f32(x)}
    if kind == "floats":
        return {kind: [_f32(y) for y in x]}
    if kind == "int":
        return {kind: int(x)}
    if kind == "raw":
        return {kind: {"type": int(x["type"]), "hex": x["hex"]}}
    return {kind: x}


def _f32(text):
    return ref.pack_f32(float(text)).hex(), significant_digits(text)


def first_difference(a, b, path="$"):
    if isinstance(a, dict) and isinstance(b, dict):
        for key in sorted(set(a) | set(b)):
            if key not in a or key not in b:
                return "%s.%s: only in one side" % (path, key)
            diff = first_difference(a[key], b[key], "%s.%s" % (path, key))
            if diff:
                return diff
        return None
    if isinstance(a, list) and isinstance(b, list):
        if len(a) != len(b):
            return "%s: %d items against %d" % (path, len(a), len(b))
        for i, (x, y) in enumerate(zip(a, b)):
            diff = first_difference(x, y, "%s[%d]" % (path, i))
            if diff:
                return diff
        return None
    return None if a == b else "%s: %r against %r" % (path, a, b)


def tool(*args, timeout=60):
    r = subprocess.run([TVPTOOL, "ddval"] + list(args), capture_output=True,
                       timeout=timeout, env=ENV)
    # A sanitizer build reports with exit code 1, which alone would pass for a refusal.
    err = r.stderr.decode(errors="replace")
    if "Sanitizer" in err or "runtime error:" in err:
        raise AssertionError("tvptool %s: %s" % (" ".join(args), err[-2000:]))
    return r


class DdvalInterop(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory(prefix="ddval_interop_")
        with open(FIXTURE, encoding="utf-8") as f:
            cls.fixture_text = f.read()
        cls.fixture = canon(load_json(cls.fixture_text))
        cls.fixture_tree = ref.dir_from_json(ref.loads(cls.fixture_text))
        cls.fixture_bytes = None

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def path(self, name):
        return os.path.join(self.tmp.name, name)

    def assertSameJson(self, expected, actual):
        diff = first_difference(expected, actual)
        self.assertIsNone(diff, diff)

    def fixture_built(self):
        """The fixture as tvptool writes it, built once for the tests that read it."""
        if DdvalInterop.fixture_bytes is None:
            DdvalInterop.fixture_bytes = self.tool_build(self.fixture_text, "fixture")
        return DdvalInterop.fixture_bytes

    def tool_build(self, json_text, name, subtype=SUBTYPE):
        src = self.path(name + ".json")
        with open(src, "w", encoding="utf-8") as f:
            f.write(json_text)
        out = self.path(name + ".ddval")
        r = tool("build", src, out, "--subtype", subtype)
        self.assertEqual(r.returncode, 0, r.stderr.decode(errors="replace"))
        with open(out, "rb") as f:
            return f.read()

    def tool_dump(self, data, name, subtype=SUBTYPE):
        path = self.path(name)
        with open(path, "wb") as f:
            f.write(data)
        r = tool("dump", "--json", path, "--subtype", subtype)
        self.assertEqual(r.returncode, 0, r.stderr.decode(errors="replace"))
        return canon(load_json(r.stdout.decode("utf-8")))

    def check_exit(self, data, subtype=None):
        path = self.path("check.ddval")
        with open(path, "wb") as f:
            f.write(data)
        args = ["check", path] + (["--subtype", subtype] if subtype is not None else [])
        r = tool(*args)
        self.assertGreaterEqual(r.returncode, 0, "tvptool died by signal %d" % -r.returncode)
        return r.returncode

    def check_exits(self, files, subtype=None):
        """The exit code check_exit would give each file, from one start of the tool."""
        paths = []
        for i, data in enumerate(files):
            paths.append(self.path("check%05d.ddval" % i))
            with open(paths[-1], "wb") as f:
                f.write(data)
        r = tool(*(["check"] + paths + (["--subtype", subtype] if subtype is not None else [])))
        self.assertGreaterEqual(r.returncode, 0, "tvptool died by signal %d" % -r.returncode)
        lines = r.stdout.decode("utf-8").splitlines()
        if len(paths) == 1:
            return [r.returncode]
        self.assertEqual(len(lines), len(paths), r.stderr.decode(errors="replace"))
        self.assertEqual(r.returncode, 1 if any(l.startswith("refused ") for l in lines) else 0)
        codes = []
        for path, line in zip(paths, lines):
            self.assertIn(line, ("loaded " + path, "refused " + path))
            codes.append(0 if line.startswith("loaded ") else 1)
        return codes

    # (a) tvptool writes, the reference reads.
    def test_tool_written_file_reads_back(self):
        data = self.fixture_built()
        loaded = ref.read_file_bytes(data, SUBTYPE)
        h = loaded.header
        self.assertEqual(h.prefix, b"ddval")
        self.assertEqual(h.version, 1)
        self.assertEqual(h.subtype_bytes, SUBTYPE.encode())
        self.assertEqual(h.reserved_nonzero, [])
        self.assertEqual(h.data_size, len(data) - ref.HEADER_SIZE)
        self.assertEqual(h.data_crc, loaded.body_crc)
        self.assertEqual(loaded.trailing, 0)
        mine = canon(load_json(json.dumps(ref.dir_to_json(loaded.root), ensure_ascii=False)))
        self.assertSameJson(self.fixture, mine)

    # (b) The reference writes, tvptool reads.
    def test_reference_written_file_loads_in_tool(self):
        data = ref.write_file_bytes(self.fixture_tree, SUBTYPE)
        self.assertSameJson(self.fixture, self.tool_dump(data, "b.ddval"))
        self.assertEqual(self.check_exit(data, SUBTYPE), 0)
        # All ten subtype bytes count: a prefix or a longer word must not match.
        self.assertEqual(self.check_exit(data, SUBTYPE[:-1]), 1)
        self.assertEqual(self.check_exit(data, SUBTYPE + "x"), 1)

    # (c) Both writers give the same bytes for the same JSON.
    def test_writers_byte_identical(self):
        theirs = self.fixture_built()
        mine = ref.write_file_bytes(self.fixture_tree, SUBTYPE)
        self.assertEqual(len(mine), len(theirs))
        if mine != theirs:
            at = next(i for i, (x, y) in enumerate(zip(mine, theirs)) if x != y)
            self.fail("files differ first at byte %d: reference %s, tvptool %s"
                      % (at, mine[at:at + 16].hex(), theirs[at:at + 16].hex()))

    def test_value_forms_agree_on_generated_bytes(self):
        # Many values of every type code with sizes and bytes around the form boundaries:
        # both sides must pick the same JSON form for each.
        rnd = random.Random(20240611)
        cyrillic = sorted(ref.CP1251_TEXT_BYTES)

        def some_floats(n):
            out = b""
            for _ in range(n):
                r = rnd.random()
                if r < 0.1:
                    out += bytes(4)
                elif r < 0.8:
                    out += ref.pack_f32(rnd.uniform(-1, 1) * 10 ** rnd.uniform(-7, 7.2))
                else:
                    out += struct.pack("<I", rnd.getrandbits(32))
            return out

        values = []
        for i in range(1500):
            t = rnd.choice([0, 1, 2, 3, 5, 7, 7, 9, 9, 9, 10, 11, -1])
            n = rnd.choice([0, 1, 2, 3, 4, 5, 8, 63, 64, 68, rnd.randint(0, 80)])
            if t == 9:
                b = some_floats(n // 4) + (bytes([rnd.getrandbits(8)]) if i % 5 == 0 else b"")
            elif t == 7:
                alphabet = rnd.choice([list(range(1, 128)) + cyrillic, list(range(1, 256)),
                                       list(range(256))])
                b = bytes(rnd.choice(alphabet) for _ in range(n)) + rnd.choice(
                    [b"\0", b"\0", b"", b"\0\0"])
            elif t == 5:
                b = rnd.choice([b"\0", b"\1", b"\2", b"", b"\1\0"])
            else:
                b = bytes(rnd.getrandbits(8) for _ in range(n))
            values.append(("v%04d" % i, ref.Value(t, b)))
        root = ref.Dir("generated", values)
        data = ref.write_file_bytes(root, SUBTYPE)
        mine = canon(load_json(json.dumps(ref.dir_to_json(root), ensure_ascii=False)))
        self.assertSameJson(mine, self.tool_dump(data, "generated.ddval"))

    # (d) Damaged files.
    def test_truncated_files_are_refused(self):
        data = ref.write_file_bytes(self.fixture_tree, SUBTYPE)
        # Every cut inside the header and the first values, then a stride through the rest.
        cuts = list(range(0, 120)) + list(range(120, len(data), 13)) + [len(data) - 1]
        for n, code in zip(cuts, self.check_exits([data[:n] for n in cuts])):
            with self.subTest(length=n):
                self.assertEqual(code, 1)

    def test_damaged_header_fields(self):
        data = ref.write_file_bytes(self.fixture_tree, SUBTYPE)

        def patched(offset, raw):
            out = bytearray(data)
            out[offset:offset + len(raw)] = raw
            return bytes(out)

        # Size and checksum are informative: a complete body still loads. One start of the tool
        # for every file checked with the subtype the file names.
        cases = [("checksum", patched(28, struct.pack("<H", data[28] ^ 0x5A5A)), 0),
                 ("size", patched(24, struct.pack("<i", len(data))), 0)]
        for version, expected in ((0, 0), (-1, 0), (2, 1), (0x01000000, 1)):
            cases.append(("version %d" % version, patched(8, struct.pack("<i", version)), expected))
        cases.append(("prefix", patched(0, b"ddvaL"), 1))
        codes = self.check_exits([file for _, file, _ in cases])
        for (what, _, expected), code in zip(cases, codes):
            with self.subTest(what):
                self.assertEqual(code, expected)
        self.assertEqual(self.check_exit(data, "scene"), 1)

    def test_impossible_bodies_are_refused(self):
        def file_of(body):
            return ref.make_header(SUBTYPE, body) + body

        empty_node = struct.pack(">Iii", 0, 0, 0)
        one_value = struct.pack(">Ii", 0, 1) + struct.pack(">I", 0)
        cases = {
            "huge value count": struct.pack(">Iii", 0, 0x7FFFFFFF, 0),
            "negative value count": struct.pack(">Iii", 0, -1, 0),
            "huge child count": struct.pack(">Iii", 0, 0, 0x7FFFFFFF) + empty_node,
            "negative child count": struct.pack(">Iii", 0, 0, -2),
            "huge name": struct.pack(">I", 0x7FFFFFFE) + bytes(8),
            "odd name length": struct.pack(">I", 3) + b"abc" + bytes(8),
            "huge value size": one_value + struct.pack(">ii", 9, 0x7FFFFFFF) + bytes(8),
            "negative value size": one_value + struct.pack(">ii", 9, -5) + bytes(8),
            # Deeper than any document needs: must be refused, not overflow the stack.
            "deep nesting": struct.pack(">Iii", 0, 0, 1) * 100000 + empty_node,
        }
        codes = self.check_exits([file_of(body) for body in cases.values()])
        for what, code in zip(cases, codes):
            with self.subTest(what):
                self.assertEqual(code, 1)

    def test_value_named_twice_is_told(self):
        """A folder naming a value twice (no writer does) loads with its first value, and the
        check names the damage; a sound file gets no such line."""
        def name(text):
            raw = text.encode("utf-16-be")
            return struct.pack(">I", len(raw)) + raw

        def int_value(key, number):
            return name(key) + struct.pack(">ii", ref.T_INT, 4) + struct.pack("<i", number)

        def file_of(values):
            body = name("r") + struct.pack(">i", len(values)) + b"".join(values) + struct.pack(">i", 0)
            return ref.make_header(SUBTYPE, body) + body

        cases = {"twice": ([int_value("a", 1), int_value("a", 2), int_value("b", 3)], {"a": 1, "b": 3}),
                 "sound": ([int_value("a", 1), int_value("b", 3)], {"a": 1, "b": 3})}
        for what, (values, expected) in cases.items():
            with self.subTest(what):
                path = self.path("named_%s.ddval" % what)
                with open(path, "wb") as f:
                    f.write(file_of(values))
                r = tool("check", path, "--subtype", SUBTYPE)
                self.assertEqual(r.returncode, 0)
                err = r.stderr.decode(errors="replace")
                if what == "twice":
                    self.assertIn("damaged " + path + ": файл повреждён: в папке \"r\" значение \"a\" записано дважды",
                                  err)
                else:
                    self.assertNotIn("damaged", err)
                r = tool("dump", "--json", path, "--subtype", SUBTYPE)
                self.assertEqual(r.returncode, 0, r.stderr.decode(errors="replace"))
                dumped = canon(load_json(r.stdout.decode("utf-8")))
                self.assertEqual({k: v["int"] for k, v in dumped["values"].items()}, expected)

    # JSON numbers cannot carry -0: the dump keeps its bytes in the raw and hex forms instead.
    def test_negative_zero_survives_dump_and_build(self):
        root = ref.Dir("z", [("f", ref.Value(ref.T_FLOAT, struct.pack("<f", -0.0))),
                             ("v", ref.Value(ref.T_BINARY, struct.pack("<ff", -0.0, 1.0)))])
        dumped = self.tool_dump(ref.write_file_bytes(root, SUBTYPE), "negzero.ddval")
        self.assertEqual(dumped["values"]["f"], {"raw": {"type": ref.T_FLOAT, "hex": "00000080"}})
        self.assertEqual(dumped["values"]["v"], {"hex": "00000080" "0000803f"})
        rebuilt = self.tool_build(json.dumps(dumped), "negzero")
        self.assertEqual(ref.read_file_bytes(rebuilt).root.values[0][1].data, b"\0\0\0\x80")

    def test_largest_float_prints_shortest(self):
        root = ref.Dir("m", [("f", ref.Value(ref.T_FLOAT, b"\xff\xff\x7f\x7f"))])
        dumped = self.tool_dump(ref.write_file_bytes(root, SUBTYPE), "fltmax.ddval")
        self.assertEqual(dumped["values"]["f"]["float"], ("ffff7f7f", 8))  # 3.4028235e+38

if __name__ == "__main__":
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--tvptool", required=True)
    args, rest = parser.parse_known_args()
    TVPTOOL = os.path.abspath(args.tvptool)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
