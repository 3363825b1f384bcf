#pragma once
// Building blocks of the trace's JSON Lines: numbers and strings written the same way on every
// machine, so that two runs of one script give byte-identical traces.
//
// Numbers go through "%.6g" in the C locale, after snapping values closer to zero than 5e-7 to
// zero (and so never printing "-0"); that hides the last-bit noise of float arithmetic that differs
// between compilers but would not survive a round trip through six significant digits anyway.
// Non-finite values become null. Strings are escaped per RFC 8259; bytes above 0x7f pass through,
// since the texts are UTF-8 already.
//
//     std::string line = "{\"x\":";
//     appendNumber(line, 12.5);     // {"x":12.5
//     line += ",\"s\":";
//     appendString(line, "a\"b");   // {"x":12.5,"s":"a\"b"

#include <string>
#include <string_view>

namespace earclinic::harness {

// Appends value as the trace prints numbers: %.6g, tiny values as 0, never -0, null if not finite.
void appendNumber(std::string& out, double value);

// Appends text as a quoted, escaped JSON string.
void appendString(std::string& out, std::string_view text);

// The number as appendNumber() prints it, for messages.
std::string formatNumber(double value);

} // namespace earclinic::harness
