#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Hostile input and faults against velsora-inspect and velsora-host: each case
ends at once with exit status 2 and a message naming the cause, never an abort
or a hang, and the output file written before is whole afterwards.  Then what
the tools write where a target is a device, a FIFO, a symbolic link or a file
with a mode of its own, and JSON that is UTF-8 whatever bytes come in.

Usage: hostile_input_test.py VELSORA_INSPECT VELSORA_HOST VELSORA_CONVERT_SHEETS [EMULATOR...]
"""
import json
import os
import re
import resource
import shlex
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from block_layout import BLOCK_SIZE
from listed_variants import listed_variants

INSPECT, HOST, CONVERT, *EMULATOR = sys.argv[1:]
# A case must end well before this: a FIFO that blocked a reader would run into it.
SECONDS = 60
SHEET_LIMIT = 4 << 20


def run(program, *args, limits=(), umask=None):
    """Exit status, standard output (bytes) and standard error (text) of a tool's run."""
    def prepare():
        for kind, value in limits:
            resource.setrlimit(kind, (value, value))
        if umask is not None:
            os.umask(umask)
    done = subprocess.run(EMULATOR + [program, *args], capture_output=True, timeout=SECONDS,
                          preexec_fn=prepare, stdin=subprocess.DEVNULL)
    return done.returncode, done.stdout, done.stderr.decode("utf-8", "replace")


def most_resident_bytes():
    """The peak resident size a refused input may reach: 512 MB, five times that under ThreadSanitizer,
    whose shadow adds four bytes for each byte of the heap."""
    with open(INSPECT, "rb") as f:
        return (512 << 20) * (5 if b"__tsan_init" in f.read() else 1)


MOST_RESIDENT_BYTES = most_resident_bytes()


def sanitized_or_emulated():
    """Address-space limits break a sanitizer's shadow memory and an emulator's."""
    with open(INSPECT, "rb") as f:
        program = f.read()
    return bool(EMULATOR) or b"__asan_init" in program or b"__tsan_init" in program


def block_of(device):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "block.bin")
        subprocess.run(EMULATOR + [HOST, "--device", device, "--dump", path], check=True,
                       capture_output=True, timeout=SECONDS)
        with open(path, "rb") as f:
            return f.read()


# The default's block, on the device that selects it.
DEFAULT_BLOCK = block_of(next(v["device"] for v in listed_variants(INSPECT, EMULATOR)
                              if v["name"] == "default"))
OLD_BLOCK = block_of("fenwo")
NEW_BLOCK = block_of("kestrimond")
DEFAULT_SHEET = subprocess.run(EMULATOR + [INSPECT, "sheet", "default"], check=True, capture_output=True,
                               timeout=SECONDS).stdout.decode()


def alias_bomb():
    """A 4000-byte anchored value and six levels of ten aliases: 4 GB of text once expanded."""
    text = "v0: &v0 " + "x" * 4000 + "\n"
    for level in range(1, 7):
        text += f"v{level}: &v{level} [" + ", ".join([f"*v{level - 1}"] * 10) + "]\n"
    return text


def node_bomb():
    """911,000 small values by aliases, within every bound of the reader: under a 64 MB address space
    memory runs out first."""
    text = "n0: &n0 [" + ", ".join(["0"] * 1000) + "]\n"
    for level in range(1, 3):
        text += f"n{level}: &n{level} [" + ", ".join([f"*n{level - 1}"] * 10) + "]\n"
    return text + "all: [" + ", ".join(["*n2"] * 8) + "]\n"


def expanding_table():
    """A 3 kB table file that holds 211,000 values once its aliases are expanded, and the entry v: 0."""
    return ("b0: &b0 [" + ", ".join(["0"] * 1000) + "]\nb1: &b1 [" + ", ".join(["*b0"] * 10) + "]\n"
            "b2: [" + ", ".join(["*b1"] * 20) + "]\nv: 0\n")


def sixteen_expanding_tables():
    """A sheet that takes 16 fields of one value each from 16 tables of 211,000 values each."""
    fields = re.findall(r"^([\w.\[\]]+): -?\d+$", DEFAULT_SHEET, re.M)[:16]
    files = {f"tables/t{i}.yaml": expanding_table() for i in range(16)}
    files["s.yaml"] = BASE + "".join(f"{field}: !table t{i}/v\n" for i, field in enumerate(fields))
    return files


