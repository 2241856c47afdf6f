#!/usr/bin/python3
"""Reference reader and writer of ddval files, kept apart from the C++ code on purpose.

A second implementation catches byte-order and framing mistakes that a round trip through
one codebase cannot see. Standard library only.

File: a 36-byte little-endian header, then the tree body. The body frames everything
big-endian (int32 counts and sizes, UTF-16BE names); the value bytes inside it are the value
as held in memory, so numbers and UnicodeString texts are little-endian.

JSON form (the one `tvptool ddval` speaks): a dir is
    {"name": str|null, "values": {NAME: {TYPE: VALUE}}, "children": [DIR, ...]}
with children in file order.

Usage:
    ddval_ref.py info FILE
    ddval_ref.py tojson FILE [--subtype S]
    ddval_ref.py fromjson JSON OUT --subtype S
"""

import argparse
import json
import math
import struct
import sys

HEADER_SIZE = 36
PREFIX = b"ddval"
FORMAT_VERSION = 1
MAX_SUBTYPE = 10
MAX_DEPTH = 512
NULL_LENGTH = 0xFFFFFFFF

T_UNKNOWN, T_INT, T_FLOAT, T_BOOL, T_STRING, T_BINARY, T_UNICODE = 0, 1, 3, 5, 7, 9, 10

# Windows-1251 bytes that stand for Cyrillic text; a String made only of ASCII and these is
# taken as cp1251 text rather than Latin-1.
CP1251_TEXT_BYTES = frozenset(range(0xC0, 0x100)) | {0xA8, 0xB8, 0xB9, 0xAB, 0xBB, 0x96, 0x97, 0xA0}


class FormatError(Exception):
    pass


# --- CRC-16/X-25 (reflected 0x1021 = 0x8408, init 0xFFFF, xorout 0xFFFF) -------------------

def _crc_table():
    table = []
    for byte in range(256):
        crc = byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0x8408 if crc & 1 else crc >> 1
        table.append(crc)
    return table


_CRC_TABLE = _crc_table()


def crc16_x25(data):
    crc = 0xFFFF
    table = _CRC_TABLE
    for b in data:
        crc = (crc >> 8) ^ table[(crc ^ b) & 0xFF]
    return crc ^ 0xFFFF


# --- tree -------------------------------------------------------------------------------------

class Value:
    __slots__ = ("type", "data")

    def __init__(self, type_code, data):
        self.type = type_code
        self.data = bytes(data)

    def __eq__(self, other):
        return isinstance(other, Value) and (self.type, self.data) == (other.type, other.data)

    def __repr__(self):
        return "Value(%d, %s)" % (self.type, self.data.hex())


class Dir:
    """One node: name (None for a null string), values as (name, Value) pairs, children in
    file order."""

    def __init__(self, name=None, values=None, children=None):
        self.name = name
        self.values = list(values or [])
        self.children = list(children or [])

    def __eq__(self, other):
        return (isinstance(other, Dir) and self.name == other.name
                and self.values == other.values and self.children == other.children)


def qstring_order_key(name):
    # Qt orders QString keys by UTF-16 code unit, which differs from Python's code point
    # order for characters above U+FFFF.
    return name.encode("utf-16-be", "surrogatepass")


# --- header -----------------------------------------------------------------------------------

class Header:
    def __init__(self, raw):
        raw = bytes(raw[:HEADER_SIZE]).ljust(HEADER_SIZE, b"\0")  # a short file reads as zeros
        self.raw = raw
        self.prefix = raw[0:5]
        self.version = struct.unpack_from("<i", raw, 8)[0]
        self.subtype_bytes = raw[12:22].split(b"\0", 1)[0]
        self.subtype = self.subtype_bytes.decode("latin-1")
        self.data_size = struct.unpack_from("<i", raw, 24)[0]
        self.data_crc = struct.unpack_from("<H", raw, 28)[0]
        self.reserved_nonzero = [off for off in list(range(5, 8)) + [22, 23] + list(range(30, 36))
                                 if raw[off] != 0]
        # The subtype field pads with zeros after the text.
        tail = raw[12 + len(self.subtype_bytes):22]
        self.subtype_padding_ok = not any(tail)

    def problems(self, expected_subtype=None):
        """Reasons why a reader must refuse this header, empty when it is acceptable."""
        out = []
        if self.prefix != PREFIX:
            out.append("bad prefix %r" % self.prefix)
        if self.version > FORMAT_VERSION:
            out.append("version %d is newer than %d" % (self.version, FORMAT_VERSION))
        if expected_subtype is not None and self.subtype != expected_subtype:
            out.append("subtype %r, expected %r" % (self.subtype, expected_subtype))
        return out


