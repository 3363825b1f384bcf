#include "app/harness/script.h"

#include "app/shots.h"
#include "engine/transition.h"
#include "scenes/Globals.h"
#include "scenes/SceneTable.h"

#include <sys/stat.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace earclinic::harness {

namespace {

// The longest a single command may run the game for: one hour of play. A typo such as
// `wait 6000000` should fail at once instead of spinning for days.
constexpr double kMaxSeconds = 3600.0;
constexpr std::int64_t kMaxFrames = 216000;
// Bound on the points one `sweep` or `rub` may generate, for the same reason.
constexpr std::int64_t kMaxMoves = 216000;
// A script is text typed or recorded; anything larger is not one (checked before reading).
constexpr std::uintmax_t kMaxScriptBytes = 64u << 20;
// How long `heard` wants a sound to have played when the script does not say: long enough for
// the first word of a line, so a line cut in its first frames fails.
constexpr double kHeardSeconds = 0.5;

struct PropEntry {
    const char* name;
    Prop prop;
};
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
constexpr std::array<CompareEntry, 6> kCompares = {{{"==", Compare::Eq},
                                                    {"!=", Compare::Ne},
                                                    {"<=", Compare::Le},
                                                    {">=", Compare::Ge},
                                                    {"<", Compare::Lt},
                                                    {">", Compare::Gt}}};

constexpr std::array<const char*, 3> kGlobals = {"Sound_Flag", "Character_Selected", "getposY"};

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// "12", "-3.5", "+.25", "1e-3": plain decimal numbers only (no inf, nan, hex or trailing junk).
bool looksLikeNumber(const std::string& s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        ++i;
    }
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

bool parseDouble(const std::string& s, double& out) {
    if (!looksLikeNumber(s)) {
        return false;
    }
    errno = 0;
    out = std::strtod(s.c_str(), nullptr);
    return errno == 0 && std::isfinite(out);
}

bool parseInteger(const std::string& s, std::int64_t& out) {
    std::size_t i = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
    if (i == s.size()) {
        return false;
    }
    for (std::size_t k = i; k < s.size(); ++k) {
        if (!std::isdigit(static_cast<unsigned char>(s[k]))) {
            return false;
        }
    }
    errno = 0;
    const long long v = std::strtoll(s.c_str(), nullptr, 10);
    if (errno != 0) {
        return false;
    }
    out = v;
    return true;
}

bool inDesignArea(float x, float y) {
    return x >= 0.0f && x <= kDesignWidth && y >= 0.0f && y <= kDesignHeight;
}

struct Token {
    std::string text;
    bool quoted = false; // the whole token stood in double quotes
};

// Reads one line's arguments. Keeps the raw rest of the line for unquoted TEXT arguments.
class LineReader {
public:
    LineReader(const std::string& file, int line, std::string text)
        : file_(file), line_(line), text_(std::move(text)) {}

    [[noreturn]] void fail(const std::string& message) const {
        throw ScriptError(file_, line_, message);
    }

    bool atEnd() {
        skipBlanks();
        return pos_ >= text_.size();
    }

    Token next(const char* what) {
        if (atEnd()) {
            fail(std::string("missing ") + what);
        }
        Token token;
        if (text_[pos_] == '"') {
            token.quoted = true;
            token.text = readQuoted();
            if (pos_ < text_.size() && !isBlank(text_[pos_])) {
                fail("unexpected text after the closing quote of \"" + token.text + "\"");
            }
            return token;
        }
        while (pos_ < text_.size() && !isBlank(text_[pos_])) {
            if (text_[pos_] == '"') {
                // A quoted part inside a token, as in @"Band Aid.m4a"#2: keep the quotes.
                token.text += '"';
                token.text += readQuoted();
                token.text += '"';
            } else {
                token.text += text_[pos_++];
            }
        }
        return token;
    }

