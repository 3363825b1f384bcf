#!/usr/bin/env python3
"""Fails, naming README.md's line, when one of its lists no longer matches the tree it describes.

Each list is read from the README and from where the tree keeps it (a folder, a CMake file, the
game's scene table), so that a new chapter, walkthrough, test binary or start
scene shows up here until the README names it.
"""
import glob
import os
import re
import sys

README = "README.md"
NUMBERS = ("zero one two three four five six seven eight nine ten eleven twelve thirteen "
           "fourteen fifteen sixteen seventeen eighteen nineteen twenty").split()


class Readme:
    def __init__(self, path):
        with open(path, encoding="utf-8") as f:
            self.lines = f.read().split("\n")

    def find(self, pattern, what):
        """The first line matching pattern: (line number, match, the paragraph from it on)."""
        rx = re.compile(pattern)
        for i, line in enumerate(self.lines):
            m = rx.search(line)
            if m:
                end = i
                while end + 1 < len(self.lines) and self.lines[end + 1].strip():
                    end += 1
                return i + 1, m, " ".join(self.lines[i:end + 1])
        raise LookupError(f"{README}:0: cannot find {what} (a line matching {pattern!r})")


def differ(where, what, listed, actual, ordered=False):
    if (listed == actual) if ordered else (set(listed) == set(actual)):
        return []
    missing = [a for a in actual if a not in listed]
    extra = [x for x in listed if x not in actual]
    detail = []
    if missing:
        detail.append("lacks " + ", ".join(missing))
    if extra:
        detail.append("names what is not there: " + ", ".join(extra))
    if not detail:
        detail.append("order differs: " + ", ".join(actual))
    return [f"{where}: {what} {'; '.join(detail)}"]


def chapters(readme):
    line, m, _ = readme.find(r"^\| `docs/` \| one chapter per area: ([^|]*)\|", "the docs row")
    listed = [w.strip() for w in m.group(1).split(",") if w.strip()]
    actual = sorted(os.path.splitext(os.path.basename(p))[0] for p in glob.glob("docs/*.md"))
    return differ(f"{README}:{line}", "the docs index", listed, actual)


def start_scenes(readme):
    line, m, _ = readme.find(r"^\| `--start SCENE` \|.*?by its class name \(([^)]*)\)",
                             "the --start row")
    listed = re.findall(r"`(\w+)`", m.group(1))
    source = "scenes/SceneTable.cpp"
    with open(source, encoding="utf-8") as f:
        table = re.search(r"kRows\[\]\s*=\s*\{(.*?)\n\};", f.read(), re.S)
    actual = re.findall(r'\.name\s*=\s*"(\w+)"', table.group(1)) if table else []
    if not actual:
        return [f"{source}:0: cannot find the kRows table of scenes"]
    return differ(f"{README}:{line}", "the --start list", listed, actual, ordered=True)


def test_binaries(readme):
    line, _, text = readme.find(r"^Test binaries:", "the list of test binaries")
    listed = re.findall(r"`(\w+_tests)`", text)
    actual = []
    for cmake in sorted(glob.glob("tests/**/CMakeLists.txt", recursive=True)):
        with open(cmake, encoding="utf-8") as f:
            actual += re.findall(r"add_executable\((\w+_tests)\b", f.read())
    return differ(f"{README}:{line}", "the test binaries", listed, actual)


def walkthroughs(readme):
    line, m, text = readme.find(r"^(\w+) walkthroughs have one:", "the approved walkthroughs")
    actual = sorted(os.path.basename(p) for p in glob.glob("scripts/*walkthrough*.txt"))
    # The paragraph ends at the sentence that says every walkthrough has its trace.
    listed = re.findall(r"`(\w*walkthrough\w*\.txt)`", text.split("Every `scripts/")[0])
    found = differ(f"{README}:{line}", "the approved walkthroughs", listed, actual)
    count = m.group(1).lower()
    if count not in NUMBERS or NUMBERS.index(count) != len(actual):
        found.append(f"{README}:{line}: says \"{m.group(1)} walkthroughs\", there are "
                     f"{len(actual)} (scripts/*walkthrough*.txt)")
    return found


def main():
    readme = Readme(README)
    found = []
    for check in (chapters, start_scenes, test_binaries, walkthroughs):
        try:
            found += check(readme)
        except LookupError as e:
            found.append(str(e))
    for f in found:
        print(f)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