def make_header(subtype, body):
    sub = subtype.encode("latin-1")[:MAX_SUBTYPE]
    return (PREFIX + b"\0" * 3 + struct.pack("<i", FORMAT_VERSION) + sub.ljust(MAX_SUBTYPE, b"\0")
            + b"\0" * 2 + struct.pack("<iH", len(body), crc16_x25(body)) + b"\0" * 6)


# --- body reading -----------------------------------------------------------------------------

class BodyReader:
    """Reads a body; every count and length is checked against the bytes that remain before
    anything is taken, so a damaged body raises FormatError instead of reading past the end."""

    # Smallest encodings: a value is name(4) + type(4) + size(4); a node is name(4) + two counts.
    MIN_VALUE = 12
    MIN_NODE = 12

    def __init__(self, data, start=0):
        self.data = data
        self.pos = start

    def remaining(self):
        return len(self.data) - self.pos

    def fail(self, why):
        raise FormatError("%s at body offset %d" % (why, self.pos))

    def take(self, n, what):
        if n > self.remaining():
            self.fail("%s needs %d bytes, %d left" % (what, n, self.remaining()))
        chunk = self.data[self.pos:self.pos + n]
        self.pos += n
        return chunk

    def int32(self, what):
        return struct.unpack(">i", self.take(4, what))[0]

    def string(self, what):
        length = struct.unpack(">I", self.take(4, what + " length"))[0]
        if length == NULL_LENGTH:
            return None
        if length % 2:
            self.fail("%s has odd byte length %d" % (what, length))
        return self.take(length, what).decode("utf-16-be", "surrogatepass")

    def count(self, what, min_item):
        n = self.int32(what)
        if n < 0:
            self.fail("negative %s %d" % (what, n))
        if n * min_item > self.remaining():
            self.fail("%s %d cannot fit in %d bytes" % (what, n, self.remaining()))
        return n

    def node(self, depth=0):
        if depth > MAX_DEPTH:
            self.fail("nesting deeper than %d" % MAX_DEPTH)
        d = Dir(self.string("dir name"))
        for _ in range(self.count("value count", self.MIN_VALUE)):
            name = self.string("value name")
            type_code = self.int32("value type")
            size = self.int32("value size")
            if size < 0:
                self.fail("negative value size %d" % size)
            d.values.append((name, Value(type_code, self.take(size, "value bytes"))))
        for _ in range(self.count("child count", self.MIN_NODE)):
            d.children.append(self.node(depth + 1))
        return d


class Loaded:
    def __init__(self, header, root, body, consumed):
        self.header = header
        self.root = root
        self.body_size = len(body)
        self.body_crc = crc16_x25(body)
        self.consumed = consumed          # bytes of the body that the tree used
        self.trailing = len(body) - consumed


def read_file_bytes(data, expected_subtype=None):
    header = Header(data)
    if len(data) < HEADER_SIZE:
        raise FormatError("file of %d bytes is shorter than the %d-byte header"
                          % (len(data), HEADER_SIZE))
    problems = header.problems(expected_subtype)
    if problems:
        raise FormatError("; ".join(problems))
    body = data[HEADER_SIZE:]
    reader = BodyReader(body)
    root = reader.node()
    return Loaded(header, root, body, reader.pos)


def read_file(path, expected_subtype=None):
    with open(path, "rb") as f:
        return read_file_bytes(f.read(), expected_subtype)


# --- body writing -----------------------------------------------------------------------------

def _put_string(out, text):
    if text is None:
        out += struct.pack(">I", NULL_LENGTH)
    else:
        units = text.encode("utf-16-be", "surrogatepass")
        out += struct.pack(">I", len(units))
        out += units


def write_body(root):
    out = bytearray()
    stack = [root]
    while stack:
        d = stack.pop()
        _put_string(out, d.name)
        names = [n for n, _ in d.values]
        if len(set(names)) != len(names):
            raise ValueError("duplicate value name in dir %r" % d.name)
        out += struct.pack(">i", len(d.values))
        for name, val in sorted(d.values, key=lambda nv: qstring_order_key(nv[0])):
            _put_string(out, name)
            out += struct.pack(">ii", val.type, len(val.data))
            out += val.data
        out += struct.pack(">i", len(d.children))
        stack.extend(reversed(d.children))  # depth first, children in list order
    return bytes(out)


def write_file_bytes(root, subtype):
    body = write_body(root)
    return make_header(subtype, body) + body