def sixteen_expanding_bases():
    """A chain of 16 bases, each of which holds 211,000 values once its aliases are expanded."""
    files = base_chain(16)
    for i in range(16):
        files[f"b{i}.yaml"] += expanding_table()
    return files


def base_chain(depth):
    files = {"s.yaml": "base: b0\n"}
    for i in range(depth):
        files[f"b{i}.yaml"] = f"base: b{i + 1}\n" if i + 1 < depth else "base: default\n"
    return files


def on_line_500(bad):
    """A sheet whose line 500 holds the bytes after a comment's first five characters."""
    return BASE.encode() + b"# ...\n" * 498 + b"# caf" + bad + b"\n"


# name: (the bytes, the message from their column on).
ENCODING_FAULTS = {
    "nul": (b"\x00", "6: control characters are not allowed (U+0000)"),
    "control_character": (b"\x1b[0m", "6: control characters are not allowed (U+001B)"),
    "overlong_utf8": (b"\xc0\xaf", "6: an overlong UTF-8 sequence"),
    "stray_continuation_byte": ("\u00e9".encode() + b"\x80", "7: invalid leading UTF-8 octet (byte 0x80)"),
    "surrogate_in_utf8": (b"\xed\xa0\x80", "6: invalid Unicode character (U+D800)"),
}


def shown_path(path):
    """A path as a message shows a place it did not choose: its first 40 bytes and its length, when longer
    (a long TMPDIR makes it so)."""
    return path if len(path) <= 40 else f"{path[:40]}... ({len(path)} bytes)"


FIFO, DIRECTORY, SPARSE = object(), object(), object()
# Far past every reader's limit, and no disk space taken.
SPARSE_SIZE = 4 << 30


def link(target):
    return ("link", target)


