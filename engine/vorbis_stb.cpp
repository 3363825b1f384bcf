// The one translation unit that compiles stb_vorbis. Its code is third-party, so our warning set
// is lowered here only.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wconversion"
#if !defined(__clang__) // GCC's own; clang (the browser build) has no such group
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#endif

// Files are read by our own code, with a size check first; the decoder works on memory only.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>

#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "engine/vorbis_modes.h"

namespace eng {

VorbisModes vorbisModes(stb_vorbis* stream) {
    VorbisModes modes;
    modes.count = stream->mode_count;
    for (int i = 0; i < stream->mode_count && i < 64; ++i)
        modes.longBlock[i] = stream->mode_config[i].blockflag != 0;
    return modes;
}

} // namespace eng
