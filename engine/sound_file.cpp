/*
 * Tells a sound's format by its first bytes, checks its structure and reports channels, rate and
 * length, throwing AssetError at the first thing that does not fit. probeSound() loads the whole
 * file into memory and hands it to one of two probes. For Ogg the page walk comes first: it yields
 * the length and finds damage that decoding only the start would miss. For WAV the chunk headers
 * are enough, and no sample value is looked at.
 */
#include "engine/sound_file.h"

#include "engine/asset_error.h"
#include "engine/asset_path.h"

#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace eng {

namespace {

// Assembled byte by byte, so neither alignment nor the host's byte order matters: 44 AC 00 00
// gives 0xAC44, or 44100. The casts come before the shifts because p[3] << 24 in plain int could
// reach the sign bit.
std::uint32_t le32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
unsigned le16(const std::uint8_t* p) {
    return unsigned(p[0]) | unsigned(p[1]) << 8;
}

// CRC-32 of an Ogg page: polynomial 0x04c11db7, not reflected, initial value 0.
std::uint32_t oggCrc(const std::uint8_t* data, std::size_t size) {
    // Built once, on the first call. Entry i is what a top byte of i leaves behind after eight
    // shifts: entry 1 is 0x04c11db7, as its single bit reaches the top only for the eighth.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k)
                r = (r & 0x80000000u) != 0 ? (r << 1) ^ 0x04c11db7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i)
        crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xff];
    return crc;
}

// Walks the pages: each must be whole with a matching checksum, and the last must end the
// stream. Returns the last page's granule position (the stream's length in samples).
std::uint64_t checkOggPages(std::vector<std::uint8_t>& bytes, const std::string& path) {
    const auto bad = [&](std::size_t at, const std::string& why) -> AssetError {
        return AssetError(path, "cannot be decoded (Ogg page at byte " + std::to_string(at) + ": " +
                                    why + ")");
    };
    std::size_t at = 0;
    std::uint64_t granule = 0;
    bool ended = false;
    while (at < bytes.size()) {
        if (ended)
            throw bad(at, "data after the end of the stream");
        std::uint8_t* page = bytes.data() + at;
        const std::size_t left = bytes.size() - at;
        if (left < 27 || std::memcmp(page, "OggS", 4) != 0 || page[4] != 0)
            throw bad(at, "not a page");
        const std::size_t segments = page[26];
        if (left < 27 + segments)
            throw bad(at, "cut short");
        // A page is a 27-byte header, one size byte per segment, then the segments: two of 255 and
        // 10 bytes make 27 + 2 + 265 = 294. The size bytes must lie within the file before this
        // sum reads them, hence a length check on either side.
        std::size_t length = 27 + segments;
        for (std::size_t i = 0; i < segments; ++i)
            length += page[27 + i];
        if (left < length)
            throw bad(at, "cut short");
        const std::uint32_t stored = le32(page + 22);
        std::memset(page + 22, 0, 4); // the checksum is computed with its own field zeroed
        const std::uint32_t actual = oggCrc(page, length);
        // Put back before any throw, so the buffer leaves this function as it came in and the
        // decoder gets the file's own bytes.
        page[22] = std::uint8_t(stored);
        page[23] = std::uint8_t(stored >> 8);
        page[24] = std::uint8_t(stored >> 16);
        page[25] = std::uint8_t(stored >> 24);
        if (actual != stored)
            throw bad(at, "checksum mismatch");
        // Each page overwrites the position, so the last one's remains. Flag 0x04 marks the final
        // page; if another follows, the test at the top of the loop throws.
        granule = std::uint64_t(le32(page + 6)) | std::uint64_t(le32(page + 10)) << 32;
        ended = (page[5] & 0x04) != 0;
        at += length;
    }
    if (!ended)
        throw AssetError(path, "cannot be decoded (the Ogg stream stops before its end)");
    return granule;
}