    // A TEXT argument: quoted, or everything to the end of the line.
    std::string text(const char* what, bool* wasQuoted = nullptr) {
        if (atEnd()) {
            fail(std::string("missing ") + what);
        }
        if (text_[pos_] == '"') {
            if (wasQuoted != nullptr) {
                *wasQuoted = true;
            }
            return next(what).text;
        }
        if (wasQuoted != nullptr) {
            *wasQuoted = false;
        }
        std::string rest = text_.substr(pos_);
        while (!rest.empty() && isBlank(rest.back())) {
            rest.pop_back();
        }
        pos_ = text_.size();
        return rest;
    }

    // A FILE or NAME argument: quoted, or one word.
    std::string word(const char* what) { return next(what).text; }

    double number(const char* what) {
        const Token t = next(what);
        double v = 0.0;
        if (t.quoted || !parseDouble(t.text, v)) {
            fail(std::string("bad number for ") + what + ": '" + t.text + "'");
        }
        return v;
    }

    std::int64_t integer(const char* what) {
        const Token t = next(what);
        std::int64_t v = 0;
        if (t.quoted || !parseInteger(t.text, v)) {
            fail(std::string("bad whole number for ") + what + ": '" + t.text + "'");
        }
        return v;
    }

    double seconds(const char* what) {
        const double s = number(what);
        if (s < 0.0 || s > kMaxSeconds) {
            fail(std::string(what) + " must lie in [0, 3600] seconds, found " + formatShort(s));
        }
        return s;
    }

    void expectEnd() {
        if (!atEnd()) {
            fail("unexpected '" + text_.substr(pos_) + "' at the end of the line");
        }
    }

    // The shortest form that reads back as v: "3600.0001" stays so, where six digits would
    // print the 3600 it was refused against.
    static std::string formatShort(double v) {
        char text[40];
        for (int digits = 6; digits <= 17; ++digits) {
            std::snprintf(text, sizeof text, "%.*g", digits, v);
            if (std::strtod(text, nullptr) == v) {
                break;
            }
        }
        return text;
    }

private:
    void skipBlanks() {
        while (pos_ < text_.size() && isBlank(text_[pos_])) {
            ++pos_;
        }
    }

    // At an opening quote: returns the contents, with \" and \\ unescaped, and steps past it.
    std::string readQuoted() {
        std::string out;
        ++pos_;
        while (pos_ < text_.size() && text_[pos_] != '"') {
            if (text_[pos_] == '\\' && pos_ + 1 < text_.size() &&
                (text_[pos_ + 1] == '"' || text_[pos_ + 1] == '\\')) {
                ++pos_;
            }
            out += text_[pos_++];
        }
        if (pos_ >= text_.size()) {
            fail("missing closing quote");
        }
        ++pos_;
        return out;
    }

    const std::string& file_;
    int line_;
    std::string text_;
    std::size_t pos_ = 0;
};

Selector parseSelector(LineReader& in, const std::string& token) {
    Selector sel;
    sel.text = token;
    std::size_t i = 1;
    if (i < token.size() && token[i] == '"') {
        const std::size_t close = token.find('"', i + 1);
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
        if (!parseInteger(token.substr(i + 1, end - i - 1), n) || n < 1 || n > 1000000) {
            in.fail("bad selector '" + token + "': #n counts from 1");
        }
        sel.index = static_cast<int>(n);
        i = end;
    }
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
        // "+DX,DY" with signed numbers; a leading '-' doubles as the sign of DX.
        const std::size_t from = token[i] == '+' ? i + 1 : i;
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
        i = token.size();
    }
    if (i != token.size()) {
        in.fail("bad selector '" + token + "': unexpected '" + token.substr(i) + "'");
    }
    return sel;
}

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
    if (!inDesignArea(p.x, p.y)) {
        in.fail("point (" + LineReader::formatShort(x) + ", " + LineReader::formatShort(y) +
                ") lies outside the design area 0..768 x 0..1024");
    }
    return p;
}

