# SPDX-License-Identifier: Apache-2.0
"""What the table generators share: the table file each one writes and their one command line.

A generator builds one table file, tuning/sheets/tables/NAME.yaml: a YAML mapping from an entry's key
to its value, in the form a sheet gives the field that the entry fills (a sheet names an entry as
`!table NAME/KEY`).  A flat value is one flow sequence on the key's line; a value in rows has one row
a line, a flow sequence each.  Integers are written in decimal, floats as the shortest decimal that
reads back to the same float32.

Every generator takes the same command line:

    tuning/sheets/tables/gen_NAME.py                 write tuning/sheets/tables/NAME.yaml
    tuning/sheets/tables/gen_NAME.py --out FILE      write FILE instead
    tuning/sheets/tables/gen_NAME.py --check         compare the kept file (or --out FILE) with a fresh run;
                                      exit 0 when they are the same, else print the first
                                      differences and exit 1

A generator that cannot build its table (a construction that finds no solution) says why and exits 1
without writing.  A file is written whole or not at all.
"""

import argparse
import difflib
import math
import os
import struct
import sys
from pathlib import Path

import yaml

REPO_ROOT = Path(__file__).resolve().parents[3]
TABLES_DIR = Path("tuning/sheets/tables")
DIFFERENCES_SHOWN = 10


class BuildError(Exception):
    """The generator cannot build its table."""


def float32(x):
    """x rounded to the nearest float32, as a Python float."""
    return struct.unpack("<f", struct.pack("<f", x))[0]


def reads_back(text, value):
    """Whether the decimal text reads as the float32 value (a decimal past the float32 range does not)."""
    try:
        return float32(float(text)) == value
    except OverflowError:
        return False


def format_float32(x):
    """The shortest decimal that reads back to the float32 nearest x, always with a point or an
    exponent so that it reads as a float."""
    value = float32(x)
    if not math.isfinite(value):
        raise ValueError(f"{x} is not a finite float32")
    text = next(t for t in (f"{value:.{digits}g}" for digits in range(1, 10)) if reads_back(t, value))
    mantissa, e, exponent = text.partition("e")
    return (mantissa if "." in mantissa else mantissa + ".0") + e + exponent


def format_scalar(v):
    if isinstance(v, bool) or not isinstance(v, (int, float)):
        raise TypeError(f"table value {v!r} is neither an integer nor a float")
    return str(v) if isinstance(v, int) else format_float32(v)


def aligned(cells):
    """The cells of one column padded to one width: integers to the right, floats on their points."""
    if not any("." in cell for cell in cells):
        width = max(map(len, cells))
        return [cell.rjust(width) for cell in cells]
    whole = max(cell.index(".") for cell in cells)
    cells = [" " * (whole - cell.index(".")) + cell for cell in cells]
    width = max(map(len, cells))
    return [cell.ljust(width) for cell in cells]


class Entry:
    """One entry of a table file.

    value: a list of numbers (written flat) or a list of rows (written one a line).
    comment: lines written above the key.
    row_label: row index -> text of a comment behind that row, or None for no comment.
    """

    def __init__(self, key, value, comment=(), row_label=None):
        self.key, self.value, self.comment, self.row_label = key, value, list(comment), row_label

    def is_rows(self):
        return bool(self.value) and isinstance(self.value[0], (list, tuple))

    def lines(self):
        out = [f"# {line}" if line else "#" for line in self.comment]
        if not self.is_rows():
            return out + [f"{self.key}: [{', '.join(map(format_scalar, self.value))}]"]
        columns = [aligned([format_scalar(v) for v in column]) for column in zip(*self.value)]
        out.append(f"{self.key}:")
        for index, row in enumerate(zip(*columns)):
            line = "  - [" + " ".join(f"{cell.rstrip()},".ljust(len(cell) + 1) for cell in row[:-1])
            line += f" {row[-1].rstrip()}]"
            label = self.row_label(index) if self.row_label else None
            out.append(f"{line}  # {label}" if label else line)
        return out


def shown(path):
    """The path relative to the working directory where it lies below it."""
    path = Path(path).absolute()
    return path.relative_to(Path.cwd()) if path.is_relative_to(Path.cwd()) else path


def tool_path(tool_file):
    return Path(tool_file).resolve().relative_to(REPO_ROOT).as_posix()


def render(tool_file, about, entries):
    """The text of a table file: a header that names the tool, then the entries."""
    tool = tool_path(tool_file)
    lines = ["# SPDX-License-Identifier: Apache-2.0",
             f"# Written by {tool}; edit the tool, not this file.",
             f"# Run it again: {tool}",
             f"# Compare this file with a fresh run: {tool} --check",
             "#"]
    lines += [f"# {line}" if line else "#" for line in about]
    for entry in entries:
        lines.append("")
        lines += entry.lines()
    return "\n".join(lines) + "\n"


def as_written(value):
    """The value as a field holds it: floats rounded to float32, sequences as lists."""
    if isinstance(value, dict):
        return {key: as_written(v) for key, v in value.items()}
    if isinstance(value, (list, tuple)):
        return [as_written(v) for v in value]
    return float32(value) if isinstance(value, float) else value


