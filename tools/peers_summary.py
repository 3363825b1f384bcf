#!/usr/bin/python3
"""Reads the RUN lines of tools/peers.sh and prints our medians against the fastest peer's at
every N, like with like: peers that sample the nearest texel are matched with our nearest
variant, the others with our filtered one. Medians over the rounds."""
import re
import statistics
import sys
from collections import defaultdict

NEAREST = {"pygame/sdl2video"}  # its scale-quality hint is set under a name SDL never reads
runs = defaultdict(list)
for line in open(sys.argv[1]):
    m = re.match(r"RUN rep=\d+ lp=default config=(\S+) n=(\d+) .*median_ms=([\d.]+)", line)
    if m:
        runs[(m.group(1), int(m.group(2)))].append(float(m.group(3)))
med = {k: statistics.median(v) for k, v in runs.items() if v}
peers = {c for c, _ in med if not c.startswith("earclinic")}


def fastest(n, names):
    got = {c: med[(c, n)] for c in names if (c, n) in med}
    return min(got.items(), key=lambda kv: kv[1]) if got else None


print("\n### ours against the fastest peer, like with like (medians of the rounds)\n")
print("| N | ours, filtered | fastest filtering peer | ours / it "
      "| ours, nearest | fastest nearest peer | ours / it |")
print("|---|---|---|---|---|---|---|")
builds = ["earclinic"] + (["earclinic-before"] if any(c.startswith("earclinic-before/")
                                                       for c, _ in med) else [])
for n, build in sorted((n, b) for n in {n for _, n in med} for b in builds):
    cells = [str(n) if build == "earclinic" else f"{n} (before)"]
    for variant, group in (("nodes", peers - NEAREST), ("nearest", peers & NEAREST)):
        ours = f"{build}/{variant}"
        best = fastest(n, group)
        if (ours, n) in med and best:
            cells += [f"{med[(ours, n)]:.2f}", f"{best[0]} {best[1]:.2f}",
                      f"{med[(ours, n)] / best[1]:.2f}"]
        else:
            cells += ["-", "-", "-"]
    print("| " + " | ".join(cells) + " |")
