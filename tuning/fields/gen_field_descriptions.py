#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Write tuning/fields/field_descriptions.h from the structs of include/velsora/layout/.

Command line:

    tuning/fields/gen_field_descriptions.py               write tuning/fields/field_descriptions.h
    tuning/fields/gen_field_descriptions.py --out FILE    write FILE instead
    tuning/fields/gen_field_descriptions.py --check       compare the kept file (or --out FILE) with a
                                       fresh run; exit 0 when they are the same, else name the first
                                       line that differs and the way forward, and exit 1

The build target regenerate runs it; the host build runs --check whenever a layout header or the kept
file changes and stops on a difference.  The ARM, Android and Soong builds compile the kept file as it
is, without this script.

Every struct of the layout headers is described, member by member, in declaration order; the headers
come in the order of the block's sections (a header that holds no section first, zsl_tuning_block.h
last), each under the first sentence of its opening comment.  A member is a VELSORA_MEMBER, except:

- VELSORA_ELEMENTS: the only member of a struct, an array of records that are laid open into their
  own fields (not records of single scalars); the struct's fields then go by index alone
  (colour_matrix_sets[1].bounds, not colour_matrix_sets.sets[1].bounds).
- VELSORA_COUNTED: a table whose rows in use another member counts; the table's line in its
  struct's doc comment says "counted by @MEMBER", that member standing in front of it.
- VELSORA_GRID: an array shown in rows; its line in the doc comment says "shown in rows of N",
  N a number or a constant of the layout.

A record whose members are all single scalars (range_bounds, exposure_row) is one element of a field;
the field table finds that from the description itself.  The members are read one a line, as the layout
headers declare them: TYPE NAME[EXTENT]...;
"""

import argparse
import os
import re
import sys
from pathlib import Path

REPO_ROOT = Path(__file__).resolve().parents[2]
LAYOUT_DIR = Path("include/velsora/layout")
KEPT = Path("tuning/fields/field_descriptions.h")
TOOL = Path("tuning/fields/gen_field_descriptions.py")
BLOCK_HEADER = "zsl_tuning_block.h"
COLUMN_LIMIT = 110
RECORD_OPEN = "VELSORA_RECORD("

COUNTED_BY = re.compile(r"counted by @(\w+)")
SHOWN_IN_ROWS = re.compile(r"shown in rows of (\w+)")
NAMESPACE = re.compile(r"^namespace ([\w:]+) \{$")
STRUCT = re.compile(r"^struct (?:alignas\(\d+\) )?(\w+) \{$")
MEMBER = re.compile(r"^\s+([\w:]+(?:<[^>]*>)?) (\w+)((?:\[\w+(?: [-+*] \w+)*\])*);$")
ALIAS = re.compile(r"^using (\w+) = (.+);$")
DOC_LINE = re.compile(r"^ \* @(\w+):\s*(.*)$")

HEADER = """\
// SPDX-License-Identifier: Apache-2.0
// Every record type of the block, member by member, in declaration order.
// A record whose members are single scalars (range_bounds, exposure_row) is
// one element of a field; every other record is laid open into its members.
// Written by tuning/fields/gen_field_descriptions.py from the structs of
// include/velsora/layout/: change a struct, not this file, and run the build
// target regenerate.
#pragma once

#include <cstddef>

#include "tuning/fields/field_layout.h"
#include "velsora/layout/zsl_tuning_block.h"

namespace velsora::layout {"""
FOOTER = """
}  // namespace velsora::layout
"""


class LayoutError(Exception):
    """A layout header the generator cannot read, named by file and line."""


class Member:
    def __init__(self, type_name, name, extents, line):
        self.type_name, self.name, self.extents, self.line = type_name, name, extents, line
        self.doc = ""


class Struct:
    def __init__(self, name, namespace, header, line):
        self.name, self.namespace, self.header, self.line = name, namespace, header, line
        self.members = []
        self.comment = []  # the lines of its doc comment

    @property
    def qualified(self):
        return "sections::" + self.name if self.namespace == "velsora::sections" else self.name


class Header:
    def __init__(self, path):
        self.path = path
        self.structs = []
        self.aliases = {}  # name in velsora::sections -> its type
        self.subject = ""


def shown(path):
    try:
        return Path(path).resolve().relative_to(REPO_ROOT).as_posix()
    except ValueError:
        return str(path)


def fail(path, number, what):
    raise LayoutError(f"{shown(path)}:{number}: {what}")


def doc_lines(comment):
    """The member lines of a doc comment (@name: text, continuation lines joined), by member name."""
    docs = {}
    current = None
    for line in comment:
        match = DOC_LINE.match(line)
        if match:
            current = match.group(1)
            docs[current] = match.group(2)
        elif current and line.startswith(" *  ") and line.strip(" *"):
            docs[current] += " " + line.strip(" *").strip()
        else:
            current = None
    return docs


def opening_subject(path, lines):
    """The first sentence of the header's opening comment, behind its SPDX line."""
    text = []
    for line in lines[1:]:
        if not line.startswith("//"):
            break
        text.append(line[2:].strip())
    sentence = " ".join(text)
    end = sentence.find(". ")
    if not sentence:
        fail(path, 2, "a layout header opens with a comment that says what it holds")
    return sentence if end == -1 else sentence[:end + 1]


