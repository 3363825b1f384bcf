// Feeds arbitrary bytes to the sound check (Ogg Vorbis or WAV): it must either pass the sound
// or throw AssetError.
#include "engine/asset_error.h"
#include "engine/sound_file.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const eng::SoundInfo s = eng::probeSound(data, size, "fuzz.ogg");
        // A sound that passes has a format a speaker can open and a length.
        if (s.channels < 1 || s.sampleRate < 1 || !std::isfinite(s.seconds) || s.seconds <= 0) {
            __builtin_trap();
        }
    } catch (const eng::AssetError&) {
    }
    return 0;
}
