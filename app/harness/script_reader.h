#pragma once
// The pieces a script line is read with, shared by the parser (script.cpp) and the verbs that
// read their own arguments (verbs.cpp). Internal to the harness.

#include "app/harness/script.h"

#include <array>
#include <cstdint>
#include <string>

namespace earclinic::harness::reading {

// The longest a single command may run the game for: one hour of play. A typo such as
// `wait 6000000` should fail at once instead of spinning for days.
constexpr double kMaxSeconds = 3600.0;
constexpr std::int64_t kMaxFrames = 216000;
// Bound on the points one `sweep` or `rub` may generate, for the same reason.
constexpr std::int64_t kMaxMoves = 216000;

inline bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// "12", "-3.5", "+.25", "1e-3": plain decimal numbers only (no inf, nan, hex or trailing junk).
bool parseDouble(const std::string& s, double& out);
bool parseInteger(const std::string& s, std::int64_t& out);
bool inDesignArea(float x, float y);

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

// A point of a command: X Y in the design area, or a selector.
PointArg parsePoint(LineReader& in, const char* what);

// Parses CHECK (the words after `expect`, or after `until`). For `until`, a duration may
// follow; `allowTail` reports whether the check's own arguments left room for it (an unquoted
// TEXT runs to the end of the line and so cannot be followed by anything).
Check parseCheck(LineReader& in, bool& allowTail);

// What the parser knows of the game while it reads: fingers down and the lifecycle. Each
// remembers the line that put it in its state, for the message.
// A command parsed again from a script that passed has nothing to check: `checking` is off.
struct Tracker {
    std::array<int, 2> downSince = {0, 0}; // line of the down, 0 while the finger is up
    int backgroundSince = 0;               // line of `background`, 0 while in the foreground
    bool checking = true;

    void needForeground(LineReader& in, const char* verb) const {
        if (checking && backgroundSince != 0) {
            in.fail(std::string(verb) + " while the game is in the background (since line " +
                    std::to_string(backgroundSince) + "); use foreground first");
        }
    }
    void needDown(LineReader& in, int finger, const char* verb) const {
        if (checking && downSince[finger] == 0) {
            in.fail(std::string(verb) + " needs finger " + std::to_string(finger) +
                    " down, but it is up");
        }
    }
    void needUp(LineReader& in, int finger, const char* verb) const {
        if (checking && downSince[finger] != 0) {
            in.fail(std::string(verb) + ": finger " + std::to_string(finger) +
                    " is already down (since line " + std::to_string(downSince[finger]) + ")");
        }
    }
};

} // namespace earclinic::harness::reading
