// Sound files of the pack, checked without a speaker.
//
// The audio front end only names sounds; the backend decodes them when they play, and a backend
// that cannot decode one plays on without it. A run without a speaker (headless, tests) would
// never notice a broken file, so probeSound() checks one as a speaker would find it:
//   - Ogg Vorbis: every page whole, with its checksum, of one stream numbered in order; the
//     identification header's channels and rate possible; the setup header accepted by the
//     decoder and the first packet decoded; then every packet after the headers read as far as
//     its mode, which gives its block size and so the samples it makes, and each page's granule
//     position equal to that count (the last one's may trim the final block). Garbage packets
//     break the count; a full decode would find no more, and costs as much again as opening;
//   - WAV (RIFF): a PCM format of 8 to 32 bits or 32-bit float, plain or extensible (with its
//     extension), and at least one whole frame of data.
// Anything else, an empty file or one that stops short, throws AssetError naming the file.
//
//     eng::SoundInfo s = eng::probeSound("build/assets/BG.ogg");   // s.seconds, s.channels
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace eng {

struct SoundInfo {
    int channels = 0;
    int sampleRate = 0; // frames a second
    double seconds = 0; // length
};

/// Largest sound file probeSound() reads; larger ones are refused before reading.
inline constexpr std::size_t kMaxSoundFileBytes = std::size_t(64) << 20;

/// Checks the file at `path` (.ogg or .wav, told apart by their contents); throws AssetError.
SoundInfo probeSound(const std::string& path);
/// Checks an in-memory file; `name` is for the error message. Throws AssetError.
SoundInfo probeSound(const std::uint8_t* data, std::size_t size, const std::string& name);

} // namespace eng