# name: (files of the sheets folder, by path; the message's part that names the cause).
# A file's text, FIFO, DIRECTORY, or link(TARGET); "{outside}" is a folder beside the sheets folder,
# which holds secret.yaml.  Every case runs as `pack s.yaml --out OLD` and as `check --sheet s.yaml`.
BASE = "base: default\n"
TABLE = BASE + "scalar_params.int_params: !table t/ints\n"
SHEET_CASES = {
    "base_name_over_255_bytes": (
        {"s.yaml": "base: " + "b" * 300 + "\n"},
        "cannot read the sheet {folder}/" + "b" * 40 + "... (305 bytes) for this base: File name too long"),
    "table_name_over_255_bytes": (
        {"s.yaml": BASE + "scalar_params.int_params: !table " + "t" * 300 + "/ints\n"},
        "cannot read the table file {folder}/tables/" + "t" * 40 + "... (305 bytes): File name too long"),
    "sheet_a_symlink_loop": (
        {"s.yaml": link("t.yaml"), "t.yaml": link("s.yaml")},
        "cannot read '{folder}/s.yaml': Too many levels of symbolic links"),
    "base_a_symlink_loop": (
        {"s.yaml": "base: b\n", "b.yaml": link("c.yaml"), "c.yaml": link("b.yaml")},
        "cannot read the sheet {folder}/b.yaml for this base: Too many levels of symbolic links"),
    "sheet_a_directory": ({"s.yaml": DIRECTORY}, "cannot read '{folder}/s.yaml': it is a directory"),
    "base_a_directory": (
        {"s.yaml": "base: b\n", "b.yaml": DIRECTORY},
        "cannot read the sheet {folder}/b.yaml for this base: it is a directory"),
    "table_a_directory": (
        {"s.yaml": TABLE, "tables/t.yaml": DIRECTORY},
        "cannot read the table file {folder}/tables/t.yaml: it is a directory"),
    "sheet_a_fifo": ({"s.yaml": FIFO}, "cannot read '{folder}/s.yaml': it is a FIFO"),
    "base_a_fifo": (
        {"s.yaml": "base: b\n", "b.yaml": FIFO},
        "cannot read the sheet {folder}/b.yaml for this base: it is a FIFO"),
    "table_a_fifo": (
        {"s.yaml": TABLE, "tables/t.yaml": FIFO},
        "cannot read the table file {folder}/tables/t.yaml: it is a FIFO"),
    "sheet_a_device": (
        {"s.yaml": link("/dev/zero")},
        "cannot read '{folder}/s.yaml': it is a character device"),
    "sheet_too_large": (
        {"s.yaml": BASE + "#" * SHEET_LIMIT + "\n"},
        f"cannot read '{{folder}}/s.yaml': it holds more than {SHEET_LIMIT} bytes"),
    "alias_bomb_by_bytes": ({"s.yaml": alias_bomb()}, "{folder}/s.yaml:5: more text than a sheet reads"),
    # One budget for the files a sheet reaches: each of them alone is within it.
    "sixteen_tables_past_the_budget": (
        sixteen_expanding_tables(),
        "{folder}/tables/t4.yaml:3: more values than a sheet reads (1000000) across its bases and tables, "
        "aliases expanded; 7 files used it: {folder}/tables/t0.yaml (211469 values, 211008 bytes), "
        "{folder}/tables/t1.yaml (211469 values, 211008 bytes)"),
    "sixteen_bases_past_the_budget": (
        sixteen_expanding_bases(),
        "{folder}/b4.yaml:4: more values than a sheet reads (1000000) across its bases and tables, "
        "aliases expanded; 6 files used it: {folder}/b0.yaml (211471 values, 211014 bytes)"),
    "base_chain_10000_deep": (
        base_chain(10000),
        "{folder}/b15.yaml:1: a sheet stands on at most 16 bases: "
        "s.yaml -> " + " -> ".join(f"b{i}.yaml" for i in range(17))),
    "base_a_symlink_out_of_the_folder": (
        {"s.yaml": "base: evil\n", "evil.yaml": link("{outside}/secret.yaml")},
        "cannot read the sheet {folder}/evil.yaml for this base: it leads outside {folder}, to "
        "{secret_shown}"),
    "tables_a_symlink_out_of_the_folder": (
        {"s.yaml": TABLE, "tables": link("{outside}")},
        "cannot read the table file {folder}/tables/t.yaml: it leads outside {folder}, to {table_shown}"),
    "three_megabyte_number_quoted_short": (
        {"s.yaml": BASE + "header_word: " + "9" * 3_000_000 + "\n"},
        "{folder}/s.yaml:2: header_word: '" + "9" * 40 + "...' (3000000 bytes) as uint32: outside the range"),
    "three_megabyte_key_quoted_short": (
        {"s.yaml": BASE + "? " + "k" * 3_000_000 + "\n: 1\n"},
        "{folder}/s.yaml:2: the block has no field '" + "k" * 40 + "...' (3000000 bytes)"),
    **{f"{name}_on_line_500": ({"s.yaml": on_line_500(bad)}, "{folder}/s.yaml:500:" + where)
       for name, (bad, where) in ENCODING_FAULTS.items()},
    "long_key_cut_between_characters": (
        {"s.yaml": BASE + "x" + "\u00e9" * 1000 + ": 1\n"},
        "the block has no field 'x" + "\u00e9" * 19 + "...' (2001 bytes)"),
}


