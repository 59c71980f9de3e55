#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Sheets as a standard YAML reader reads them: PyYAML's safe loader (YAML 1.1)
reads every cell of a written sheet, special floats included, and every sheet of
the tree to the stored bits that `json` gives; and pack reads YAML's own
spellings of infinities and NaNs.

Usage: yaml_readers_test.py VELSORA_INSPECT SHEETS_DIR
"""
import functools
import json
import os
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


@functools.lru_cache(maxsize=None)
def load_yaml(path):
    with open(path) as f:
        return yaml.load(f, Loader=SheetLoader)


def sheet_values(folder, name):
    """The values of a sheet with those of its bases under them and its !table entries in place."""
    sheet = dict(load_yaml(os.path.join(folder, name + ".yaml")))
    values = sheet_values(folder, sheet.pop("base")) if "base" in sheet else {}
    sheet.pop("probe_order", None)
    for field, value in sheet.items():
        if isinstance(value, TableEntry):
            table, key = value.split("/", 1)
            value = load_yaml(os.path.join(folder, "tables", table + ".yaml"))[key]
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
        compare_cells(self, yaml.load(text, Loader=SheetLoader), document, sheet_float=True)
        inspect_ok("pack", self.path("special.yaml"), "--out", self.path("back.bin"))
        with open(self.path("back.bin"), "rb") as f:
            self.assertEqual(f.read(), block)

    def test_pyyaml_reads_every_sheet_of_the_tree_as_json_gives_the_variant(self):
        for variant in VARIANTS:
            with self.subTest(variant=variant):
                document = json.loads(inspect_ok("json", variant))
                compare_cells(self, sheet_values(SHEETS, variant), document, sheet_float=False)


FLOAT32_FIELD = "chroma_luma_sets.chroma_luma_factor"
FLOAT64_FIELD = "double_tables[0].double_entries"


DEFAULT_NAN = (0x7fc00000, 0x7ff8000000000000)
NEGATIVE_NAN = (0xffc00000, 0xfff8000000000000)
# spelling: (float32 bits, float64 bits) that pack stores for it.
SPELLINGS = {
    ".nan": DEFAULT_NAN, ".NaN": DEFAULT_NAN, ".NAN": DEFAULT_NAN,
    "-.nan": NEGATIVE_NAN, "-.NaN": NEGATIVE_NAN,
    ".inf": float_bits(float("inf")), "+.inf": float_bits(float("inf")), ".Inf": float_bits(float("inf")),
    "-.INF": float_bits(float("-inf")), "-0.0": float_bits(-0.0), "-0": float_bits(-0.0),
    "1.0e-07": float_bits(1e-07), "1e-07": float_bits(1e-07), "1.0e+20": float_bits(1e20),
    "1.0e-45": (0x00000001, float64_bits(1e-45)), "3.4028235e+38": float_bits(3.4028235e+38),
}
BITS_SPELLINGS = ["!bits {}", "!bits '{}'", '!bits "{}"']


class PackedSpellings(Scratch, unittest.TestCase):
    def packed_bits(self, float32_text, float64_text):
        if not os.path.exists(self.path("default.yaml")):
            with open(self.path("default.yaml"), "w") as f:
                f.write(inspect_ok("sheet", "default"))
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

    def test_bits_are_read_plain_and_quoted(self):
        for spelling in BITS_SPELLINGS:
            with self.subTest(spelling=spelling):
                self.assertEqual(self.packed_bits(spelling.format("0x7fc00001"),
                                                  spelling.format("0xfff8000000000abc")),
                                 (0x7fc00001, 0xfff8000000000abc))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
