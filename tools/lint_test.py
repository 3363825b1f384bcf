#!/usr/bin/env python3
"""make lint's own checks on small trees: each must flag its fault and pass what is allowed."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))


def tree(test, files):
    root = tempfile.mkdtemp(prefix="lint_test.")
    test.addCleanup(shutil.rmtree, root)
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)
    return root


def run(script, root, *args):
    p = subprocess.run([sys.executable, os.path.join(HERE, script), *args], cwd=root,
                       capture_output=True, text=True)
    return p.returncode, p.stdout


class Layers(unittest.TestCase):
    def test_upward_includes_are_named_by_file_and_line(self):
        cases = [  # file, its text, the finding expected (None: allowed)
            ("engine/a.h", '#include "engine/b.h"\n', None),
            ("engine/a.h", '// x\n#include "kit/k.h"\n', "engine/a.h:2: engine/ includes kit/k.h"),
            ("engine/a.h", '#include <scenes/s.h>\n', "engine/a.h:1: engine/ includes scenes/s.h"),
            ("kit/k.cpp", '#include "engine/b.h"\n', None),
            ("kit/k.cpp", '#  include "../scenes/s.h"\n', "kit/k.cpp:1: kit/ includes scenes/s.h"),
            ("scenes/s.cpp", '#include "kit/k.h"\n', None),
            ("scenes/s.cpp", '#include "app/h.h"\n', "scenes/s.cpp:1: scenes/ includes app/h.h"),
            ("scenes/s.cpp", "#include <SDL2/SDL.h>\n", "scenes/s.cpp:1: includes SDL2/SDL.h"),
            ("engine/desktop/d.cpp", "#include <SDL.h>\n", None),
            ("app/harness/h.cpp", "#include <SDL2/SDL_mixer.h>\n", "app/harness/h.cpp:1"),
            ("app/desktop/w.cpp", '#include <SDL2/SDL.h>\n#include "scenes/s.h"\n', None),
            ("tests/t.cpp", '#include "app/h.h"\n#include <SDL2/SDL.h>\n', None),
        ]
        for path, text, finding in cases:
            with self.subTest(path=path, text=text):
                root = tree(self, {path: text, "scenes/s.h": "", "kit/k.h": "", "app/h.h": ""})
                status, out = run("lint_layers.py", root, path)
                if finding is None:
                    self.assertEqual((status, out), (0, ""))
                else:
                    self.assertEqual(status, 1)
                    self.assertIn(finding, out)


class Names(unittest.TestCase):
    def test_misnamed_test_files_and_snake_case_fields_are_named_by_file_and_line(self):
        cases = [  # file, its text, the finding expected (None: allowed)
            ("tests/kit/test_a.cpp", "TEST(A, B) {}\n", None),
            ("tests/kit/a_test.cpp", "#include <x>\n\nTEST_F(A, B) {}\n",
             "tests/kit/a_test.cpp:3: defines tests but is not named test_*.cpp"),
            ("tests/kit/kit_fixture.cpp", "void helper() {}\n", None),
            ("tests/fuzz/fuzz_x.cpp", "// TEST(A, B) in a comment\nint f();\n", None),
            ("engine/a.h", "struct S {\n    float soundOnMusic = 1;\n    int x;\n};\n", None),
            ("engine/a.h", "struct S {\n    int x;\n    const char* empty_image; // held\n};\n",
             "engine/a.h:3: field `empty_image` is snake_case"),
            ("engine/a.h", "class C {\n    int count_ = 0;\n    Cache frame_cache_;\n};\n",
             "engine/a.h:3: field `frame_cache_` is snake_case"),
            ("scenes/s.h", "struct Outer {\n    struct Inner {\n        eng::Vec2 carry_offset{};"
             "\n    };\n};\n", "scenes/s.h:3: field `carry_offset`"),
            ("engine/a.h", "struct S {\n    T C::*member_ptr;\n};\n", "engine/a.h:2: field "
             "`member_ptr`"),
            ("engine/a.h", "struct S {\n    std::function<void(int)> on_tap;\n};\n",
             "engine/a.h:2: field `on_tap`"),
            # The game's scene-member style, functions, locals and enumerators are not fields.
            ("scenes/s.h", "struct PluckerTool : ShelfTool {\n    std::int32_t Saved_Z = -1;\n"
             "    const eng::Vec2* Start_Points = nullptr;\n    int Target_At(eng::Vec2 p) "
             "const;\n    static int instance_count;\n};\n", None),
            ("scenes/s.cpp", "struct S {\n    void f() {\n        int local_count = 0;\n    }"
             "\n};\nint file_scope = 0;\nvoid g() {\n    int local_count = 0;\n}\n", None),
            ("scenes/s.h", "enum class Kind {\n    first_kind,\n};\n/* struct S {\n    int a_b;"
             "\n}; */\n", None),
            ("scenes/s.h", "/* a\n   b */ struct T {\n    int c_d;\n};\n", "scenes/s.h:3: field `c_d`"),
        ]
        for path, text, finding in cases:
            with self.subTest(path=path, text=text):
                status, out = run("lint_names.py", tree(self, {path: text}), path)
                if finding is None:
                    self.assertEqual((status, out), (0, ""))
                else:
                    self.assertEqual(status, 1)
                    self.assertIn(finding, out)


README = """\
| `docs/` | one chapter per area: nodes, scan |
| `--start SCENE` | headless: by its class name (`MainScreen`, `PlayArea_1`), with |
Test binaries: `engine_tests`,
`kit_tests` (under build).

