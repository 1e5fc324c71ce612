#!/usr/bin/env python3
"""Self-test of test-scratch.py: runs setup, does what a test run might do to
a temporary folder and a home folder of its own, runs cleanup and checks the
verdict.

    test-scratch-selftest.py [path of test-scratch.py]
"""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "test-scratch.py")


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


# (name, what the run does to (tmp, home), whether cleanup must fail, a text
# its report must hold when it fails)
CASES = [
    ("nothing done", lambda t, h: None, False, ""),
    ("program temporary folder left", lambda t, h: os.mkdir(os.path.join(t, "KYR_4711")), True,
     "KYR_4711"),
    ("log without provider left", lambda t, h: write(os.path.join(t, "0a1b-2c3d-4e5f-6a7bdebug.log"), "x"),
     True, "0a1b-2c3d-4e5f-6a7bdebug.log"),
    ("test scratch folder left", lambda t, h: os.mkdir(os.path.join(t, "kyr-node-editing")), True,
     "kyr-node-editing"),
    ("write probe left", lambda t, h: write(os.path.join(t, "UvoFile_1234.txt.kyr"), ""), True,
     "UvoFile_1234.txt.kyr"),
    ("another program's files", lambda t, h: (write(os.path.join(t, "other.log"), "x"),
                                              os.mkdir(os.path.join(t, "tmp.AbCdEf"))), False, ""),
    ("toolkit settings written", lambda t, h: write(os.path.join(h, ".config/QtProject.conf"), "[FileDialog]\n"),
     True, "QtProject.conf"),
    ("toolkit settings changed", lambda t, h: write(os.path.join(h, ".config/QtProject.conf.old"), "y"),
     True, "QtProject.conf.old"),
    ("INI store made in the home folder", lambda t, h: write(os.path.join(h, ".config/kyr/kyr.ini"), "[a]\n"),
     True, "kyr.ini"),
    ("cache of a test program", lambda t, h: write(os.path.join(h, ".cache/kyr_core_tests/x"), "1"), True,
     "kyr_core_tests"),
    ("existing file of ours removed", lambda t, h: os.remove(os.path.join(h, ".local/share/kyr/keep.txt")),
     True, "removed from the home folder"),
    ("another program's settings", lambda t, h: write(os.path.join(h, ".config/editor.conf"), "new"), False,
     ""),
]


def run(script, *args):
    return subprocess.run([sys.executable, script] + list(args), capture_output=True, text=True)


class TestScratch(unittest.TestCase):
    def test_cases(self):
        for name, act, fails, text in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory(prefix="scratch-selftest-") as root:
                tmp = os.path.join(root, "sys-tmp")
                home = os.path.join(root, "home")
                scratch = os.path.join(root, "build", "test-scratch")
                os.makedirs(tmp)
                # What was there before the run is never blamed on it.
                os.mkdir(os.path.join(tmp, "KYR_1"))
                write(os.path.join(home, ".config/QtProject.conf.old"), "x")
                write(os.path.join(home, ".config/editor.conf"), "old")
                write(os.path.join(home, ".local/share/kyr/keep.txt"), "keep")

                started = run(SCRIPT, "setup", "--scratch", scratch, "--tmp", tmp, "--home", home)
                self.assertEqual(started.returncode, 0, started.stdout + started.stderr)
                for sub in ["tmp", "config", "cache", "data", "state", "kyr-config", "diag"]:
                    self.assertTrue(os.path.isdir(os.path.join(scratch, sub)), sub)
                self.assertEqual(os.stat(os.path.join(scratch, "runtime")).st_mode & 0o777, 0o700)

                # What a test writes into the scratch folder is no trace.
                write(os.path.join(scratch, "tmp", "KYR_99", "debug.log"), "x")
                act(tmp, home)

                ended = run(SCRIPT, "cleanup", "--scratch", scratch)
                report = ended.stdout + ended.stderr
                self.assertEqual(ended.returncode, 1 if fails else 0, report)
                if fails:
                    self.assertIn(text, report)
                else:
                    self.assertNotIn("KYR_1", report)
                self.assertFalse(os.path.exists(scratch), "the scratch folder is removed")

    def test_cleanup_without_setup_fails(self):
        with tempfile.TemporaryDirectory(prefix="scratch-selftest-") as root:
            ended = run(SCRIPT, "cleanup", "--scratch", os.path.join(root, "never-made"))
            self.assertEqual(ended.returncode, 1)
            self.assertIn("no record", ended.stdout)

    def test_setup_replaces_a_stale_scratch_folder(self):
        with tempfile.TemporaryDirectory(prefix="scratch-selftest-") as root:
            scratch = os.path.join(root, "test-scratch")
            write(os.path.join(scratch, "tmp", "stale.txt"), "from an interrupted run")
            started = run(SCRIPT, "setup", "--scratch", scratch, "--tmp", root, "--home", root)
            self.assertEqual(started.returncode, 0, started.stdout + started.stderr)
            self.assertFalse(os.path.exists(os.path.join(scratch, "tmp", "stale.txt")))
            self.assertTrue(os.path.isdir(os.path.join(scratch, "tmp")))


if __name__ == "__main__":
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        SCRIPT = sys.argv.pop(1)
    unittest.main()
