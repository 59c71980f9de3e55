# SPDX-License-Identifier: Apache-2.0
"""The environment of a browser a test starts: its settings and caches (dconf's among them) go below
a HOME in the test's own folder, which the test removes, instead of the HOME of whoever runs it."""
import os


def browser_environment(folder):
    """os.environ with HOME a new folder home/ inside `folder`, and no XDG_* folders."""
    home = os.path.join(folder, "home")
    os.mkdir(home)
    environment = {name: value for name, value in os.environ.items() if not name.startswith("XDG_")}
    environment["HOME"] = home
    return environment
