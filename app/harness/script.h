#pragma once
// A harness script, parsed completely before anything runs.
//
// One command a line; a line whose first non-blank character is '#' is a comment, blank lines
// are ignored. parseScript() turns the text into a list of Commands or throws ScriptError naming
// the first malformed line, so a typo at the end of a long script fails at once, before the game
// starts. The parser also follows the fingers and the lifecycle through the script (the language
// has no branches, so that state is known statically): a move of a finger that is not down, a
// second down of one that is, or a touch while the game is in the background is malformed too.
//
// What cannot be known before the game runs stays for the runner: selectors are resolved when
// their command starts, and the points they give are checked against the design area then.
//
//     Script s = parseScript("tap @Play_Button\nexpect scene CharacterSelection\n", "a.txt");
//     s.command(0).verb == Verb::Tap;

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace earclinic::harness {

// The design area every coordinate of a script lives in; its borders belong to it.
inline constexpr float kDesignWidth = 768.0f;
inline constexpr float kDesignHeight = 1024.0f;

// A malformed script: the line (1-based) and what is wrong with it. what() shows the file and
// the message through printable().
class ScriptError : public std::runtime_error {
public:
    ScriptError(std::string file, int line, const std::string& message);
    const std::string& file() const { return file_; }
    int line() const { return line_; }
    // What is wrong, without the "FILE:LINE: " prefix that what() carries.
    const std::string& message() const { return message_; }

private:
    std::string file_;    // script file name as given on the command line
    int line_;            // 1-based line number
    std::string message_; // the bare message
};

// A node in the running scene, found when its command starts.
struct Selector {
    enum class By { Name, Image };
    By by = By::Name;
    std::string key; // node name, or image file name
    int index = 1;   // 1-based: the n-th match (creation order for names, drawing order for images)
    float dx = 0.0f; // offset added to the centre of the node's world bounding box
    float dy = 0.0f;
    std::string text; // the selector as written, for messages
};

// A point of a command: either literal design coordinates or a selector.
struct PointArg {
    bool isSelector = false;
    float x = 0.0f; // literal design coordinates (when !isSelector)
    float y = 0.0f;
    Selector selector;
};

enum class Verb {
    // time
    Wait,
    Frames,
    Until,
    // touch
    Down,
    Move,
    Up,
    Tap,
    Drag,
    Glide,
    Rub,
    Sweep,
    Down2,
    Move2,
    Up2,
    Pinch,
    // system
    Back,
    Background,
    Foreground,
    Surface,
    Seed,
    Start,
    Gate,
    // output
    Shot,
    Dump,
    Mark,
    // checks
    Expect,
};

// Node properties an `expect node` can read.
enum class Prop {
    X,
    Y,
    ScaleX,
    ScaleY,
    Rotation,
    Opacity,
    Visible,
    Z,
    Tag,
    Image,
    Running,
    Emitting,
    Percentage
};

enum class Compare { Eq, Ne, Lt, Le, Gt, Ge };

// The right-hand side of a comparison.
struct Value {
    enum class Kind { Number, Bool, Text };
    Kind kind = Kind::Number;
    double number = 0.0; // also 1 / 0 for Bool
    std::string text;    // file name for Kind::Text
};

struct Check {
    enum class Kind {
        Scene,
        Sound,
        Heard,
        NoSound,
        Url,
        NoUrl,
        Log,
        Volume,
        Node,
        Global,
        Looping,
        Transition,
        Ended
    };
    Kind kind = Kind::Scene;
    std::string text;  // scene name, file, url, log text, global name
    bool music = true; // Volume: music (true) or effects (false)
    Selector node;     // Node
    Prop prop = Prop::X;
    Compare op = Compare::Eq;
    Value value; // Volume, Node, Global, Looping (Bool), Transition duration, Heard's S (Number)
    int transitionKind = -1; // Transition: 0..33, or -1 for an instant replacement ("none")
};

struct Command {
    int line = 0;
    std::string source; // the line as written, trimmed, for messages
    Verb verb = Verb::Wait;
    int finger = 0;               // single-finger touch commands: 0, or 1 for the ".1" forms
    std::vector<PointArg> points; // touch commands' points, in the order written
    std::vector<double> numbers;  // remaining numeric arguments, in the order written
    bool hasSeconds = false;      // whether the optional duration was given
    double seconds = 0.0;         // wait, until, drag, glide, pinch (defaults filled in)
    std::int64_t count = 0;       // frames N, rub N, seed N, surface W (and numbers[] H)
    std::string text;             // shot NAME, dump LABEL, mark TEXT, start SCENE (and N in count)
    Check check;                  // expect and until
};

// A parsed script: its text and where each command's line lies in it. A command is parsed again
// from its line when asked for, so a script costs its text and eight bytes a command (a recorded
// game runs to millions of lines), not a Command each.
struct Script {
    struct Line {
        std::uint32_t offset; // where the line starts in text
        std::uint32_t number; // 1-based line number
    };
    std::string file;
    std::string text;
    std::vector<Line> lines; // one per command, in order

    std::size_t size() const { return lines.size(); }
    // The i-th command (0-based), as parseScript() found it.
    Command command(std::size_t i) const;
    // The names of its `shot` commands, in order.
    std::vector<std::string> shotNames() const;
};

// The largest script read or parsed: a script is text typed or recorded.
inline constexpr std::size_t kMaxScriptBytes = std::size_t(64) << 20;

// The text with control characters, bytes that are not UTF-8 and the invisible byte-order mark
// written as \xNN: what a message may echo of a script (names, lines) without sending raw bytes
// to a terminal or hiding one.
std::string printable(const std::string& text);

// Parses text (the contents of file). Throws ScriptError at the first malformed line, or at line
// 0 when the text is larger than kMaxScriptBytes.
Script parseScript(std::string text, const std::string& file);

// Reads and parses a script file; a file that cannot be read, a folder, or more than
// kMaxScriptBytes (counted as it is read: a device or a pipe has no size to look at first) is a
// ScriptError at line 0.
Script loadScript(const std::string& path);

// The name written for a property or operator, as in the script ("scalex", "<=").
const char* propName(Prop prop);
const char* compareName(Compare op);

} // namespace earclinic::harness