class Fixture:
    """A scratch folder with a sheets folder (default.yaml, tables/) beside a folder
    outside it, and an output file holding a block written before."""

    def setUp(self):
        self._scratch = tempfile.TemporaryDirectory()
        self.scratch = os.path.realpath(self._scratch.name)
        self.folder = os.path.join(self.scratch, "sheets")
        self.outside = os.path.join(self.scratch, "outside")
        os.makedirs(os.path.join(self.folder, "tables"))
        os.makedirs(self.outside)
        self.put({"default.yaml": DEFAULT_SHEET, "tables/t.yaml": "ints: [" + ", ".join(["1"] * 32) + "]\n",
                  "{outside}/secret.yaml": "secret_key: 1\n", "{outside}/t.yaml": "ints: [1]\n"})
        self.old = os.path.join(self.scratch, "old.bin")
        with open(self.old, "wb") as f:
            f.write(OLD_BLOCK)

    def tearDown(self):
        self._scratch.cleanup()

    def path(self, name):
        return os.path.join(self.folder, name.format(folder=self.folder, outside=self.outside))

    def put(self, files):
        for name, content in files.items():
            path = self.path(name)
            if os.path.isdir(path) and not os.path.islink(path):
                shutil.rmtree(path)
            elif os.path.lexists(path):
                os.remove(path)
            if content is FIFO:
                os.mkfifo(path)
            elif content is DIRECTORY:
                os.mkdir(path)
            elif content is SPARSE:
                with open(path, "wb") as f:
                    f.truncate(SPARSE_SIZE)
            elif isinstance(content, tuple):
                os.symlink(content[1].format(outside=self.outside), path)
            else:
                with open(path, "wb" if isinstance(content, bytes) else "w") as f:
                    f.write(content)

    def assert_refused(self, done, cause, started):
        status, _, err = done
        self.assertEqual(status, 2, err)
        shown = {"secret_shown": shown_path(os.path.join(self.outside, "secret.yaml")),
                 "table_shown": shown_path(os.path.join(self.outside, "t.yaml"))}
        self.assertIn(cause.format(folder=self.folder, outside=self.outside, **shown), err)
        self.assertNotIn("secret_key", err)
        self.assertLess(len(err), 2000)
        self.assertLess(time.monotonic() - started, 10)

    def writers(self, target):
        """Pack writes the default's block to the target, velsora-host --dump kestrimond's."""
        return {"pack": (INSPECT, "pack", os.path.join(self.folder, "default.yaml"), "--out", target),
                "velsora-host --dump": (HOST, "--device", "kestrimond", "--dump", target)}

    def assert_old_file_whole(self):
        with open(self.old, "rb") as f:
            self.assertEqual(f.read(), OLD_BLOCK)
        self.assertEqual([n for n in os.listdir(self.scratch) if n.startswith(".velsora-")], [])


class HostileSheets(Fixture, unittest.TestCase):
    def test_every_case_is_refused_by_pack_and_by_check_within_512_mb_with_the_old_file_whole(self):
        for name, (files, cause) in SHEET_CASES.items():
            self.tearDown()
            self.setUp()
            self.put(files)
            sheet = os.path.join(self.folder, "s.yaml")
            for args in (["pack", sheet, "--out", self.old], ["check", "--sheet", sheet]):
                with self.subTest(case=name, command=args[0]):
                    started = time.monotonic()
                    status, err, _, peak = run_measured([INSPECT, *args], SECONDS)
                    self.assert_refused((status, b"", err), cause, started)
                    self.assertLess(peak, MOST_RESIDENT_BYTES)
                    self.assert_old_file_whole()

    def test_a_device_named_as_the_sheet_is_refused(self):
        for args in (["pack", "/dev/zero", "--out", self.old], ["check", "--sheet", "/dev/zero"]):
            with self.subTest(command=args[0]):
                self.assert_refused(run(INSPECT, *args), "cannot read '/dev/zero': it is a character device",
                                    time.monotonic())
                self.assert_old_file_whole()

    def test_memory_running_out_ends_with_a_message(self):
        if sanitized_or_emulated():
            self.skipTest("an address-space limit does not fit a sanitized or emulated run")
        self.put({"s.yaml": node_bomb()})
        sheet = os.path.join(self.folder, "s.yaml")
        limit = [(resource.RLIMIT_AS, 64 << 20)]
        for args in (["pack", sheet, "--out", self.old], ["check", "--sheet", sheet]):
            with self.subTest(command=args[0]):
                self.assert_refused(run(INSPECT, *args, limits=limit), "velsora-inspect: out of memory",
                                    time.monotonic())
                self.assert_old_file_whole()

    def test_symlinks_inside_the_folder_are_followed(self):
        self.put({"s.yaml": link("real.yaml"), "real.yaml": "base: b\n", "b.yaml": link("default.yaml")})
        status, _, err = run(INSPECT, "pack", self.path("s.yaml"), "--out", self.old)
        self.assertEqual(status, 0, err)
        with open(self.old, "rb") as f:
            self.assertEqual(f.read(), DEFAULT_BLOCK)


