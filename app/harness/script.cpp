/*
 * Turns script text into a checked index of command lines and parses single commands out of it on
 * demand. loadScript() reads a file within the size limit and hands its text to parseScript(),
 * which runs each command line through parseLine() with one shared Tracker and keeps only the
 * line's offset and number. Script::command() later parses the same line again with the tracker's
 * checking off. The helpers in `reading` take points, selectors and checks from a LineReader and
 * end in its fail() on malformed input. Their property and comparison tables also serve propName()
 * and compareName(), so parsing and messages use the same spellings.
 */
#include "app/harness/script.h"

#include "app/harness/json_out.h"
#include "app/harness/script_reader.h"
#include "app/harness/verbs.h"
#include "engine/transition.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace earclinic::harness {

namespace reading {

namespace {

// How long `heard` wants a sound to have played when the script does not say: long enough for
// the first word of a line, so a line cut in its first frames fails.
constexpr double kHeardSeconds = 0.5;

// Ties a property's spelling to its enum value: parseNodeCheck() searches by name, propName() by
// value.
struct PropEntry {
    const char* name;
    Prop prop;
};
// The size is written out and has to match the rows: a larger count would leave entries with a
// null name, which the string comparison in parseNodeCheck() cannot take.
constexpr std::array<PropEntry, 13> kProps = {{{"x", Prop::X},
                                               {"y", Prop::Y},
                                               {"scalex", Prop::ScaleX},
                                               {"scaley", Prop::ScaleY},
                                               {"rotation", Prop::Rotation},
                                               {"opacity", Prop::Opacity},
                                               {"visible", Prop::Visible},
                                               {"z", Prop::Z},
                                               {"tag", Prop::Tag},
                                               {"image", Prop::Image},
                                               {"running", Prop::Running},
                                               {"emitting", Prop::Emitting},
                                               {"percentage", Prop::Percentage}}};

struct CompareEntry {
    const char* name;
    Compare op;
};
// The order of the rows does not matter, because parseCompare() matches the whole token: "<" is
// never taken for the start of "<=".
constexpr std::array<CompareEntry, 6> kCompares = {{{"==", Compare::Eq},
                                                    {"!=", Compare::Ne},
                                                    {"<=", Compare::Le},
                                                    {">=", Compare::Ge},
                                                    {"<", Compare::Lt},
                                                    {">", Compare::Gt}}};

// The names accepted after `global`. The message in parseCheck() spells out the same three and has
// to follow a change here.
constexpr std::array<const char*, 3> kGlobals = {"Sound_Flag", "Character_Selected", "getposY"};

// Checks the spelling by hand because strtod() alone would also take "inf", "nan", hexadecimal and
// leading blanks, and would stop quietly at trailing text. Here "5.", ".5" and "-2e3" pass, while
// ".", "1e" and "3px" do not.
bool looksLikeNumber(const std::string& s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        ++i;
    }
    // Counts the digits on both sides of the point together, so either side may be empty but not
    // both.
    std::size_t digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        ++i;
        ++digits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) {
        return false;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            ++i;
        }
        std::size_t expDigits = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0) {
            return false;
        }
    }
    return i == s.size();
}

} // namespace

// Leaves `out` alone when the spelling is bad, but has already overwritten it when the value is
// out of range, so the result counts only after true.
bool parseDouble(const std::string& s, double& out) {
    if (!looksLikeNumber(s)) {
        return false;
    }
    // strtod() does not clear errno on success, so an older error left there would refuse a good
    // number.
    errno = 0;
    out = std::strtod(s.c_str(), nullptr);
    return errno == 0 && std::isfinite(out);
}

