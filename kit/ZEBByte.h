#pragma once
// Conversions of the kit's numeric arguments to the engine's one-byte channels.
//
// The facades take opacity and tint as plain numbers and keep only the low eight bits, so 256 is
// 0 and -1 is 255. Converting a float straight to an unsigned type is undefined for negative and
// out-of-range values (and the sanitizer build traps on it), so a float is first truncated towards
// zero into a 64-bit signed integer, whose low byte is then taken. Floats too large for that
// integer are whole multiples of 256, as is every float of magnitude 2^31 or more, so their low
// byte is 0; NaN has no value at all and gives 0 as well.
//
//     zeb::lowByte(127.9f)  // 127
//     zeb::lowByte(-1.0f)   // 255
//     zeb::lowByte(300)     // 44

#include <cmath>
#include <cstdint>

namespace zeb {

/// The low eight bits of `value` truncated towards zero; 0 for NaN and for |value| >= 2^63.
inline std::uint8_t lowByte(float value) {
    constexpr float kLimit = 9223372036854775808.0f; // 2^63, exactly representable
    if (std::isnan(value) || value >= kLimit || value <= -kLimit)
        return 0;
    const auto whole = static_cast<std::int64_t>(value); // truncates towards zero, in range
    return static_cast<std::uint8_t>(static_cast<std::uint64_t>(whole) & 0xffu);
}

/// The low eight bits of an integer (two's complement, so -1 is 255).
inline std::uint8_t lowByte(std::int64_t value) {
    return static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) & 0xffu);
}

/// Overload for int arguments, which would otherwise be ambiguous between the two above.
inline std::uint8_t lowByte(int value) {
    return lowByte(static_cast<std::int64_t>(value));
}

} // namespace zeb