class HostileFiles(Fixture, unittest.TestCase):
    """Every reader of a block or lens-info file, and both writers, against files that are not
    what they ask."""

    def bad_inputs(self):
        self.put({"fifo": FIFO, "directory": DIRECTORY, "loop": link("loop"),
                  "large.bin": "x" * (BLOCK_SIZE * 2)})
        return {"a FIFO": (self.path("fifo"), "it is a FIFO, not a regular file"),
                "a directory": (self.path("directory"), "it is a directory, not a regular file"),
                "a device": ("/dev/zero", "it is a character device, not a regular file"),
                "a symlink loop": (self.path("loop"), "Too many levels of symbolic links"),
                "too large": (self.path("large.bin"), "it holds more than")}

    def test_every_file_reader_refuses_at_once(self):
        report = os.path.join(self.scratch, "report")
        readers = {"show": ["show", "--file"], "diff": ["diff", "fenwo", "--file"],
                   "identify": ["identify", "--file"], "json": ["json", "--file"],
                   "check": ["check", "--file"],
                   "sheet": ["sheet", "--file"], "report": ["report", "--out", report, "--file"]}
        for kind, (path, cause) in self.bad_inputs().items():
            for reader, args in readers.items():
                with self.subTest(file=kind, reader=reader):
                    self.assert_refused(run(INSPECT, *args, path), f"cannot read '{path}': {cause}",
                                        time.monotonic())
            with self.subTest(file=kind, reader="velsora-host --lensinfo-file"):
                done = run(HOST, "--device", "fenwo", "--lensinfo-file", path, "--dump", self.old)
                self.assert_refused(done, f"cannot read '{path}': {cause}", time.monotonic())
                self.assert_old_file_whole()

    def test_a_write_that_fails_says_why_and_leaves_the_old_file_whole(self):
        self.put({"fifo": FIFO})
        cases = {"past the file-size limit": (self.old, [(resource.RLIMIT_FSIZE, 20480)], "File too large"),
                 "a directory": (self.folder, [], "it is a directory, which a tool does not replace"),
                 "a FIFO that no program reads": (self.path("fifo"), [],
                                                  "it is a FIFO that no program reads"),
                 "a folder that is not there": (os.path.join(self.scratch, "none", "x.bin"), [],
                                                "No such file or directory")}
        for name, (target, limits, cause) in cases.items():
            for writer, command in self.writers(target).items():
                with self.subTest(case=name, writer=writer):
                    self.assert_refused(run(*command, limits=limits), cause, time.monotonic())
                    self.assert_old_file_whole()
        self.assertTrue(stat.S_ISDIR(os.stat(self.folder).st_mode))
        self.assertTrue(stat.S_ISFIFO(os.stat(self.path("fifo")).st_mode))

    def test_a_full_disk_says_so_and_leaves_the_old_file_whole(self):
        small = os.path.join(self.scratch, "small")
        os.mkdir(small)
        for writer, command in self.writers(os.path.join(small, "old.bin")).items():
            with self.subTest(writer=writer):
                # The old file fills 40 of the 64 kB, which leaves no room for a new one beside it.
                script = ('mount -t tmpfs -o size=64k tmpfs "$0" && cp "$1" "$0/old.bin" || exit 99; shift; '
                          '"$@"; echo "status $?"; cmp -s "$0/old.bin" ' + shlex.quote(self.old) +
                          ' && echo whole')
                done = subprocess.run(["unshare", "-m", "sh", "-c", script, small, self.old, *EMULATOR,
                                       *command], capture_output=True, text=True, timeout=SECONDS)
                if "status" not in done.stdout:
                    self.skipTest("no mount namespace with a tmpfs here: " + done.stderr.strip())
                self.assertIn("status 2", done.stdout)
                self.assertIn("whole", done.stdout)
                self.assertIn("No space left on device", done.stderr)