def read_header(path):
    lines = path.read_text().splitlines()
    header = Header(path)
    header.subject = opening_subject(path, lines)
    namespace = None
    comment = []
    in_comment = False
    struct = None
    for number, line in enumerate(lines, 1):
        if struct is not None:
            if line == "};":
                docs = doc_lines(struct.comment)
                for member in struct.members:
                    member.doc = docs.get(member.name, "")
                unknown = sorted(docs.keys() - {m.name for m in struct.members})
                if unknown:
                    fail(path, struct.line, f"the doc comment of {struct.name} names no member @{unknown[0]}")
                header.structs.append(struct)
                struct = None
                continue
            match = MEMBER.match(line)
            if not match:
                fail(path, number, f"'{line.strip()}' is no member as the layout declares them "
                     "(TYPE NAME[EXTENT]...;, one a line)")
            struct.members.append(Member(match.group(1), match.group(2), match.group(3), number))
            continue
        if in_comment:
            comment.append(line)
            in_comment = "*/" not in line
            continue
        if line.startswith("/*"):
            comment = [line]
            in_comment = "*/" not in line
            continue
        match = NAMESPACE.match(line)
        if match:
            namespace = match.group(1)
            continue
        match = STRUCT.match(line)
        if match:
            if namespace not in ("velsora", "velsora::sections"):
                fail(path, number, f"struct {match.group(1)} lies outside namespace velsora and "
                     "velsora::sections")
            struct = Struct(match.group(1), namespace, header, number)
            struct.comment = comment
            continue
        match = ALIAS.match(line)
        if match and namespace == "velsora::sections":
            header.aliases[match.group(1)] = match.group(2)
        if line.strip() and not line.startswith("static_assert"):
            comment = []
    if struct is not None:
        fail(path, struct.line, f"struct {struct.name} does not end")
    return header


def read_layout(layout_dir):
    headers = [read_header(path) for path in sorted(layout_dir.glob("*.h"))]
    if not any(h.path.name == BLOCK_HEADER for h in headers):
        raise LayoutError(f"{shown(layout_dir)}: no {BLOCK_HEADER}")
    return headers


def ordered(headers):
    """The headers in the order of the sections of the block: those that hold no section first."""
    block_header = next(h for h in headers if h.path.name == BLOCK_HEADER)
    block = next((s for s in block_header.structs if s.name == "zsl_tuning_block"), None)
    if block is None:
        raise LayoutError(f"{shown(block_header.path)}: no struct zsl_tuning_block")
    place = {}
    for index, member in enumerate(block.members):
        section = member.type_name.removeprefix("sections::")
        for h in headers:
            if section in h.aliases or any(s.name == section and s.qualified != s.name for s in h.structs):
                place.setdefault(h.path.name, index)
    rest = [h for h in headers if h is not block_header]
    rest.sort(key=lambda h: (place.get(h.path.name, -1), h.path.name))
    return rest + [block_header]


def element_struct(member, structs):
    """The struct the member's elements are, or None for a scalar."""
    return structs.get(member.type_name.removeprefix("sections::"))


def is_scalar_record(struct, structs):
    """Whether the struct's members are all single scalars: then it is one element of a field."""
    return all(not m.extents and element_struct(m, structs) is None for m in struct.members)


def member_line(struct, index, structs):
    """The macro that describes member `index` of the struct."""
    member = struct.members[index]
    element = element_struct(member, structs)
    if (len(struct.members) == 1 and member.extents and element is not None
            and not is_scalar_record(element, structs)):
        return f"VELSORA_ELEMENTS({member.name})"
    counted = COUNTED_BY.search(member.doc)
    rows = SHOWN_IN_ROWS.search(member.doc)
    if counted and rows:
        fail(struct.header.path, member.line,
             f"{struct.name}.{member.name} is either counted by a member or shown in rows, not both")
    if counted:
        count = counted.group(1)
        if count not in [m.name for m in struct.members[:index]]:
            fail(struct.header.path, member.line,
                 f"{struct.name}.{member.name} is counted by @{count}, which is no member in front of it")
        return f"VELSORA_COUNTED({member.name}, {count})"
    if rows:
        return f"VELSORA_GRID({member.name}, {rows.group(1)})"
    return f"VELSORA_MEMBER({member.name})"


