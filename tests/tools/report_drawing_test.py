#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""How velsora-inspect report runs its Python: nothing of the current folder,
of PYTHONPATH or of the user's site folder runs; a probe or a drawing that
hangs is ended with its children at the time limit; one that runs out of memory
is named so; SIGINT, SIGTERM and SIGHUP end the drawing's group and the tool as
that signal, with the scratch folder gone; a write past the file-size limit
names its cause.  Every case leaves the temporary folder as it found it.

Usage: report_drawing_test.py VELSORA_INSPECT
"""
import os
import resource
import shutil
import signal
import subprocess
import sys
import time
import unittest

from scratch import Scratch

INSPECT = sys.argv[1]
SECONDS = 120
# The python3 that draws the report; the stand-ins below hand over to it or hang.
PYTHON = shutil.which("python3", path="/usr/bin:/bin") or sys.executable


def gone(pid, within=5.0):
    """Whether the process has ended (and is no zombie) within the seconds given."""
    end = time.monotonic() + within
    while time.monotonic() < end:
        try:
            with open(f"/proc/{pid}/stat") as f:
                if f.read().rsplit(")", 1)[1].split()[0] == "Z":
                    return True
        except FileNotFoundError:
            return True
        time.sleep(0.05)
    return False


class Drawing(Scratch, unittest.TestCase):
    def setUp(self):
        super().setUp()
        self.tmp = self.path("tmp")
        os.mkdir(self.tmp)
        self.out = self.path("report")

    def tearDown(self):
        self.assertEqual(os.listdir(self.tmp), [], "the tool left its scratch folder behind")
        super().tearDown()

    def stand_in(self, name, script):
        """A folder holding a python3 that runs the shell text; the folder, for PATH."""
        folder = self.path(name)
        os.mkdir(folder)
        with open(os.path.join(folder, "python3"), "w") as f:
            f.write("#!/bin/sh\nPATH=/usr/bin:/bin\n" + script)
        os.chmod(os.path.join(folder, "python3"), 0o755)
        return folder

    def hanging(self, when):
        """A python3 that, for the probe (`... -c ...`) or the drawing (`... SCRIPT ...`), starts a child that
        sleeps, writes its pid and waits. Before a hanging drawing the probe succeeds at once: the real
        import of matplotlib may itself take longer than the short time limit on a loaded machine."""
        self.sleeper = self.path("sleeper.pid")
        hang = f'sleep 600 & echo $! > {self.sleeper}; wait'
        probe, drawing = (hang, f'exec {PYTHON} "$@"') if when == "probe" else ("exit 0", hang)
        return self.stand_in(when, f'case " $* " in *" -c "*) {probe};; *) {drawing};; esac\n')

    def report(self, *args, path=None, alone=False, cwd=None, limits=(), **environment):
        """The tool's run; `path` comes first on PATH, or `alone` is all of it."""
        def prepare():
            for kind, value in limits:
                resource.setrlimit(kind, (value, value))
        env = dict(os.environ, TMPDIR=self.tmp, **environment)
        if path:
            env["PATH"] = path if alone else path + ":" + os.environ["PATH"]
        done = subprocess.run([INSPECT, "report", "--out", self.out, *args], capture_output=True, text=True,
                              env=env, cwd=cwd, timeout=SECONDS, preexec_fn=prepare, stdin=subprocess.DEVNULL)
        return done.returncode, done.stdout, done.stderr

    def test_nothing_of_the_current_folder_or_the_environment_runs(self):
        # Each module writes its marker when imported: numbers is imported by matplotlib's own imports,
        # matplotlib by the probe.
        planted = {"cwd": ["numbers", "matplotlib"], "pythonpath": ["numbers", "matplotlib"],
                   "site": ["numbers", "matplotlib"]}
        markers = []
        for folder, modules in planted.items():
            os.makedirs(self.path(folder))
            for module in modules:
                marker = self.path(f"{folder}-{module}.ran")
                markers.append(marker)
                self.write(os.path.join(folder, module + ".py"), f"open({marker!r}, 'w').close()\n")
        # The user's site folder of this python3, under a HOME of the test's own.
        home = dict(os.environ, HOME=self.path("home"))
        user_site = subprocess.run([PYTHON, "-c", "import site; print(site.getusersitepackages())"],
                                   capture_output=True, text=True, env=home, check=True).stdout.strip()
        os.makedirs(user_site)
        for module in planted["site"]:
            os.rename(self.path(os.path.join("site", module + ".py")),
                      os.path.join(user_site, module + ".py"))
        status, printed, err = self.report(cwd=self.path("cwd"), PYTHONPATH=self.path("pythonpath"),
                                           HOME=self.path("home"))
        self.assertEqual(status, 0, err)
        self.assertEqual([m for m in markers if os.path.exists(m)], [])
        self.assertTrue(os.path.isfile(printed.strip()))

    def test_a_hang_ends_at_the_time_limit_with_its_children(self):
        cases = [
            ("probe", "no python3 on PATH has it", "importing matplotlib took more than 1 s"),
            ("drawing", "drawing the report failed", "velsora_report.py took more than 1 s and was stopped"),
        ]
        for when, failure, reason in cases:
            with self.subTest(when=when):
                started = time.monotonic()
                status, printed, err = self.report("--time-limit", "1", path=self.hanging(when),
                                                   alone=when == "probe")
                self.assertEqual(status, 2)
                self.assertLess(time.monotonic() - started, 30)
                self.assertIn(failure, err)
                self.assertIn(reason, err)
                with open(self.sleeper) as f:
                    self.assertTrue(gone(int(f.read())), "the hanging program's child still runs")
                self.assertFalse(os.path.exists(os.path.join(self.out, "velsora-report.html")))

    def test_running_out_of_memory_is_named(self):
        # 60 MB of address space: python3 starts, and fails to import matplotlib.
        cramped = f'ulimit -v 60000; exec {PYTHON} "$@"'
        cases = [
            ("probe", f'case " $* " in *" -c "*) {cramped};; *) exec {PYTHON} "$@";; esac\n',
             "importing matplotlib ran out of memory"),
            ("drawing", f'case " $* " in *" -c "*) exec {PYTHON} "$@";; *) {cramped};; esac\n',
             "drawing the report failed: velsora_report.py ran out of memory"),
        ]
        for when, script, reason in cases:
            with self.subTest(when=when):
                status, printed, err = self.report(path=self.stand_in(when, script), alone=when == "probe")
                self.assertEqual(status, 2)
                self.assertIn(reason, err)
                self.assertEqual(printed, "")

    def test_a_signal_ends_the_drawing_and_the_tool_and_removes_the_scratch_folder(self):
        path = self.hanging("drawing")
        for stop in [signal.SIGINT, signal.SIGTERM, signal.SIGHUP]:
            with self.subTest(signal=stop.name):
                if os.path.exists(self.sleeper):
                    os.remove(self.sleeper)
                env = dict(os.environ, TMPDIR=self.tmp, PATH=path + ":" + os.environ["PATH"])
                command = [INSPECT, "report", "--out", self.out]
                tool = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE)
                end = time.monotonic() + SECONDS
                while not os.path.exists(self.sleeper) and time.monotonic() < end and tool.poll() is None:
                    time.sleep(0.05)
                time.sleep(0.1)
                self.assertEqual(len(os.listdir(self.tmp)), 1, "the scratch folder is there while it draws")
                tool.send_signal(stop)
                tool.communicate(timeout=SECONDS)
                self.assertEqual(tool.returncode, -stop)
                with open(self.sleeper) as f:
                    self.assertTrue(gone(int(f.read())), "the drawing's child still runs")
                self.assertEqual(os.listdir(self.tmp), [])
                self.assertFalse(os.path.exists(os.path.join(self.out, "velsora-report.html")))

    def test_a_write_past_the_file_size_limit_names_its_cause(self):
        export = len(subprocess.run([INSPECT, "json", "default"], capture_output=True, check=True).stdout)
        cases = [
            ("an export", 4 << 10, "variant-0.json': File too large"),
            ("the page", 2 * export, "cannot write"),
        ]
        for what, limit, message in cases:
            with self.subTest(what=what):
                status, printed, err = self.report(limits=[(resource.RLIMIT_FSIZE, limit)])
                self.assertEqual(status, 2)
                self.assertIn(message, err)
                self.assertIn("File too large", err)
                self.assertEqual(printed, "")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