// Takes decimal digits with an optional sign, and nothing else. `out` changes only on success; the
// transition check in parseCheck() relies on that to keep its -2 marker.
bool parseInteger(const std::string& s, std::int64_t& out) {
    std::size_t i = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
    // Refuses the empty string and a lone sign alike.
    if (i == s.size()) {
        return false;
    }
    for (std::size_t k = i; k < s.size(); ++k) {
        if (!std::isdigit(static_cast<unsigned char>(s[k]))) {
            return false;
        }
    }
    // The digit test does not bound the value: "9223372036854775808" passes it but is one more
    // than 64 signed bits hold, which strtoll() reports through errno.
    errno = 0;
    const long long v = std::strtoll(s.c_str(), nullptr, 10);
    if (errno != 0) {
        return false;
    }
    out = v;
    return true;
}

// A NaN fails these comparisons and so counts as outside.
bool inDesignArea(float x, float y) {
    return x >= 0.0f && x <= kDesignWidth && y >= 0.0f && y <= kDesignHeight;
}

namespace {

// Walks the token from left to right, with i at the first character not yet used: the name or
// quoted image, then an optional #n, then an optional offset. `@Hairs#12-5,3` gives key Hairs,
// index 12 and offset (-5, 3). The callers have checked that the token starts with '@', which is
// why i begins at 1.
Selector parseSelector(LineReader& in, const std::string& token) {
    Selector sel;
    sel.text = token;
    std::size_t i = 1;
    if (i < token.size() && token[i] == '"') {
        const std::size_t close = token.find('"', i + 1);
        // close == i + 1 is the empty name @"", refused along with a missing closing quote.
        if (close == std::string::npos || close == i + 1) {
            in.fail("bad selector '" + token + "': the image name needs its closing quote");
        }
        sel.by = Selector::By::Image;
        sel.key = token.substr(i + 1, close - i - 1);
        i = close + 1;
    } else {
        const std::size_t start = i;
        while (i < token.size() &&
               (std::isalnum(static_cast<unsigned char>(token[i])) || token[i] == '_')) {
            ++i;
        }
        if (i == start) {
            in.fail("bad selector '" + token + "': expected @Name or @\"file.png\"");
        }
        sel.key = token.substr(start, i - start);
    }
    if (i < token.size() && token[i] == '#') {
        std::size_t end = i + 1;
        while (end < token.size() && std::isdigit(static_cast<unsigned char>(token[end]))) {
            ++end;
        }
        std::int64_t n = 0;
        // A '#' without digits reaches parseInteger() as an empty string and fails here too. The
        // upper bound keeps n within int for the cast below.
        if (!parseInteger(token.substr(i + 1, end - i - 1), n) || n < 1 || n > 1000000) {
            in.fail("bad selector '" + token + "': #n counts from 1");
        }
        sel.index = static_cast<int>(n);
        i = end;
    }
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
        // "+DX,DY" with signed numbers; a leading '-' doubles as the sign of DX.
        const std::size_t from = token[i] == '+' ? i + 1 : i;
        // Everything after the first comma has to be one number, so "+1,2,3" fails on "2,3".
        const std::size_t comma = token.find(',', from);
        double dx = 0.0;
        double dy = 0.0;
        if (comma == std::string::npos || !parseDouble(token.substr(from, comma - from), dx) ||
            !parseDouble(token.substr(comma + 1), dy)) {
            in.fail("bad number in the offset of selector '" + token + "' (expected +DX,DY)");
        }
        // Points are floats: an offset beyond their range would become infinite.
        if (std::fabs(dx) > FLT_MAX || std::fabs(dy) > FLT_MAX) {
            in.fail("the offset of selector '" + token + "' is too large to be a distance");
        }
        sel.dx = static_cast<float>(dx);
        sel.dy = static_cast<float>(dy);
        // The second number ran to the end of the token, so nothing is left for the test below.
        i = token.size();
    }
    // Catches what none of the parts took, such as ".x" in `@Play.x`.
    if (i != token.size()) {
        in.fail("bad selector '" + token + "': unexpected '" + token.substr(i) + "'");
    }
    return sel;
}

} // namespace

