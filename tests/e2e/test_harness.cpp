// The harness's own logic, apart from the game: script parsing, gesture paths and the trace's
// number format. The end-to-end tests in this folder run the executable on scripts.
#include "app/harness/gestures.h"
#include "app/harness/json_out.h"
#include "app/harness/options.h"
#include "app/harness/pack_check.h"
#include "app/harness/script.h"
#include "app/harness/sound_length.h"
#include "tests/engine/png_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

using namespace earclinic::harness;

namespace {

// The message of the ScriptError text raises, or "" when it parses.
std::string parseError(const std::string& text, int& line) {
    try {
        parseScript(text, "t.txt");
    } catch (const ScriptError& e) {
        line = e.line();
        return e.what();
    }
    line = 0;
    return "";
}

} // namespace

TEST(ScriptParser, ReadsSelectorsWithIndexOffsetAndQuotedImages) {
    const Script s = parseScript("# comment\n"
                                 "\n"
                                 "  tap @Dirt_Big#3+-2.5,4\n"
                                 "drag @\"Band Aid.png\"#2 @Ear-10,+1 0.25\n"
                                 "expect sound \"Thank you Doctor.m4a\"\n"
                                 "mark two words # not a comment\n",
                                 "t.txt");
    ASSERT_EQ(s.size(), 4u);
    const Selector dirt = s.command(0).points[0].selector; // a copy: command() makes a new one
    EXPECT_EQ(s.command(0).line, 3);
    EXPECT_EQ(dirt.key, "Dirt_Big");
    EXPECT_EQ(dirt.index, 3);
    // The first + only opens the offset; the number after it carries its own sign, so +-2.5,4
    // gives -2.5 and 4. In @Ear-10,+1 below, the minus both opens the offset and makes it -10.
    EXPECT_FLOAT_EQ(dirt.dx, -2.5f);
    EXPECT_FLOAT_EQ(dirt.dy, 4.0f);
    const Command drag = s.command(1);
    EXPECT_EQ(drag.points[0].selector.by, Selector::By::Image);
    EXPECT_EQ(drag.points[0].selector.key, "Band Aid.png");
    EXPECT_EQ(drag.points[0].selector.index, 2);
    EXPECT_FLOAT_EQ(drag.points[1].selector.dx, -10.0f);
    // The number after the second selector is the drag's duration, not part of the offset +1,
    // because the space ends the selector.
    EXPECT_DOUBLE_EQ(drag.seconds, 0.25);
    EXPECT_EQ(s.command(2).check.text, "Thank you Doctor.m4a");
    // A # opens a comment at the start of a line. Inside the free text of mark it is kept, so the
    // text runs to the line's end.
    EXPECT_EQ(s.command(3).text, "two words # not a comment");
}

TEST(ScriptParser, UntilTakesAnOptionalLimitUnlessTextRunsToTheEnd) {
    const Script s = parseScript("until node @A opacity < 21 5\n"
                                 "until scene PlayArea_1\n"
                                 "until log POSX 3\n"
                                 "until log \"POSX\" 3\n",
                                 "t.txt");
    // The line ends in two numbers, 21 and 5. The check takes its value first and what is left
    // over becomes the limit in seconds.
    EXPECT_DOUBLE_EQ(s.command(0).seconds, 5.0);
    EXPECT_DOUBLE_EQ(s.command(0).check.value.number, 21.0);
    // With no limit written, until falls back to 30 seconds.
    EXPECT_DOUBLE_EQ(s.command(1).seconds, 30.0);
    // Unquoted log text takes the rest of the line, so the 3 belongs to the text and the limit
    // stays at 30. The quotes of the next command end the text, which frees its 3 to be the limit.
    EXPECT_EQ(s.command(2).check.text, "POSX 3");
    EXPECT_DOUBLE_EQ(s.command(2).seconds, 30.0);
    EXPECT_EQ(s.command(3).check.text, "POSX");
    EXPECT_DOUBLE_EQ(s.command(3).seconds, 3.0);
}

