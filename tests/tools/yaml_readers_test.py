#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Sheets as standard YAML readers read them: PyYAML's safe loader (YAML 1.1)
and, where it is installed, ruamel.yaml's (YAML 1.2) read every cell of a
written sheet, special floats included, and every sheet of the tree to the
stored bits that `json` gives, each float cell as a float; pack reads YAML's
own spellings of infinities and NaNs, and refuses, with the spelling to use,
every spelling of a number that the two YAML versions read otherwise.

Usage: yaml_readers_test.py VELSORA_INSPECT SHEETS_DIR
"""
import functools
import json
import os
import shutil
import struct
import subprocess
import sys
import unittest

import yaml

from scratch import Scratch

INSPECT, SHEETS = sys.argv[1:3]
VARIANTS = ["default", "kestrimond", "wendora", "fenwo", "pelta", "dask"]
CODES = {"uint8": "B", "int8": "b", "uint16": "H", "int16": "h", "uint32": "I", "int32": "i",
         "float32": "f", "float64": "d"}
BITS_CODES = {"float32": "I", "float64": "Q"}


def float_bits(number):
    """(float32 bits, float64 bits) of the nearest values to a Python float."""
    return struct.unpack("<I", struct.pack("<f", number))[0], float64_bits(number)


def float64_bits(number):
    return struct.unpack("<Q", struct.pack("<d", number))[0]


FLOAT32_SPECIALS = {
    "negative zero": 0x80000000, "smallest subnormal": 0x00000001, "largest subnormal": 0x007fffff,
    "smallest normal": 0x00800000, "largest": 0x7f7fffff, "most negative": 0xff7fffff,
    "1e-7": float_bits(1e-7)[0], "1e20": float_bits(1e20)[0],
    "one": 0x3f800000, "2^24": 0x4b800000, "infinity": 0x7f800000, "negative infinity": 0xff800000,
    "default NaN": 0x7fc00000, "quiet NaN with payload": 0x7fc00001, "negative signalling NaN": 0xffa00000,
    "signalling NaN": 0x7f800001,
}
FLOAT64_SPECIALS = {
    "negative zero": 0x8000000000000000, "smallest subnormal": 0x0000000000000001,
    "smallest normal": 0x0010000000000000, "largest": 0x7fefffffffffffff,
    "1e-7": float64_bits(1e-7), "1e20": float64_bits(1e20), "1e300": float64_bits(1e300),
    "one": 0x3ff0000000000000,
    "negative infinity": 0xfff0000000000000, "signalling NaN": 0x7ff0000000000001,
    "negative NaN with payload": 0xfff8000000000abc,
}


def inspect_ok(*args):
    done = subprocess.run([INSPECT, *args], capture_output=True, text=True, timeout=120)
    if done.returncode != 0:
        raise AssertionError(f"velsora-inspect {' '.join(args)} ended {done.returncode}: {done.stderr}")
    return done.stdout


class Bits(int):
    """A float written !bits: its raw bits."""


class TableEntry(str):
    """A value written !table TABLE/KEY."""


# The safe loader, with libyaml's parser where PyYAML has it: the same YAML 1.1 reading of scalars.
class SheetLoader(getattr(yaml, "CSafeLoader", yaml.SafeLoader)):
    pass


SheetLoader.add_constructor("!bits", lambda loader, node: Bits(int(loader.construct_scalar(node), 16)))
SheetLoader.add_constructor("!table", lambda loader, node: TableEntry(loader.construct_scalar(node)))


def pyyaml_load(text):
    return yaml.load(text, Loader=SheetLoader)


def ruamel_loader():
    """ruamel.yaml's safe loader (YAML 1.2) with the sheets' tags, or None where it is not installed."""
    try:
        from ruamel.yaml import YAML
    except ImportError:
        return None
    reader = YAML(typ="safe", pure=True)
    reader.constructor.add_constructor(
        "!bits", lambda constructor, node: Bits(int(constructor.construct_scalar(node), 16)))
    reader.constructor.add_constructor(
        "!table", lambda constructor, node: TableEntry(constructor.construct_scalar(node)))
    return reader.load


RUAMEL_LOAD = ruamel_loader()
READERS = {"PyYAML": pyyaml_load, **({"ruamel.yaml": RUAMEL_LOAD} if RUAMEL_LOAD else {})}
if not RUAMEL_LOAD:
    print("ruamel.yaml is not installed: the sheets are read by PyYAML and the tools only")


@functools.lru_cache(maxsize=None)
def load_yaml(path, reader="PyYAML"):
    with open(path) as f:
        return READERS[reader](f.read())


def sheet_values(folder, name, reader="PyYAML"):
    """The values of a sheet with those of its bases under them and its !table entries in place."""
    sheet = dict(load_yaml(os.path.join(folder, name + ".yaml"), reader))
    values = sheet_values(folder, sheet.pop("base"), reader) if "base" in sheet else {}
    sheet.pop("probe_order", None)
    for field, value in sheet.items():
        if isinstance(value, TableEntry):
            table, key = value.split("/", 1)
            value = load_yaml(os.path.join(folder, "tables", table + ".yaml"), reader)[key]
        values[field] = value
    return values


def stored_bits(value, kind, where, sheet_float=False):
    """The bits a cell stores: a !bits value as written, a number packed as its type."""
    if kind in BITS_CODES:
        if isinstance(value, (Bits, str)):
            return int(value, 16) if isinstance(value, str) else int(value)
        expected = float if sheet_float else (int, float)
        if not isinstance(value, expected) or isinstance(value, bool):
            raise AssertionError(f"{where}: a {kind} read as {type(value).__name__} {value!r}")
        return struct.unpack("<" + BITS_CODES[kind], struct.pack("<" + CODES[kind], value))[0]
    if not isinstance(value, int) or isinstance(value, bool):
        raise AssertionError(f"{where}: a {kind} read as {type(value).__name__} {value!r}")
    return value


def sheet_elements(value, field):
    """A field's elements as a sheet lists them: one, rows flattened, or a list."""
    if field["count"] == 1 and "counted_by" not in field:
        return [value]
    if "row_length" in field:
        return [cell for row in value for cell in row]
    return value