// Uses one token for a selector and two for literal coordinates. Only an unquoted token starting
// with '@' is a selector; its position is not known while parsing, so it returns before the design
// area test.
PointArg parsePoint(LineReader& in, const char* what) {
    const Token first = in.next(what);
    PointArg p;
    if (!first.quoted && !first.text.empty() && first.text[0] == '@') {
        p.isSelector = true;
        p.selector = parseSelector(in, first.text);
        return p;
    }
    double x = 0.0;
    if (first.quoted || !parseDouble(first.text, x)) {
        in.fail(std::string("bad number for the x of ") + what + ": '" + first.text +
                "' (a point is X Y or a selector such as @Name)");
    }
    const double y = in.number((std::string("the y of ") + what).c_str());
    p.x = static_cast<float>(x);
    p.y = static_cast<float>(y);
    // Tests the floats that are kept, not the doubles that were read; the doubles serve only the
    // message.
    if (!inDesignArea(p.x, p.y)) {
        in.fail("point (" + LineReader::formatShort(x) + ", " + LineReader::formatShort(y) +
                ") lies outside the design area 0..768 x 0..1024");
    }
    return p;
}

namespace {

// No return follows the loop: the function relies on fail() not coming back.
Compare parseCompare(LineReader& in) {
    const Token t = in.next("a comparison (== != < <= > >=)");
    for (const CompareEntry& e : kCompares) {
        if (!t.quoted && t.text == e.name) {
            return e.op;
        }
    }
    in.fail("unknown comparison '" + t.text + "' (expected == != < <= > >=)");
}

// Only the bare words count; a quoted "true" is refused, and so are 1 and 0.
bool parseBool(LineReader& in, const char* what) {
    const Token t = in.next(what);
    if (!t.quoted && t.text == "true") {
        return true;
    }
    if (!t.quoted && t.text == "false") {
        return false;
    }
    in.fail(std::string("expected true or false for ") + what + ", found '" + t.text + "'");
}

// A number, true or false.
Value parseScalar(LineReader& in, const char* what) {
    const Token t = in.next(what);
    Value v;
    if (!t.quoted && (t.text == "true" || t.text == "false")) {
        v.kind = Value::Kind::Bool;
        v.number = t.text == "true" ? 1.0 : 0.0;
        return v;
    }
    if (t.quoted || !parseDouble(t.text, v.number)) {
        in.fail(std::string("bad number for ") + what + ": '" + t.text + "'");
    }
    return v;
}

// Reads selector, property, comparison and value in that order; the property decides which
// comparisons and what kind of value may follow. `@Play_Button scalex >= 0.71` gives ScaleX, Ge
// and the number 0.71, while `@Play_Button visible >= true` is refused.
void parseNodeCheck(LineReader& in, Check& check) {
    const Token sel = in.next("a selector");
    if (sel.quoted || sel.text.empty() || sel.text[0] != '@') {
        in.fail("expected a selector (@Name or @\"file.png\"), found '" + sel.text + "'");
    }
    check.node = parseSelector(in, sel.text);
    const Token prop = in.next("a property");
    bool known = false;
    for (const PropEntry& e : kProps) {
        if (!prop.quoted && prop.text == e.name) {
            check.prop = e.prop;
            known = true;
        }
    }
    if (!known) {
        in.fail("unknown property '" + prop.text +
                "' (expected x y scalex scaley rotation opacity visible z tag image running "
                "emitting)");
    }
    check.op = parseCompare(in);
    const bool equality = check.op == Compare::Eq || check.op == Compare::Ne;
    switch (check.prop) {
    case Prop::Image:
        if (!equality) {
            in.fail("image compares only with == or !=");
        }
        check.value.kind = Value::Kind::Text;
        check.value.text = in.word("an image file name");
        break;
    case Prop::Visible:
    case Prop::Emitting:
        if (!equality) {
            in.fail(std::string(propName(check.prop)) + " compares only with == or !=");
        }
        check.value.kind = Value::Kind::Bool;
        check.value.number = parseBool(in, propName(check.prop)) ? 1.0 : 0.0;
        break;
    // Properties without a case of their own compare as numbers and take all six operators. A new
    // row in kProps lands here unless it gets a case above.
    default:
        check.value.kind = Value::Kind::Number;
        check.value.number = in.number(propName(check.prop));
    }
}

} // namespace