// Finger and background state are tracked while the text is read, so a second down, a lone up or a
// tap in the background is refused before any game runs. That is why several cases need two lines
// and blame the second one.
TEST(ScriptParser, RejectsMalformedLinesNamingThem) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"wait 1\njump 1 2\n", 2, "unknown command 'jump'"},
        {"tap 100 1O0\n", 1, "bad number"},
        {"wait 0x10\n", 1, "bad number"},
        {"wait nan\n", 1, "bad number"},
        {"wait -1\n", 1, "wait must lie in"},
        {"frames 2.5\n", 1, "bad whole number"},
        {"tap 768.5 10\n", 1, "outside the design area"},
        {"tap 0 1024\ntap 0 -0.1\n", 2, "outside the design area"},
        {"tap @\n", 1, "bad selector"},
        {"tap @A#0\n", 1, "#n counts from 1"},
        {"tap @A+1\n", 1, "offset"},
        {"tap @\"x.png\n", 1, "closing quote"},
        {"expect node @A width == 1\n", 1, "unknown property"},
        {"expect node @A image < \"a.png\"\n", 1, "only with == or !="},
        {"expect node @A visible == 1\n", 1, "true or false"},
        {"expect global Score == 1\n", 1, "unknown global"},
        {"expect transition 34 0.5\n", 1, "not one of 0..33"},
        {"expect scene A B\n", 1, "unexpected 'B'"},
        {"surface 0 1024\n", 1, "surface size"},
        {"shot ../x\n", 1, "plain file name"},
        {"down 1 1\nsweep 0 0 10 10 0\n", 2, "must be positive"},
        {"move 1 1\n", 1, "finger 0 down"},
        {"down 1 1\ndown 2 2\n", 2, "already down (since line 1)"},
        {"down.1 1 1\nup\n", 2, "finger 0 down"},
        {"down2 1 1 2 2\npinch 5 5 1 2\n", 2, "already down"},
        {"background\ntap 1 1\n", 2, "in the background (since line 1)"},
        {"background\nback\n", 2, "in the background"},
        {"foreground\n", 1, "without a background"},
        {"surface 8193 1024\n", 1, "surface size must be 1..8192"},
        // Six digits would print the 3600 it is refused against.
        {"wait 3600.0001\n", 1, "found 3600.0001"},
        // Known when the script is read: a float offset of 1e39 is infinite.
        {"tap @Title+1e39,0\n", 1, "offset of selector '@Title+1e39,0' is too large"},
        {"tap @Title+0,-1e39\n", 1, "too large"},
        {"expect heard A.m4a -1\n", 1, "the time heard must lie in"},
        {"start PlayArea_9\n", 1, "unknown scene 'PlayArea_9' (one of MainScreen, "},
        {"start PlayArea_1 5\n", 1, "the patient must lie in 1..4, found 5"},
        {"start CharacterSelection 2\n", 1, "comes before a patient is chosen"},
    };
    for (const Case& c : cases) {
        int line = 0;
        const std::string message = parseError(c.text, line);
        EXPECT_EQ(line, c.line) << c.text;
        // The line number is checked twice, as the exception's field and as the prefix of its
        // text, such as "t.txt:2: ". Either one could go wrong without the other.
        EXPECT_NE(message.find("t.txt:" + std::to_string(c.line) + ": "), std::string::npos)
            << c.text << " -> " << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << c.text << " -> " << message;
    }
}

TEST(ScriptParser, RefusesControlCharactersInShotNamesAndEscapesWhatItEchoes) {
    struct Case {
        // A std::string here, not a const char* as in the test above, because one case holds a
        // NUL. It is built with an explicit length of 9, as a plain literal would end at the NUL
        // and lose the b and the line end.
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        // A NUL would cut the file name to "a".
        {std::string("shot a\0b\n", 9), "shot name 'a\\x00b' holds a control character"},
        {"shot a\x1b[2Jb\n", "shot name 'a\\x1b[2Jb' holds a control character"},
        {"shot a\x7f\n", "'a\\x7f' holds a control character"},
        // Bytes that are not UTF-8 are escaped too; UTF-8 passes as it is.
        {"\xff\xfe 1\n", "unknown command '\\xff\\xfe'"},
        {"tap \xc3\xa9\xff 1\n", "bad number for the x of the point: '\xc3\xa9\\xff'"},
        // A byte-order mark past the start of the file is UTF-8, but would be invisible.
        {" \xEF\xBB\xBFtap 1 1\n", "unknown command '\\xef\\xbb\\xbftap'"},
    };
    for (const Case& c : cases) {
        int line = 0;
        const std::string message = parseError(c.text, line);
        EXPECT_EQ(line, 1) << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << c.message << " -> " << message;
        for (const char ch : message) {
            // The cast matters where char is signed: the bytes of a UTF-8 letter, such as 0xc3,
            // would be negative, count as less than 0x20 and fail the test although they may pass
            // unescaped.
            EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) << message;
        }
    }
    EXPECT_EQ(printable("jump \xff\xfe"), "jump \\xff\\xfe");
    // Overlong forms and surrogates are not UTF-8 either.
    EXPECT_EQ(printable("\xc0\xaf\xed\xa0\x80"), "\\xc0\\xaf\\xed\\xa0\\x80");
    // Well-formed sequences of two and four bytes come back unchanged, so the escaping goes by
    // validity and not by a byte being above 0x7f.
    EXPECT_EQ(printable("caf\xc3\xa9 \xf0\x9f\x91\x82"), "caf\xc3\xa9 \xf0\x9f\x91\x82");
}