Two walkthroughs have one: `walkthrough.txt` (all) and `a_walkthrough.txt`; pads.
Every `scripts/*walkthrough*.txt` has its trace, e.g. `b_walkthrough.txt`.
"""
TREE = {
    "docs/nodes.md": "", "docs/scan.md": "",
    "scenes/SceneTable.cpp": 'constexpr SceneRow kRows[] = {\n    {.name = "MainScreen",\n'
                             '     .build = &M::scene},\n    {.name = "PlayArea_1"},\n};\n',
    "tests/engine/CMakeLists.txt": "add_executable(engine_tests x.cpp)\n",
    "tests/kit/CMakeLists.txt": "add_executable(kit_tests x.cpp)\n",
    "scripts/walkthrough.txt": "", "scripts/a_walkthrough.txt": "", "scripts/smoke.txt": "",
}


class Docs(unittest.TestCase):
    def test_a_current_readme_passes(self):
        self.assertEqual(run("lint_docs.py", tree(self, {**TREE, "README.md": README})), (0, ""))

    def test_each_drift_names_its_line(self):
        cases = [  # what changes in the tree, the finding expected
            ({"docs/joystick.md": ""}, "README.md:1: the docs index lacks joystick"),
            ({"scenes/SceneTable.cpp": 'SceneRow kRows[] = {\n    {.name = "PlayArea_1"},\n'
              '    {.name = "MainScreen"},\n};\n'}, "README.md:2: the --start list order"),
            ({"tests/gles2/CMakeLists.txt": "add_executable(gles2_tests y.cpp)\n"},
             "README.md:3: the test binaries lacks gles2_tests"),
            ({"scripts/c_walkthrough.txt": ""}, "README.md:6: the approved walkthroughs lacks "
             "c_walkthrough.txt"),
            ({"scripts/c_walkthrough.txt": ""}, 'README.md:6: says "Two walkthroughs", there '
             "are 3"),
            ({"README.md": README.replace("Test binaries:", "Binaries:")},
             "README.md:0: cannot find the list of test binaries"),
        ]
        for change, finding in cases:
            with self.subTest(finding=finding):
                status, out = run("lint_docs.py", tree(self, {**TREE, "README.md": README, **change}))
                self.assertEqual(status, 1)
                self.assertIn(finding, out)


if __name__ == "__main__":
    unittest.main()