// Parses CHECK (the words after `expect`, or after `until`). For `until`, a duration may
// follow; `allowTail` reports whether the check's own arguments left room for it (an unquoted
// TEXT runs to the end of the line and so cannot be followed by anything).
Check parseCheck(LineReader& in, bool& allowTail) {
    // Holds for checks made of single words; only url, nourl and log replace it below.
    allowTail = true;
    Check check;
    const Token kind =
        in.next("a check (scene, sound, heard, nosound, url, nourl, log, volume, node, "
                "global, looping, transition or ended)");
    const std::string& k = kind.text;
    if (k == "scene") {
        check.kind = Check::Kind::Scene;
        check.text = in.word("a scene name");
    } else if (k == "sound" || k == "nosound") {
        check.kind = k == "sound" ? Check::Kind::Sound : Check::Kind::NoSound;
        check.text = in.word("a sound file");
    } else if (k == "heard") {
        check.kind = Check::Kind::Heard;
        check.text = in.word("a sound file");
        check.value.number = kHeardSeconds;
        // `heard FILE` keeps the default of 0.5, `heard FILE 2` asks for 2. Whatever follows the
        // file is read as the time heard, so after `until` a duration can only come behind that
        // time.
        if (!in.atEnd()) {
            check.value.number = in.seconds("the time heard");
        }
    } else if (k == "url" || k == "nourl" || k == "log") {
        check.kind = k == "url"     ? Check::Kind::Url
                     : k == "nourl" ? Check::Kind::NoUrl
                                    : Check::Kind::Log;
        bool quoted = false;
        check.text = in.text(k == "log" ? "a log text" : "a link", &quoted);
        allowTail = quoted;
    } else if (k == "volume") {
        const std::string channel = in.word("music or effects");
        // Has to fail here, since `music` is a bool: any other word would pass for effects.
        if (channel != "music" && channel != "effects") {
            in.fail("expected music or effects, found '" + channel + "'");
        }
        check.kind = Check::Kind::Volume;
        check.music = channel == "music";
        check.value.number = in.number("the volume");
    } else if (k == "node") {
        check.kind = Check::Kind::Node;
        parseNodeCheck(in, check);
    } else if (k == "global") {
        check.kind = Check::Kind::Global;
        check.text = in.word("a global name");
        bool known = false;
        for (const char* g : kGlobals) {
            known = known || check.text == g;
        }
        if (!known) {
            in.fail("unknown global '" + check.text +
                    "' (expected Sound_Flag, Character_Selected or getposY)");
        }
        check.op = parseCompare(in);
        check.value = parseScalar(in, "the value");
    } else if (k == "looping") {
        check.kind = Check::Kind::Looping;
        check.text = in.word("a sound file");
        check.value.kind = Value::Kind::Bool;
        check.value.number = parseBool(in, "looping") ? 1.0 : 0.0;
    } else if (k == "transition") {
        check.kind = Check::Kind::Transition;
        const Token t = in.next("a transition kind");
        // -2 means nothing matched yet; -1 is taken by `none`, and the kinds start at 0.
        std::int64_t value = -2;
        if (t.text == "none") {
            // Numbers are tried before names. One too long for 64 bits leaves value at -2 and goes
            // on to the name search.
            value = -1;
        } else if (parseInteger(t.text, value)) {
            if (value < 0 || value > 33) {
                in.fail("transition kind " + t.text + " is not one of 0..33");
            }
        } else {
            for (int i = 0; i < eng::kTransitionKindCount; ++i) {
                if (t.text == eng::transitionKindName(i)) {
                    value = i;
                }
            }
            if (value == -2) {
                in.fail("unknown transition kind '" + t.text + "' (0..33, a name or none)");
            }
        }
        check.transitionKind = static_cast<int>(value);
        // The duration is read after `none` as well, so it cannot be left out there.
        check.value.number = in.number("the transition duration");
    } else if (k == "ended") {
        check.kind = Check::Kind::Ended;
    } else {
        in.fail("unknown check '" + k + "'");
    }
    return check;
}

} // namespace reading