// The order of the commands in this script matters. The parser refuses a down on a finger already
// down and a touch in the background, so each group lifts its fingers or returns to the foreground
// before the next. A new command must go where that state allows it.
TEST(ScriptParser, AcceptsEveryCommandOfTheLanguage) {
    // A byte-order mark and Windows line ends are no part of the commands.
    const char* text = "\xEF\xBB\xBFwait 0.5\r\nframes 3\r\nuntil ended 2\n"
                       "down 1 2\nmove @A\nglide 5 5 1\nrub @A 10 12\nsweep 0 0 50 50 10\nup\n"
                       "down.1 1 2\nmove.1 3 4\nup.1 5 6\ntap.1 @B\ndrag 1 1 2 2\n"
                       "down2 1 1 9 9\nmove2 2 2 8 8\nup2\npinch 384 512 100 300 1\n"
                       "back\nbackground\nwait 1\nforeground\nsurface 1024 768\nseed 7\n"
                       "shot title\ndump\ndump after tap\nmark hello\n"
                       "expect scene MainScreen\nexpect nosound Button.m4a\n"
                       "expect url market://search?q=pub:Brimble\nexpect volume effects 1\n"
                       "expect node @\"play.png\"#2 image != \"a.png\"\n"
                       "expect node @A emitting == true\nexpect global Sound_Flag == false\n"
                       "expect global getposY >= 322\nexpect looping BG.m4a true\n"
                       "expect transition CrossFade 0.5\nexpect transition none 0\n"
                       "expect heard \"Well done.m4a\"\nuntil heard Excelent.m4a 0.8 2\n"
                       "down 1 1\nbackground\nstart PlayArea_2 4\ntap 1 1\nstart MainScreen\n";
    const Script s = parseScript(text, "t.txt");
    // The indexes below count commands from 0 in this text, so a command added before them shifts
    // them all: 39 is the first heard, 40 the until heard and 43 the start of PlayArea_2. The
    // first heard names no time and gets 0.5 seconds.
    ASSERT_EQ(s.size(), 46u);
    // heard's time comes first; until's limit follows it. A start begins a fresh game: no
    // finger down, in the foreground.
    EXPECT_DOUBLE_EQ(s.command(39).check.value.number, 0.5);
    EXPECT_DOUBLE_EQ(s.command(40).check.value.number, 0.8);
    EXPECT_DOUBLE_EQ(s.command(40).seconds, 2.0);
    EXPECT_EQ(s.command(43).text, "PlayArea_2");
    // The number after the scene's name is the patient, carried in count.
    EXPECT_EQ(s.command(43).count, 4);
}

TEST(Gestures, LinePathEndsExactlyOnTheTarget) {
    // Half a second at 60 frames a second makes 30 points. The start is not among them, so the
    // first point is already one step along, at 100 / 30 = 3.33.
    const auto path = linePath({0, 0}, {100, 50}, 0.5);
    ASSERT_EQ(path.size(), 30u);
    EXPECT_FLOAT_EQ(path[0].x, 100.0f / 30);
    // This compares exactly, not nearly. Adding up 30 rounded steps could miss the target by a
    // last digit, so the final point has to be the target itself.
    EXPECT_EQ(path.back(), (DesignPoint{100, 50}));
    // A duration that rounds to no frame still moves once, onto the end point.
    EXPECT_EQ(linePath({0, 0}, {7, 7}, 0.001), (std::vector<DesignPoint>{{7, 7}}));
    EXPECT_EQ(framesFor(0.0125), 1); // 0.75 frames rounds up
}

TEST(Gestures, RubGoesRoundCounterClockwiseFromTheRight) {
    // Four points on a circle of radius 10 lie 90 degrees apart: (110, 100), then (100, 110), then
    // (90, 100). The y axis points up, so a growing y after the rightmost point means
    // counter-clockwise. The tolerance covers the rounding of sine and cosine.
    const auto path = rubPath({100, 100}, 10, 4);
    ASSERT_EQ(path.size(), 4u);
    EXPECT_NEAR(path[0].x, 110, 1e-4);
    EXPECT_NEAR(path[0].y, 100, 1e-4);
    EXPECT_NEAR(path[1].x, 100, 1e-4);
    EXPECT_NEAR(path[1].y, 110, 1e-4);
    EXPECT_NEAR(path[2].x, 90, 1e-4);
}

TEST(Gestures, SweepRunsRowsAlternatelyAndKeepsTheFarEdges) {
    // Stops lie 4 apart, and since neither 5 nor 6 is a multiple of 4 the far edge is added as a
    // last, shorter step: x = 0, 4, 5 and y = 0, 4, 6. The middle row runs backwards, so the
    // finger never jumps across the area between rows.
    const std::vector<DesignPoint> expected = {{0, 0}, {4, 0}, {5, 0}, {5, 4}, {4, 4},
                                               {0, 4}, {0, 6}, {4, 6}, {5, 6}};
    EXPECT_EQ(sweepPath(0, 0, 5, 6, 4), expected);
    // An exact multiple gives no extra stop just short of the edge.
    EXPECT_EQ(sweepPath(0, 0, 10, 0, 2.5).size(), 5u);
}

