# SPDX-License-Identifier: Apache-2.0
"""Which sheets an edit of one sheet moves: the sheet itself and every sheet whose
chain of bases leads to it, read from the sheets' `base:` lines."""
import os
import re


def sheets_on(folder, name):
    """The names of the sheet `name` and of every sheet built on it, sorted."""
    bases = {}
    for file in os.listdir(folder):
        if file.endswith(".yaml"):
            with open(os.path.join(folder, file)) as f:
                found = re.search(r"^base:\s*(\S+)", f.read(), re.M)
            bases[file[:-len(".yaml")]] = found.group(1) if found else None

    def leads_to(sheet):
        seen = set()
        while sheet is not None and sheet not in seen:
            if sheet == name:
                return True
            seen.add(sheet)
            sheet = bases.get(sheet)
        return False
    return sorted(sheet for sheet in bases if leads_to(sheet))