// Every page is checked, the codec set up and the first packets decoded: this finds a file cut
// short, damaged anywhere or not Vorbis, at a small part of the cost of decoding it all.
SoundInfo probeVorbis(std::vector<std::uint8_t>& bytes, const std::string& path) {
    const std::uint64_t samples = checkOggPages(bytes, path);
    int error = 0;
    // The decoder reads straight from `bytes`, which must outlive it. The size fits an int because
    // probeSound() sets a limit of 64 MiB.
    std::unique_ptr<stb_vorbis, void (*)(stb_vorbis*)> v(
        stb_vorbis_open_memory(bytes.data(), int(bytes.size()), &error, nullptr),
        &stb_vorbis_close);
    if (!v)
        throw AssetError(path, "cannot be decoded (Ogg Vorbis error " + std::to_string(error) +
                                   " in its headers)");
    const stb_vorbis_info info = stb_vorbis_get_info(v.get());
    int channels = 0;
    float** out = nullptr;
    // The call returns the samples per channel of the first frame, 0 when there is none. `out`
    // then points into the decoder's own buffers and must not be freed here.
    if (stb_vorbis_get_frame_float(v.get(), &channels, &out) <= 0 || samples == 0)
        throw AssetError(path, "holds no sound (an Ogg Vorbis stream of no samples)");
    SoundInfo s;
    s.channels = info.channels;
    s.sampleRate = int(info.sample_rate);
    // 441000 samples at 44100 Hz make 10 seconds.
    s.seconds = info.sample_rate > 0 ? double(samples) / info.sample_rate : 0;
    return s;
}

SoundInfo probeWave(const std::vector<std::uint8_t>& bytes, const std::string& path) {
    const auto bad = [&](const std::string& why) -> AssetError {
        return AssetError(path, "cannot be decoded (WAV: " + why + ")");
    };
    const std::size_t size = bytes.size();
    SoundInfo s;
    unsigned blockAlign = 0;
    bool haveFormat = false;
    // Chunks start after the 12 bytes of "RIFF", size and "WAVE"; that size is not consulted.
    // Fewer than 8 bytes left over cannot hold a chunk header and end the walk.
    for (std::size_t at = 12; at + 8 <= size;) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::size_t length = le32(chunk + 4);
        // Compared with what is left instead of added to `at`, so a huge length cannot wrap
        // around. The loop condition keeps the subtraction from going below zero.
        if (length > size - at - 8)
            throw bad("a chunk runs past the end of the file");
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16)
                throw bad("the format chunk is too short");
            const unsigned format = le16(chunk + 8);
            s.channels = int(le16(chunk + 10));
            s.sampleRate = int(le32(chunk + 12));
            blockAlign = le16(chunk + 20);
            const unsigned bits = le16(chunk + 22);
            // PCM, IEEE float, or the extensible header that wraps them.
            if (format != 1 && format != 3 && format != 0xfffe)
                throw bad("format " + std::to_string(format) + " is not PCM");
            // The divisions further down rely on this: it leaves blockAlign at least 1 and the
            // rate at least 1000. 16-bit stereo, for example, must state 2 * 16 / 8 = 4.
            if (s.channels < 1 || s.channels > 8 || s.sampleRate < 1000 || s.sampleRate > 384000 ||
                (bits != 8 && bits != 16 && bits != 24 && bits != 32) ||
                blockAlign != unsigned(s.channels) * bits / 8)
                throw bad("an impossible format (" + std::to_string(s.channels) + " channels, " +
                          std::to_string(s.sampleRate) + " Hz, " + std::to_string(bits) + " bits)");
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat)
                throw bad("the data comes before the format");
            if (length == 0)
                throw bad("no samples");
            // 10 bytes in blocks of 4 count as 2 frames. The first data chunk settles the result;
            // whatever follows it is not read.
            const std::size_t frames = length / blockAlign; // whole frames only
            s.seconds = static_cast<double>(frames) / s.sampleRate;
            return s;
        }
        // A 5-byte chunk therefore takes 8 + 5 + 1 = 14 bytes.
        at += 8 + length + (length & 1); // chunks are padded to an even length
    }
    throw bad(haveFormat ? "no data chunk" : "no format chunk");
}

} // namespace

SoundInfo probeSound(const std::string& path) {
    std::vector<std::uint8_t> bytes = readAssetFile(path, kMaxSoundFileBytes);
    if (bytes.empty())
        throw AssetError(path, "is empty (0 bytes), not a sound");
    // The size is tested before each memcmp so that a very short file is not read past its end.
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
        return probeVorbis(bytes, path);
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
        std::memcmp(bytes.data() + 8, "WAVE", 4) == 0)
        return probeWave(bytes, path);
    throw AssetError(path, "is not a sound (neither Ogg Vorbis nor WAV)");
}

} // namespace eng
