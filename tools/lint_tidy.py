#!/usr/bin/env python3
"""clang-tidy's bug-finding checks (.clang-tidy) over every file of a build's compile commands.

Usage: lint_tidy.py BUILD JOBS [FILE...]

Fails when any check reports, printing clang-tidy's FILE:LINE:COL lines. A file that passed is
remembered in BUILD/lint/tidy/ under a digest of everything its result depends on (the file,
the project headers it reaches, its compile command, .clang-tidy and clang-tidy's version), so
a second run checks only what changed; a fresh clone checks the whole tree.
"""
import concurrent.futures
import hashlib
import json
import os
import re
import subprocess
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


class Digests:
    """Digests of files and of the project headers they include, each read once."""

    def __init__(self, root):
        self.root = root
        self.texts = {}

    def text(self, path):
        if path not in self.texts:
            try:
                with open(path, "rb") as f:
                    self.texts[path] = f.read()
            except OSError:
                self.texts[path] = None
        return self.texts[path]

    def reached(self, path):
        """path and every project file it includes, directly or not."""
        seen, todo = set(), [path]
        while todo:
            p = todo.pop()
            if p in seen:
                continue
            data = self.text(p)
            if data is None:
                continue
            seen.add(p)
            for name in INCLUDE.findall(data.decode("utf-8", "replace")):
                for base in (self.root, os.path.dirname(p)):
                    candidate = os.path.normpath(os.path.join(base, name))
                    if os.path.isfile(candidate):
                        todo.append(candidate)
                        break
        return sorted(seen)

    def key(self, path, command, common):
        h = hashlib.sha256(common)
        h.update(json.dumps(command, sort_keys=True).encode())
        for p in self.reached(path):
            h.update(p.encode() + b"\0" + self.text(p) + b"\0")
        return h.hexdigest()


def main(argv):
    build, jobs, only = argv[1], int(argv[2]), {os.path.abspath(f) for f in argv[3:]}
    root = os.getcwd()
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        commands = {os.path.normpath(os.path.join(c["directory"], c["file"])): c
                    for c in json.load(f)}
    tracked = {os.path.join(root, f) for f in subprocess.run(
        ["git", "ls-files"], capture_output=True, text=True, check=True).stdout.split()}
    files = sorted(f for f in commands if f in tracked and (not only or f in only))
    version = subprocess.run(["clang-tidy", "--version"], capture_output=True,
                             check=True).stdout
    with open(".clang-tidy", "rb") as f:
        common = version + f.read()
    stamps = os.path.join(build, "lint", "tidy")
    os.makedirs(stamps, exist_ok=True)
    digests = Digests(root)
    todo = []
    for f in files:
        key = digests.key(f, commands[f], common)
        if not os.path.exists(os.path.join(stamps, key)):
            todo.append((f, key))

    def tidy(item):
        f, key = item
        run = subprocess.run(["clang-tidy", "-p", build, "--quiet", "--use-color=false",
                              "--warnings-as-errors=*", f],
                             capture_output=True, text=True)
        if run.returncode == 0:
            open(os.path.join(stamps, key), "w").close()
        # Only the findings: clang-tidy's "N warnings generated" counts the suppressed ones too.
        report = "".join(l + "\n" for l in run.stdout.splitlines() + run.stderr.splitlines()
                         if not re.match(r"^\d+ warnings? (and \d+ errors? )?generated", l)
                         and not l.startswith("Suppressed ")
                         and not l.startswith("Use -header-filter")
                         and not l.startswith("Error while processing"))
        return f, run.returncode, report

    print(f"lint: clang-tidy on {len(todo)} of {len(files)} files "
          f"({len(files) - len(todo)} unchanged since they passed)", flush=True)
    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        for f, rc, report in pool.map(tidy, todo):
            if rc != 0:
                failed.append(os.path.relpath(f, root))
                sys.stdout.write(report.replace(root + os.sep, ""))
                sys.stdout.flush()
    if failed:
        print(f"lint: clang-tidy reports in {len(failed)} file(s): {', '.join(failed)}",
              file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
