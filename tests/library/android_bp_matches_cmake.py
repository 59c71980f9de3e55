#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Android.bp builds the library as the CMake build does: the same sources,
the property checks among them, and the same compile and link flags; every
module of it carries the project's licence.

Usage: android_bp_matches_cmake.py SOURCE_DIR
"""
import re
import sys
import unittest
from pathlib import Path

SOURCE = Path(sys.argv[1])


def cmake_arguments(text, call):
    """The arguments behind the opening of the first such call, "command(FIRST ...", split at white space."""
    match = re.search(re.escape(call) + r"([^)]*)\)", text)
    assert match, call
    return re.sub(r"#[^\n]*", "", match.group(1)).split()


def bp_list(text, key):
    match = re.search(key + r":\s*\[([^\]]*)\]", text)
    return re.findall(r'"([^"]*)"', match.group(1)) if match else []


def bp_modules(text):
    """Each module of the file as (type, body), the body up to the closing brace at the line's start."""
    return re.findall(r"^(\w+) \{\n(.*?)^\}", text, re.M | re.S)


def bp_value(text, key):
    match = re.search(key + r':\s*("[^"]*"|\w+)', text)
    return match.group(1).strip('"') if match else None


class AndroidBp(unittest.TestCase):
    top = (SOURCE / "CMakeLists.txt").read_text()
    loader = (SOURCE / "loader/CMakeLists.txt").read_text()
    bp = re.sub(r"//[^\n]*", "", (SOURCE / "Android.bp").read_text())

    def test_compiles_the_library_sources_and_the_property_checks(self):
        sources = cmake_arguments(self.loader, "add_library(velsora SHARED")
        self.assertIn("block_property_checks.cpp", sources)
        self.assertEqual(sorted(bp_list(self.bp, "srcs")), sorted("loader/" + s for s in sources))

    def test_compiles_with_the_flags_of_the_cmake_build(self):
        warnings = cmake_arguments(self.top, "add_compile_options(")
        library = [flag for flag in cmake_arguments(self.loader, "set(library_compile_options")
                   if not flag.startswith("$<$<CXX_COMPILER_ID:GNU>")]
        self.assertEqual(bp_list(self.bp, "cflags"), warnings)
        self.assertEqual(bp_list(self.bp, "cppflags"),
                         library + ["-fvisibility=hidden", "-fvisibility-inlines-hidden"])
        self.assertIn("CXX_VISIBILITY_PRESET hidden", self.loader)
        self.assertIn("VISIBILITY_INLINES_HIDDEN ON", self.loader)
        self.assertRegex(self.top, r"set\(CMAKE_CXX_STANDARD 20\)")
        self.assertEqual(bp_value(self.bp, "cpp_std"), "c++20")

    def test_links_with_the_flags_of_the_cmake_build(self):
        link = cmake_arguments(self.loader, "target_link_options(velsora PRIVATE")
        self.assertIn("-nostartfiles", link)
        self.assertEqual(bp_value(self.bp, "nocrt"), "true")
        self.assertIn("-Wl,--version-script=${CMAKE_CURRENT_SOURCE_DIR}/exports.map", link)
        self.assertEqual(bp_value(self.bp, "version_script"), "loader/exports.map")
        kept = [flag for flag in link if flag != "-nostartfiles" and "--version-script" not in flag]
        self.assertEqual(bp_list(self.bp, "ldflags"), kept)

    def test_the_headers_module_exports_the_public_headers_alone(self):
        headers = [body for kind, body in bp_modules(self.bp) if kind == "cc_library_headers"]
        self.assertEqual(len(headers), 1, "one cc_library_headers module")
        self.assertEqual(bp_list(headers[0], "export_include_dirs"), ["include"])
        self.assertEqual(bp_list(headers[0], "export_include_dirs"), bp_list(self.bp, "export_include_dirs"))
        self.assertTrue((SOURCE / "include/velsora/exports.h").is_file())
        self.assertTrue((SOURCE / "include/velsora/velsora.h").is_file())

    def test_every_module_carries_the_apache_licence(self):
        modules = bp_modules(self.bp)
        licences = [body for kind, body in modules if kind == "license"]
        self.assertEqual(len(licences), 1, "one license module")
        self.assertEqual(bp_list(licences[0], "license_kinds"), ["SPDX-license-identifier-Apache-2.0"])
        self.assertEqual(bp_list(licences[0], "license_text"), ["LICENSE"])
        self.assertIn("Apache License", (SOURCE / "LICENSE").read_text())
        name = bp_value(licences[0], "name")
        for kind, body in modules:
            if kind != "license":
                self.assertEqual(bp_list(body, "licenses"), [name], f"{kind} {bp_value(body, 'name')}")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