TEST(Gestures, PinchStartsAtD0AndEndsAtD1LevelWithTheCentre) {
    // The two distances are between the fingers, so each finger sits half of that from the centre:
    // 384 - 50 = 334 and 384 + 50 = 434 at the start, 384 - 150 = 234 and 384 + 150 = 534 at the
    // end.
    const auto path = pinchPath({384, 512}, 100, 300, 0.5);
    ASSERT_EQ(path.size(), 31u); // the down, then 30 moves
    EXPECT_EQ(path.front().first, (DesignPoint{334, 512}));
    EXPECT_EQ(path.front().second, (DesignPoint{434, 512}));
    EXPECT_EQ(path.back().first, (DesignPoint{234, 512}));
    EXPECT_EQ(path.back().second, (DesignPoint{534, 512}));
}

TEST(TraceNumbers, PrintTheSameOnEveryMachine) {
    // As a double, 0.7f is about 0.69999999, so the output has to be rounded to fewer digits than
    // a double holds.
    EXPECT_EQ(formatNumber(0.7f), "0.7");
    EXPECT_EQ(formatNumber(1.0), "1");
    EXPECT_EQ(formatNumber(-0.0), "0");
    // A value that rounds to zero must lose its minus sign as well, or traces could differ in "-0"
    // against "0" over noise in the last digits.
    EXPECT_EQ(formatNumber(-1e-9), "0");
    EXPECT_EQ(formatNumber(384.00001), "384");
    // JSON has no way to write infinity, so null stands in and the line can still be parsed.
    EXPECT_EQ(formatNumber(std::numeric_limits<double>::infinity()), "null");
    std::string s;
    appendString(s, "a\"b\\c\n\x01");
    EXPECT_EQ(s, "\"a\\\"b\\\\c\\n\\u0001\"");
    // Text a script wrote (mark, dump) may hold any bytes; a trace line must stay UTF-8.
    const std::pair<std::string, std::string> texts[] = {
        {"caf\xc3\xa9 \xf0\x9f\x91\x82", "caf\xc3\xa9 \xf0\x9f\x91\x82"},
        {"a\xff"
         "b",
         "a\xef\xbf\xbd"
         "b"},
        {"\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},                 // overlong
        {"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"}, // a surrogate
        {"\xf0\x9f\x91", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"}, // cut short
    };
    // Each byte that is not part of valid UTF-8 becomes its own replacement character, so the
    // three bytes of a surrogate give three of them. The literals above are cut before the b
    // because b is a hex digit and would be read as part of the \xff or \xbd escape.
    for (const auto& [text, json] : texts) {
        // appendString adds to the end of what it is given, so the text of the previous case has
        // to go first.
        s.clear();
        appendString(s, text);
        EXPECT_EQ(s, '"' + json + '"') << printable(text);
    }
}

TEST(SoundLength, ComesFromTheHeadersOfOggAndWav) {
    // An Ogg Vorbis stream at 22050 Hz whose last page ends at sample 33075: 1.5 s.
    std::string head = "OggS";
    head += std::string(22, '\0') + '\x01' + '\x1e' + "\x01vorbis" + std::string(5, '\0');
    // The rate holds zero bytes, so its length of 4 is passed explicitly; without it the literal
    // would end at the first of them and the header would be too short.
    head += std::string("\x22\x56\x00\x00", 4) + std::string(8, '\0');
    // The last page does not start the tail: "junk" comes before it, so the reader has to search
    // for the page mark. The length is then the page's end position over the rate, 33075 / 22050 =
    // 1.5.
    std::string tail = "junk OggS";
    tail += std::string("\x00\x04\x33\x81\x00\x00\x00\x00\x00\x00", 10) + "more";
    EXPECT_DOUBLE_EQ(oggSeconds(head, tail), 1.5);
    // A negative result means the length is unknown. Here the head breaks off before the rate, and
    // in the next check the tail holds no page.
    EXPECT_LT(oggSeconds("OggS", tail), 0.0);
    EXPECT_LT(oggSeconds(head, "no page here"), 0.0);
    // A WAV with a chunk before its format: 8000 bytes of data at 16000 bytes a second.
    using namespace std::string_literals;
    // The LIST chunk has an odd size of 3, and RIFF pads such chunks to an even length. The zero
    // after "abc" is that padding, and a reader that skips just the stated 3 bytes would miss the
    // format chunk. The s suffix keeps the zero bytes, at which a plain literal would be cut.
    std::string wav = "RIFF\0\0\0\0WAVELIST\x03\0\0\0"
                      "abc\0fmt \x10\0\0\0"s;
    wav += "\x01\0\x01\0\x40\x1f\0\0\x80\x3e\0\0\x02\0\x10\0data\x40\x1f\0\0"s;
    wav += std::string(8000, '\0');
    EXPECT_DOUBLE_EQ(wavSeconds(wav), 0.5);
    // There is no format chunk, so no byte rate to divide by, and the data chunk lacks even its
    // size.
    EXPECT_LT(wavSeconds("RIFF0000WAVEdata"), 0.0);
    // A file that cannot be opened gives the same negative answer as an unreadable header, not an
    // exception.
    EXPECT_LT(readSoundLength("/no/such/file.wav"), 0.0);
}

TEST(CommandLine, RejectsWhatCannotRun) {
    // Many rows are refused for their combination, not for a single option. A patient needs a
    // start scene that takes one, --start does not go with a script in the window, and --fit does
    // not go with --headless. Each row begins with the program's name, as argv does.
    const std::vector<std::vector<const char*>> bad = {
        {"earclinic", "--headless"},
        {"earclinic", "--headless", "--script", "a", "--surface", "0", "1024"},
        {"earclinic", "--headless", "--script", "a", "--surface", "768", "-5"},
        {"earclinic", "--headless", "--script", "a", "--seed", "x"},
        {"earclinic", "--headless", "--script", "a", "--record", "r.txt"},
        {"earclinic", "--script"},
        {"earclinic", "--frobnicate"},
        // Shots of such a surface would come out at another size.
        {"earclinic", "--headless", "--script", "a", "--surface", "16384", "16384"},
        {"earclinic", "--headless", "--script", "a", "--surface", "768", "8193"},
        // A demo takes no input: recording it would write only a header.
        {"earclinic", "--script", "a", "--record", "r.txt"},
        {"earclinic", "--headless", "--script", "a", "--start", "Nowhere"},
        {"earclinic", "--headless", "--script", "a", "--start", ""},
        {"earclinic", "--headless", "--script", "a", "--start", "PlayArea_1", "--patient", "0"},
        {"earclinic", "--headless", "--script", "a", "--start", "PlayArea_1", "--patient", "5"},
        {"earclinic", "--headless", "--script", "a", "--patient", "2"},
        {"earclinic", "--headless", "--script", "a", "--start", "MainScreen", "--patient", "2"},
        {"earclinic", "--script", "a", "--start", "PlayArea_1"},
        {"earclinic", "--fit", "squash"},
        {"earclinic", "--fit"},
        {"earclinic", "--headless", "--script", "a", "--fit", "stretch"},
    };
    for (const auto& argv : bad) {
        EXPECT_THROW(parseOptions(static_cast<int>(argv.size()), argv.data(), "assets"), UsageError)
            << argv.back();
    }
    const std::vector<const char*> good = {"earclinic", "--headless", "--script", "s.txt", "--seed",
                                           "42",        "--surface",  "1024",     "768"};
    const Options o = parseOptions(static_cast<int>(good.size()), good.data(), "assets");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.surfaceWidth, 1024);
    // No option names the pack here, so the default passed as the last argument is kept.
    EXPECT_EQ(o.assetDir, "assets");
    const std::vector<const char*> start = {"earclinic", "--headless", "--monkey",  "10",
                                            "--start",   "PlayArea_2", "--patient", "4"};
    const Options s = parseOptions(static_cast<int>(start.size()), start.data(), "assets");
    EXPECT_EQ(s.startScene, "PlayArea_2");
    EXPECT_EQ(s.patient, 4);
    // The window starts in a scene too when the player plays (a window script has `start`).
    const std::vector<const char*> window = {"earclinic", "--start", "Playarea_3_Ending"};
    // The count is written out as 3 and has to follow the vector's length: a smaller one would
    // silently drop the last argument, a larger one would read past the end.
    EXPECT_EQ(parseOptions(3, window.data(), "assets").startScene, "Playarea_3_Ending");
    const std::vector<const char*> stretched = {"earclinic", "--fit", "stretch"};
    EXPECT_TRUE(parseOptions(3, stretched.data(), "assets").stretch);
    EXPECT_FALSE(parseOptions(3, window.data(), "assets").stretch);
}

namespace {

// A fresh folder under the system's temporary one, removed at the end of the test.
struct TempFolder {
    // The folder is named after the running test, so tests in parallel processes do not share one.
    // Two of these alive in the same test would, and the second would wipe the first. It must be
    // created inside a test, because outside one current_test_info() is null.
    TempFolder() {
        path = std::filesystem::temp_directory_path() /
               ("earclinic-harness-" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was killed never reached the destructor, so its leftovers are cleared before
        // the folder is used.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    // remove_all deletes symbolic links without following them, so the links some tests make to a
    // device or to themselves go away and their targets stay untouched.
    ~TempFolder() { std::filesystem::remove_all(path); }
    void write(const std::string& name, const std::string& bytes) const {
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // file before the code under test opens it. Binary mode keeps them as given.
        std::ofstream(path / name, std::ios::binary) << bytes;
    }
    std::filesystem::path path;
};

// A mono 16-bit WAV of n samples of silence.
std::string wave(std::uint32_t n) {
    std::string out = "RIFF";
    // Shifting out the lowest byte first gives the little-endian order WAV needs, whatever the
    // byte order of the machine.
    const auto u32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out += static_cast<char>((v >> (8 * i)) & 0xff);
        }
    };
    const auto u16 = [&out](unsigned v) {
        out += static_cast<char>(v & 0xff);
        out += static_cast<char>((v >> 8) & 0xff);
    };
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36, plus 2 bytes a sample. For n = 100 that is 236, in a
    // file of 244 bytes.
    u32(36 + n * 2);
    out += "WAVEfmt ";
    // The six fields that follow add up to this size: 2 + 2 + 4 + 4 + 2 + 2 = 16. The 44100 among
    // them is bytes a second, 22050 samples of 2 bytes each.
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(44100);
    u16(2);
    u16(16);
    out += "data";
    u32(n * 2);
    out += std::string(n * 2, '\0');
    return out;
}

// The smallest PNG header of a w x h image: signature and IHDR (what a size check reads).
std::string pngHeader(std::uint32_t w, std::uint32_t h) {
    const pngfile::Bytes b = pngfile::PngFile().header(w, h, 8, 6).bytes;
    return std::string(b.begin(), b.end());
}

} // namespace

TEST(PackCheck, NamesEveryFileThatIsNotWhatItsRowSays) {
    TempFolder pack;
    pack.write("manifest.tsv", "# name\twidth\theight\trole\n"
                               "good.png\t4\t4\tbutton\n"
                               "tree1.png\t300\t230\tdecoration\n"
                               "junk.png\t10\t10\tbutton\n"
                               "Good.wav\t0\t0\tsound\n"
                               "BG.ogg\t0\t0\tmusic\n"
                               "Noise.wav\t0\t0\tsound\n"
                               "Cut.wav\t0\t0\tsound\n"
                               "Fake.ogg\t0\t0\tpatient\n");
    pack.write("good.png", pngHeader(4, 4));
    pack.write("tree1.png", pngHeader(7, 3));
    pack.write("junk.png", "not an image");
    pack.write("Good.wav", wave(100));
    pack.write("BG.ogg", "");
    // The four bytes after "fmt " are read as the chunk's size, which is far larger than the rest
    // of the file.
    pack.write("Noise.wav", "RIFF\x13\x77\x01\x01WAVEfmt \xee\xee\xee\xee random bytes");
    // The whole file has 244 bytes. The first 60 keep the 44 of the headers and 16 of sound, while
    // the data chunk still promises 200.
    pack.write("Cut.wav", wave(100).substr(0, 60));
    pack.write("Fake.ogg", "OggS but nothing after it");

    const PackReport headless = checkPack(pack.path.string(), true);
    EXPECT_FALSE(headless.ok);
    const std::vector<std::string> expected = {
        "line 3: tree1.png is 7 x 3 pixels, the manifest says 300 x 230",
        "line 4: junk.png: is not an image (the pack's images are PNG files)",
        "line 6: BG.ogg: is empty (0 bytes), not a sound",
        "line 7: Noise.wav: cannot be decoded (WAV: a chunk runs past the end of the file)",
        "line 8: Cut.wav: cannot be decoded (WAV: a chunk runs past the end of the file)",
        "line 9: Fake.ogg: cannot be decoded (Ogg page at byte 0: not a page)",
    };
    // This has to stop the test on a mismatch, since the loop below indexes corrupt by the length
    // of expected.
    ASSERT_EQ(headless.corrupt.size(), expected.size()) << headless.message;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(headless.corrupt[i], expected[i]);
    }
    EXPECT_NE(headless.message.find("6 of the 8 files of the asset pack are corrupt"),
              std::string::npos)
        << headless.message;

    // With a speaker (the window) sounds are left to it: it says which it cannot play.
    const PackReport window = checkPack(pack.path.string(), false);
    // The two images remain, tree1.png and junk.png. Even the empty BG.ogg is not reported in this
    // mode.
    EXPECT_EQ(window.corrupt.size(), 2u) << window.message;
}

