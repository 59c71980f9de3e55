# SPDX-License-Identifier: Apache-2.0
"""A scratch folder for a test, removed with it (mixed into a unittest.TestCase)."""
import os
import tempfile


class Scratch:
    """A scratch folder that is removed with the test."""

    def setUp(self):
        self._dir = tempfile.TemporaryDirectory()
        self.dir = self._dir.name

    def tearDown(self):
        self._dir.cleanup()

    def path(self, name):
        return os.path.join(self.dir, name)

    def write(self, name, data):
        mode = "wb" if isinstance(data, bytes) else "w"
        with open(self.path(name), mode) as f:
            f.write(data)
        return self.path(name)

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()
