# SPDX-License-Identifier: Apache-2.0
"""Scratch folders for tests, removed with them: a folder of files (mixed into a unittest.TestCase),
and a copy of the source tree for the tests that build or edit one."""
import fnmatch
import os
import shutil
import subprocess
import tempfile

# What is not a source, as .gitignore says (build folders and Python's caches anywhere, the scratch
# folder of the docs' walkthroughs at the top), and the repository itself.
NOT_SOURCES_ANYWHERE = ("build", "__pycache__", "*.pyc")
NOT_SOURCES_AT_TOP = (".git", "scratch")


def not_sources(tree, folder, names):
    """The names in folder (a folder of tree) that are no sources."""
    at_top = os.path.samefile(folder, tree)
    return [name for name in names
            if any(fnmatch.fnmatch(name, pattern) for pattern in NOT_SOURCES_ANYWHERE)
            or (at_top and name in NOT_SOURCES_AT_TOP)]


def copy_tree(tree, copy):
    """Copies the sources of tree to copy, a folder not there yet, and returns copy."""
    shutil.copytree(tree, copy, symlinks=True, ignore=lambda folder, names: not_sources(tree, folder, names))
    return copy


def source_files(tree):
    """The paths of the tree's source files, relative to it."""
    for folder, subfolders, names in os.walk(tree):
        left_out = set(not_sources(tree, folder, subfolders + names))
        subfolders[:] = [name for name in subfolders if name not in left_out]
        for name in names:
            if name not in left_out:
                yield os.path.relpath(os.path.join(folder, name), tree)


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


def build_library(tree, convert, cmake, cxx, cc, library_name):
    """Builds the library of a scratch copy of the tree alone, its blocks converted from its sheets first.

    Returns (status, output, path): the status and output of the first step that failed, or 0, the empty
    text and the library's path."""
    sheets = os.path.join(tree, "tuning", "sheets")
    build = os.path.join(tree, "build")
    steps = [[convert, sheets, os.path.join(tree, "tuning", "blocks")],
             # The record of the sheets the blocks were written from: the library then builds alone.
             [cmake, "-DTREE=" + tree, "-P", os.path.join(tree, "cmake", "tuning_sheets.cmake")],
             [cmake, "-S", tree, "-B", build, "-DVELSORA_BUILD_TESTS=OFF", "-DVELSORA_BUILD_TOOLS=OFF",
              "-DCMAKE_BUILD_TYPE=RelWithDebInfo", "-DCMAKE_CXX_COMPILER=" + cxx, "-DCMAKE_C_COMPILER=" + cc],
             [cmake, "--build", build, "--target", "velsora", "-j2"]]
    for step in steps:
        done = subprocess.run(step, capture_output=True, text=True, timeout=280)
        if done.returncode != 0:
            return done.returncode, done.stdout + done.stderr, None
    return 0, "", os.path.join(build, "lib", library_name)