class Writes(Fixture, unittest.TestCase):
    """Where a written file's bytes go, and the file's kind and mode afterwards."""

    def write_each_way(self, target, **options):
        """Writes the target with each writer in turn (velsora-host --dump last), yielding after each."""
        for writer, command in self.writers(target).items():
            status, _, err = run(*command, **options)
            self.assertEqual(status, 0, f"{writer}: {err}")
            yield writer

    def test_a_device_stays_a_device(self):
        for _ in self.write_each_way("/dev/null"):
            self.assertTrue(stat.S_ISCHR(os.stat("/dev/null").st_mode))

    def test_a_symlink_is_written_through_and_stays_a_link(self):
        target = os.path.join(self.scratch, "target.bin")
        os.symlink(self.old, target)
        for _ in self.write_each_way(target):
            self.assertTrue(os.path.islink(target))
        with open(self.old, "rb") as f:
            self.assertEqual(f.read(), NEW_BLOCK)

    def test_a_dangling_symlink_gets_its_target_made(self):
        target = os.path.join(self.scratch, "link.bin")
        made = os.path.join(self.scratch, "made.bin")
        os.symlink("made.bin", target)
        for _ in self.write_each_way(target):
            self.assertTrue(os.path.islink(target))
        with open(made, "rb") as f:
            self.assertEqual(f.read(), NEW_BLOCK)

    def test_an_existing_file_keeps_its_mode_and_a_new_one_follows_the_umask(self):
        os.chmod(self.old, 0o640)
        for writer in self.write_each_way(self.old, umask=0o077):
            self.assertEqual(stat.S_IMODE(os.stat(self.old).st_mode), 0o640, writer)
        for umask, mode in ((0o022, 0o644), (0o027, 0o640), (0, 0o666)):
            new = os.path.join(self.scratch, f"new-{umask:o}.bin")
            for writer in self.write_each_way(new, umask=umask):
                self.assertEqual(stat.S_IMODE(os.stat(new).st_mode), mode, writer)
                os.remove(new)

    def test_root_rewriting_another_users_file_keeps_its_owner(self):
        if os.geteuid() != 0:
            self.skipTest("only root writes another user's file")
        os.chown(self.old, 4321, 4322)
        for writer in self.write_each_way(self.old):
            self.assertEqual((os.stat(self.old).st_uid, os.stat(self.old).st_gid), (4321, 4322), writer)

    def test_a_fifo_with_a_reader_gets_the_bytes(self):
        fifo = os.path.join(self.scratch, "fifo")
        os.mkfifo(fifo)
        for writer, command in self.writers(fifo).items():
            with self.subTest(writer=writer):
                got = []

                def read_all():
                    with open(fifo, "rb") as f:
                        got.append(f.read())
                reader = threading.Thread(target=read_all)
                reader.start()
                deadline = time.monotonic() + SECONDS
                status = None
                # The writer refuses a FIFO that is not yet open for reading: retry until the reader is there.
                while status != 0 and time.monotonic() < deadline:
                    status, _, err = run(*command)
                reader.join(SECONDS)
                self.assertEqual(status, 0, err)
                self.assertEqual(len(got[0]), BLOCK_SIZE)
                self.assertTrue(stat.S_ISFIFO(os.stat(fifo).st_mode))


def run_measured(command, seconds):
    """Exit status, standard error, seconds taken and peak resident size in bytes of a tool's run, which
    is ended after `seconds`."""
    with tempfile.TemporaryFile() as err:
        started = time.monotonic()
        process = subprocess.Popen(EMULATOR + command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=err)
        timer = threading.Timer(seconds, process.kill)
        timer.start()
        _, status, usage = os.wait4(process.pid, 0)
        timer.cancel()
        process.returncode = os.waitstatus_to_exitcode(status)
        taken = time.monotonic() - started
        err.seek(0)
        return process.returncode, err.read().decode("utf-8", "replace"), taken, usage.ru_maxrss * 1024


# What stands where a tool expects a file to read, and a word of the reason the tool gives; a device
# named from inside the sheets folder is refused as one that leads outside it.
BAD_FILES = {"a FIFO": (FIFO, "FIFO"), "a directory": (DIRECTORY, "directory"),
             "/dev/zero": (link("/dev/zero"), "character device|leads outside"),
             "a 4 GiB sparse file": (SPARSE, "holds more than")}


