/*
 * Builds JSON objects by appending to one string and writes each as a line of a file. The
 * TraceLine constructor opens the object, the chained calls add fields, and Trace::write takes the
 * closed copy from finish().
 */
#include "app/harness/trace.h"

#include "app/harness/json_out.h"

namespace earclinic::harness {

TraceLine::TraceLine(std::int64_t frame, std::string_view event) {
    body_ = "{\"f\":" + std::to_string(frame);
    body_ += ",\"ev\":";
    appendString(body_, event);
}

// The comma needs no first-field test, since the constructor has already written two fields.
void TraceLine::key(std::string_view name) {
    body_ += ',';
    appendString(body_, name);
    body_ += ':';
}

TraceLine& TraceLine::number(std::string_view name, double value) {
    key(name);
    appendNumber(body_, value);
    return *this;
}

TraceLine& TraceLine::integer(std::string_view name, std::int64_t value) {
    key(name);
    body_ += std::to_string(value);
    return *this;
}

TraceLine& TraceLine::text(std::string_view name, std::string_view value) {
    key(name);
    appendString(body_, value);
    return *this;
}

TraceLine& TraceLine::flag(std::string_view name, bool value) {
    key(name);
    body_ += value ? "true" : "false";
    return *this;
}

// Appended without quoting or checking, so json must be one complete value or the line breaks.
TraceLine& TraceLine::raw(std::string_view name, std::string_view json) {
    key(name);
    body_ += json;
    return *this;
}

bool Trace::open(const std::string& path, std::string& error) {
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) {
        error = "cannot write the trace file " + path;
        return false;
    }
    return true;
}

void Trace::write(const TraceLine& line) {
    if (out_.is_open()) {
        out_ << line.finish() << '\n';
    }
}

bool Trace::close() {
    if (!out_.is_open()) {
        return true;
    }
    out_.flush();
    // Stream errors stick, so after the flush this also reports a write that failed earlier. It is
    // read before close(), which can set the state itself.
    const bool ok = static_cast<bool>(out_);
    out_.close();
    return ok;
}

} // namespace earclinic::harness
