#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""check_abi.sh tells an addition from an incompatible change.

Each case spoils a copy of a baseline so that the built library differs from
it in one way, and check_abi.sh must fail with the message of that kind and
no other; the intact baselines pass.

Usage: abi_cases.py BASELINE LIBRARY SOURCE_DIR CONSTANTS_BASELINE CONSTANTS_LISTING
"""
import pathlib
import re
import subprocess
import sys
import tempfile

ADDED_ABI = 'FAIL: an addition to the ABI'
BROKEN_ABI = 'FAIL: an incompatible ABI change'
ADDED_CONSTANT = 'FAIL: an addition to the interface constants'
BROKEN_CONSTANT = 'FAIL: an incompatible change of the interface constants'
KINDS = (ADDED_ABI, BROKEN_ABI, ADDED_CONSTANT, BROKEN_CONSTANT)

FUNCTION = 'get_mfg_bootmode'
SYMBOL = re.compile(r"\n *<elf-symbol name='" + FUNCTION + r"'[^>]*/>")
DECLARATION = re.compile(r"\n *<function-decl name='" + FUNCTION + r"'.*?</function-decl>", re.S)


def without_function(abi):
    """The library then has a function the baseline lacks."""
    return DECLARATION.sub('', SYMBOL.sub('', abi, count=1), count=1)


def with_old_function(abi):
    """The library then lacks a function the baseline has."""
    def twice(match):
        return match.group(0) + match.group(0).replace(FUNCTION, FUNCTION + '_old')
    return DECLARATION.sub(twice, SYMBOL.sub(twice, abi, count=1), count=1)


def returning_bool(abi):
    """A function of the baseline returns another type than the library's."""
    bool_id = re.search(r"<type-decl name='bool' size-in-bits='8' id='(\w+)'", abi).group(1)

    def returns_bool(match):
        return re.sub(r"<return type-id='\w+'", f"<return type-id='{bool_id}'", match.group(0))
    return DECLARATION.sub(returns_bool, abi, count=1)


def constant_set(name, value):
    def spoil(listing):
        return re.sub(rf'^({re.escape(name)} \S+) \S+$', rf'\g<1> {value}', listing, count=1, flags=re.M)
    return spoil


def constant_dropped(name):
    def spoil(listing):
        return re.sub(rf'^{re.escape(name)} .*\n', '', listing, count=1, flags=re.M)
    return spoil


def constant_added(line):
    def spoil(listing):
        return listing + line + '\n'
    return spoil


def same(text):
    return text


# name, spoiling of the ABI baseline, of the constants' baseline, the one kind of failure (None: passes)
CASES = [
    ('intact', same, same, None),
    ('export_added', without_function, same, ADDED_ABI),
    ('export_removed', with_old_function, same, BROKEN_ABI),
    ('return_type_changed', returning_bool, same, BROKEN_ABI),
    ('product_none_changed', same, constant_set('PRODUCT_NONE', '27'), BROKEN_CONSTANT),
    ('block_size_changed', same, constant_set('ZSL_BLOCK_SIZE', '38969'), BROKEN_CONSTANT),
    ('constant_added', same, constant_dropped('LENS_TYPE_2'), ADDED_CONSTANT),
    ('constant_removed', same, constant_added('PRODUCT_OLD std::int32_t 3'), BROKEN_CONSTANT),
]


def main():
    baseline, library, source, constants_baseline, constants = sys.argv[1:6]
    abi = pathlib.Path(baseline).read_text()
    listing = pathlib.Path(constants_baseline).read_text()
    check = pathlib.Path(__file__).parent / 'check_abi.sh'
    failures = 0
    with tempfile.TemporaryDirectory() as work:
        for name, spoil_abi, spoil_constants, wanted in CASES:
            spoilt_abi = pathlib.Path(work, name + '.abi')
            spoilt_constants = pathlib.Path(work, name + '.txt')
            spoilt_abi.write_text(spoil_abi(abi))
            spoilt_constants.write_text(spoil_constants(listing))
            if (spoilt_abi.read_text() == abi) != (spoil_abi is same) or \
                    (spoilt_constants.read_text() == listing) != (spoil_constants is same):
                print(f'FAIL: {name}: the baseline did not take the spoiling')
                failures += 1
                continue
            command = [str(check), str(spoilt_abi), library, source, str(spoilt_constants), constants]
            run = subprocess.run(command, capture_output=True, text=True)
            told = [kind for kind in KINDS if kind in run.stdout]
            expected = [wanted] if wanted else []
            if told == expected and (run.returncode != 0) == bool(wanted):
                print(f'ok: {name}: ' + (wanted or 'passes'))
            else:
                print(f'FAIL: {name}: expected {expected or "a pass"},'
                      f' check_abi.sh said (status {run.returncode}):')
                print(run.stdout + run.stderr)
                failures += 1
    sys.exit(1 if failures else 0)


if __name__ == '__main__':
    main()