def differences(kept, fresh, where):
    """Every place where the kept value differs from the fresh one, as text."""
    if isinstance(kept, dict) and isinstance(fresh, dict):
        for key in kept.keys() - fresh.keys():
            yield f"{key}: kept, but a fresh run has no such entry"
        for key in fresh:
            if key not in kept:
                yield f"{key}: missing from the kept file"
            else:
                yield from differences(kept[key], fresh[key], key)
    elif isinstance(kept, list) and isinstance(fresh, list):
        if len(kept) != len(fresh):
            yield f"{where}: kept {len(kept)} values, a fresh run {len(fresh)}"
        for index, (k, f) in enumerate(zip(kept, fresh)):
            yield from differences(k, f, f"{where}[{index}]")
    elif type(kept) is not type(fresh) or as_written(kept) != as_written(fresh):
        yield f"{where}: kept {described(kept)}, a fresh run gives {described(fresh)}"


def described(value):
    if isinstance(value, dict):
        return f"a mapping of {len(value)} entries"
    if isinstance(value, list):
        return f"a sequence of {len(value)} values"
    return repr(value)


def first_differing_line(kept_text, fresh_text):
    """The number of the first line in which the kept text departs from the fresh one, with both lines
    (None past the end of a text)."""
    kept, fresh = kept_text.splitlines(), fresh_text.splitlines()
    number = next((i for i, (k, f) in enumerate(zip(kept, fresh)) if k != f), min(len(kept), len(fresh)))
    return (number + 1, kept[number] if number < len(kept) else None,
            fresh[number] if number < len(fresh) else None)


def ways_forward(path, kept_text, fresh_text, tool_file):
    """What to do about a kept table that its generator does not give, from the first line that differs."""
    number, kept, fresh = first_differing_line(kept_text, fresh_text)
    tool = tool_path(tool_file)
    return [f"{shown(path)}:{number}: the first line that differs: kept {kept!r},",
            f"  a fresh run writes {fresh!r}",
            f"{shown(path)} is written by {tool}, not by hand. Either set the value in the",
            "variant's sheet (a whole field, or one row as exposure_table.exposure_rows[4]: [289, 4])",
            f"and leave the table as {tool} writes it, or change {tool} and run it."]


def check(path, fresh_text, tool_file):
    """0 when the kept file is the fresh text; else print what differs, the first line that differs and
    the ways forward, and return 1."""
    try:
        kept_text = path.read_text()
    except OSError as err:
        print(f"{shown(path)}: cannot read the kept table: {err.strerror}", file=sys.stderr)
        return 1
    if kept_text == fresh_text:
        print(f"{shown(path)}: as a fresh run writes it")
        return 0
    try:
        kept = yaml.safe_load(kept_text)
    except yaml.YAMLError as err:
        print(f"{shown(path)}: not a YAML table: {err}", file=sys.stderr)
    else:
        found = list(differences(kept, yaml.safe_load(fresh_text), path.name))
        if not found:
            found = [line for line in difflib.unified_diff(kept_text.splitlines(), fresh_text.splitlines(),
                                                           "kept", "fresh run", n=0, lineterm="")]
        print(f"{shown(path)}: differs from a fresh run:", file=sys.stderr)
        for line in found[:DIFFERENCES_SHOWN]:
            print(f"  {line}", file=sys.stderr)
        if len(found) > DIFFERENCES_SHOWN:
            print(f"  ... and {len(found) - DIFFERENCES_SHOWN} more", file=sys.stderr)
    for line in ways_forward(path, kept_text, fresh_text, tool_file):
        print(line, file=sys.stderr)
    return 1


def write(path, text):
    """Write the file whole: a temporary file beside it, renamed over it."""
    path.parent.mkdir(parents=True, exist_ok=True)
    temporary = path.with_name(f".{path.name}.{os.getpid()}.tmp")
    try:
        with open(temporary, "x") as out:
            out.write(text)
        os.replace(temporary, path)
    except BaseException:
        temporary.unlink(missing_ok=True)
        raise
    print(f"wrote {shown(path)}")


def main(tool_file, tool_doc, about, build):
    """The command line of tuning/sheets/tables/gen_NAME.py: build() gives the entries of
    tuning/sheets/tables/NAME.yaml, about the lines of its header, tool_doc the help text."""
    name = Path(tool_file).stem.removeprefix("gen_")
    parser = argparse.ArgumentParser(prog=Path(tool_file).name, description=tool_doc,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true",
                        help="compare the kept table with a fresh run instead of writing it")
    parser.add_argument("--out", metavar="FILE", type=Path,
                        help=f"the table file (default {TABLES_DIR / name}.yaml)")
    args = parser.parse_args()
    path = args.out or REPO_ROOT / TABLES_DIR / f"{name}.yaml"
    try:
        entries = build()
    except BuildError as err:
        print(f"{Path(tool_file).name}: cannot build the table: {err}", file=sys.stderr)
        return 1
    text = render(tool_file, about, entries)
    if as_written(yaml.safe_load(text)) != {entry.key: as_written(entry.value) for entry in entries}:
        raise AssertionError(f"{name}: the table text does not read back to the values built")
    if args.check:
        return check(path, text, tool_file)
    write(path, text)
    return 0
