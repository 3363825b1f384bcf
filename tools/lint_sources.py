"""What the checks that read one C/C++ file at a time share: the files, and how findings end."""
import subprocess
import sys


def check(problems, what, argv):
    """Prints problems(path) for each file argv names (default: every tracked C/C++ file) and
    returns the exit status: 1 when anything was found, saying how many of what."""
    files = argv[1:] or subprocess.run(
        ["git", "ls-files", "*.cpp", "*.h", "*.c", "*.hpp", "*.cc", "*.inl"],
        check=True, capture_output=True, text=True).stdout.split()
    found = [p for f in files for p in problems(f)]
    for p in found:
        print(p)
    if found:
        print(f"lint: {len(found)} {what}", file=sys.stderr)
    return 1 if found else 0
