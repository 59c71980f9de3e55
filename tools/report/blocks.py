# SPDX-License-Identifier: Apache-2.0
"""The blocks the report draws, read from velsora-inspect's JSON export, and
how they compare.

Every number of the export is kept as the text it was written in: that text
converts back to the stored bytes and no two stored values share one, so two
values are equal exactly when their texts are, and the text is the exact value
a reader is shown.  Non-finite floats come as strings of their stored bits.
"""
import json
import math
import struct
from dataclasses import dataclass, field

from markup import fixed


def is_bits(text):
    """The export writes a non-finite float as the hex text of its stored bits."""
    return isinstance(text, str) and text.startswith("0x")


def width_and_value(bits_text):
    """("float32" or "float64", its value) for the exported bits of a non-finite float."""
    bits = int(bits_text, 16)
    if len(bits_text) <= 10:
        return "float32", struct.unpack("<f", struct.pack("<I", bits))[0]
    return "float64", struct.unpack("<d", struct.pack("<Q", bits))[0]


def number(text):
    """The value of an exported number as a float; NaN for the stored bits of a non-finite float."""
    if is_bits(text):
        value = width_and_value(text)[1]
        return value if math.isfinite(value) else math.nan
    return float(text)


def kind_of(bits_text):
    """"NaN", "+inf" or "-inf" for the exported bits of a non-finite float."""
    value = width_and_value(bits_text)[1]
    return "NaN" if math.isnan(value) else ("+inf" if value > 0 else "-inf")


def not_finite_kind(text):
    """What a non-finite float is, with its width and bits ("NaN (float32 0x7fc00000)"), else None."""
    if not is_bits(text):
        return None
    return f"{kind_of(text)} ({width_and_value(text)[0]} {text})"


def written(text, decimals):
    """An exported number with the quantity's count of decimals; a non-finite float as what it is."""
    return kind_of(text) if is_bits(text) else fixed(float(text), decimals)


def finite(values):
    """The values that are numbers a plot can place: NaN stands for a stored value that is not finite."""
    return [v for v in values if math.isfinite(v)]


def flat_cells(name, meta, value):
    """(cell name, text) of every scalar of a field, named as `diff` names them."""
    elements = value if meta["count"] > 1 else [value]
    for index, element in enumerate(elements):
        element_name = f"{name}[{index}]" if meta["count"] > 1 else name
        if isinstance(element, dict):
            for member, text in element.items():
                yield f"{element_name}.{member}", text
        else:
            yield element_name, element


@dataclass
class Difference:
    """A scalar that differs between two blocks: its field, its own name, its section and both exact
    values."""
    field: str
    cell: str
    section: str
    first: str
    second: str


@dataclass
class Block:
    """One block: a variant of the library or a capture given with --file.

    label:  how the page names it ("fenwo", "capture 1")
    anchor: the id of its part of the page
    source: where the bytes were read
    meta:   field name -> the export's description of the field (section, type, count, ...)
    values: field name -> value with every number as its exported text
    """
    label: str
    anchor: str
    source: str
    is_capture: bool
    meta: dict
    values: dict
    sections: list
    section_fields: dict = field(default_factory=dict)

    def numbers(self, name):
        """Every element of a scalar field as floats."""
        value = self.values[name]
        return [number(v) for v in value] if isinstance(value, list) else [number(value)]

    def member_numbers(self, name, member):
        return [number(element[member]) for element in self.values[name]]

    def text(self, name, index=None, member=None):
        """The exact exported text of a field, of one element or of one member."""
        value = self.values[name]
        if index is not None:
            value = value[index]
        if member is not None:
            value = value[member]
        return value

    def in_use(self, name):
        return self.meta[name].get("in_use", self.meta[name]["count"])

    def cells(self, names):
        """(cell name, text) of every scalar of the fields."""
        return [c for name in names for c in flat_cells(name, self.meta[name], self.values[name])]

    def not_finite(self, names):
        """(cell name, what it holds) of every float of the fields that is NaN or infinite."""
        return [(cell, not_finite_kind(text)) for cell, text in self.cells(names) if not_finite_kind(text)]

    def all_zero(self, name):
        """A field of more than one value that holds only zeros."""
        return self.meta[name]["count"] > 1 and all(
            not is_bits(text) and float(text) == 0 for _, text in self.cells([name]))

    def same_fields(self, other, names):
        return all(self.values[n] == other.values[n] for n in names)

    def same_section(self, other, section):
        return self.same_fields(other, self.section_fields[section])

    def differing_cells(self, other):
        """Every scalar where the other block differs from this one, in block order."""
        cells = []
        for name, meta in self.meta.items():
            if self.values[name] == other.values[name]:
                continue
            mine = flat_cells(name, meta, self.values[name])
            theirs = flat_cells(name, meta, other.values[name])
            for (cell, a), (_, b) in zip(mine, theirs):
                if a != b:
                    cells.append(Difference(name, cell, meta["section"], a, b))
        return cells


def load_block(path, label, anchor, is_capture):
    with open(path, encoding="utf-8") as f:
        document = json.load(f, parse_int=str, parse_float=str)
    meta = {name: {k: v for k, v in description.items() if k != "value"}
            for name, description in document["fields"].items()}
    for description in meta.values():
        for key in ("count", "offset", "row_length", "in_use"):
            if key in description:
                description[key] = int(description[key])
    values = {name: description["value"] for name, description in document["fields"].items()}
    sections = [s["name"] for s in document["sections"]]
    block = Block(label, anchor, document["source"], is_capture, meta, values, sections)
    for name, description in meta.items():
        block.section_fields.setdefault(description["section"], []).append(name)
    return block


@dataclass
class Nearest:
    """The variant nearest to a block (fewest differing scalars, the first of equals) and the cells that
    differ."""
    variant: Block
    cells: list


def nearest_variant(block, variants):
    """The nearest variant other than the block itself, by the rule `identify` follows."""
    best = None
    for variant in variants:
        if variant is block:
            continue
        cells = variant.differing_cells(block)
        if best is None or len(cells) < len(best.cells):
            best = Nearest(variant, cells)
    return best


def differing_sections(a, b):
    return [s for s in a.sections if not a.same_section(b, s)]