TEST(PackCheck, TheManifestIsARegularFileOfBoundedSizeListingEveryFileTheGameNames) {
    namespace fs = std::filesystem;
    // These stand in for the game's own list of files. A size of 0 x 0 marks a sound; an image
    // needs both sides above zero, which one of the cases breaks.
    const std::vector<PackFile> game = {{"a.png", 4, 4}, {"b.wav", 0, 0}};
    const std::string header = "# name\twidth\theight\trole\n";
    const std::string rows = "a.png\t4\t4\tbutton\nb.wav\t0\t0\tsound\n";
    // What is put in place of manifest.tsv: a file with the case's text, or something that is not
    // a regular file and leaves the text unused.
    enum class Make { Text, Folder, Pipe, Device, Loop };
    struct Case {
        const char* what;
        Make make;
        std::string text;
        std::string message; // "" when the pack passes
    };
    const Case cases[] = {
        {"whole", Make::Text, header + rows, ""},
        {"a leading byte-order mark", Make::Text, "\xEF\xBB\xBF" + header + rows, ""},
        {"empty", Make::Text, "",
         "does not list 2 of the 2 files the game names:\n  a.png\n  b.wav"},
        {"its header only", Make::Text, header, "does not list 2 of the 2 files"},
        {"a row gone", Make::Text, header + "b.wav\t0\t0\tsound\n",
         "does not list 1 of the 2 files the game names:\n  a.png"},
        {"an image without its size", Make::Text,
         header + "a.png\t0\t0\tbutton\nb.wav\t0\t0\tsound\n",
         "manifest.tsv:2: corrupt manifest line: a.png is an image of the game; its width and "
         "height must be above zero"},
        {"a mark inside a row", Make::Text,
         header + "\xEF\xBB\xBF"
                  "a.png\t4\t4\n",
         "manifest.tsv:2: corrupt manifest line (expected name, width, height and role separated "
         "by tabs): '\\xef\\xbb\\xbfa.png\\x094\\x094'"},
        {"a folder", Make::Folder, "", "manifest.tsv: the asset pack's manifest is a folder"},
        {"a pipe", Make::Pipe, "", "manifest.tsv: the asset pack's manifest is not a regular file"},
        {"a link to an endless device", Make::Device, "",
         "manifest.tsv: the asset pack's manifest is not a regular file"},
        {"a link to itself", Make::Loop, "",
         "manifest.tsv: the asset pack's manifest cannot be read: Too many levels of symbolic "
         "links"},
        {"too large", Make::Text, header + rows + std::string(kMaxManifestBytes, '#'),
         "bytes; a manifest is at most 1048576"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, removed at the end of the round, so that a pipe or link of
        // one case is not still in place when the next creates its own. The two files written next
        // match their rows, which leaves the manifest as the one thing that can be wrong.
        TempFolder pack;
        pack.write("a.png", pngHeader(4, 4));
        pack.write("b.wav", wave(100));
        const fs::path manifest = pack.path / "manifest.tsv";
        switch (c.make) {
        case Make::Text:
            pack.write("manifest.tsv", c.text);
            break;
        case Make::Folder:
            fs::create_directory(manifest);
            break;
        case Make::Pipe:
            // Nobody writes to this pipe, so simply opening it for reading would hang the test.
            // The kind of file has to be found out before it is opened.
            ASSERT_EQ(::mkfifo(manifest.c_str(), 0600), 0);
            break;
        case Make::Device:
            // Reading this device never reaches an end, so a loader that takes in the whole file
            // first would not return.
            fs::create_symlink("/dev/zero", manifest);
            break;
        case Make::Loop:
            // Creating a link does not need its target to exist, so it can name itself. Resolving
            // it then fails with the system's own error, which the message passes on.
            fs::create_symlink(manifest, manifest);
            break;
        }
        const PackReport report = checkPack(pack.path.string(), true, game);
        if (c.message.empty()) {
            EXPECT_TRUE(report.ok) << c.what << ": " << report.message;
        } else {
            EXPECT_FALSE(report.ok) << c.what;
            EXPECT_NE(report.message.find(c.message), std::string::npos)
                << c.what << ": " << report.message;
        }
    }
}

TEST(CommandLine, RefusesAnOutputThatIsAnInputComparingFilesNotSpellings) {
    namespace fs = std::filesystem;
    TempFolder dir;
    dir.write("demo.txt", "wait 1\n");
    // A hard link is a second name for the same file, and resolving paths does not reveal that.
    // Only comparing the files' identity does, whereas the symbolic link on the next line can be
    // resolved by its path.
    fs::create_hard_link(dir.path / "demo.txt", dir.path / "hard.txt");
    fs::create_symlink(dir.path / "demo.txt", dir.path / "soft.txt");
    const std::string demo = (dir.path / "demo.txt").string();
    const std::string other = (dir.path / "other.jsonl").string();
    struct Case {
        std::string trace, record;
        std::string message; // "" when the paths are fine
    };
    // The folder "sub" is never created, so the system could not open the second path as spelled;
    // the ".." has to be worked out first. Nor does other.jsonl exist, so two outputs must be
    // found equal without a file to compare.
    const Case cases[] = {
        {demo, "", "--trace " + demo + " is the file of --script"},
        {(dir.path / "." / "sub" / ".." / "demo.txt").string(), "", "is the file of --script"},
        {(dir.path / "hard.txt").string(), "", "is the file of --script"},
        {(dir.path / "soft.txt").string(), "", "is the file of --script"},
        {"", demo, "--record " + demo + " is the file of --script"},
        {other, (dir.path / "." / "other.jsonl").string(), "name the same file"},
        {other, "", ""},
    };
    for (const Case& c : cases) {
        Options o;
        o.scriptPath = demo;
        o.tracePath = c.trace;
        o.recordPath = c.record;
        std::string message;
        try {
            checkPaths(o);
        } catch (const UsageError& e) {
            message = e.what();
        }
        if (c.message.empty()) {
            EXPECT_EQ(message, "") << c.trace;
        } else {
            EXPECT_NE(message.find(c.message), std::string::npos) << c.trace << " -> " << message;
        }
    }
    // Opening the script for writing would have emptied it, so its first line shows that the
    // checks above did not open it that way.
    std::ifstream in(demo);
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "wait 1") << "nothing was written";
}

