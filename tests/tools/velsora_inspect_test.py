#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""velsora-inspect as an engineer uses it: fields by name, one naming for what
every command prints and reads, the known differences between variants,
identification of dumps (a flipped byte named field by field, a block far from
every variant summed up), JSON that converts back to the bytes, its command
line, output that cannot be lost and clear failures.

Usage: velsora_inspect_test.py VELSORA_INSPECT VELSORA_HOST [EMULATOR...]
"""
import glob
import json
import math
import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest

import approved
from block_layout import BLOCK_OFFSET, BLOCK_SIZE
from listed_variants import listed_variants

INSPECT, HOST, *EMULATOR = sys.argv[1:]
# In the order of the variant list (loader/variant_list.h), with a device that selects each.
DEVICES = {v["name"]: v["device"] for v in listed_variants(INSPECT, EMULATOR)}
VARIANTS = list(DEVICES)
PACK = {"uint8": "B", "int8": "b", "uint16": "H", "int16": "h", "uint32": "I", "int32": "i",
        "float32": "f", "float64": "d"}


def inspect(*args):
    done = subprocess.run(EMULATOR + [INSPECT, *args], capture_output=True, text=True, timeout=300)
    return done.returncode, done.stdout, done.stderr


LIBRARY = glob.glob(os.path.join(os.path.dirname(INSPECT), "..", "lib", "libvelsora_*.so"))[0]


def data_lines(text):
    return [line for line in text.splitlines() if line and not line.startswith("#")]


def padding_fields():
    """(name, offset, type) of every padding field of one element, from the JSON export."""
    status, out, err = inspect("json", "default")
    assert status == 0, err
    return [(name, f["offset"], f["type"]) for name, f in json.loads(out)["fields"].items()
            if f["padding"] and f["count"] == 1]


class Dumps:
    """The block velsora-host copies for each variant, dumped once."""
    dir = tempfile.TemporaryDirectory()
    paths = {}

    @classmethod
    def of(cls, variant):
        if variant not in cls.paths:
            path = os.path.join(cls.dir.name, variant + ".bin")
            subprocess.run(EMULATOR + [HOST, "--device", DEVICES[variant], "--dump", path],
                           check=True, capture_output=True, timeout=300)
            cls.paths[variant] = path
        return cls.paths[variant]

    @classmethod
    def bytes_of(cls, variant):
        with open(cls.of(variant), "rb") as f:
            return f.read()

    @classmethod
    def write(cls, name, data):
        path = os.path.join(cls.dir.name, name)
        with open(path, "wb") as f:
            f.write(data)
        return path


class Variants(unittest.TestCase):
    def test_each_listed_device_gets_its_variant_from_the_host(self):
        listed = listed_variants(INSPECT, EMULATOR)
        for variant in listed:
            with self.subTest(variant=variant["name"]):
                done = subprocess.run(EMULATOR + [HOST, "--device", variant["device"]], capture_output=True,
                                      text=True, timeout=300)
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertIn(f"block copied:  {variant['name']} variant", done.stdout)
                if variant["product"] is not None:
                    self.assertIn(f"product:       {variant['product']}\n", done.stdout)
        self.assertEqual([v["product"] for v in listed].count(None), 1, "one default")

    def test_the_plain_list_holds_the_rows_of_the_json_one(self):
        status, out, err = inspect("variants")
        self.assertEqual((status, err), (0, ""))
        rows = [[v["name"], str(v["product"] if v["product"] is not None else "none"), v["device"]]
                for v in listed_variants(INSPECT, EMULATOR)]
        self.assertEqual([line.split() for line in data_lines(out)], rows)


class Show(unittest.TestCase):
    def test_a_counted_table_shows_its_rows_in_use_and_the_rows_beyond(self):
        rows = approved.field_values("wendora", "exposure_table.exposure_rows")
        count = int(approved.cells("wendora")["exposure_table.exposure_row_count"])
        beyond = sum(1 for row in rows[count:] if row != {"gain_q8": "0", "line_count": "0"})
        status, out, _ = inspect("show", "wendora", "exposure_table.exposure_rows")
        self.assertEqual(status, 0)
        self.assertIn(f"{count} of 500 rows in use (exposure_table.exposure_row_count); "
                      f"{beyond} rows beyond the count are not zero", out)
        shown = [line.split() for line in data_lines(out) if re.fullmatch(r"\s+\d+\s+\d+\s+\d+", line)]
        self.assertEqual(len(shown), count)
        self.assertEqual(shown[0], ["0", rows[0]["gain_q8"], rows[0]["line_count"]])
        last = rows[count - 1]
        self.assertEqual(shown[-1], [str(count - 1), last["gain_q8"], last["line_count"]])

    def test_a_count_beyond_the_capacity_is_named_and_every_row_shown(self):
        capture = bytearray(Dumps.bytes_of("fenwo"))
        struct.pack_into("<H", capture, 1998, 600)
        status, out, _ = inspect("show", "--file", Dumps.write("count_600.bin", bytes(capture)),
                                 "exposure_table.exposure_rows")
        self.assertEqual(status, 0)
        self.assertIn("600 of 500 rows in use (exposure_table.exposure_row_count); "
                      "the count exceeds the capacity", out)
        rows = [line for line in data_lines(out) if re.fullmatch(r"\s+\d+\s+\d+\s+\d+", line)]
        self.assertEqual(len(rows), 500)

    def test_values_are_formatted_by_type(self):
        # As the tuning sheets write them: the approved tuning holds the same text.
        cases = [
            ("default", "header_word"),
            ("dask", "header_word"),
            ("default", "colour_matrix_sets[0].matrix_a.coef"),
            ("fenwo", "scalar_params.factor_pair_b"),
            ("default", "ycbcr_matrices[6].offset"),
            ("default", "misc_params.misc_words"),
            ("kestrimond", "tone_curve_sets.tone_set_a_bounds"),
            ("dask", "exposure_table.exposure_rows[329]"),
            ("default", "double_tables[0].double_entries[95]"),
        ]
        for variant, name in cases:
            with self.subTest(name=name, variant=variant):
                cells = approved.cells(variant)
                chosen = [cell for cell in cells if cell == name or cell.startswith((name + "[", name + "."))]
                if all("." in cell[len(name):] for cell in chosen):
                    expected = ", ".join(f"{cell.rsplit('.', 1)[1]} {cells[cell]}" for cell in chosen)
                else:
                    expected = " ".join(cells[cell] for cell in chosen)
                status, out, _ = inspect("show", variant, name)
                self.assertEqual(status, 0)
                values = " ".join(re.sub(r"\[\d+\]|\|", " ", " ".join(data_lines(out)[1:])).split())
                self.assertIn(expected, values)

    def test_without_names_every_section_is_shown(self):
        status, out, _ = inspect("show", "--file", Dumps.of("pelta"))
        self.assertEqual(status, 0)
        sections = re.findall(r"^== (\w+)  block (\d+)\.\.(\d+)", out, re.M)
        self.assertEqual(len(sections), 28)
        self.assertEqual(sections[0], ("header_word", "0", "3"))
        self.assertEqual(sections[-1], ("closing_floats", "38940", "38967"))
        pads = padding_fields()
        self.assertTrue(pads, "the layout has padding")
        for name, offset, type_name in pads:
            self.assertRegex(out, rf"(?m)^{re.escape(name)}\s+{offset}\s+{type_name} padding\s+0(x0+)?$")


class Diff(unittest.TestCase):
    @staticmethod
    def nearest_pair():
        """The two variants that differ in the fewest cells."""
        pairs = [(a, b) for i, a in enumerate(VARIANTS) for b in VARIANTS[i + 1:]]
        return min(pairs, key=lambda pair: len(approved.differing_cells(*pair)))

    def test_every_differing_cell_is_listed_with_both_values(self):
        a, b = self.nearest_pair()
        status, out, _ = inspect("diff", a, b)
        self.assertEqual(status, 1)
        x, y = approved.cells(a), approved.cells(b)
        expected = [[name, a, x[name], b, y[name]] for name in approved.differing_cells(a, b)]
        listed = [line.split() for line in data_lines(out)]
        self.assertEqual([line[:1] + line[3:] for line in listed], expected)
        self.assertTrue(all(line[1].isdigit() and line[2] in PACK for line in listed), listed)

    def test_summary_counts_the_sections_that_differ(self):
        for a, b in [("fenwo", "pelta"), ("kestrimond", "wendora")]:
            with self.subTest(a=a, b=b):
                status, out, _ = inspect("diff", "--summary", a, b)
                self.assertEqual(status, 1)
                self.assertEqual({line.split()[0] for line in data_lines(out)},
                                 {approved.section_of(cell) for cell in approved.differing_cells(a, b)})

    def test_a_block_equals_its_own_dump(self):
        status, out, _ = inspect("diff", "kestrimond", "--file", Dumps.of("kestrimond"))
        self.assertEqual(status, 0)
        self.assertEqual(data_lines(out), [])
        self.assertIn("# 0 fields differ, 0 bytes", out)


class Identify(unittest.TestCase):
    def test_each_variant_dump_is_named(self):
        for variant in VARIANTS:
            with self.subTest(variant=variant):
                status, out, _ = inspect("identify", "--file", Dumps.of(variant))
                self.assertEqual(status, 0)
                self.assertIn(f"is the {variant} variant", out)

    def test_a_whole_host_record_is_named_by_its_block(self):
        record = bytes(range(256)) * 14 + b"\x00" * (BLOCK_OFFSET - 256 * 14)
        path = Dumps.write("record.bin", record[:BLOCK_OFFSET] + Dumps.bytes_of("fenwo"))
        status, out, _ = inspect("identify", "--file", path)
        self.assertEqual(status, 0)
        self.assertIn("is the fenwo variant", out)

    def test_a_flipped_byte_is_named_field_by_field(self):
        pad, pad_offset, pad_type = padding_fields()[-1]
        cases = [  # variant, flipped byte, the field that holds it, where that field starts
            ("dask", 1880, "scalar_params.int_params[6]", 1880),
            ("fenwo", 2003, "exposure_table.exposure_rows[0].gain_q8", 2000),
            ("default", pad_offset + struct.calcsize(PACK[pad_type]) - 1, pad, pad_offset),
            ("kestrimond", 12635 + 65, "tone_curve_sets.tone_set_b_curves[3].tone_entries[65]", 12700),
            ("wendora", 25384 + 4 + 4 * 110 + 2, "shading_meshes[2].plane_0[110]", 25828),
            ("pelta", 38967, "closing_floats[6]", 38964),
        ]
        for variant, offset, field, start in cases:
            with self.subTest(field=field):
                data = bytearray(Dumps.bytes_of(variant))
                data[offset] ^= 0x40
                status, out, _ = inspect("identify", "--file", Dumps.write("flipped.bin", bytes(data)))
                self.assertEqual(status, 1)
                lines = data_lines(out)
                self.assertIn(f"is none of the variants; nearest: {variant}, 1 field differs", lines[0])
                self.assertEqual(lines[1].split()[:2], [field, str(start)])
                self.assertEqual(len(lines), 2)

    def test_a_block_far_from_every_variant_is_summed_up(self):
        path = Dumps.write("zeros.bin", bytes(BLOCK_SIZE))
        status, out, _ = inspect("identify", "--file", path)
        self.assertEqual(status, 1)
        total = int(re.search(r"nearest: \w+, (\d+) fields differ", out).group(1))
        sections = re.search(r"^# differing sections:\n(.*?)^# the first 20 fields:\n", out,
                             re.M | re.S).group(1)
        counts = [int(n) for n in re.findall(r"^\w+\s+(\d+) fields?, \d+ bytes$", sections, re.M)]
        self.assertEqual(sum(counts), total)
        fields = out.split("# the first 20 fields:\n")[1].split("\n# ")[0].splitlines()
        self.assertEqual(len(fields), 20)
        self.assertIn(f"# {total - 20} more; --all lists every one", out)
        self.assertLess(len(out.splitlines()), 60)

        status, out, _ = inspect("identify", "--all", "--file", path)
        self.assertEqual(status, 1)
        self.assertEqual(len(out.split("# the fields:\n")[1].split("\n# ")[0].splitlines()), total)


class Naming(unittest.TestCase):
    @staticmethod
    def printed(out):
        """name -> (offset, value) of the lines that name one cell, as diff, identify and show print them."""
        return {line.split()[0]: (line.split()[1], line.split()[-1]) for line in data_lines(out)
                if not line.startswith("== ") and not re.fullmatch(r"\w+\s+\d+ fields?, \d+ bytes", line)
                and "is none of the variants" not in line}

    def test_every_name_diff_and_identify_print_is_one_show_reads(self):
        # A cell differs from all zeros or from all ones, so the two name every cell.
        zeros = Dumps.write("all_zero.bin", bytes(BLOCK_SIZE))
        ones = Dumps.write("all_ff.bin", b"\xff" * BLOCK_SIZE)
        names = {}
        for path in (zeros, ones):
            for args in (["diff", "default", "--file", path], ["identify", "--all", "--file", path]):
                status, out, _ = inspect(*args)
                self.assertEqual(status, 1)
                names.update({name: offset for name, (offset, _) in self.printed(out).items()})
        _, document, _ = inspect("json", "default")
        document = json.loads(document)
        cells = sum(f["count"] * len(document["records"].get(f["type"], [None]))
                    for f in document["fields"].values())
        self.assertEqual(len(names), cells)

        _, zero_diff, _ = inspect("diff", "default", "--file", zeros)
        expected = self.printed(zero_diff)
        status, out, err = inspect("show", "--file", zeros, *names)
        self.assertEqual((status, err), (0, ""))
        shown = self.printed(out)
        self.assertEqual(set(shown), set(names))
        for name, offset in names.items():
            self.assertEqual(shown[name][0], offset, name)
            if name in expected:
                self.assertEqual(shown[name][1], expected[name][1], name)

    def test_a_name_that_selects_nothing_says_what_is_there(self):
        cases = [
            ("exposure_table.exposure_rows[500]", "exposure_table.exposure_rows has 500 rows, 0 to 499"),
            ("scalar_params.int_params[32]", "scalar_params.int_params has 32 entries, 0 to 31"),
            ("colour_matrix_sets[2].bounds", "colour_matrix_sets has 2 elements, 0 to 1"),
            ("exposure_table.exposure_rows[10].gain",
             "exposure_table.exposure_rows[10] has no member 'gain'; its members are gain_q8, line_count"),
            ("colour_matrix_sets[0].bounds[0]",
             "colour_matrix_sets[0].bounds takes no index; its members are "
             "float_start, float_end, int_start, int_end"),
            ("header_word[0]", "header_word is one uint32 and takes no index"),
            ("scalar_params.int_params[6].low",
             "scalar_params.int_params[6] is one int32 and has no members"),
            ("no_such_section", "no section or field named 'no_such_section'"),
            ("exposure_table..exposure_rows", "'exposure_table..exposure_rows' is not a name"),
        ]
        for name, message in cases:
            with self.subTest(name=name):
                status, out, err = inspect("show", "dask", name)
                self.assertEqual((status, out), (2, ""))
                rest = err.splitlines()[0].split(message, 1)[1]
                self.assertEqual(err.splitlines(), [f"velsora-inspect show: {message}" + rest,
                                                    "usage: velsora-inspect show VARIANT|--file F [NAME...]"])


class Json(unittest.TestCase):
    @staticmethod
    def to_bytes(document):
        out = bytearray()
        for name, f in document["fields"].items():
            assert f["offset"] == len(out), name
            values = f["value"] if f["count"] > 1 else [f["value"]]
            for value in values:
                if isinstance(value, dict):
                    for m in document["records"][f["type"]]:
                        out += struct.pack("<" + PACK[m["type"]], value[m["name"]])
                elif isinstance(value, str):
                    out += int(value, 16).to_bytes(struct.calcsize(PACK[f["type"]]), "little")
                else:
                    out += struct.pack("<" + PACK[f["type"]], value)
        return bytes(out)

    @staticmethod
    def strict(text):
        def refuse(constant):
            raise ValueError("not JSON: " + constant)
        return json.loads(text, parse_constant=refuse)

    def test_every_variant_converts_back_to_its_bytes(self):
        for variant in VARIANTS:
            with self.subTest(variant=variant):
                status, out, _ = inspect("json", variant)
                self.assertEqual(status, 0)
                document = self.strict(out)
                self.assertEqual(document["variant"], variant)
                self.assertEqual(document["block_size"], BLOCK_SIZE)
                self.assertEqual(len(document["sections"]), 28)
                self.assertEqual(self.to_bytes(document), Dumps.bytes_of(variant))

    def test_a_capture_with_values_json_cannot_hold_still_converts_back(self):
        data = bytearray(Dumps.bytes_of("kestrimond"))
        data[20:24] = struct.pack("<I", 0x7FC00001)           # a NaN among the colour coefficients
        data[13888:13896] = struct.pack("<d", -math.inf)       # the first double
        data[1768:1772] = struct.pack("<f", -0.0)
        status, out, _ = inspect("json", "--file", Dumps.write("odd.bin", bytes(data)))
        self.assertEqual(status, 0)
        document = self.strict(out)
        self.assertIsNone(document["variant"])
        self.assertEqual(document["fields"]["colour_matrix_sets[0].matrix_a.coef"]["value"][0], "0x7fc00001")
        self.assertEqual(document["fields"]["exposure_table.exposure_rows"]["in_use"],
                         int(approved.cells("kestrimond")["exposure_table.exposure_row_count"]))
        self.assertEqual(self.to_bytes(document), bytes(data))


class CommandLine(unittest.TestCase):
    def test_values_after_an_equals_sign_and_the_library_after_the_command(self):
        # The last of a repeated --library counts.
        dump = Dumps.of("pelta")
        _, expected, _ = inspect("--library", LIBRARY, "show", "--file", dump, "header_word")
        for args in (["show", f"--file={dump}", "header_word", f"--library={LIBRARY}"],
                     ["show", "header_word", "--file", dump, "--library", LIBRARY],
                     ["--library", "missing.so", "show", "--file", dump, "header_word",
                      "--library", LIBRARY]):
            with self.subTest(args=args):
                self.assertEqual(inspect(*args), (0, expected, ""))

    def test_blocks_are_taken_in_the_order_given(self):
        fenwo = Dumps.of("fenwo")
        cases = [(["diff", "--file", fenwo, "pelta"], ["file " + fenwo, "the pelta variant"]),
                 (["diff", "pelta", "--file", fenwo], ["the pelta variant", "file " + fenwo]),
                 (["diff", "--file", fenwo, "--file", Dumps.of("dask")],
                  ["file " + fenwo, "file " + Dumps.of("dask")])]
        for args, sources in cases:
            with self.subTest(args=args):
                status, out, _ = inspect(*args)
                self.assertEqual(status, 1)
                self.assertTrue(out.splitlines()[0].startswith("# A: " + sources[0]), out.splitlines()[0])
                self.assertTrue(out.splitlines()[1].startswith("# B: " + sources[1]), out.splitlines()[1])

    def test_help_and_help_command(self):
        self.assertEqual(inspect("help"), inspect("--help"))
        status, overview, _ = inspect("help")
        self.assertEqual(status, 0)
        self.assertTrue(overview.startswith("usage: velsora-inspect [--library PATH] COMMAND"))
        for command in ["show", "diff", "identify", "json", "report"]:
            self.assertIn(f"\n  {command} ", overview)
            with self.subTest(command=command):
                status, out, _ = inspect("help", command)
                self.assertEqual(status, 0)
                self.assertTrue(out.startswith(f"usage: velsora-inspect {command} "))
                self.assertIn("--library PATH", out)
                self.assertEqual(inspect(command, "--help"), (0, out, ""))

    def test_the_help_of_a_command_shows_what_it_accepts(self):
        # --file given twice, tried on each command that reads blocks (the report's captures, which the
        # browser test gives twice, are not drawn here).
        twice = {"show": 2, "diff": 1, "identify": 2, "json": 2, "check": 2, "sheet": 2}
        for command in ["show", "diff", "identify", "json", "report", "check", "sheet", "pack"]:
            with self.subTest(command=command):
                out = inspect("help", command)[1]
                usage, options = out.splitlines()[0], out.split("\nOptions:\n")[1].split("\n\n")[0]
                entries = {entry.split()[0]: " ".join(entry.split())
                           for entry in re.split(r"\n(?=  -)", options)}
                self.assertNotIn(" ...", options)
                if "--file" not in entries:
                    continue
                self.assertIn("--file F", usage)
                if command in twice:
                    status, _, err = inspect(command, "--file", Dumps.of("pelta"), "--file", Dumps.of("dask"))
                    self.assertEqual(status, twice[command], err)
                    self.assertEqual("(repeatable" in entries["--file"], status != 2, entries["--file"])

    def test_an_error_names_its_argument_over_one_usage_line(self):
        cases = [
            (["show", "dask", "--bogus"], "show: unknown option '--bogus'"),
            (["show", "--device=fenwo", "dask"], "show: unknown option '--device=fenwo'"),
            (["show", "--file"], "show: --file needs a value"),
            (["show", "nope"], "show: unknown variant 'nope'; the variants are " + ", ".join(VARIANTS)),
            (["json", "dask", "extra"], "json: unexpected argument 'extra'"),
            (["show", "dask", "exposure_tabel.exposure_rows"], "show: no section or field named "
             "'exposure_tabel.exposure_rows'; did you mean 'exposure_table.exposure_rows'?"),
            (["diff", "dask"], "diff: name a variant"),
            (["diff", "--file", "a", "--file", "b", "--file", "c"],
             "diff: --file is given 3 times; diff reads 2 blocks"),
            (["identify"], "identify: name a variant"),
            (["report"], "report: --out is required"),
            (["help", "nope"], "help: unknown command 'nope'"),
            (["frobnicate"],
             ": unknown command 'frobnicate'; the commands are show, diff, identify, json, report"),
            ([], ": name a command: show, diff, identify, json, report"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                status, out, err = inspect(*args)
                self.assertEqual((status, out), (2, ""))
                lines = err.splitlines()
                self.assertEqual(len(lines), 2, err)
                space = " " if message[0] != ":" else ""
                self.assertTrue(lines[0].startswith("velsora-inspect" + space + message), lines[0])
                command = args[0] if message[0] != ":" else ""
                usage = f"usage: velsora-inspect {command}".rstrip() + " "
                self.assertTrue(lines[1].startswith(usage), lines[1])


class Output(unittest.TestCase):
    def test_a_failed_write_to_standard_output_ends_with_status_2(self):
        report = os.path.join(Dumps.dir.name, "report-full")
        for args in (["show", "fenwo"], ["show", "fenwo", "header_word"], ["diff", "wendora", "dask"],
                     ["identify", "--file", Dumps.of("dask")], ["json", "fenwo"], ["report", "--out", report],
                     ["help"], ["diff", "--help"]):
            with self.subTest(args=args), open("/dev/full", "w") as full:
                done = subprocess.run(EMULATOR + [INSPECT, *args], stdout=full, stderr=subprocess.PIPE,
                                      text=True, timeout=300)
                self.assertEqual(done.returncode, 2)
                self.assertIn("velsora-inspect: cannot write the output", done.stderr)


class Failures(unittest.TestCase):
    def test_bad_input_ends_with_a_message_and_status_2(self):
        short = Dumps.write("short.bin", b"\x00" * 100)
        not_a_dir = Dumps.write("plain-file", b"x")
        cases = [
            (["show", "--file", short], f"holds 100 bytes; a tuning block is {BLOCK_SIZE} bytes"),
            (["show", "--file", "/dev/zero"], "'/dev/zero': it is a character device, not a regular file"),
            (["identify", "--file", os.path.join(Dumps.dir.name, "missing.bin")], "cannot read"),
            (["json", "--file", Dumps.dir.name], "it is a directory, not a regular file"),
            (["report", "--out", os.path.join(not_a_dir, "report")], "cannot make the output directory"),
            (["--library", os.path.join(Dumps.dir.name, "missing.so"), "show", "dask"],
             "cannot load the library"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                status, out, err = inspect(*args)
                self.assertEqual(status, 2)
                self.assertIn(message, err)
                self.assertEqual(out, "")


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
