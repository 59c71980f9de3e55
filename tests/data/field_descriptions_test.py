#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""The record descriptions follow from the layout headers: tuning/fields/gen_field_descriptions.py.

--check refuses a hand edit of a scratch copy of the kept file and a layout change not regenerated,
naming the first line that differs and the way forward; a small fixture layout shows how each kind of
member is derived from the C++ and the markers of its doc comment, and what the generator refuses.
Run from the repository root.
"""

import re
import shutil
import subprocess
import sys
import unittest
from pathlib import Path

from scratch import Scratch

GENERATOR = Path("tuning/fields/gen_field_descriptions.py")
KEPT = Path("tuning/fields/field_descriptions.h")
LAYOUT = Path("include/velsora/layout")


def run(*args):
    return subprocess.run([sys.executable, str(GENERATOR), *args], capture_output=True, text=True)


def replaced(old, new):
    def edit(text):
        if old not in text:
            raise AssertionError(f"the text holds no {old!r}")
        return text.replace(old, new, 1)
    return edit


def records(text):
    """The VELSORA_RECORD statements of a descriptions text, each on one line."""
    joined = re.sub(r",\n\s+", ", ", text)
    return [line for line in joined.splitlines() if line.startswith("VELSORA_RECORD(")]


def first(pattern):
    """An edit of the first match of the pattern in a text, which must hold one."""
    def edit_with(make):
        def edit(text):
            match = re.search(pattern, text, re.M)
            if not match:
                raise AssertionError(f"the text holds no {pattern!r}")
            return text[:match.start()] + make(match) + text[match.end():]
        return edit
    return edit_with


def first_differing_line(a, b):
    a, b = a.splitlines(), b.splitlines()
    return next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b))) + 1


class KeptFileTest(Scratch, unittest.TestCase):
    # (case, edit of the kept text); every edit is one the generator would not write, of whatever layout.
    HAND_EDITS = (
        ("a member left out", first(r" VELSORA_MEMBER\(\w+\),")(lambda m: "")),
        ("a grid shown as a plain member",
         first(r"VELSORA_GRID\((\w+), \w+\)")(lambda m: f"VELSORA_MEMBER({m.group(1)})")),
        ("a counted table not counted",
         first(r"VELSORA_COUNTED\((\w+), \w+\)")(lambda m: f"VELSORA_MEMBER({m.group(1)})")),
        ("a comment changed", first(r"^// \w+\.h: .*$")(lambda m: "// Mixed scalar parameters.")),
        ("a line added at the end", lambda text: text + "// one more\n"),
    )

    def test_the_kept_file_is_a_fresh_run(self):
        result = run("--check")
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_hand_edits_are_refused(self):
        kept = KEPT.read_text()
        copy = Path(self.path(KEPT.name))
        for case, edit in self.HAND_EDITS:
            with self.subTest(case):
                copy.write_text(edit(kept))
                result = run("--check", "--out", str(copy))
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                line = first_differing_line(edit(kept), kept)
                self.assertIn(f"{copy}:{line}: the first line that differs: kept ", result.stderr)
                self.assertIn("not by hand", result.stderr)
                self.assertIn("cmake --build --preset host --target regenerate", result.stderr)
                self.assertEqual(copy.read_text(), edit(kept), "--check must not write")

    def test_a_layout_change_not_regenerated_is_refused_until_written(self):
        # A member added in front of the first member of the first struct of the element types.
        layout = Path(shutil.copytree(LAYOUT, self.path("layout")))
        header = layout / "elements.h"
        struct, member = re.search(r"^struct (\w+) \{\n    [\w:]+ (\w+)", header.read_text(), re.M).groups()
        add = first(rf"^struct {struct} \{{\n")(lambda m: m.group(0) + "    float added_member;\n")
        header.write_text(add(header.read_text()))
        stale = run("--check", "--layout", str(layout))
        self.assertEqual(stale.returncode, 1, stale.stderr)
        self.assertIn(f"{KEPT}:", stale.stderr)
        out = Path(self.path("descriptions.h"))
        self.assertEqual(run("--layout", str(layout), "--out", str(out)).returncode, 0)
        self.assertEqual(run("--check", "--layout", str(layout), "--out", str(out)).returncode, 0)
        changed = next(r for r in records(out.read_text()) if r.startswith(f"VELSORA_RECORD({struct},"))
        self.assertIn(f"VELSORA_RECORD({struct}, VELSORA_MEMBER(added_member), VELSORA_MEMBER({member})",
                      changed)
        # Everything else as it was.
        self.assertEqual([r for r in records(out.read_text()) if r != changed],
                         [r for r in records(KEPT.read_text()) if f"VELSORA_RECORD({struct}," not in r])
        if shutil.which("clang-format"):
            formatted = subprocess.run(["clang-format", "--style=file:.clang-format", str(out)],
                                       capture_output=True, text=True, check=True)
            self.assertEqual(formatted.stdout, out.read_text(), "written as .clang-format lays it out")


FIXTURE = {
    "elements.h": """\
// SPDX-License-Identifier: Apache-2.0
// Element types of the fixture.
#pragma once