class EveryInputKind(Fixture, unittest.TestCase):
    """Each kind of file a tool reads, replaced by each kind of file that is not one: the run ends within
    5 s (beyond three times what the same run takes without the bad file, which a sanitizer or a loaded
    machine stretches) and 512 MB with exit status 2 and a message that names the file, and leaves nothing
    behind.  A regular file where the converter writes a block, however large, is only compared and then
    replaced."""

    SECONDS = 5

    @classmethod
    def setUpClass(cls):
        # A source tree of the variants' sheets and their approved texts, which changes reads.
        cls._tree = tempfile.TemporaryDirectory()
        cls.tree = os.path.realpath(cls._tree.name)
        sheets = os.path.join(cls.tree, "tuning", "sheets")
        os.makedirs(sheets)
        for variant in listed_variants(INSPECT, EMULATOR):
            with open(os.path.join(sheets, variant["name"] + ".yaml"), "wb") as sheet:
                subprocess.run(EMULATOR + [INSPECT, "sheet", variant["name"]], check=True, stdout=sheet,
                               timeout=SECONDS)
        subprocess.run(EMULATOR + [INSPECT, "changes", "--approve", "--tree", cls.tree], check=True,
                       capture_output=True, timeout=SECONDS)
        cls.approved = os.path.join(cls.tree, "tuning", "approved")

    @classmethod
    def tearDownClass(cls):
        cls._tree.cleanup()

    def setUp(self):
        super().setUp()
        self.blocks = os.path.join(self.scratch, "blocks")
        os.mkdir(self.blocks)

    def input_kinds(self):
        """name: (files to put first, the file replaced, the commands that read it)."""
        # Named for products, as the converter takes only sheets of products (and the default).
        sheet = self.path("nesko.yaml")
        block = os.path.join(self.scratch, "block.bin")
        convert = [CONVERT, self.folder, self.blocks]
        pack = [INSPECT, "pack", sheet, "--out", self.old]
        return {
            "a sheet": ({}, sheet, [pack, [INSPECT, "check", "--sheet", sheet], convert]),
            "a base": ({"nesko.yaml": "base: neskoz\n"}, self.path("neskoz.yaml"), [pack, convert]),
            "a table file": ({"nesko.yaml": TABLE}, self.path("tables/t.yaml"), [pack, convert]),
            "a block file": ({}, block, [[INSPECT, "show", "--file", block],
                                         [INSPECT, "check", "--file", block],
                                         [INSPECT, "diff", "fenwo", "--file", block]]),
            "a lens-info file": ({}, block, [[HOST, "--device", "fenwo", "--lensinfo-file", block, "--dump",
                                              self.old]]),
            "an approved text": ({}, os.path.join(self.approved, "fenwo.txt"),
                                 [[INSPECT, "changes", "--tree", self.tree]]),
            "the approved relations": ({}, os.path.join(self.approved, "relations.txt"),
                                       [[INSPECT, "changes", "--tree", self.tree]]),
            "a block file the converter compares": ({}, os.path.join(self.blocks, "default.inc"), [convert]),
        }

    def put_bad(self, path, content):
        kept = os.path.join(self.tree, "kept")
        if os.path.exists(path):
            os.rename(path, kept)
        self.addCleanup(lambda: os.path.exists(kept) and os.replace(kept, path))
        if content is DIRECTORY:
            self.addCleanup(os.rmdir, path)
        else:
            self.addCleanup(os.remove, path)
        if isinstance(content, tuple):
            os.symlink(content[1], path)
        else:
            self.put({path: content})

    def test_each_reader_ends_at_once_naming_the_file(self):
        plain_seconds = {}
        for kind in self.input_kinds():
            for bad, (content, reason) in BAD_FILES.items():
                self.tearDown()
                self.setUp()
                if kind not in plain_seconds:
                    files, _, commands = self.input_kinds()[kind]
                    self.put(files)
                    plain_seconds[kind] = [run_measured(command, SECONDS)[2] for command in commands]
                    self.tearDown()
                    self.setUp()
                files, path, commands = self.input_kinds()[kind]
                self.put(files)
                self.put_bad(path, content)
                for number, command in enumerate(commands):
                    with self.subTest(kind=kind, file=bad, command=os.path.basename(command[0]) + " " +
                                      command[1]):
                        allowed = self.SECONDS + 3 * plain_seconds[kind][number]
                        status, err, taken, peak = run_measured(command, allowed * 4)
                        if path.startswith(self.blocks) and content is SPARSE:
                            self.assertEqual(status, 0, err)
                            self.assertLess(os.path.getsize(path), SHEET_LIMIT)
                        else:
                            self.assertEqual(status, 2, err)
                            self.assertIn(path, err)
                            self.assertRegex(err, reason)
                        self.assertLess(taken, allowed)
                        self.assertLess(peak, MOST_RESIDENT_BYTES)
                        self.assert_old_file_whole()
                        self.assertEqual([n for n in os.listdir(self.blocks) if n.startswith(".")], [])
                self.doCleanups()


