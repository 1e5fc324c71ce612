#!/usr/bin/env python3
"""Scratch folder of a test run, and the check that the run left no trace.

    test-scratch.py setup   --scratch DIR [--tmp DIR]... [--home DIR]
    test-scratch.py cleanup --scratch DIR

setup makes DIR afresh with the folders the tests' environment points at
(tmp, config, cache, data, state, runtime with mode 0700, kyr-config, diag),
and records in it which of our names the system's temporary folders hold
(/tmp and $TMPDIR unless --tmp names others) and the state of our files in
the home folder ($HOME unless --home): ~/.config/QtProject.conf and whatever
carries our name under ~/.config, ~/.local/share, ~/.local/state and ~/.cache.

cleanup compares with that record, removes DIR, and fails (exit status 1)
naming every entry of ours that appeared in a temporary folder and every home
file that was made, changed or removed. Only our names are looked at: other
programs share the temporary folder.

Python 3 standard library only, so that it runs wherever the build does.
"""

import argparse
import fnmatch
import hashlib
import json
import os
import shutil
import stat
import sys

# Folders below the scratch folder; each is one variable of the tests'
# environment (see cmake/KyrTestScratch.cmake).
SUBFOLDERS = ["tmp", "config", "cache", "data", "state", "runtime", "kyr-config", "diag"]
PRIVATE_SUBFOLDERS = {"runtime"}

RECORD_NAME = "record.json"

# Names the program and its tests give to what they leave in a temporary
# folder: the program temporary folder KYR_<pid>, log files without a
# provider (<random>debug.log), scratch folders of tests and the write probes
# of the temporary folder search.
TMP_PATTERNS = ["KYR_*", "*debug.log", "kyr*", "Kyr*", "UvoFile_*"]

# Folders of the home folder that hold per-user files, and the names of ours
# in them (compared without letter case).
HOME_FOLDERS = [".config", ".local/share", ".local/state", ".cache"]
HOME_PATTERNS = ["kyr*", "qtproject*"]


def ours_in_tmp(name):
    return any(fnmatch.fnmatchcase(name, p) for p in TMP_PATTERNS)


def ours_in_home(name):
    lower = name.lower()
    return any(fnmatch.fnmatchcase(lower, p) for p in HOME_PATTERNS)


def tmp_entries(folder):
    try:
        names = os.listdir(folder)
    except OSError:
        return []
    return sorted(n for n in names if ours_in_tmp(n))


def signature(path):
    """What tells one state of a file from another: kind, size, contents."""
    try:
        st = os.lstat(path)
    except OSError:
        return None
    if stat.S_ISDIR(st.st_mode):
        return "folder"
    if stat.S_ISLNK(st.st_mode):
        return "link " + os.readlink(path)
    digest = hashlib.sha256()
    try:
        with open(path, "rb") as f:
            for block in iter(lambda: f.read(1 << 16), b""):
                digest.update(block)
    except OSError as e:
        return "unreadable %s" % e.strerror
    return "file %d %s" % (st.st_size, digest.hexdigest())


def home_state(home):
    """Every file and folder of ours in the home folder, by path below it."""
    state = {}
    if not home:
        return state
    for folder in HOME_FOLDERS:
        base = os.path.join(home, folder)
        try:
            names = os.listdir(base)
        except OSError:
            continue
        for name in names:
            if not ours_in_home(name):
                continue
            top = os.path.join(base, name)
            state[os.path.relpath(top, home)] = signature(top)
            if os.path.isdir(top) and not os.path.islink(top):
                for root, dirs, files in os.walk(top):
                    for entry in dirs + files:
                        path = os.path.join(root, entry)
                        state[os.path.relpath(path, home)] = signature(path)
    return state


def default_tmp_folders():
    folders = ["/tmp"]
    tmpdir = os.environ.get("TMPDIR", "")
    if tmpdir and os.path.realpath(tmpdir) != os.path.realpath("/tmp"):
        folders.append(tmpdir)
    return folders


def setup(args):
    scratch = os.path.abspath(args.scratch)
    # A run that was interrupted leaves its scratch folder; start clean.
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(scratch)
    for name in SUBFOLDERS:
        path = os.path.join(scratch, name)
        os.makedirs(path, exist_ok=True)
        os.chmod(path, 0o700 if name in PRIVATE_SUBFOLDERS else 0o755)
    tmp_folders = args.tmp or default_tmp_folders()
    home = args.home if args.home is not None else os.environ.get("HOME", "")
    record = {
        "tmp": {folder: tmp_entries(folder) for folder in tmp_folders},
        "home": home,
        "home_state": home_state(home),
    }
    with open(os.path.join(scratch, RECORD_NAME), "w", encoding="utf-8") as f:
        json.dump(record, f, indent=1, sort_keys=True)
    print("test scratch folder %s" % scratch)
    return 0


def compare(record):
    """The problems found against the record, one text each."""
    problems = []
    for folder, before in sorted(record["tmp"].items()):
        for name in tmp_entries(folder):
            if name not in before:
                problems.append("left in %s: %s" % (folder, name))
    before = record["home_state"]
    after = home_state(record["home"])
    home = record["home"]
    for rel in sorted(set(before) | set(after)):
        path = os.path.join(home, rel)
        if rel not in before:
            problems.append("made in the home folder: %s" % path)
        elif rel not in after:
            problems.append("removed from the home folder: %s" % path)
        elif before[rel] != after[rel]:
            problems.append("changed in the home folder: %s" % path)
    return problems


def cleanup(args):
    scratch = os.path.abspath(args.scratch)
    record_path = os.path.join(scratch, RECORD_NAME)
    try:
        with open(record_path, encoding="utf-8") as f:
            record = json.load(f)
    except (OSError, ValueError) as e:
        print("no record of the run's start in %s: %s" % (record_path, e))
        shutil.rmtree(scratch, ignore_errors=True)
        return 1
    problems = compare(record)
    shutil.rmtree(scratch, ignore_errors=True)
    for text in problems:
        print(text)
    if problems:
        print("%d trace(s) of the test run outside its scratch folder" % len(problems))
        return 1
    print("the test run left no trace outside %s" % scratch)
    return 0


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    sub = parser.add_subparsers(dest="command", required=True)
    p_setup = sub.add_parser("setup")
    p_setup.add_argument("--scratch", required=True)
    p_setup.add_argument("--tmp", action="append", help="temporary folder to watch")
    p_setup.add_argument("--home", help="home folder to watch")
    p_cleanup = sub.add_parser("cleanup")
    p_cleanup.add_argument("--scratch", required=True)
    args = parser.parse_args(argv)
    return setup(args) if args.command == "setup" else cleanup(args)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
