/*
 * Appends numbers and quoted strings as JSON text to a buffer the caller owns, keeping what it
 * already holds. Input that JSON cannot carry is replaced, not refused: a non-finite number
 * becomes null, a malformed UTF-8 byte becomes U+FFFD. appendString() has utf8Length() judge each
 * non-ASCII sequence before copying it.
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
    // Also drops the sign of negative zero, which would print as -0. 4e-7 gives 0, while 6e-7
    // gives 6e-07.
    if (std::fabs(value) < 5e-7) {
        out += '0';
        return;
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    // The process never calls setlocale(), but a host embedding us might: keep the point a point.
    for (char* c = buffer; *c != '\0'; ++c) {
        if (*c == ',') {
            *c = '.';
        }
    }
    out += buffer;
}

// Needs i < text.size(). Returns 0 when no well-formed sequence starts at i, including one cut off
// by the end.
std::size_t utf8Length(std::string_view text, std::size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
        return 1;
    }
    const std::size_t n = c >= 0xc2 && c <= 0xdf   ? 2
                          : c >= 0xe0 && c <= 0xef ? 3
                          : c >= 0xf0 && c <= 0xf4 ? 4
                                                   : 0;
    if (n == 0 || i + n > text.size()) {
        return 0;
    }
    const auto c1 = static_cast<unsigned char>(text[i + 1]);
    // The narrower ranges reject overlong forms (e0, f0), surrogates (ed) and values above
    // U+10FFFF (f4).
    const bool second = c == 0xe0   ? c1 >= 0xa0 && c1 <= 0xbf
                        : c == 0xed ? c1 >= 0x80 && c1 <= 0x9f
                        : c == 0xf0 ? c1 >= 0x90 && c1 <= 0xbf
                        : c == 0xf4 ? c1 >= 0x80 && c1 <= 0x8f
                                    : c1 >= 0x80 && c1 <= 0xbf;
    if (!second) {
        return 0;
    }
    for (std::size_t k = 2; k < n; ++k) {
        const auto ck = static_cast<unsigned char>(text[i + k]);
        if (ck < 0x80 || ck > 0xbf) {
            return 0;
        }
    }
    return n;
}

void appendString(std::string& out, std::string_view text) {
    static const char hex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            const std::size_t n = utf8Length(text, i);
            out.append(n == 0 ? std::string_view("\xEF\xBF\xBD") : text.substr(i, n));
            // Skipping a single bad byte lets decoding resume at the next one: a trailing E2 82
            // yields two replacements.
            i += n == 0 ? 1 : n;
            continue;
        }
        ++i;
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
