// The window's input as harness commands: mapping, the mirrored finger, the queue, the recorder.

#include "app/harness/script.h"
#include "app/host/input.h"
#include "temp_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace earclinic::host;
using Kind = Input::Kind;

// Each axis scales on its own, so the design area fills a window of any shape: x becomes px * 768
// / w and y becomes 1024 - py * 1024 / h. In the 600 x 600 case, 100 * 768 / 600 = 128 and 1024 -
// 170.7 rounds to 853.
TEST(WindowInput, WindowPixelsMapOntoTheWholeDesignArea) {
    struct Case {
        float px, py;
        int w, h;
        DesignPoint want;
    } cases[] = {
        {0, 0, 768, 1024, {0, 1024}},      // top-left corner: y is up in the design
        {768, 1024, 768, 1024, {768, 0}},  // bottom-right
        {192, 256, 384, 512, {384, 512}},  // a half-size window, centre
        {100, 100, 600, 600, {128, 853}},  // a square window stretches unevenly
        {-40, 2000, 768, 1024, {0, 0}},    // a drag past the edge stays inside
        {10.4f, 0, 768, 1024, {10, 1024}}, // whole units
    };
    for (const Case& c : cases) {
        EXPECT_EQ(windowToDesign(c.px, c.py, c.w, c.h), c.want) << c.px << "," << c.py;
    }
}

TEST(WindowInput, SecondFingerMirrorsAboutThePress) {
    // The result is twice the press minus the finger: 600 - 350 = 250 and 800 - 380 = 420. A
    // finger still on the press point therefore mirrors onto itself.
    EXPECT_EQ(mirrored({300, 400}, {350, 380}), (DesignPoint{250, 420}));
    EXPECT_EQ(mirrored({300, 400}, {300, 400}), (DesignPoint{300, 400}));
    // Unlimited, this would be (20 - 100, 2000 - 900) = (-80, 1100); each axis is held to the
    // design area separately.
    EXPECT_EQ(mirrored({10, 1000}, {100, 900}), (DesignPoint{0, 1024})); // kept on the screen
}

TEST(WindowInput, ScriptLines) {
    struct Case {
        Input in;
        const char* line;
    } cases[] = {
        {{Kind::Down, 0, {100, 200}, {}}, "down 100 200"},
        {{Kind::Move, 1, {5, 6}, {}}, "move.1 5 6"},
        {{Kind::Up, 0, {7, 8}, {}}, "up 7 8"},
        {{Kind::Down2, 0, {1, 2}, {3, 4}}, "down2 1 2 3 4"},
        {{Kind::Move2, 0, {1, 2}, {3, 4}}, "move2 1 2 3 4"},
        {{Kind::Up2, 0, {}, {}}, "up2"},
        {{Kind::Back, 0, {}, {}}, "back"},
        {{Kind::Background, 0, {}, {}}, "background"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scriptLine(c.in), c.line);
    }
    EXPECT_FALSE(advancesFrame(Kind::Background));
    EXPECT_TRUE(advancesFrame(Kind::Back));
}

TEST(WindowInput, QueuedMovesMergeButNothingElseDoes) {
    InputQueue q;
    q.push({Kind::Down, 0, {1, 1}, {}});
    q.push({Kind::Move, 0, {2, 2}, {}});
    q.push({Kind::Move, 0, {3, 3}, {}});
    q.push({Kind::Move, 1, {4, 4}, {}}); // another finger: kept
    q.push({Kind::Move, 1, {5, 5}, {}});
    q.push({Kind::Up, 0, {3, 3}, {}});
    q.push({Kind::Move2, 0, {1, 1}, {2, 2}});
    q.push({Kind::Move2, 0, {3, 3}, {4, 4}});
    // Eight pushes leave five, as each of the three pairs of moves becomes one. The pops below
    // rely on this count, so a wrong one ends the test here.
    ASSERT_EQ(q.size(), 5u);
    EXPECT_EQ(q.pop().kind, Kind::Down);
    // A merged move keeps the newest position, so the finger still gets to (3, 3) before its Up.
    EXPECT_EQ(q.pop().a, (DesignPoint{3, 3}));
    EXPECT_EQ(q.pop().a, (DesignPoint{5, 5}));
    EXPECT_EQ(q.pop().kind, Kind::Up);
    EXPECT_EQ(q.pop().b, (DesignPoint{4, 4}));
}