def compare_cells(test, sheet, document, sheet_float):
    """Every cell of every field of the json document against the sheet, bit for bit."""
    records = document["records"]
    test.assertEqual(sorted(sheet), sorted(document["fields"]))
    for name, field in document["fields"].items():
        stored = field["value"] if field["count"] > 1 else [field["value"]]
        written = sheet_elements(sheet[name], field)
        test.assertLessEqual(len(written), len(stored), name)
        for e, element in enumerate(stored):
            where = f"{name}[{e}]"
            if field["type"] in records:
                members = records[field["type"]]
                listed = written[e] if e < len(written) else [0] * len(members)
                test.assertEqual(len(listed), len(members), where)
                pairs = [(listed[m], element[member["name"]], member["type"], where + "." + member["name"])
                         for m, member in enumerate(members)]
            else:
                pairs = [(written[e] if e < len(written) else 0, element, field["type"], where)]
            for in_sheet, in_json, kind, cell in pairs:
                # Past the elements listed a counted table is zero; those cells are not spelled in the sheet.
                listed_here = e < len(written)
                test.assertEqual(stored_bits(in_sheet, kind, cell, sheet_float and listed_here),
                                 stored_bits(in_json, kind, cell), cell)


def cells(document):
    """(offset, kind) of every scalar of the block, in block order."""
    for field in document["fields"].values():
        members = document["records"].get(field["type"]) or [{"offset": 0, "type": field["type"]}]
        size = max(m["offset"] + struct.calcsize(CODES[m["type"]]) for m in members)
        for e in range(field["count"]):
            for m in members:
                yield field["offset"] + e * size + m["offset"], m["type"]


