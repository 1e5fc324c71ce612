#!/usr/bin/env python3
"""Self-test of scripts/check-layout.py on the trees in fixtures/.

fixtures/clean is a small tree that keeps every rule, with the cases that
look like findings but are not (calls in comments and literals, members
named exit, tools, tests, #if 0). fixtures/bad holds files that, added to
the clean tree, break each rule; each line that must be reported carries a
"// expect: <rule>" marker. The checker must pass the clean tree, and report
exactly the marked lines of the bad one, no more and no fewer.

    selftest.py [path of check-layout.py]
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "fixtures")
RULES = {"layering", "widgets", "detail", "abort", "public"}
FINDING_RE = re.compile(r"^src/(?P<file>[^:]+):(?P<line>\d+): (?P<rule>\w+): ")
MARKER_RE = re.compile(r"//\s*expect:\s*(\w+)")

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message)


def run(checker, cwd, *args):
    result = subprocess.run([sys.executable, checker, "--src", "src", *args], cwd=cwd,
                            capture_output=True, text=True, timeout=60)
    return result.returncode, result.stdout, result.stderr


def expected_findings(tree):
    found = set()
    for root, _, files in os.walk(tree):
        for name in files:
            path = os.path.join(root, name)
            rel = os.path.relpath(path, os.path.join(tree, "src")).replace(os.sep, "/")
            with open(path, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    m = MARKER_RE.search(line)
                    if m:
                        found.add((rel, number, m.group(1)))
    return found


def parse(stdout):
    found = set()
    for line in stdout.splitlines():
        m = FINDING_RE.match(line)
        if not m:
            fail("output line not in the form file:line: rule: text: %r" % line)
            continue
        found.add((m.group("file"), int(m.group("line")), m.group("rule")))
    return found


def main():
    checker = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                              os.path.join(HERE, "..", "..", "scripts", "check-layout.py"))
    with tempfile.TemporaryDirectory(prefix="kyr-layout-") as scratch:
        clean = os.path.join(scratch, "clean")
        shutil.copytree(os.path.join(FIXTURES, "clean"), clean)
        status, out, err = run(checker, clean)
        if status != 0 or out.strip():
            fail("clean tree: status %d, findings:\n%s%s" % (status, out, err))

        # The bad tree is the clean one with the breaking files added.
        bad = os.path.join(scratch, "bad")
        shutil.copytree(os.path.join(FIXTURES, "clean"), bad)
        shutil.copytree(os.path.join(FIXTURES, "bad"), bad, dirs_exist_ok=True)
        expected = expected_findings(os.path.join(FIXTURES, "bad"))
        missing_rules = RULES - {rule for _, _, rule in expected}
        if missing_rules:
            fail("fixtures break no rule %s" % ", ".join(sorted(missing_rules)))
        status, out, err = run(checker, bad)
        if status != 1:
            fail("bad tree: status %d, want 1\n%s" % (status, err))
        found = parse(out)
        for item in sorted(expected - found):
            fail("not reported: src/%s:%d: %s" % item)
        for item in sorted(found - expected):
            fail("reported wrongly: src/%s:%d: %s" % item)

        status, out, err = run(checker, os.path.join(clean, "src", "base"))
        if status != 2:
            fail("missing source folder: status %d, want 2" % status)

    if failures:
        print("%d check%s of the layout checker failed" %
              (len(failures), "" if len(failures) == 1 else "s"))
        return 1
    print("layout checker: clean tree passes, %d findings of the bad tree reported exactly"
          % len(expected))
    return 0


if __name__ == "__main__":
    sys.exit(main())
