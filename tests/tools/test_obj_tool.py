#!/usr/bin/python3
"""Exports demo furniture with "tvptool obj" and reads the files back with a Wavefront OBJ and
MTL reader written here from the formats, sharing nothing with the exporter.

Usage: test_obj_tool.py --tvptool PATH [unittest args]
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile
import unittest

TVPTOOL = None
ENV = dict(os.environ, QT_QPA_PLATFORM="offscreen", TVP_CRASH_NOTICE="0")


class ObjError(Exception):
    pass


def crlf_lines(data):
    """The text lines of a file in which every line ends with CR LF."""
    if not data:
        return []
    if not data.endswith(b"\r\n"):
        raise ObjError("the last line does not end with CR LF")
    lines = data.decode("utf-8").split("\r\n")[:-1]
    for line in lines:
        if "\r" in line or "\n" in line:
            raise ObjError("a bare CR or LF in %r" % line)
    return lines


def index(text, count, what):
    value = int(text)
    if not 1 <= value <= count:
        raise ObjError("%s index %d outside 1..%d" % (what, value, count))
    return value


def read_obj(path):
    """Vertices, texture coordinates, normals, faces (material, corners), outline lines and the
    material library's name. Indices must name lines written before them."""
    obj = {"mtllib": None, "v": [], "vt": [], "vn": [], "faces": [], "lines": []}
    material = None
    with open(path, "rb") as f:
        lines = crlf_lines(f.read())
    for n, line in enumerate(lines):
        t = line.split(" ")
        key, args = t[0], t[1:]
        if key == "mtllib" and n == 0 and len(args) == 1:
            obj["mtllib"] = args[0]
        elif key in ("v", "vn") and len(args) == 3:
            obj[key].append(tuple(float(a) for a in args))
        elif key == "vt" and len(args) == 2:
            obj[key].append(tuple(float(a) for a in args))
        elif key == "usemtl" and len(args) == 1:
            material = args[0]
        elif key == "s" and args == ["off"]:
            pass
        elif key == "f" and len(args) == 3 and material:
            forms = set()
            corners = []
            for corner in args:
                parts = corner.split("/")
                if len(parts) > 3:
                    raise ObjError("bad corner %r" % corner)
                forms.add(tuple(bool(p) for p in parts))
                v = index(parts[0], len(obj["v"]), "vertex")
                vt = index(parts[1], len(obj["vt"]), "uv") if len(parts) > 1 and parts[1] else 0
                vn = index(parts[2], len(obj["vn"]), "normal") if len(parts) > 2 else 0
                corners.append((v, vt, vn))
            if len(forms) != 1:
                raise ObjError("corners of different forms: %r" % line)
            obj["faces"].append((material, corners))
        elif key == "l" and len(args) == 2 and all(a.endswith("/") for a in args):
            obj["lines"].append(tuple(index(a[:-1], len(obj["v"]), "vertex") for a in args))
        else:
            raise ObjError("unexpected line %d: %r" % (n + 1, line))
    return obj


def read_mtl(path):
    blocks = {}
    current = None
    with open(path, "rb") as f:
        lines = crlf_lines(f.read())
    for line in lines:
        if not line:
            current = None
            continue
        key, _, value = line.partition(" ")
        if key == "newmtl" and current is None and value not in blocks:
            current = blocks.setdefault(value, {})
        elif current is not None and key in ("Ka", "Kd", "Ks") and len(value.split(" ")) == 3:
            current[key] = tuple(float(x) for x in value.split(" "))
        elif current is not None and key in ("d", "Ns"):
            current[key] = float(value)
        elif current is not None and key == "map_Kd" and value:
            current[key] = value
        else:
            raise ObjError("unexpected MTL line %r" % line)
    for name, block in blocks.items():
        for key in ("Ka", "Kd", "Ks", "d", "Ns"):
            if key not in block:
                raise ObjError("material %s has no %s" % (name, key))
    return blocks


def tvptool(*args):
    # In the scratch folder, though a tool should leave nothing in the current one.
    return subprocess.run([TVPTOOL] + list(args), capture_output=True, text=True, env=ENV,
                          cwd=ObjToolTest.tmp.name)


class ObjToolTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.demo = os.path.join(cls.tmp.name, "demo")
        r = tvptool("demo", cls.demo)
        if r.returncode != 0:
            raise RuntimeError("tvptool demo failed:\n" + r.stdout + r.stderr)
        cls.base = os.path.join(cls.demo, "demo.base")

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def module_box(self, path):
        r = tvptool("catalogue", "dump", self.base, "--module", path)
        self.assertEqual(r.returncode, 0, r.stderr)
        m = re.search(r"box: min \(([^)]*)\) max \(([^)]*)\)", r.stdout)
        self.assertTrue(m, r.stdout)
        return [tuple(float(x) for x in g.split(",")) for g in m.groups()]

    def export(self, module, name):
        out = os.path.join(self.tmp.name, "out", name)
        os.makedirs(os.path.dirname(out), exist_ok=True)
        r = tvptool("obj", self.base, "--module", module, out)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        m = re.search(r": (\d+) meshes, (\d+) vertices, (\d+) triangles", r.stdout)
        self.assertTrue(m, r.stdout)
        return out, [int(x) for x in m.groups()]

    def test_demo_furniture_reads_back(self):
        for module in ("Cabinets/Wardrobe.module", "Cabinets/Chests/Dresser.module",
                       "Shelving/Bookcase.module"):
            with self.subTest(module):
                name = module.split("/")[-1].replace(".module", ".obj")
                out, (meshes, vertices, triangles) = self.export(module, name)
                obj = read_obj(out)
                self.assertEqual(obj["mtllib"], name.replace(".obj", ".mtl"))
                self.assertGreaterEqual(meshes, 1)
                self.assertEqual(len(obj["v"]), vertices)
                self.assertEqual(len(obj["faces"]), triangles)
                self.assertTrue(all(vn for _, corners in obj["faces"] for _, _, vn in corners))
                # Every material in use has its block in the library beside the file.
                mtl = read_mtl(os.path.join(os.path.dirname(out), obj["mtllib"]))
                used = {material for material, _ in obj["faces"]}
                self.assertTrue(used)
                self.assertLessEqual(used, set(mtl))
                # Placed at the origin: the module's own box lies inside what was written.
                lo, hi = self.module_box(module)
                for axis in range(3):
                    coords = [v[axis] for v in obj["v"]]
                    self.assertLessEqual(min(coords), lo[axis] + 1e-4)
                    self.assertGreaterEqual(max(coords), hi[axis] - 1e-4)

    def test_assembly_exports_its_mounted_elements(self):
        out, (meshes, _, _) = self.export("Cabinets/Wardrobe.module", "wardrobe.obj")
        self.assertGreater(meshes, 1)
        obj = read_obj(out)
        # Each placed mesh starts its own "v" block: more blocks than one means the elements came.
        blocks = 0
        previous = None
        with open(out, "rb") as f:
            for line in f.read().split(b"\r\n"):
                key = line.split(b" ")[0]
                if key == b"v" and previous != b"v":
                    blocks += 1
                previous = key
        self.assertEqual(blocks, meshes)
        self.assertTrue(obj["lines"])

    def test_refusals(self):
        out = os.path.join(self.tmp.name, "refused", "x.obj")
        cases = {
            "no module option": (["obj", self.base, out], 2),
            "no output": (["obj", self.base, "--module", "Cabinets/Wardrobe.module"], 2),
            "unknown module": (["obj", self.base, "--module", "Nowhere/None.module", out], 1),
            "missing catalogue": (["obj", os.path.join(self.tmp.name, "none.base"),
                                   "--module", "Cabinets/Wardrobe.module", out], 1),
            "folder that does not exist": (["obj", self.base, "--module", "Cabinets/Wardrobe.module",
                                            out], 1),
        }
        for what, (args, rc) in cases.items():
            with self.subTest(what):
                r = tvptool(*args)
                self.assertEqual(r.returncode, rc, r.stdout + r.stderr)
                self.assertFalse(os.path.exists(out))


if __name__ == "__main__":
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--tvptool", required=True)
    args, rest = parser.parse_known_args()
    TVPTOOL = os.path.abspath(args.tvptool)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