using reading::isBlank;
using reading::LineReader;
using reading::Tracker;

// Copies shown characters whole and escapes the others byte by byte: a tab becomes \x09, the
// byte-order mark \xef\xbb\xbf.
std::string printable(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t n = utf8Length(text, i);
        // The byte-order mark is well-formed but invisible: a name that starts with one would
        // look right in the message that refuses it.
        const bool shown =
            n > 1 ? text.compare(i, n, "\xEF\xBB\xBF") != 0 : n == 1 && c >= 0x20 && c != 0x7f;
        if (shown) {
            out.append(text, i, n);
            i += n;
            continue;
        }
        // A length of 0 is treated as one byte, here and in the step below, so the loop moves
        // forward on any input.
        for (std::size_t k = 0; k < std::max<std::size_t>(n, 1); ++k) {
            char hex[8];
            // The cast keeps a byte such as 0xff at two digits; as a negative char it would print
            // as ffffffff and be cut off by the buffer.
            std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(text[i + k]));
            out += hex;
        }
        i += std::max<std::size_t>(n, 1);
    }
    return out;
}

// The base class is built before the members, so what() has its copy of `file` before file_ takes
// the string by move. message_ keeps the raw text; only what() goes through printable().
ScriptError::ScriptError(std::string file, int line, const std::string& message)
    : std::runtime_error(printable(file) + ":" + std::to_string(line) + ": " + printable(message)),
      file_(std::move(file)), line_(line), message_(message) {}

namespace {

// Both passes of parseScript() ask this, so the number of lines reserved equals the number stored.
// A line of blanks alone ends with begin == end and is no command.
bool isCommandLine(const std::string& text, std::size_t begin, std::size_t end) {
    while (begin < end && isBlank(text[begin])) {
        ++begin;
    }
    return begin < end && text[begin] != '#';
}

// The command on text[begin, end), line `number`, which must be a command line.
Command parseLine(const std::string& text, std::size_t begin, std::size_t end, int number,
                  const std::string& file, Tracker& state) {
    // Needs no bound, because a command line has a non-blank character before `end`. Calling this
    // for another line could run past it.
    while (isBlank(text[begin])) {
        ++begin;
    }
    Command c;
    c.line = number;
    c.source.assign(text, begin, end - begin);
    LineReader in(file, number, c.source);
    while (!c.source.empty() && isBlank(c.source.back())) {
        c.source.pop_back();
    }
    const std::string word = in.next("a command").text;
    const VerbSpec* verb = findVerb(word, c.finger);
    if (verb == nullptr) {
        in.fail("unknown command '" + word + "'");
    }
    c.verb = verb->verb;
    verb->parse(in, c, state);
    // Words left over after the verb's own arguments make the line malformed instead of being
    // ignored.
    in.expectEnd();
    return c;
}

// Gives text.size() for a last line without a newline. The loops then step to one past the size,
// which their `at < t.size()` test stops before anything is read.
std::size_t lineEnd(const std::string& text, std::size_t begin) {
    const std::size_t end = text.find('\n', begin);
    return end == std::string::npos ? text.size() : end;
}

} // namespace