Compare parseCompare(LineReader& in) {
    const Token t = in.next("a comparison (== != < <= > >=)");
    for (const CompareEntry& e : kCompares) {
        if (!t.quoted && t.text == e.name) {
            return e.op;
        }
    }
    in.fail("unknown comparison '" + t.text + "' (expected == != < <= > >=)");
}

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
    default:
        check.value.kind = Value::Kind::Number;
        check.value.number = in.number(propName(check.prop));
    }
}

// Parses CHECK (the words after `expect`, or after `until`). For `until`, a duration may
// follow; `allowTail` reports whether the check's own arguments left room for it (an unquoted
// TEXT runs to the end of the line and so cannot be followed by anything).
Check parseCheck(LineReader& in, bool& allowTail) {
    allowTail = true;
    Check check;
    const Token kind = in.next("a check (scene, sound, heard, nosound, url, log, volume, node, "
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
        if (!in.atEnd()) {
            check.value.number = in.seconds("the time heard");
        }
    } else if (k == "url" || k == "log") {
        check.kind = k == "url" ? Check::Kind::Url : Check::Kind::Log;
        bool quoted = false;
        check.text = in.text(k == "url" ? "a link" : "a log text", &quoted);
        allowTail = quoted;
    } else if (k == "volume") {
        const std::string channel = in.word("music or effects");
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
        std::int64_t value = -2;
        if (t.text == "none") {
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
        check.value.number = in.number("the transition duration");
    } else if (k == "ended") {
        check.kind = Check::Kind::Ended;
    } else {
        in.fail("unknown check '" + k + "'");
    }
    return check;
}

// What the parser knows of the game while it reads: fingers down and the lifecycle. Each
// remembers the line that put it in its state, for the message.
struct Tracker {
    std::array<int, 2> downSince = {0, 0}; // line of the down, 0 while the finger is up
    int backgroundSince = 0;               // line of `background`, 0 while in the foreground

    void needForeground(LineReader& in, const char* verb) const {
        if (backgroundSince != 0) {
            in.fail(std::string(verb) + " while the game is in the background (since line " +
                    std::to_string(backgroundSince) + "); use foreground first");
        }
    }
    void needDown(LineReader& in, int finger, const char* verb) const {
        if (downSince[finger] == 0) {
            in.fail(std::string(verb) + " needs finger " + std::to_string(finger) +
                    " down, but it is up");
        }
    }
    void needUp(LineReader& in, int finger, const char* verb) const {
        if (downSince[finger] != 0) {
            in.fail(std::string(verb) + ": finger " + std::to_string(finger) +
                    " is already down (since line " + std::to_string(downSince[finger]) + ")");
        }
    }
};

struct VerbEntry {
    const char* name;
    Verb verb;
    bool fingered; // has a ".1" form
};
constexpr std::array<VerbEntry, 25> kVerbs = {{{"wait", Verb::Wait, false},
                                               {"frames", Verb::Frames, false},
                                               {"until", Verb::Until, false},
                                               {"down", Verb::Down, true},
                                               {"move", Verb::Move, true},
                                               {"up", Verb::Up, true},
                                               {"tap", Verb::Tap, true},
                                               {"drag", Verb::Drag, true},
                                               {"glide", Verb::Glide, true},
                                               {"rub", Verb::Rub, true},
                                               {"sweep", Verb::Sweep, true},
                                               {"down2", Verb::Down2, false},
                                               {"move2", Verb::Move2, false},
                                               {"up2", Verb::Up2, false},
                                               {"pinch", Verb::Pinch, false},
                                               {"back", Verb::Back, false},
                                               {"background", Verb::Background, false},
                                               {"foreground", Verb::Foreground, false},
                                               {"surface", Verb::Surface, false},
                                               {"seed", Verb::Seed, false},
                                               {"start", Verb::Start, false},
                                               {"shot", Verb::Shot, false},
                                               {"dump", Verb::Dump, false},
                                               {"mark", Verb::Mark, false},
                                               {"expect", Verb::Expect, false}}};

void parseArguments(LineReader& in, Command& c, Tracker& state) {
    const int f = c.finger;
    switch (c.verb) {
    case Verb::Wait:
        c.seconds = in.seconds("wait");
        break;
    case Verb::Frames:
        c.count = in.integer("frames");
        if (c.count < 0 || c.count > kMaxFrames) {
            in.fail("frames must lie in [0, 216000], found " + std::to_string(c.count));
        }
        break;
    case Verb::Until: {
        bool allowTail = true;
        c.check = parseCheck(in, allowTail);
        c.seconds = 30.0;
        if (allowTail && !in.atEnd()) {
            c.hasSeconds = true;
            c.seconds = in.seconds("until's time limit");
        }
        break;
    }
    case Verb::Down:
        state.needForeground(in, "down");
        state.needUp(in, f, "down");
        c.points.push_back(parsePoint(in, "the point"));
        state.downSince[f] = c.line;
        break;
    case Verb::Move:
        state.needForeground(in, "move");
        state.needDown(in, f, "move");
        c.points.push_back(parsePoint(in, "the point"));
        break;
    case Verb::Up:
        state.needForeground(in, "up");
        state.needDown(in, f, "up");
        if (!in.atEnd()) {
            c.points.push_back(parsePoint(in, "the point"));
        }
        state.downSince[f] = 0;
        break;
    case Verb::Tap:
        state.needForeground(in, "tap");
        state.needUp(in, f, "tap");
        c.points.push_back(parsePoint(in, "the point"));
        break;
    case Verb::Drag:
        state.needForeground(in, "drag");
        state.needUp(in, f, "drag");
        c.points.push_back(parsePoint(in, "the start point"));
        c.points.push_back(parsePoint(in, "the end point"));
        c.seconds = 0.5;
        if (!in.atEnd()) {
            c.hasSeconds = true;
            c.seconds = in.seconds("drag's duration");
        }
        break;
    case Verb::Glide:
        state.needForeground(in, "glide");
        state.needDown(in, f, "glide");
        c.points.push_back(parsePoint(in, "the point"));
        c.seconds = 0.5;
        if (!in.atEnd()) {
            c.hasSeconds = true;
            c.seconds = in.seconds("glide's duration");
        }
        break;
    case Verb::Rub:
        state.needForeground(in, "rub");
        state.needDown(in, f, "rub");
        c.points.push_back(parsePoint(in, "the centre"));
        c.numbers.push_back(in.number("the radius"));
        c.count = in.integer("the number of moves");
        if (c.numbers[0] < 0.0) {
            in.fail("the radius of rub must not be negative");
        }
        if (c.count < 1 || c.count > kMaxMoves) {
            in.fail("rub makes 1 to 216000 moves, found " + std::to_string(c.count));
        }
        break;
    case Verb::Sweep: {
        state.needForeground(in, "sweep");
        state.needDown(in, f, "sweep");
        for (const char* what : {"X0", "Y0", "X1", "Y1", "STEP"}) {
            c.numbers.push_back(in.number(what));
        }
        const double step = c.numbers[4];
        if (step <= 0.0) {
            in.fail("the STEP of sweep must be positive");
        }
        if (!inDesignArea(static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1])) ||
            !inDesignArea(static_cast<float>(c.numbers[2]), static_cast<float>(c.numbers[3]))) {
            in.fail("the rectangle of sweep reaches outside the design area 0..768 x 0..1024");
        }
        const double columns = std::floor(std::fabs(c.numbers[2] - c.numbers[0]) / step) + 2;
        const double rows = std::floor(std::fabs(c.numbers[3] - c.numbers[1]) / step) + 2;
        if (columns * rows > static_cast<double>(kMaxMoves)) {
            in.fail("sweep would make more than 216000 moves; use a larger STEP");
        }
        break;
    }
    case Verb::Down2:
    case Verb::Move2: {
        const bool down = c.verb == Verb::Down2;
        const char* name = down ? "down2" : "move2";
        state.needForeground(in, name);
        for (int finger = 0; finger < 2; ++finger) {
            if (down) {
                state.needUp(in, finger, name);
            } else {
                state.needDown(in, finger, name);
            }
        }
        c.points.push_back(parsePoint(in, "the first point"));
        c.points.push_back(parsePoint(in, "the second point"));
        if (down) {
            state.downSince = {c.line, c.line};
        }
        break;
    }
    case Verb::Up2:
        state.needForeground(in, "up2");
        state.needDown(in, 0, "up2");
        state.needDown(in, 1, "up2");
        // Optional points: lift there instead of at the last ones (recordings need it).
        if (!in.atEnd()) {
            c.points.push_back(parsePoint(in, "the first point"));
            c.points.push_back(parsePoint(in, "the second point"));
        }
        state.downSince = {0, 0};
        break;
    case Verb::Pinch:
        state.needForeground(in, "pinch");
        state.needUp(in, 0, "pinch");
        state.needUp(in, 1, "pinch");
        c.points.push_back(parsePoint(in, "the centre"));
        c.numbers.push_back(in.number("D0"));
        c.numbers.push_back(in.number("D1"));
        if (c.numbers[0] < 0.0 || c.numbers[1] < 0.0) {
            in.fail("the distances of pinch must not be negative");
        }
        c.seconds = 0.5;
        if (!in.atEnd()) {
            c.hasSeconds = true;
            c.seconds = in.seconds("pinch's duration");
        }
        break;
    case Verb::Back:
        state.needForeground(in, "back");
        break;
    case Verb::Background:
        if (state.backgroundSince != 0) {
            in.fail("the game is already in the background (since line " +
                    std::to_string(state.backgroundSince) + ")");
        }
        state.backgroundSince = c.line;
        break;
    case Verb::Foreground:
        if (state.backgroundSince == 0) {
            in.fail("foreground without a background before it");
        }
        state.backgroundSince = 0;
        break;
    case Verb::Surface:
        c.count = in.integer("the width");
        c.numbers.push_back(static_cast<double>(in.integer("the height")));
        if (c.count <= 0 || c.numbers[0] <= 0 || c.count > kMaxShotSide ||
            c.numbers[0] > kMaxShotSide) {
            in.fail("surface size must be 1.." + std::to_string(kMaxShotSide) +
                    " on both sides (the largest a shot can draw)");
        }
        break;
    case Verb::Seed:
        c.count = in.integer("the seed");
        if (c.count < 0 || c.count > 0xffffffffLL) {
            in.fail("the seed must lie in 0..4294967295");
        }
        break;
    case Verb::Start: {
        c.text = in.word("a scene name");
        const SceneRow* scene = findScene(c.text);
        if (scene == nullptr) {
            in.fail("unknown scene '" + c.text + "' (one of " + sceneNames() + ")");
        }
        if (!in.atEnd()) {
            c.count = in.integer("the patient");
            if (c.count < kFirstPatient || c.count > kLastPatient) {
                in.fail("the patient must lie in 1..4, found " + std::to_string(c.count));
            }
            if (!scene->patientChosen) {
                in.fail(c.text + " comes before a patient is chosen; it takes no patient");
            }
        }
        // A fresh game: no finger down, in the foreground.
        state.downSince = {0, 0};
        state.backgroundSince = 0;
        break;
    }
    case Verb::Shot:
        c.text = in.word("a shot name");
        // The name becomes a file in the shots folder: keep it there.
        if (c.text.empty() || c.text[0] == '.' ||
            c.text.find_first_of("/\\") != std::string::npos) {
            in.fail("shot name '" + c.text + "' must be a plain file name (no / \\ or leading .)");
        }
        // A NUL would cut the file name short, other control characters make names no one
        // can type.
        for (const char ch : c.text) {
            if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) {
                in.fail("shot name '" + c.text + "' holds a control character");
            }
        }
        break;
    case Verb::Dump:
        if (!in.atEnd()) {
            c.text = in.text("a label");
        }
        break;
    case Verb::Mark:
        c.text = in.text("the text of the mark");
        break;
    case Verb::Expect: {
        bool allowTail = true;
        c.check = parseCheck(in, allowTail);
        break;
    }
    }
    in.expectEnd();
}

} // namespace