TEST(CommandLine, ComparesOutputsByWhereTheyLandAndKeepsThemOffThePack) {
    namespace fs = std::filesystem;
    TempFolder dir;
    const fs::path pack = dir.path / "pack";
    fs::create_directories(pack);
    std::ofstream(pack / "manifest.tsv") << "a.png\t4\t4\tbutton\n";
    std::ofstream(pack / "a.png") << pngHeader(4, 4);
    // No manifest row lists this file, yet a trace may not overwrite it. Only the image plans may
    // be written there.
    std::ofstream(pack / "image_plans.txt") << "# plans\n";
    dir.write("demo.txt", "shot one\n");
    // The target is deliberately missing and must stay so: the last check of this test relies on
    // it to show that comparing paths creates nothing.
    fs::create_symlink(dir.path / "not-yet.jsonl", dir.path / "dangling");
    fs::create_symlink(pack / "manifest.tsv", dir.path / "to-manifest");
    fs::create_symlink(pack / "image_plans.txt", dir.path / "to-plans");
    // A folder occupies the name folder.txt.tmp, so plans written to folder.txt are refused
    // although folder.txt itself is free. The check covers that temporary name next to the output
    // too.
    fs::create_directories(dir.path / "folder.txt.tmp");
    // A shot named to-demo is saved as to-demo.png, and through this link it would land on the
    // script.
    fs::create_symlink(dir.path / "demo.txt", dir.path / "to-demo.png");
    const std::string at = dir.path.string() + "/";
    struct Case {
        std::string trace, record, plans;
        std::vector<std::string> shots; // with --shots DIR
        std::string message;            // "" when the paths are fine
    };
    const Case cases[] = {
        // A link that points nowhere yet lands where it points.
        {at + "dangling", at + "not-yet.jsonl", "", {}, "name the same file"},
        {at + "not-yet.jsonl", at + "dangling", "", {}, "name the same file"},
        {at + "trace.jsonl", "", "", {}, ""},
        // The pack is no output's.
        {pack.string() + "/manifest.tsv", "", "", {}, "is the file of the asset pack's manifest"},
        {pack.string() + "/a.png", "", "", {}, "is the file of the asset pack's file"},
        {pack.string() + "/image_plans.txt", "", "", {}, "is the file of the asset pack's file"},
        {"", "", pack.string() + "/manifest.tsv", {}, "is the file of the asset pack's manifest"},
        {"", "", at + "to-manifest", {}, "is the file of the asset pack's manifest"},
        {"", "", pack.string() + "/a.png", {}, "is the file of the asset pack's file"},
        {"", "", at + "demo.txt", {}, ""}, // not given as --script here: no input
        {"", "", "/dev/null", {}, "/dev/null is not a regular file"},
        {"", "", at + "folder.txt", {}, "folder.txt.tmp is not a regular file"},
        // The plans the build writes into the pack, also through a link.
        {"", "", pack.string() + "/image_plans.txt", {}, ""},
        {"", "", at + "to-plans", {}, ""},
        // A shot's file is no input's and no other output's.
        {at + "t.jsonl", "", "", {"demo.png", "one"}, ""},
        {at + "t.jsonl", "", "", {"one", "demo"}, ""},
        {at + "t.jsonl",
         "",
         "",
         {"one", "to-demo"},
         "the shot to-demo " + at + "./to-demo.png is the file of --script"},
        {at + "one.png",
         "",
         "",
         {"one"},
         "the shot one " + at + "./one.png is the file of --trace"},
    };
    for (const Case& c : cases) {
        Options o;
        o.assetDir = pack.string();
        // A case with image plans runs without a script. This is why demo.txt is accepted there as
        // an output, while the shot cases find it taken by --script.
        o.scriptPath = c.plans.empty() ? at + "demo.txt" : "";
        o.tracePath = c.trace;
        o.recordPath = c.record;
        o.imagePlansPath = c.plans;
        // The folder ends in a dot, so the shot paths in the expected messages read "./one.png"
        // after the folder's name.
        o.shotsDir = c.shots.empty() ? "" : at + ".";
        std::string message;
        try {
            checkPaths(o);
            // Reached only when checkPaths has accepted the other outputs, so message holds the
            // first refusal. Without shots the list is empty.
            checkShotPaths(o, c.shots);
        } catch (const UsageError& e) {
            message = e.what();
        }
        const std::string label = c.trace + " " + c.record + " " + c.plans;
        if (c.message.empty()) {
            EXPECT_EQ(message, "") << label;
        } else {
            EXPECT_NE(message.find(c.message), std::string::npos) << label << " -> " << message;
        }
    }
    EXPECT_FALSE(fs::exists(dir.path / "not-yet.jsonl")) << "nothing was written";
}

TEST(ScriptFile, AFolderIsNoScript) {
    TempFolder dir;
    try {
        // On Linux a folder can be opened as a stream and fails only when read, which could pass
        // for an empty script. Loading must therefore look for a folder explicitly.
        loadScript(dir.path.string());
        FAIL() << "a folder loaded as a script";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.line(), 0);
        EXPECT_NE(std::string(e.what()).find("is a folder, not a script"), std::string::npos)
            << e.what();
    }
}
