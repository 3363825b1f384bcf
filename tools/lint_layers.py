#!/usr/bin/env python3
"""Fails, naming file and line, when an include runs upward through the layers.

engine < kit < scenes (the game) < app (the hosts): a layer includes only the layers below it.
tests/ and bench/ may include anything. SDL headers belong to the desktop backend and the window
host only, so that the rest compiles for the browser and Android.

Usage: lint_layers.py [FILE...]   (default: every tracked C/C++ file)
"""
import os
import re
import subprocess
import sys

# What each layer may include, besides itself.
ALLOWED = {
    "engine": {"engine"},
    "kit": {"engine", "kit"},
    "scenes": {"engine", "kit", "scenes"},
    "app": {"engine", "kit", "scenes", "app"},
}
SDL_HOMES = ("engine/desktop/", "app/desktop/", "tests/", "bench/")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(path):
    top = path.split("/", 1)[0]
    return top if top in ALLOWED else None


def target_of(including, spelled, quoted):
    """The root-relative path an include names, when it names a file of ours."""
    if spelled.split("/", 1)[0] in ALLOWED:
        return os.path.normpath(spelled)
    if quoted:
        # A relative include ("../kit/x.h") is found next to the including file first.
        local = os.path.normpath(os.path.join(os.path.dirname(including), spelled))
        if not local.startswith("..") and os.path.exists(local):
            return local
    return None


def problems(path):
    layer = layer_of(path)
    sdl_ok = path.startswith(SDL_HOMES) or layer is None
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            lines = f.readlines()
    except OSError as e:
        yield f"{path}:0: cannot read: {e.strerror}"
        return
    for number, line in enumerate(lines, 1):
        m = INCLUDE.match(line)
        if not m:
            continue
        quoted, spelled = m.group(1) == '"', m.group(2)
        if not sdl_ok and re.match(r"SDL2?[/_.]|SDL2?$", spelled):
            yield (f"{path}:{number}: includes {spelled}: SDL belongs to "
                   "engine/desktop/ and app/desktop/ only")
        if layer is None:
            continue
        target = target_of(path, spelled, quoted)
        below = layer_of(target) if target else None
        if below and below not in ALLOWED[layer]:
            yield (f"{path}:{number}: {layer}/ includes {target}: {layer}/ may include only "
                   + ", ".join(f"{d}/" for d in sorted(ALLOWED[layer])))


def main(argv):
    files = argv[1:] or subprocess.run(
        ["git", "ls-files", "*.cpp", "*.h", "*.c", "*.hpp", "*.cc", "*.inl"],
        check=True, capture_output=True, text=True).stdout.split()
    found = [p for f in files for p in problems(f)]
    for p in found:
        print(p)
    if found:
        print(f"lint: {len(found)} include(s) against the layers", file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