// Parses each command line once to check it and stores only where it lies. For "# a\ntap @B\n" the
// result has one entry, with offset 4 and line number 2.
Script parseScript(std::string text, const std::string& file) {
    // This limit of 67108864 bytes is also what lets a line's offset fit in 32 bits.
    if (text.size() > kMaxScriptBytes) {
        throw ScriptError(file, 0,
                          "is " + std::to_string(text.size()) + " bytes; a script is at most " +
                              std::to_string(kMaxScriptBytes));
    }
    Script script;
    script.file = file;
    script.text = std::move(text);
    // Refers to the stored text, since `text` has been moved from. Offsets count from its first
    // byte, a byte-order mark included, as Script::command() expects.
    const std::string& t = script.text;
    // Editors on some systems start a UTF-8 file with a byte-order mark; it is not a command.
    const std::size_t first = t.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    // Counted first, so that the list is made once at its size.
    std::size_t commands = 0;
    for (std::size_t at = first; at < t.size(); at = lineEnd(t, at) + 1) {
        commands += isCommandLine(t, at, lineEnd(t, at)) ? 1 : 0;
    }
    script.lines.reserve(commands);
    // One tracker serves all lines, because whether a `move` is valid depends on a `down` in an
    // earlier one.
    Tracker state;
    std::uint32_t number = 0;
    for (std::size_t at = first; at < t.size(); at = lineEnd(t, at) + 1) {
        // Comment and blank lines count too, so that the number in a message is the line's place
        // in the file.
        ++number;
        const std::size_t end = lineEnd(t, at);
        if (isCommandLine(t, at, end)) {
            (void)parseLine(t, at, end, static_cast<int>(number), file, state);
            // Reached only when the line parsed, so the lines stored here can be parsed again
            // later.
            script.lines.push_back({static_cast<std::uint32_t>(at), number});
        }
    }
    return script;
}

Command Script::command(std::size_t i) const {
    // at() throws std::out_of_range for an index past the last command.
    const Line& line = lines.at(i);
    Tracker unchecked;
    // A line parsed alone has no history: a valid `up` would look like one without its `down`.
    // parseScript() has already checked the order with all earlier lines known.
    unchecked.checking = false;
    return parseLine(text, line.offset, lineEnd(text, line.offset), static_cast<int>(line.number),
                     file, unchecked);
}

// Parses each command again to find the shots, so a call costs about as much as another pass over
// the script. Repeated names stay in the list.
std::vector<std::string> Script::shotNames() const {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < size(); ++i) {
        if (Command c = command(i); c.verb == Verb::Shot) {
            names.push_back(std::move(c.text));
        }
    }
    return names;
}

// The descriptor is closed by hand before each throw that follows a successful open, and before
// parsing; a new early exit has to do the same.
Script loadScript(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        throw ScriptError(path, 0, "cannot read the script");
    }
    // Zeroed, so that after a failed fstat() the mode is neither a folder nor a regular file and
    // the read loop decides.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        throw ScriptError(path, 0, "is a folder, not a script");
    }
    std::string text;
    if (S_ISREG(st.st_mode)) {
        // Refuses a large regular file before reading any of it.
        if (static_cast<std::uintmax_t>(st.st_size) > kMaxScriptBytes) {
            ::close(fd);
            throw ScriptError(path, 0,
                              "is " + std::to_string(st.st_size) + " bytes; a script is at most " +
                                  std::to_string(kMaxScriptBytes));
        }
        text.reserve(static_cast<std::size_t>(st.st_size));
    }
    // Bounded as it is read too: a device or a pipe has no size to look at first.
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal that interrupts the call before data arrives is no error; the read is tried
        // again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            ::close(fd);
            throw ScriptError(path, 0, "cannot read the script");
        }
        if (n == 0) {
            break;
        }
        // Tested before the append, so text stays within the limit. This also catches a regular
        // file that grew after its size was taken.
        if (text.size() + std::size_t(n) > kMaxScriptBytes) {
            ::close(fd);
            throw ScriptError(path, 0,
                              "is more than " + std::to_string(kMaxScriptBytes) +
                                  " bytes; a script is at most that");
        }
        text.append(buffer, std::size_t(n));
    }
    ::close(fd);
    return parseScript(std::move(text), path);
}

// Searches the table the parser uses, so the name returned is one a script may contain.
const char* propName(Prop prop) {
    for (const reading::PropEntry& e : reading::kProps) {
        if (e.prop == prop) {
            return e.name;
        }
    }
    // Reached only for a value that has no row in kProps.
    return "?";
}

// The reverse of parseCompare(): Compare::Le gives "<=", and a value without a row gives "?".
const char* compareName(Compare op) {
    for (const reading::CompareEntry& e : reading::kCompares) {
        if (e.op == op) {
            return e.name;
        }
    }
    return "?";
}

} // namespace earclinic::harness
