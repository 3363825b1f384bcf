#!/usr/bin/env python3
"""Fails, naming file and line, on a test file or a field named against the house style.

- A file under tests/ that defines a GoogleTest case (TEST, TEST_F, TEST_P, TYPED_TEST) is named
  test_*.cpp; fixtures, fuzz targets and other helpers there are named freely.
- A data member of a struct or class is camelCase or one word (`soundOnMusic`, `x`, a private
  `error_`), never lower snake_case (`sound_on_music`, `frame_count_`). The scene-member style
  of the game's scene and tool classes (`Start_Points`, `Saved_Z`) starts with a capital and is
  allowed.

Fields are found line by line in clang-format's layout: a declaration directly in a struct's
or class's body, one per line, `TYPE NAME` followed by `=`, `{`, `;`, `[` or `:` (a function's
name is followed by its parameters). Comments and literals are blanked first.

Usage: lint_names.py [FILE...]   (default: every tracked C/C++ file)
"""
import os
import re
import sys

import lint_sources

TEST_CASE = re.compile(r"^[ \t]*(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\s*\(", re.M)
SNAKE = re.compile(r"^[a-z][a-z0-9]*(_[a-z0-9]+)+$")
STRUCT_OPENS = re.compile(r"\b(?:struct|class)\s+(?:alignas\([^)]*\)\s*)?\w+[^;()]*\{")
NOT_A_FIELD = re.compile(r"^\s*(return|using|typedef|friend|static|public|private|protected|"
                         r"virtual|explicit|template|enum|struct|class|union|case|default|"
                         r"operator|goto|delete|throw)\b")
FIELD = re.compile(r"^\s*(?:mutable\s+)?(?:const\s+|volatile\s+)*"
                   r"[A-Za-z_][\w:]*(?:<.*>)?(?=[\s*&])(?:\s|\*|&|const\b|\w+::\*)+"
                   r"(\w+)\s*(?:\[[^\]]*\]\s*)*(=|\{|;|:)")
LITERAL = re.compile(r'"(?:\\.|[^"\\])*"|\'(?:\\.|[^\'\\])*\'')


def code_lines(text):
    """The file's lines with comments and string or character literals blanked."""
    out, in_block = [], False
    for line in text.split("\n"):
        kept = ""
        while line:
            if in_block:
                end = line.find("*/")
                if end < 0:
                    line = ""
                    break
                line, in_block = line[end + 2:], False
                continue
            line = LITERAL.sub('""', line)
            block, comment = line.find("/*"), line.find("//")
            if comment >= 0 and (block < 0 or comment < block):
                kept += line[:comment]
                break
            if block >= 0:
                kept += line[:block] + " "
                line, in_block = line[block + 2:], True
                continue
            kept += line
            break
        out.append(kept)
    return out


def test_file_problem(path, text):
    name = os.path.basename(path)
    if not path.startswith("tests/") or not path.endswith(".cpp") or name.startswith("test_"):
        return []
    code = "\n".join(code_lines(text))
    m = TEST_CASE.search(code)
    if not m:
        return []
    line = code.count("\n", 0, m.start()) + 1
    return [f"{path}:{line}: defines tests but is not named test_*.cpp"]


def field_problems(path, text):
    depth = 0
    structs = []  # the brace depth inside each open struct's or class's body
    for number, line in enumerate(code_lines(text), 1):
        if structs and depth == structs[-1] and not NOT_A_FIELD.match(line):
            m = FIELD.match(line)
            if m and SNAKE.match(m.group(1).removesuffix("_")):
                yield (f"{path}:{number}: field `{m.group(1)}` is snake_case; "
                       "fields are camelCase")
        opens = STRUCT_OPENS.search(line)
        for i, c in enumerate(line):
            if c == "{":
                depth += 1
                if opens and i == opens.end() - 1:
                    structs.append(depth)
            elif c == "}":
                if structs and structs[-1] == depth:
                    structs.pop()
                depth -= 1


def problems(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
    except OSError as e:
        return [f"{path}:0: cannot read: {e.strerror}"]
    return test_file_problem(path, text) + list(field_problems(path, text))


def main(argv):
    return lint_sources.check(problems, "name(s) against the house style", argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