namespace velsora {

/**
 * struct pair_bounds - two bounds of single scalars: one element of a field.
 */
struct pair_bounds {
    float low;
    float high;
};

}  // namespace velsora
""",
    "parts.h": """\
// SPDX-License-Identifier: Apache-2.0
// Parts of the fixture block. Only the first sentence heads them.
#pragma once

namespace velsora {

inline constexpr int ROW_WIDTH = 4;

/**
 * struct part - a record laid open into its members.
 *
 * @curve: eight values; shown in rows of ROW_WIDTH
 */
struct part {
    pair_bounds bounds;
    float curve[8];
};

}  // namespace velsora

namespace velsora::sections {

/* A word of its own: no record. */
using word = std::uint32_t;

/**
 * struct part_list - parts by index alone.
 */
struct part_list {
    part parts[2];
};

/**
 * struct bound_list - an array of flat records, one field.
 */
struct bound_list {
    pair_bounds bounds[3];
};

/**
 * struct counted_table - rows and their count.
 *
 * @row_count: rows in use
 * @rows:      the rows, counted by
 *             @row_count
 */
struct counted_table {
    std::uint16_t row_count;
    std::uint16_t rows[16];
};

}  // namespace velsora::sections
""",
    "zsl_tuning_block.h": """\
// SPDX-License-Identifier: Apache-2.0
// The fixture block.
#pragma once

namespace velsora {

/*
 * struct zsl_tuning_block - the sections.
 */
struct alignas(8) zsl_tuning_block {
    sections::word first;
    sections::counted_table table;
    sections::part_list part_list;
    sections::bound_list bound_list;
};

}  // namespace velsora
""",
}


class DerivedTest(Scratch, unittest.TestCase):
    def generate(self, files):
        layout = Path(self.path("layout"))
        shutil.rmtree(layout, ignore_errors=True)
        layout.mkdir()
        for name, text in files.items():
            (layout / name).write_text(text)
        out = Path(self.path("descriptions.h"))
        out.unlink(missing_ok=True)
        result = run("--layout", str(layout), "--out", str(out))
        return result, (out.read_text() if out.exists() else None)

    def test_each_kind_of_member_from_the_headers(self):
        result, text = self.generate(FIXTURE)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(records(text), [
            "VELSORA_RECORD(pair_bounds, VELSORA_MEMBER(low), VELSORA_MEMBER(high));",
            "VELSORA_RECORD(part, VELSORA_MEMBER(bounds), VELSORA_GRID(curve, ROW_WIDTH));",
            "VELSORA_RECORD(sections::part_list, VELSORA_ELEMENTS(parts));",
            "VELSORA_RECORD(sections::bound_list, VELSORA_MEMBER(bounds));",
            "VELSORA_RECORD(sections::counted_table, VELSORA_MEMBER(row_count), "
            "VELSORA_COUNTED(rows, row_count));",
            "VELSORA_RECORD(zsl_tuning_block, VELSORA_MEMBER(first), VELSORA_MEMBER(table), "
            "VELSORA_MEMBER(part_list), VELSORA_MEMBER(bound_list));",
        ])
        # Each header under the first sentence of its opening comment, in the order of the block.
        self.assertEqual(re.findall(r"(?m)^// (\w+\.h: .*)$", text), [
            "elements.h: Element types of the fixture.",
            "parts.h: Parts of the fixture block.",
            "zsl_tuning_block.h: The fixture block.",
        ])

    # (case, edit of the fixture's parts.h, the message of the refusal, the line it names in parts.h)
    REFUSED = (
        ("a count that is no member",
         replaced("counted by\n *             @row_count", "counted by @rows_used"),
         "counted_table.rows is counted by @rows_used, which is no member in front of it",
         "    std::uint16_t rows[16];"),
        ("counted and in rows",
         replaced("@rows:      the rows,", "@rows:      shown in rows of 4, the rows,"),
         "counted_table.rows is either counted by a member or shown in rows, not both",
         "    std::uint16_t rows[16];"),
        ("a doc line of no member", replaced("@curve:", "@curves:"),
         "the doc comment of part names no member @curves", "struct part {"),
        ("a member the generator cannot read", replaced("    float curve[8];", "    unsigned flags : 3;"),
         "'unsigned flags : 3;' is no member as the layout declares them", "    unsigned flags : 3;"),
        ("a record used before it is described",
         replaced("    pair_bounds bounds;", "    counted_table bounds;"),
         "part.bounds is of counted_table, which is described only after it", "    counted_table bounds;"),
    )

    def test_what_the_generator_refuses(self):
        for case, edit, message, named in self.REFUSED:
            with self.subTest(case):
                parts = edit(FIXTURE["parts.h"])
                line = parts.splitlines().index(named) + 1
                result, text = self.generate(dict(FIXTURE, **{"parts.h": parts}))
                self.assertEqual(result.returncode, 2, result.stdout + result.stderr)
                self.assertIn(f"parts.h:{line}: {message}", result.stderr)
                self.assertIsNone(text, "nothing written")


if __name__ == "__main__":
    unittest.main()