def record_lines(struct, structs):
    """VELSORA_RECORD(...) laid out as .clang-format lays it: arguments packed, a line at most
    COLUMN_LIMIT wide, continued under the first argument."""
    pieces = [struct.qualified] + [member_line(struct, i, structs) for i in range(len(struct.members))]
    indent = " " * len(RECORD_OPEN)
    lines = []
    line = RECORD_OPEN
    for i, piece in enumerate(pieces):
        text = piece + (");" if i == len(pieces) - 1 else ",")
        if line not in (RECORD_OPEN, indent) and len(line) + 1 + len(text) > COLUMN_LIMIT:
            lines.append(line)
            line = indent
        line += ("" if line in (RECORD_OPEN, indent) else " ") + text
    return lines + [line]


def comment_lines(text):
    """A // comment, wrapped at the column limit."""
    lines, line = [], "//"
    for word in text.split():
        if len(line) + 1 + len(word) > COLUMN_LIMIT and line != "//":
            lines.append(line)
            line = "//"
        line += " " + word
    return lines + [line]


def render(headers):
    """The text of the descriptions of the headers' structs."""
    structs = {s.name: s for h in headers for s in h.structs}
    out = [HEADER]
    described = set()
    for h in ordered(headers):
        if not h.structs:
            continue
        out.append("")
        out += comment_lines(f"{h.path.name}: {h.subject}")
        for s in h.structs:
            for m in s.members:
                used = element_struct(m, structs)
                if used is not None and used.name not in described:
                    fail(h.path, m.line, f"{s.name}.{m.name} is of {used.name}, which is described only "
                         "after it")
            out += record_lines(s, structs)
            described.add(s.name)
    return "\n".join(out) + "\n" + FOOTER


def first_difference(kept, fresh):
    kept_lines, fresh_lines = kept.splitlines(), fresh.splitlines()
    number = next((i for i, (k, f) in enumerate(zip(kept_lines, fresh_lines)) if k != f),
                  min(len(kept_lines), len(fresh_lines)))
    at = (lambda lines: repr(lines[number]) if number < len(lines) else "nothing (the end)")
    return number + 1, at(kept_lines), at(fresh_lines)


def check(path, fresh):
    try:
        kept = path.read_text()
    except OSError as err:
        print(f"{shown(path)}: cannot read the kept descriptions: {err.strerror}", file=sys.stderr)
        return 1
    if kept == fresh:
        print(f"{shown(path)}: as {TOOL} writes it from {LAYOUT_DIR}/")
        return 0
    number, kept_line, fresh_line = first_difference(kept, fresh)
    for line in (f"{shown(path)}:{number}: the first line that differs: kept {kept_line},",
                 f"  a fresh run writes {fresh_line}",
                 f"{shown(path)} is written by {TOOL} from the structs of",
                 f"{LAYOUT_DIR}/, not by hand. Change the struct (and the markers of its doc comment,",
                 "see the generator) and run cmake --build --preset host --target regenerate, which",
                 "rewrites it and every file that follows from the layout."):
        print(line, file=sys.stderr)
    return 1


def write(path, text):
    """The file written whole: a temporary file beside it, renamed over it."""
    temporary = path.with_name(f".{path.name}.{os.getpid()}.tmp")
    try:
        temporary.write_text(text)
        os.replace(temporary, path)
    except BaseException:
        temporary.unlink(missing_ok=True)
        raise
    print(f"wrote {shown(path)}")


def main():
    parser = argparse.ArgumentParser(prog=TOOL.name, description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true",
                        help="compare the kept file with a fresh run instead of writing it")
    parser.add_argument("--out", metavar="FILE", type=Path, help=f"the descriptions (default {KEPT})")
    parser.add_argument("--layout", metavar="DIR", type=Path, default=REPO_ROOT / LAYOUT_DIR,
                        help=f"the layout headers (default {LAYOUT_DIR})")
    args = parser.parse_args()
    path = args.out or REPO_ROOT / KEPT
    try:
        fresh = render(read_layout(args.layout))
    except (LayoutError, OSError) as err:
        print(f"{TOOL.name}: {err}", file=sys.stderr)
        return 2
    if args.check:
        return check(path, fresh)
    try:
        write(path, fresh)
    except OSError as err:
        print(f"{TOOL.name}: cannot write {shown(path)}: {err.strerror}", file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
