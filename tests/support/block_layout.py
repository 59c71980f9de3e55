# SPDX-License-Identifier: Apache-2.0
"""The block's size and its place in the host record, read from the public headers that state them,
so that no test writes them down.

Usage: block_layout.py NAME... prints each constant's value on a line (the build passes them to the
shell tests)."""
import glob
import os
import re
import sys

INCLUDE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "include", "velsora")
NAMES = ("ZSL_BLOCK_SIZE", "ZSL_BLOCK_OFFSET", "HOST_TUNING_PARAMS_MIN_SIZE")


def header_constants():
    """The constants of NAMES by name, each a number or a sum of the ones before it, as the first
    definition in the public headers gives it (a constant, an enumerator or a macro)."""
    text = ""
    for header in sorted(glob.glob(os.path.join(INCLUDE, "**", "*.h"), recursive=True)):
        with open(header) as f:
            text += f.read() + "\n"
    values = {}
    for name in NAMES:
        found = re.search(rf"\b{name}\s*=\s*([^;,\n]+)", text) or re.search(rf"#define\s+{name}\s+(.+)", text)
        assert found, f"no public header under {INCLUDE} defines {name}"
        terms = [re.sub(r"(?<=\d)[uUlL]+\b", "", term).strip(" ()") for term in found.group(1).split("+")]
        values[name] = sum(values[term] if term in values else int(term, 0) for term in terms)
    return values


_CONSTANTS = header_constants()
BLOCK_SIZE = _CONSTANTS["ZSL_BLOCK_SIZE"]
BLOCK_OFFSET = _CONSTANTS["ZSL_BLOCK_OFFSET"]
RECORD_SIZE = _CONSTANTS["HOST_TUNING_PARAMS_MIN_SIZE"]


if __name__ == "__main__":
    for constant in sys.argv[1:]:
        print(_CONSTANTS[constant])
