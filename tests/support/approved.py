# SPDX-License-Identifier: Apache-2.0
"""The approved tuning of the tree (tuning/approved/VARIANT.txt), read as the
tool tests need it: where they compare what a tool prints with the tuning of
today, they take that tuning from here rather than writing it down."""
import os
import re

TREE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ELEMENTS = re.compile(r"\[(\d+)(?:\.\.(\d+))?\]$")


def lines(variant):
    """(key, field, values) of every line: values as the sheets write them, a record's as {member: value}."""
    with open(os.path.join(TREE, "tuning", "approved", variant + ".txt")) as f:
        text = f.read()
    found = []
    for line in text.splitlines():
        if not line or line.startswith("#"):
            continue
        key, values = line.split(": ", 1)
        values = values.split(", ")
        if all(re.match(r"[a-z_]\w* ", v) for v in values):
            values = dict(v.split(" ", 1) for v in values)
        found.append((key, ELEMENTS.sub("", key) if ELEMENTS.search(key) else key, values))
    return found


def cells(variant):
    """Every value of the block by the name of its cell, in block order."""
    named = {}
    for key, field, values in lines(variant):
        elements = ELEMENTS.search(key)
        if isinstance(values, dict):
            for member, value in values.items():
                named[f"{key}.{member}"] = value
        elif elements:
            for i, value in enumerate(values):
                named[f"{field}[{int(elements.group(1)) + i}]"] = value
        elif len(values) == 1:
            named[key] = values[0]
        else:
            for i, value in enumerate(values):
                named[f"{key}[{i}]"] = value
    return named


def field_values(variant, field):
    """The values of one field: a list of scalars, or of records ({member: value})."""
    picked = [values for key, f, values in lines(variant) if f == field]
    if len(picked) == 1 and not isinstance(picked[0], dict):
        return picked[0]
    return [v for values in picked for v in (values if isinstance(values, list) else [values])]


def differing_cells(a, b):
    """The names of the cells where two variants differ, in block order."""
    x, y = cells(a), cells(b)
    return [name for name in x if x[name] != y[name]]


def section_of(cell):
    return re.match(r"\w+", cell).group(0)
