#!/usr/bin/env bash
# The house rules, each failing with FILE:LINE: the layers' includes, clang-format over every
# tracked C/C++ file, the README's lists against the tree, and clang-tidy's bug-finding checks
# over every file the desktop build compiles (BUILD's compile commands, configured beforehand).
# The checks' own tests (tools/lint_test.py) run first, so a broken check cannot pass the tree.
# Usage: tools/lint.sh BUILD JOBS
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=${2:-$(nproc)}
status=0

step() {
  local name=$1
  shift
  if ! "$@"; then
    echo "lint: $name failed" >&2
    status=1
  fi
}

formatted() {
  # clang-format names FILE:LINE:COL of each change it would make.
  git ls-files -z '*.cpp' '*.h' '*.c' | xargs -0 clang-format --dry-run -Werror
}

selftest() {
  local out
  out=$(python3 tools/lint_test.py 2>&1) || { echo "$out"; return 1; }
}

# Read whole before it runs, so that editing this file during a run cannot change the run.
main() {
  step self-test selftest
  step layers python3 tools/lint_layers.py
  step format formatted
  step docs python3 tools/lint_docs.py
  step tidy python3 tools/lint_tidy.py "$build" "$jobs"
  [ $status -eq 0 ] && echo "lint: clean"
  exit $status
}
main
