#pragma once
// Building blocks of the trace's JSON Lines: numbers and strings written the same way on every
// machine, so that two runs of one script give byte-identical traces.
//
// Numbers go through "%.6g" in the C locale, after snapping values closer to zero than 5e-7 to
// zero (and so never printing "-0"); that hides the last-bit noise of float arithmetic that differs
// between compilers but would not survive a round trip through six significant digits anyway.
// Non-finite values become null. Strings are escaped per RFC 8259; well-formed UTF-8 passes
// through, and each byte that is not (a script's `mark` text may hold any) becomes U+FFFD, so
// that every line stays valid JSON.
//
//     std::string line = "{\"x\":";
//     appendNumber(line, 12.5);     // {"x":12.5
//     line += ",\"s\":";
//     appendString(line, "a\"b");   // {"x":12.5,"s":"a\"b"

#include <cstddef>
#include <string>
#include <string_view>

namespace earclinic::harness {

// Appends value as the trace prints numbers: %.6g, tiny values as 0, never -0, null if not finite.
void appendNumber(std::string& out, double value);

// Appends text as a quoted, escaped JSON string.
void appendString(std::string& out, std::string_view text);

// The length of the well-formed UTF-8 sequence that starts at text[i] (1 for ASCII), or 0 when
// the byte there starts none (overlong forms, surrogates and values past U+10FFFF start none).
std::size_t utf8Length(std::string_view text, std::size_t i);

// The number as appendNumber() prints it, for messages.
std::string formatNumber(double value);

} // namespace earclinic::harness