def write_file(path, root, subtype):
    with open(path, "wb") as f:
        f.write(write_file_bytes(root, subtype))


# --- values <-> JSON --------------------------------------------------------------------------

_F32_MAX = struct.unpack("<f", b"\xff\xff\x7f\x7f")[0]


def pack_f32(x):
    """Round a number to the nearest 32-bit float, as IEEE conversion does: struct refuses
    values just above the largest float that still round down to it."""
    try:
        return struct.pack("<f", x)
    except OverflowError:
        if math.isfinite(x) and abs(x) < 2.0 ** 128 - 2.0 ** 103:
            return struct.pack("<f", math.copysign(_F32_MAX, x))
        raise


def f32_bits_to_json(data):
    """The shortest decimal that reads back as the same 32-bit float, as a JSON number."""
    value = struct.unpack("<f", data)[0]
    if value == 0.0:
        return -0.0 if math.copysign(1.0, value) < 0 else 0
    for digits in range(1, 10):
        text = "%.*g" % (digits, value)
        try:
            if pack_f32(float(text)) == data:
                break
        except OverflowError:  # rounded up beyond the float range
            pass
    number = float(text)
    return int(number) if number.is_integer() and abs(number) < 2 ** 53 else number


def _json_float_ok(f):
    # JSON numbers lose the sign of zero: -0 is left to the forms that keep bytes.
    return math.isfinite(f) and not (f == 0.0 and math.copysign(1.0, f) < 0)


def _floats_ok(data):
    if not 4 <= len(data) <= 64 or len(data) % 4:
        return False
    lower = struct.unpack("<f", struct.pack("<f", 1e-6))[0]  # the threshold as a 32-bit float
    for (f,) in struct.iter_unpack("<f", data):
        if not _json_float_ok(f):
            return False
        if f != 0.0 and not lower <= abs(f) < 1e7:
            return False
    return True


def value_to_json(val):
    t, b = val.type, val.data
    if t == T_UNKNOWN and not b:
        return {"unknown": None}
    if t == T_INT and len(b) == 4:
        return {"int": struct.unpack("<i", b)[0]}
    if t == T_FLOAT and len(b) == 4 and _json_float_ok(struct.unpack("<f", b)[0]):
        return {"float": f32_bits_to_json(b)}
    if t == T_BOOL and b in (b"\0", b"\1"):
        return {"bool": b == b"\1"}
    if t == T_STRING and b.endswith(b"\0") and b.count(b"\0") == 1:
        text = b[:-1]
        high = {c for c in text if c >= 0x80}
        if high and high <= CP1251_TEXT_BYTES:
            return {"cp1251": text.decode("cp1251")}
        return {"string": text.decode("latin-1")}
    if t == T_BINARY:
        if _floats_ok(b):
            return {"floats": [f32_bits_to_json(b[i:i + 4]) for i in range(0, len(b), 4)]}
        return {"hex": b.hex()}
    if t == T_UNICODE and len(b) % 2 == 0:
        return {"utf16": b.decode("utf-16-le", "surrogatepass")}
    return {"raw": {"type": t, "hex": b.hex()}}


def _pack_f32(x):
    if isinstance(x, bool) or not isinstance(x, (int, float)):
        raise ValueError("float expected, got %r" % (x,))
    return pack_f32(x)


def value_from_json(obj):
    if not isinstance(obj, dict) or len(obj) != 1:
        raise ValueError("a value is an object with exactly one type key: %r" % (obj,))
    (kind, v), = obj.items()
    if kind == "unknown":
        if v is not None:
            raise ValueError("unknown takes null")
        return Value(T_UNKNOWN, b"")
    if kind == "int":
        if isinstance(v, bool) or not isinstance(v, (int, float)) or v != int(v):
            raise ValueError("int expected, got %r" % (v,))
        return Value(T_INT, struct.pack("<i", int(v)))
    if kind == "float":
        return Value(T_FLOAT, _pack_f32(v))
    if kind == "bool":
        if not isinstance(v, bool):
            raise ValueError("bool expected, got %r" % (v,))
        return Value(T_BOOL, b"\1" if v else b"\0")
    if kind == "string":
        return Value(T_STRING, v.encode("latin-1") + b"\0")
    if kind == "cp1251":
        return Value(T_STRING, v.encode("cp1251") + b"\0")
    if kind == "utf16":
        return Value(T_UNICODE, v.encode("utf-16-le", "surrogatepass"))
    if kind == "hex":
        return Value(T_BINARY, bytes.fromhex(v))
    if kind == "floats":
        return Value(T_BINARY, b"".join(_pack_f32(x) for x in v))
    if kind == "raw":
        if set(v) != {"type", "hex"}:
            raise ValueError("raw takes type and hex")
        return Value(int(v["type"]), bytes.fromhex(v["hex"]))
    raise ValueError("unknown value kind %r" % kind)


