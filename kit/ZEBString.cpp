/*
 * Builds printf-style text in two passes, one to measure and one to write, shared by both
 * formatting entry points.
 */
#include "kit/ZEBString.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {

std::string formatList(const char* format, va_list args) {
    std::string text;
    if (format == nullptr)
        return text;
    va_list measure;
    // Measuring uses up the list it reads, so it gets a copy and args stays fresh for the writing
    // pass.
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length > 0) {
        // One extra char holds the terminator: "Hairs%d.png" with 12 measures 11, so the buffer is
        // 12.
        std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), static_cast<std::size_t>(length));
    }
    return text;
}

} // namespace

ZEBString* ZEBString::stringWithFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatList(format, args);
    va_end(args);
    auto* result = new ZEBString(std::move(text));
    result->autorelease();
    return result;
}

std::string ZEBString::format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatList(format, args);
    va_end(args);
    return text;
}

ZEBString* ZEBString::string(const char* text) {
    return new ZEBString(text != nullptr ? text : "");
}
