/*
 * Appends JSON values to the caller's string in place, so one line can be built up over many
 * calls; formatNumber() runs appendNumber() on a fresh string.
 */
#include "app/harness/json_out.h"

#include <cmath>
#include <cstdio>

namespace earclinic::harness {

void appendNumber(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // Catches -0.0 as well as rounding residue: 0.1 + 0.2 - 0.3 would otherwise print as
    // 5.55112e-17.
    if (std::fabs(value) < 5e-7) {
        out += '0';
        return;
    }
    char buffer[32];
    // At most 13 characters, as in -1.23457e+308, so the buffer never truncates.
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    // The process never calls setlocale(), but a host embedding us might: keep the point a point.
    for (char* c = buffer; *c != '\0'; ++c) {
        if (*c == ',') {
            *c = '.';
        }
    }
    out += buffer;
}

void appendString(std::string& out, std::string_view text) {
    static const char hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the < 0x20
        // test below.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20) {
                out += "\\u00";
                out += hex[byte >> 4];
                out += hex[byte & 0xf];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

std::string formatNumber(double value) {
    std::string text;
    appendNumber(text, value);
    return text;
}

} // namespace earclinic::harness
