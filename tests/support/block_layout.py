# SPDX-License-Identifier: Apache-2.0
"""The block's size and its place in the host record, read from the public header that states them,
so that no test writes them down."""
import os
import re

HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                      "include", "velsora", "layout", "zsl_tuning_block.h")
NAMES = ("ZSL_BLOCK_SIZE", "ZSL_BLOCK_OFFSET", "HOST_TUNING_PARAMS_MIN_SIZE")


def header_constants():
    """The constants of NAMES by name, each a number or a sum of the ones before it."""
    with open(HEADER) as f:
        text = f.read()
    values = {}
    for name in NAMES:
        found = re.search(rf"\b{name}\b\s*=\s*([^;]+);", text) or re.search(rf"#define\s+{name}\s+(.+)", text)
        assert found, f"{HEADER} defines no {name}"
        terms = [re.sub(r"(?<=\d)[uUlL]+\b", "", term).strip(" ()") for term in found.group(1).split("+")]
        values[name] = sum(values[term] if term in values else int(term, 0) for term in terms)
    return values


_CONSTANTS = header_constants()
BLOCK_SIZE = _CONSTANTS["ZSL_BLOCK_SIZE"]
BLOCK_OFFSET = _CONSTANTS["ZSL_BLOCK_OFFSET"]
RECORD_SIZE = _CONSTANTS["HOST_TUNING_PARAMS_MIN_SIZE"]
