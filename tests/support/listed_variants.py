# SPDX-License-Identifier: Apache-2.0
"""The variants as the tools list them (`velsora-inspect variants --json`), so
that the tests take the variant list from the built tools and name none by hand.
"""
import json
import subprocess


def listed_variants(inspect, emulator=()):
    """[{"name", "product", "device"}] of every variant, in the order of the variant list."""
    done = subprocess.run([*emulator, inspect, "variants", "--json"], capture_output=True, text=True,
                          timeout=300, check=True)
    return json.loads(done.stdout)