def dir_to_json(d):
    values = {}
    for name, val in d.values:
        values["" if name is None else name] = value_to_json(val)
    return {"name": d.name, "values": values, "children": [dir_to_json(c) for c in d.children]}


def dir_from_json(obj, depth=0):
    if depth > MAX_DEPTH:
        raise ValueError("nesting deeper than %d" % MAX_DEPTH)
    name = obj["name"]
    if name is not None and not isinstance(name, str):
        raise ValueError("name must be a string or null")
    return Dir(name,
               [(k, value_from_json(v)) for k, v in obj.get("values", {}).items()],
               [dir_from_json(c, depth + 1) for c in obj.get("children", [])])


def _parse_int(text):
    # "-0" is a float's negative zero, which a plain int would lose.
    return -0.0 if text == "-0" else int(text)


def loads(text):
    return json.loads(text, parse_int=_parse_int)


def dumps(obj):
    return json.dumps(obj, ensure_ascii=False, indent=4, sort_keys=True)


# --- command line -----------------------------------------------------------------------------

def _count(d):
    dirs, values = 1, len(d.values)
    for c in d.children:
        cd, cv = _count(c)
        dirs += cd
        values += cv
    return dirs, values


def cmd_info(args):
    with open(args.file, "rb") as f:
        data = f.read()
    h = Header(data)
    body = data[HEADER_SIZE:]
    print("file size      %d" % len(data))
    print("prefix         %r" % h.prefix)
    print("version        %d" % h.version)
    print("subtype        %r" % h.subtype)
    print("stored size    %d" % h.data_size)
    print("body size      %d" % len(body))
    print("stored crc     0x%04x" % h.data_crc)
    print("computed crc   0x%04x" % crc16_x25(body))
    if h.reserved_nonzero or not h.subtype_padding_ok:
        print("warning: nonzero reserved or padding bytes at %s" % h.reserved_nonzero)
    problems = h.problems(args.subtype)
    if len(data) < HEADER_SIZE:
        problems.insert(0, "file shorter than the header")
    if problems:
        print("header refused: %s" % "; ".join(problems))
        return 1
    try:
        reader = BodyReader(body)
        root = reader.node()
    except FormatError as e:
        print("body refused: %s" % e)
        return 1
    dirs, values = _count(root)
    print("tree           %d dirs, %d values, root name %r" % (dirs, values, root.name))
    if reader.pos != len(body):
        print("warning: %d bytes follow the body" % (len(body) - reader.pos))
    if h.data_size != len(body) or h.data_crc != crc16_x25(body):
        print("warning: stored size or crc does not match the body")
    return 0


def cmd_tojson(args):
    try:
        loaded = read_file(args.file, args.subtype)
    except (OSError, FormatError) as e:
        print("ddval_ref: %s: %s" % (args.file, e), file=sys.stderr)
        return 1
    sys.stdout.write(dumps(dir_to_json(loaded.root)) + "\n")
    return 0


def cmd_fromjson(args):
    with open(args.json, encoding="utf-8") as f:
        root = dir_from_json(loads(f.read()))
    if len(args.subtype.encode("latin-1")) > MAX_SUBTYPE:
        print("ddval_ref: subtype cut to %d characters" % MAX_SUBTYPE, file=sys.stderr)
    write_file(args.out, root, args.subtype)
    return 0


def main(argv=None):
    p = argparse.ArgumentParser(description="Reference ddval reader and writer")
    sub = p.add_subparsers(dest="command", required=True)
    a = sub.add_parser("info", help="header fields, sizes and checksums")
    a.add_argument("file")
    a.add_argument("--subtype")
    a.set_defaults(func=cmd_info)
    a = sub.add_parser("tojson", help="print the tree as JSON")
    a.add_argument("file")
    a.add_argument("--subtype")
    a.set_defaults(func=cmd_tojson)
    a = sub.add_parser("fromjson", help="write a ddval file from JSON")
    a.add_argument("json")
    a.add_argument("out")
    a.add_argument("--subtype", required=True)
    a.set_defaults(func=cmd_fromjson)
    args = p.parse_args(argv)
    return args.func(args)


if __name__ == "__main__":
    sys.exit(main())