class Interrupted(Fixture, unittest.TestCase):
    """SIGINT or SIGTERM while a writer's new file is written, delivered by strace as the file is synced:
    the tool ends by the signal, the temporary file is gone and the old file is whole."""

    def test_a_signal_during_a_write_removes_the_new_file(self):
        strace = shutil.which("strace")
        if strace is None or EMULATOR:
            self.skipTest("strace (Debian package strace) on the machine's own programs delivers the signal")
        blocks = os.path.join(self.scratch, "blocks")
        os.mkdir(blocks)
        # A tree of the variants' sheets that nobody approved yet: changes --approve writes every text.
        tree = os.path.join(self.scratch, "tree")
        os.makedirs(os.path.join(tree, "tuning", "sheets"))
        for variant in listed_variants(INSPECT, EMULATOR):
            with open(os.path.join(tree, "tuning", "sheets", variant["name"] + ".yaml"), "wb") as sheet:
                subprocess.run(EMULATOR + [INSPECT, "sheet", variant["name"]], check=True, stdout=sheet,
                               timeout=SECONDS)
        approved = os.path.join(tree, "tuning", "approved")
        writers = dict(self.writers(self.old), converter=(CONVERT, self.folder, blocks),
                       approval=(INSPECT, "changes", "--approve", "--tree", tree))
        for writer, command in writers.items():
            for ending in (signal.SIGINT, signal.SIGTERM):
                with self.subTest(writer=writer, signal=ending.name):
                    done = subprocess.run([strace, "-f", "-qq", "-o", "/dev/null",
                                           "-e", f"inject=fsync:signal={ending.name}:when=1", *command],
                                          capture_output=True, text=True, timeout=SECONDS)
                    self.assertEqual(done.returncode, -ending, done.stderr)
                    self.assert_old_file_whole()
                    self.assertEqual(os.listdir(blocks), [])
                    self.assertEqual([n for n in os.listdir(self.folder) if n.startswith(".")], [])
                    self.assertEqual(os.listdir(approved) if os.path.isdir(approved) else [], [])


class Utf8Json(Fixture, unittest.TestCase):
    """JSON that json.loads reads as strict UTF-8; a byte that is not UTF-8 reads as its Latin-1 character."""

    def test_lens_info_bytes_0_to_255(self):
        lens = os.path.join(self.scratch, "lens.bin")
        with open(lens, "wb") as f:
            f.write(bytes(range(256)))
        status, out, err = run(HOST, "--device", "fenwo", "--json", "--lensinfo-file", lens)
        self.assertEqual(status, 0, err)
        contents = json.loads(out.decode("utf-8"))["lens_info_contents"]
        self.assertEqual(contents, bytes(range(256)).decode("latin-1"))

    def test_a_file_name_with_bytes_that_are_not_utf8(self):
        invalid = bytes(range(0x80, 0x100)) + b"\xed\xa0\x80\xf4\x90\x80\x80\xe2\x82"
        valid = "-\u00fc\u20ac\U0001f4f7".encode()
        name = os.path.join(os.fsencode(self.scratch), b"block-" + invalid + valid)
        with open(name, "wb") as f:
            f.write(OLD_BLOCK)
        status, out, err = run(INSPECT, "json", "--file", name)
        self.assertEqual(status, 0, err)
        source = json.loads(out.decode("utf-8"))["source"]
        self.assertEqual(source, "file " + self.latin1_reading(name))

    @staticmethod
    def latin1_reading(raw):
        """Well-formed UTF-8 characters as they are, every other byte as the Latin-1 character."""
        text = raw.decode("utf-8", "surrogateescape")
        return "".join(chr(ord(c) - 0xDC00) if 0xDC80 <= ord(c) <= 0xDCFF else c for c in text)


if __name__ == "__main__":
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    unittest.main(argv=sys.argv[:1], verbosity=2)
