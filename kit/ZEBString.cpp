#include "kit/ZEBString.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

ZEBString* ZEBString::stringWithFormat(const char* format, ...) {
    std::string text;
    if (format != nullptr) {
        va_list args;
        va_start(args, format);
        va_list measure;
        va_copy(measure, args);
        const int length = std::vsnprintf(nullptr, 0, format, measure);
        va_end(measure);
        if (length > 0) {
            std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
            std::vsnprintf(buffer.data(), buffer.size(), format, args);
            text.assign(buffer.data(), static_cast<std::size_t>(length));
        }
        va_end(args);
    }
    auto* result = new ZEBString(std::move(text));
    result->autorelease();
    return result;
}

ZEBString* ZEBString::string(const char* text) {
    return new ZEBString(text != nullptr ? text : "");
}