std::string printable(const std::string& text) {
    std::string out;
    const auto escape = [&out](unsigned char c) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02x", c);
        out += hex;
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7f) {
                escape(c);
            } else {
                out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        // A well-formed UTF-8 sequence (no overlong forms, surrogates or values past U+10FFFF)
        // passes; any other byte is escaped.
        std::size_t n = c >= 0xc2 && c <= 0xdf   ? 2
                        : c >= 0xe0 && c <= 0xef ? 3
                        : c >= 0xf0 && c <= 0xf4 ? 4
                                                 : 0;
        if (n != 0 && i + n <= text.size()) {
            const auto c1 = static_cast<unsigned char>(text[i + 1]);
            const bool second = (c == 0xe0   ? c1 >= 0xa0 && c1 <= 0xbf
                                 : c == 0xed ? c1 >= 0x80 && c1 <= 0x9f
                                 : c == 0xf0 ? c1 >= 0x90 && c1 <= 0xbf
                                 : c == 0xf4 ? c1 >= 0x80 && c1 <= 0x8f
                                             : c1 >= 0x80 && c1 <= 0xbf);
            bool rest = second;
            for (std::size_t k = 2; k < n && rest; ++k) {
                const auto ck = static_cast<unsigned char>(text[i + k]);
                rest = ck >= 0x80 && ck <= 0xbf;
            }
            if (rest) {
                out.append(text, i, n);
                i += n;
                continue;
            }
        }
        escape(c);
        ++i;
    }
    return out;
}