class SpecialValues(Scratch, unittest.TestCase):
    def special_block(self):
        """The default block with its floats turned, one after another, into the special values."""
        inspect_ok("pack", os.path.join(SHEETS, "default.yaml"), "--out", self.path("default.bin"))
        with open(self.path("default.bin"), "rb") as f:
            data = bytearray(f.read())
        document = json.loads(inspect_ok("json", "--file", self.path("default.bin")))
        specials = {"float32": list(FLOAT32_SPECIALS.values()), "float64": list(FLOAT64_SPECIALS.values())}
        turned = {"float32": 0, "float64": 0}
        for offset, kind in cells(document):
            if kind in specials:
                bits = specials[kind][turned[kind] % len(specials[kind])]
                struct.pack_into("<" + BITS_CODES[kind], data, offset, bits)
                turned[kind] += 1
        self.assertGreater(turned["float32"], len(FLOAT32_SPECIALS))
        self.assertGreater(turned["float64"], len(FLOAT64_SPECIALS))
        with open(self.path("special.bin"), "wb") as f:
            f.write(data)
        return bytes(data)

    def test_pyyaml_reads_every_cell_of_a_written_sheet_as_json_gives_it(self):
        block = self.special_block()
        text = inspect_ok("sheet", "--file", self.path("special.bin"))
        with open(self.path("special.yaml"), "w") as f:
            f.write(text)
        document = json.loads(inspect_ok("json", "--file", self.path("special.bin")))
        for reader, load in READERS.items():
            with self.subTest(reader=reader):
                compare_cells(self, load(text), document, sheet_float=True)
        inspect_ok("pack", self.path("special.yaml"), "--out", self.path("back.bin"))
        with open(self.path("back.bin"), "rb") as f:
            self.assertEqual(f.read(), block)

    def test_a_written_sheet_of_full_precision_values_keeps_the_tree_layout(self):
        """Rows of float64 values at full precision (some 300 columns on one line) are wrapped."""
        if shutil.which("yamllint") is None:
            self.skipTest("yamllint is not installed")
        self.special_block()
        text = inspect_ok("sheet", "--file", self.path("special.bin"))
        self.assertGreater(max(len(line) for line in text.splitlines()), 100, "no long row to wrap")
        with open(self.path("special.yaml"), "w") as f:
            f.write(text)
        lint = subprocess.run(["yamllint", "--strict", "-c", os.path.join(SHEETS, "..", "..", ".yamllint"),
                               self.path("special.yaml")], capture_output=True, text=True, timeout=120)
        self.assertEqual(lint.returncode, 0, lint.stdout + lint.stderr)

    def test_yaml_readers_read_every_sheet_of_the_tree_as_json_gives_the_variant(self):
        for reader in READERS:
            for variant in VARIANTS:
                with self.subTest(reader=reader, variant=variant):
                    document = json.loads(inspect_ok("json", variant))
                    compare_cells(self, sheet_values(SHEETS, variant, reader), document, sheet_float=True)


FLOAT32_FIELD = "chroma_luma_sets.chroma_luma_factor"
FLOAT64_FIELD = "double_tables[0].double_entries"