TEST(WindowInput, RecordingIsAScriptTheHarnessReads) {
    const auto path = tempFile("record_test.txt");
    Recorder r;
    std::string error;
    ASSERT_TRUE(r.open(path.string(), 7, error)) << error;
    r.idleFrame();
    r.idleFrame();
    r.input({Kind::Down, 0, {100, 200}, {}});
    r.input({Kind::Move, 0, {110, 200}, {}});
    r.idleFrame();
    r.input({Kind::Up, 0, {110, 200}, {}});
    r.input({Kind::Background, 0, {}, {}});
    r.input({Kind::Foreground, 0, {}, {}});
    r.input({Kind::Down2, 0, {300, 300}, {300, 300}});
    r.input({Kind::Move2, 0, {320, 300}, {280, 300}});
    r.input({Kind::Up2, 0, {}, {}});
    r.input({Kind::Back, 0, {}, {}});
    r.idleFrame();
    r.close();
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string expected = "frames 2\ndown 100 200\nmove 110 200\nframes 1\nup 110 200\n"
                                 "background\nforeground\ndown2 300 300 300 300\n"
                                 "move2 320 300 280 300\nup2\nback\nframes 1\n";
    EXPECT_NE(text.str().find(expected), std::string::npos) << text.str();
    const auto script = earclinic::harness::parseScript(text.str(), path.string());
    EXPECT_EQ(script.size(), 12u);
    std::filesystem::remove(path);
}

TEST(WindowInput, RecordingIntoAMissingFolderFailsWithItsName) {
    Recorder r;
    std::string error;
    EXPECT_FALSE(r.open("/nonexistent-folder/rec.txt", 1, error));
    EXPECT_NE(error.find("/nonexistent-folder/rec.txt"), std::string::npos);
}

// A touch screen's fingers as the sets a phone gives the game: down and up alone, a move with
// every finger down, a third finger and unknown ids ignored, still moves dropped.
TEST(WindowInput, TouchFingersGroupAsAPhoneDoes) {
    InputQueue q;
    TouchFingers f;
    std::vector<std::string> lines;
    auto drain = [&] {
        while (!q.empty()) {
            lines.push_back(scriptLine(q.pop()));
        }
    };
    f.down(5, {100, 100}, q);
    f.move({{5, {110, 100}}}, q);
    drain();
    f.down(9, {300, 100}, q);
    f.down(4, {500, 500}, q);     // a third finger
    f.move({{9, {290, 100}}}, q); // one finger of two moves: both in the set
    drain();                      // the queue would merge a repeated move into this one
    f.move({{5, {110, 100}}, {9, {290, 100}}}, q); // nowhere new: dropped
    f.move({{4, {510, 500}}}, q);                  // the third finger
    drain();
    f.move({{5, {120, 100}}, {9, {280, 100}}}, q); // both, in one event
    f.up(5, q);
    f.move({{9, {270, 100}}}, q); // the finger left is finger 1, alone
    f.up(4, q);
    f.up(9, q);
    drain();
    EXPECT_FALSE(f.anyDown());
    const std::vector<std::string> want = {
        "down 100 100",          "move 110 100", "down.1 300 100", "move2 110 100 290 100",
        "move2 120 100 280 100", "up 120 100",   "move.1 270 100", "up.1 270 100",
    };
    EXPECT_EQ(lines, want);
    std::string text;
    for (const std::string& l : lines) {
        text += l + "\n";
    }
    EXPECT_NO_THROW(earclinic::harness::parseScript(text, "fingers.txt")) << text;
}
