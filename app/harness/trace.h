#pragma once
// The trace: JSON Lines, one object per event, keys in a fixed order, numbers printed the same
// way on every machine (json_out.h). Every line starts with the frame number `f` and the event
// name `ev`; the other fields follow in the order the caller adds them.
//
//     Trace trace;
//     trace.open("run.jsonl", error);
//     trace.write(TraceLine(3, "effect").text("file", "Button.m4a").flag("loop",
//     false).integer("id", 3));
//     // {"f":3,"ev":"effect","file":"Button.m4a","loop":false,"id":3}
//
// A trace that is not open swallows every line, so the runner writes unconditionally.

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

namespace earclinic::harness {

// One trace line under construction.
class TraceLine {
public:
    TraceLine(std::int64_t frame, std::string_view event);

    // A measured value, printed as %.6g (json_out.h).
    TraceLine& number(std::string_view key, double value);
    // A count or an id, printed in full.
    TraceLine& integer(std::string_view key, std::int64_t value);
    TraceLine& text(std::string_view key, std::string_view value);
    TraceLine& flag(std::string_view key, bool value);
    // A value already written as JSON (an array or object built by the caller).
    TraceLine& raw(std::string_view key, std::string_view json);

    // The finished object, without the newline.
    std::string finish() const { return body_ + "}"; }

private:
    void key(std::string_view name);
    std::string body_; // the object so far, without its closing brace
};

// The trace file. Lines are buffered and written in order; close() (or the destructor) flushes.
class Trace {
public:
    Trace() = default;
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // Opens (truncates) path. Returns false with a message when it cannot be written.
    bool open(const std::string& path, std::string& error);
    bool isOpen() const { return out_.is_open(); }
    void write(const TraceLine& line);
    // Flushes and closes; returns false when the file could not be written completely.
    bool close();

private:
    std::ofstream out_; // the open trace file, when there is one
};

} // namespace earclinic::harness