DEFAULT_NAN = (0x7fc00000, 0x7ff8000000000000)
NEGATIVE_NAN = (0xffc00000, 0xfff8000000000000)
# spelling: (float32 bits, float64 bits) that pack stores for it.
SPELLINGS = {
    ".nan": DEFAULT_NAN, ".NaN": DEFAULT_NAN, ".NAN": DEFAULT_NAN,
    ".inf": float_bits(float("inf")), "+.inf": float_bits(float("inf")), ".Inf": float_bits(float("inf")),
    "-.INF": float_bits(float("-inf")), "-0.0": float_bits(-0.0), ".5": float_bits(0.5),
    "1.": float_bits(1.0), "+1.5": float_bits(1.5), "1.0e-07": float_bits(1e-07), "1.0e+20": float_bits(1e20),
    "1.0E+20": float_bits(1e20), "1.0e-45": (0x00000001, float64_bits(1e-45)),
    "3.4028235e+38": float_bits(3.4028235e+38),
}
INT_FIELD = "chroma_luma_sets.chroma_luma_entries_a[0].luma_offset"
# field | spelling | the spelling pack tells to write instead: YAML 1.1 and 1.2 readers read it otherwise
# (one a string, the other a number, or two numbers).
REFUSED = [
    (FLOAT32_FIELD, "1e20", "1.0e+20"), (FLOAT32_FIELD, "1.0e20", "1.0e+20"),
    (FLOAT32_FIELD, "1E+20", "1.0E+20"),
    (FLOAT32_FIELD, "1e-07", "1.0e-07"), (FLOAT32_FIELD, "1", "1.0"), (FLOAT32_FIELD, "-0", "-0.0"),
    (FLOAT32_FIELD, "-.5", "-0.5"), (FLOAT32_FIELD, "-.nan", "!bits 0xffc00000"),
    (FLOAT32_FIELD, "-.NaN", "!bits 0xffc00000"), (FLOAT32_FIELD, "+.nan", "!bits 0x7fc00000"),
    (INT_FIELD, "010", "10"), (INT_FIELD, "-010", "-10"), (INT_FIELD, "-0x10", "-16"),
    (INT_FIELD, "+0x10", "16"), (INT_FIELD, "0X10", "0x10"),
]
BITS_SPELLINGS = ["!bits {}", "!bits '{}'", '!bits "{}"']


class PackedSpellings(Scratch, unittest.TestCase):
    def write_default_sheet(self):
        if not os.path.exists(self.path("default.yaml")):
            with open(self.path("default.yaml"), "w") as f:
                f.write(inspect_ok("sheet", "default"))

    def packed_bits(self, float32_text, float64_text):
        self.write_default_sheet()
        rows = [f"[{float64_text}" + ", 0.0" * 11 + "]"] + ["[" + ", ".join(["0.0"] * 12) + "]"] * 7
        with open(self.path("s.yaml"), "w") as f:
            f.write(f"base: default\n{FLOAT32_FIELD}: {float32_text}\n{FLOAT64_FIELD}: [{', '.join(rows)}]\n")
        inspect_ok("pack", self.path("s.yaml"), "--out", self.path("s.bin"))
        fields = json.loads(inspect_ok("json", "--file", self.path("s.bin")))["fields"]
        return (stored_bits(fields[FLOAT32_FIELD]["value"], "float32", FLOAT32_FIELD),
                stored_bits(fields[FLOAT64_FIELD]["value"][0], "float64", FLOAT64_FIELD))

    def test_yaml_spellings_of_special_values_pack_to_their_bits(self):
        for text, bits in SPELLINGS.items():
            with self.subTest(spelling=text):
                self.assertEqual(self.packed_bits(text, text), bits)

    def test_spellings_read_otherwise_by_yaml_readers_are_refused_with_the_one_to_use(self):
        self.write_default_sheet()
        for field, text, instead in REFUSED:
            with self.subTest(field=field, spelling=text):
                with open(self.path("s.yaml"), "w") as f:
                    f.write(f"base: default\n{field}: {text}\n")
                done = subprocess.run([INSPECT, "pack", self.path("s.yaml"), "--out", self.path("s.bin")],
                                      capture_output=True, text=True, timeout=120)
                self.assertEqual(done.returncode, 2, done.stderr)
                self.assertIn(f"s.yaml:2: {field}: '{text}'", done.stderr)
                self.assertTrue(done.stderr.rstrip().endswith(f"write {instead}"), done.stderr)
                self.assertFalse(os.path.exists(self.path("s.bin")))
                # The spelling to use is taken by pack.
                with open(self.path("s.yaml"), "w") as f:
                    f.write(f"base: default\n{field}: {instead}\n")
                inspect_ok("pack", self.path("s.yaml"), "--out", self.path("s.bin"))
                os.remove(self.path("s.bin"))

    def test_bits_are_read_plain_and_quoted(self):
        for spelling in BITS_SPELLINGS:
            with self.subTest(spelling=spelling):
                self.assertEqual(self.packed_bits(spelling.format("0x7fc00001"),
                                                  spelling.format("0xfff8000000000abc")),
                                 (0x7fc00001, 0xfff8000000000abc))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
