// Whether file readers compare the checksums a file carries (PNG chunks, Ogg pages) with the
// ones they compute. Always, except in the fuzz build: there a mutated input would almost never
// get past its checksum, and the code behind it would go untried.
#pragma once

namespace eng {

#if defined(FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION)
inline constexpr bool kVerifyChecksums = false;
#else
inline constexpr bool kVerifyChecksums = true;
#endif

} // namespace eng