ScriptError::ScriptError(std::string file, int line, const std::string& message)
    : std::runtime_error(printable(file) + ":" + std::to_string(line) + ": " + printable(message)),
      file_(std::move(file)), line_(line), message_(message) {}

Script parseScript(const std::string& text, const std::string& file) {
    Script script;
    script.file = file;
    Tracker state;
    // Editors on some systems start a UTF-8 file with a byte-order mark; it is not a command.
    const bool bom = text.compare(0, 3, "\xEF\xBB\xBF") == 0;
    std::istringstream lines(bom ? text.substr(3) : text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        ++number;
        std::size_t first = 0;
        while (first < raw.size() && isBlank(raw[first])) {
            ++first;
        }
        if (first == raw.size() || raw[first] == '#') {
            continue;
        }
        LineReader in(file, number, raw.substr(first));
        const std::string word = in.next("a command").text;
        Command c;
        c.line = number;
        c.source = raw.substr(first);
        while (!c.source.empty() && isBlank(c.source.back())) {
            c.source.pop_back();
        }
        bool known = false;
        for (const VerbEntry& e : kVerbs) {
            if (word == e.name) {
                c.verb = e.verb;
                known = true;
            } else if (e.fingered && word == std::string(e.name) + ".1") {
                c.verb = e.verb;
                c.finger = 1;
                known = true;
            }
        }
        if (!known) {
            in.fail("unknown command '" + word + "'");
        }
        parseArguments(in, c, state);
        script.commands.push_back(std::move(c));
    }
    return script;
}

Script loadScript(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        throw ScriptError(path, 0, "is a folder, not a script");
    }
    if (::stat(path.c_str(), &st) == 0 &&
        static_cast<std::uintmax_t>(st.st_size) > kMaxScriptBytes) {
        throw ScriptError(path, 0,
                          "is " + std::to_string(st.st_size) + " bytes; a script is at most " +
                              std::to_string(kMaxScriptBytes));
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ScriptError(path, 0, "cannot read the script");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseScript(text.str(), path);
}

const char* propName(Prop prop) {
    for (const PropEntry& e : kProps) {
        if (e.prop == prop) {
            return e.name;
        }
    }
    return "?";
}

const char* compareName(Compare op) {
    for (const CompareEntry& e : kCompares) {
        if (e.op == op) {
            return e.name;
        }
    }
    return "?";
}

} // namespace earclinic::harness
