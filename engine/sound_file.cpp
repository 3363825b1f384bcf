#include "engine/sound_file.h"

#include "engine/asset_error.h"
#include "engine/asset_path.h"
#include "engine/checksums.h"
#include "engine/vorbis_modes.h"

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

// What a sound may be; the pack's are mono, 22050 Hz.
constexpr int kMaxSoundChannels = 8;
constexpr std::uint32_t kMinSampleRate = 1000, kMaxSampleRate = 384000;

// CRC-32 of an Ogg page: polynomial 0x04c11db7, not reflected, initial value 0; continues `crc`.
std::uint32_t oggCrc(std::uint32_t crc, const std::uint8_t* data, std::size_t size) {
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
    for (std::size_t i = 0; i < size; ++i)
        crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xff];
    return crc;
}

// The decoder's memory: a first arena, grown fourfold up to the largest while it runs short.
constexpr std::size_t kFirstVorbisArena = std::size_t(256) << 10;
constexpr std::size_t kLargestVorbisArena = std::size_t(16) << 20;

constexpr std::uint64_t kNoGranule = ~std::uint64_t{0}; // a page on which no packet ends

// One packet of the stream: where it ends, its length and its first bytes (all a check reads).
struct Packet {
    std::size_t page = 0;       // the page it ends on
    std::size_t length = 0;     // bytes
    std::uint8_t head[30] = {}; // its first bytes (an identification header is 30)
};

struct OggStream {
    std::vector<Packet> packets;
    std::vector<std::uint8_t> comments;  // the comment header, whole
    std::vector<std::uint8_t> setup;     // the setup header, whole
    std::vector<std::uint64_t> granules; // each page's granule position
};

// Walks the pages: each must be whole with a matching checksum, of one stream (one serial
// number, pages numbered in order) that begins on the first and ends on the last, and every
// packet must end. Collects the packets' first bytes and the pages' granule positions.
OggStream readOggPages(const std::uint8_t* bytes, std::size_t size, const std::string& name) {
    const auto bad = [&](std::size_t at, const std::string& why) -> AssetError {
        return AssetError(name, "cannot be decoded (Ogg page at byte " + std::to_string(at) + ": " +
                                    why + ")");
    };
    OggStream stream;
    Packet open; // the packet being read; it may go on over several pages
    bool opened = false, ended = false;
    std::uint32_t serial = 0;
    for (std::size_t at = 0, index = 0; at < size; ++index) {
        if (ended)
            throw bad(at, "data after the end of the stream");
        const std::uint8_t* page = bytes + at;
        const std::size_t left = size - at;
        if (left < 27 || std::memcmp(page, "OggS", 4) != 0 || page[4] != 0)
            throw bad(at, "not a page");
        const std::size_t segments = page[26];
        if (left < 27 + segments)
            throw bad(at, "cut short");
        std::size_t length = 27 + segments;
        for (std::size_t i = 0; i < segments; ++i)
            length += page[27 + i];
        if (left < length)
            throw bad(at, "cut short");
        // The checksum is computed with its own field taken as zero.
        static constexpr std::uint8_t zero[4] = {};
        std::uint32_t crc = oggCrc(0, page, 22);
        crc = oggCrc(crc, zero, 4);
        crc = oggCrc(crc, page + 26, length - 26);
        if (kVerifyChecksums && crc != le32(page + 22))
            throw bad(at, "checksum mismatch");
        const unsigned flags = page[5];
        if (index == 0)
            serial = le32(page + 14);
        else if (le32(page + 14) != serial)
            throw bad(at, "its serial number is not the stream's: a second stream");
        if (le32(page + 18) != index)
            throw bad(at, "numbered " + std::to_string(le32(page + 18)) + " where page " +
                              std::to_string(index) + " belongs: a page is missing");
        if (((flags & 0x02) != 0) != (index == 0))
            throw bad(at, index == 0 ? "the stream does not begin here" : "a stream begins again");
        if (((flags & 0x01) != 0) != opened)
            throw bad(at, opened ? "the packet of the page before does not go on"
                                 : "it goes on a packet that never began");
        stream.granules.push_back(std::uint64_t(le32(page + 6)) | std::uint64_t(le32(page + 10))
                                                                      << 32);
        const std::uint8_t* body = page + 27 + segments;
        for (std::size_t i = 0; i < segments; ++i) {
            const std::size_t lace = page[27 + i];
            for (std::size_t k = 0; k < lace && open.length + k < sizeof open.head; ++k)
                open.head[open.length + k] = body[k];
            if (stream.packets.size() == 1)
                stream.comments.insert(stream.comments.end(), body, body + lace);
            else if (stream.packets.size() == 2)
                stream.setup.insert(stream.setup.end(), body, body + lace);
            open.length += lace;
            body += lace;
            opened = lace == 255; // a lacing value under 255 ends the packet
            if (!opened) {
                open.page = index;
                stream.packets.push_back(open);
                open = Packet();
            }
        }
        ended = (flags & 0x04) != 0;
        at += length;
    }
    if (!ended)
        throw AssetError(name, "cannot be decoded (the Ogg stream stops before its end)");
    if (opened)
        throw AssetError(name, "cannot be decoded (the Ogg stream's last packet never ends)");
    return stream;
}

// Bits of a Vorbis packet, least significant first; reading past the end fails.
class BitReader {
public:
    explicit BitReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    bool read(int count, std::uint32_t& value) {
        value = 0;
        for (int i = 0; i < count; ++i, ++at_) {
            if (at_ / 8 >= bytes_.size())
                return false;
            value |= std::uint32_t((bytes_[at_ / 8] >> (at_ % 8)) & 1) << i;
        }
        return true;
    }
    bool skip(std::uint64_t count) {
        if (count > std::uint64_t(bytes_.size()) * 8 - at_)
            return false;
        at_ += count;
        return true;
    }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::uint64_t at_ = 0;
};

int bitsFor(std::uint32_t n) { // the bits that hold n: ilog() of the Vorbis format
    int bits = 0;
    for (; n != 0; n >>= 1)
        ++bits;
    return bits;
}

// The setup header's codebooks, read before the decoder reads them: it computes the value count
// of a lattice codebook (lookup type 1) in floating point and converts it to int, undefined for
// a codebook of many dimensions, whose count no encoder writes. Returns false for such a book,
// or a header that runs out before its last book.
bool codebooksFit(const std::vector<std::uint8_t>& setup) {
    BitReader bits(setup);
    std::uint32_t books = 0;
    if (!bits.skip(7 * 8) || !bits.read(8, books))
        return false;
    for (std::uint32_t b = 0; b <= books; ++b) {
        std::uint32_t sync = 0, dimensions = 0, entries = 0, ordered = 0, flag = 0, v = 0;
        if (!bits.read(24, sync) || sync != 0x564342 || !bits.read(16, dimensions) ||
            !bits.read(24, entries) || !bits.read(1, ordered))
            return false;
        if (ordered != 0) {
            if (!bits.read(5, v))
                return false;
            for (std::uint32_t at = 0; at < entries;) {
                if (!bits.read(bitsFor(entries - at), v) || v > entries - at)
                    return false;
                at += v;
            }
        } else {
            std::uint32_t sparse = 0;
            if (!bits.read(1, sparse))
                return false;
            for (std::uint32_t e = 0; e < entries; ++e)
                if ((sparse != 0 && !bits.read(1, flag)) ||
                    ((sparse == 0 || flag != 0) && !bits.read(5, v)))
                    return false;
        }
        std::uint32_t lookup = 0, valueBits = 0;
        if (!bits.read(4, lookup) || lookup > 2)
            return false;
        if (lookup == 0)
            continue;
        if (!bits.skip(64) || !bits.read(4, valueBits) || !bits.read(1, flag))
            return false;
        std::uint64_t values = std::uint64_t(entries) * dimensions;
        if (lookup == 1) {
            // The largest r with r^dimensions <= entries; the decoder's float arithmetic raises
            // r + 1 to the power, so (r + 2)^dimensions must stay within an int.
            std::uint64_t r = 0;
            const auto power = [dimensions](std::uint64_t base) {
                std::uint64_t p = 1;
                for (std::uint32_t d = 0; d < dimensions && p <= 0x7fffffffu; ++d)
                    p *= base;
                return p;
            };
            if (dimensions == 0)
                return false;
            if (dimensions == 1)
                r = entries;
            else // at most 4096: entries have 24 bits
                while (power(r + 1) <= entries)
                    ++r;
            if (power(r + 2) > 0x7fffffffu)
                return false;
            values = r;
        }
        if (!bits.skip(values * (valueBits + 1)))
            return false;
    }
    return true;
}

// The identification header: channels, sample rate and the two block sizes.
SoundInfo readVorbisIdentification(const OggStream& stream, const std::string& name,
                                   int blockSizes[2]) {
    const auto bad = [&](const std::string& why) -> AssetError {
        return AssetError(name, "cannot be decoded (Ogg Vorbis: " + why + ")");
    };
    if (stream.packets.size() < 3)
        throw bad("its three headers are not all there");
    const Packet& id = stream.packets[0];
    if (id.length < 30 || id.head[0] != 1 || std::memcmp(id.head + 1, "vorbis", 6) != 0)
        throw bad("its first packet is not an identification header");
    // The decoder trusts the comment header's lengths (a vendor string of 4294967295 bytes
    // writes before its buffer), so they must fit in the packet before it sees them.
    const std::vector<std::uint8_t>& c = stream.comments;
    std::size_t at = 7;
    const auto skip = [&](std::size_t bytes) {
        if (c.size() - at < bytes)
            return false;
        at += bytes;
        return true;
    };
    const auto take32 = [&](std::uint32_t& value) {
        if (c.size() - at < 4)
            return false;
        value = le32(c.data() + at);
        at += 4;
        return true;
    };
    std::uint32_t vendor = 0, comments = 0;
    bool sound = c.size() >= 7 && c[0] == 3 && std::memcmp(c.data() + 1, "vorbis", 6) == 0 &&
                 take32(vendor) && skip(vendor) && take32(comments);
    for (std::uint32_t i = 0, length = 0; sound && i < comments; ++i)
        sound = take32(length) && skip(length); // each takes 4 bytes at least: few turns
    if (!sound || at == c.size() || (c[at] & 1) == 0)
        throw bad("its second packet is not a comment header, or its lengths run past it");
    if (!codebooksFit(stream.setup))
        throw bad("its setup header's codebooks run past it or have too many dimensions");
    SoundInfo s;
    s.channels = id.head[11];
    const std::uint32_t rate = le32(id.head + 12);
    if (s.channels < 1 || s.channels > kMaxSoundChannels || rate < kMinSampleRate ||
        rate > kMaxSampleRate)
        throw bad("an impossible format (" + std::to_string(s.channels) + " channels, " +
                  std::to_string(rate) + " Hz)");
    s.sampleRate = int(rate);
    blockSizes[0] = 1 << (id.head[28] & 15);
    blockSizes[1] = 1 << (id.head[28] >> 4);
    return s;
}

// Checks that every packet after the headers is an audio packet of a mode the stream has, and
// counts the samples they make, from the block sizes alone: each packet makes a quarter of its
// own block and a quarter of the previous one (the first none). Each page's granule position
// must be that count at the last packet ending on it; the last page's may trim the final block.
// Garbage packets fail here: their first bit calls them headers, their mode does not exist, or
// their block sizes add up to other totals than the pages say. This reads two bytes a packet; a
// full decode reads every bit and costs as much again as opening the stream.
std::uint64_t countVorbisSamples(const OggStream& stream, const VorbisModes& modes,
                                 const int blockSizes[2], const std::string& name) {
    const auto bad = [&](std::size_t page, const std::string& why) -> AssetError {
        return AssetError(name, "cannot be decoded (Ogg Vorbis, page " + std::to_string(page) +
                                    ": " + why + ")");
    };
    int modeBits = 0;
    while ((1 << modeBits) < modes.count)
        ++modeBits;
    std::uint64_t samples = 0, lastPacket = 0;
    int previous = 0;
    std::size_t next = 3;
    for (std::size_t page = 0; page < stream.granules.size(); ++page) {
        bool packetEnded = false;
        for (; next < stream.packets.size() && stream.packets[next].page == page; ++next) {
            const Packet& p = stream.packets[next];
            if (p.length == 0)
                throw bad(page, "an empty packet");
            const unsigned bits = unsigned(p.head[0]) | unsigned(p.head[1]) << 8;
            if ((bits & 1) != 0)
                throw bad(page, "a packet among the audio that is not audio");
            const unsigned mode = (bits >> 1) & ((1u << modeBits) - 1);
            if (int(mode) >= modes.count || (p.length < 2 && 1 + modeBits > 8))
                throw bad(page, "a packet of a mode the stream does not have");
            const int size = blockSizes[modes.longBlock[mode] ? 1 : 0];
            lastPacket = previous == 0 ? 0 : std::uint64_t(previous / 4 + size / 4);
            samples += lastPacket;
            previous = size;
            packetEnded = true;
        }
        const std::uint64_t granule = stream.granules[page];
        const bool last = page + 1 == stream.granules.size();
        if (!packetEnded && !last) // headers, or a page in the middle of a packet
            continue;
        if (granule == kNoGranule || granule > samples || (!last && granule != samples) ||
            (last && granule + lastPacket < samples))
            throw bad(page, "its position says " +
                                (granule == kNoGranule ? std::string("none")
                                                       : std::to_string(granule) + " samples") +
                                ", its packets make " + std::to_string(samples));
    }
    return stream.granules.back();
}

// Every page is checked, the codec set up, the first packet decoded and every packet's mode
// read: this finds a file cut short, damaged anywhere, garbage in its packets or not Vorbis,
// for little more than opening it costs.
SoundInfo probeVorbis(const std::uint8_t* bytes, std::size_t size, const std::string& name) {
    const OggStream stream = readOggPages(bytes, size, name);
    int blockSizes[2] = {0, 0};
    SoundInfo s = readVorbisIdentification(stream, name, blockSizes);
    // The decoder takes its memory from an arena of ours: its setup allocates sizes read from
    // the file (gigabytes for a damaged one) and loses a table when a header fails half-way; the
    // arena bounds the one and frees the other. The pack's streams need about 170 KB.
    int error = 0;
    std::unique_ptr<char[]> arena;
    std::unique_ptr<stb_vorbis, void (*)(stb_vorbis*)> v(nullptr, &stb_vorbis_close);
    for (std::size_t bytesOfArena = kFirstVorbisArena;; bytesOfArena *= 4) {
        arena.reset(new char[bytesOfArena]);
        const stb_vorbis_alloc alloc{arena.get(), int(bytesOfArena)};
        v.reset(stb_vorbis_open_memory(bytes, int(size), &error, &alloc));
        if (v || error != VORBIS_outofmem || bytesOfArena >= kLargestVorbisArena)
            break;
    }
    if (!v)
        throw AssetError(name, "cannot be decoded (Ogg Vorbis error " + std::to_string(error) +
                                   " in its headers" +
                                   (error == VORBIS_outofmem ? ": more than 16 MB to set up" : "") +
                                   ")");
    const std::uint64_t samples =
        countVorbisSamples(stream, vorbisModes(v.get()), blockSizes, name);
    int channels = 0;
    float** out = nullptr;
    if (stb_vorbis_get_frame_float(v.get(), &channels, &out) <= 0 || samples == 0)
        throw AssetError(name, "holds no sound (an Ogg Vorbis stream of no samples)");
    s.seconds = double(samples) / s.sampleRate;
    return s;
}

// The WAV format chunk's codes: integer PCM, IEEE float, and the extensible header that wraps
// one of the two in a sub-format GUID.
constexpr unsigned kWavePcm = 1, kWaveFloat = 3, kWaveExtensible = 0xfffe;

SoundInfo probeWave(const std::uint8_t* bytes, std::size_t size, const std::string& name) {
    const auto bad = [&](const std::string& why) -> AssetError {
        return AssetError(name, "cannot be decoded (WAV: " + why + ")");
    };
    SoundInfo s;
    unsigned blockAlign = 0;
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= size;) {
        const std::uint8_t* chunk = bytes + at;
        const std::size_t length = le32(chunk + 4);
        if (length > size - at - 8)
            throw bad("a chunk runs past the end of the file");
        const std::uint8_t* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16)
                throw bad("the format chunk is too short");
            unsigned format = le16(body);
            s.channels = int(le16(body + 2));
            const std::uint32_t rate = le32(body + 4);
            blockAlign = le16(body + 12);
            const unsigned bits = le16(body + 14);
            if (format == kWaveExtensible) {
                // The extension: its size, valid bits, channel mask, then the sub-format GUID,
                // whose last 14 bytes are the same for every format the plain codes name.
                static constexpr std::uint8_t kGuidTail[14] = {0, 0, 0,    0, 0x10, 0,    0x80,
                                                               0, 0, 0xaa, 0, 0x38, 0x9b, 0x71};
                if (length < 40 || le16(body + 16) < 22)
                    throw bad("an extensible format chunk without its extension");
                if (std::memcmp(body + 26, kGuidTail, sizeof kGuidTail) != 0)
                    throw bad("an extensible format of an unknown sub-format");
                if (le16(body + 18) > bits)
                    throw bad("more valid bits than bits a sample");
                format = le16(body + 24);
            }
            if (format != kWavePcm && format != kWaveFloat)
                throw bad("format " + std::to_string(format) + " is not PCM");
            const bool bitsFit = format == kWaveFloat
                                     ? bits == 32
                                     : bits == 8 || bits == 16 || bits == 24 || bits == 32;
            if (s.channels < 1 || s.channels > kMaxSoundChannels || rate < kMinSampleRate ||
                rate > kMaxSampleRate || !bitsFit || blockAlign != unsigned(s.channels) * bits / 8)
                throw bad("an impossible format (" + std::to_string(s.channels) + " channels, " +
                          std::to_string(rate) + " Hz, " + std::to_string(bits) + " bits" +
                          (format == kWaveFloat ? " float" : "") + ")");
            s.sampleRate = int(rate);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat)
                throw bad("the data comes before the format");
            const std::size_t frames = length / blockAlign; // a cut last frame is not played
            if (frames == 0)
                throw bad("no samples (" + std::to_string(length) +
                          " bytes of data, not one whole frame of " + std::to_string(blockAlign) +
                          ")");
            s.seconds = static_cast<double>(frames) / s.sampleRate;
            return s;
        }
        at += 8 + length + (length & 1); // chunks are padded to an even length
    }
    throw bad(haveFormat ? "no data chunk" : "no format chunk");
}

} // namespace

SoundInfo probeSound(const std::string& path) {
    const std::vector<std::uint8_t> bytes = readAssetFile(path, kMaxSoundFileBytes);
    return probeSound(bytes.data(), bytes.size(), path);
}

SoundInfo probeSound(const std::uint8_t* data, std::size_t size, const std::string& name) {
    if (size == 0)
        throw AssetError(name, "is empty (0 bytes), not a sound");
    if (size > std::size_t(0x7fffffff))
        throw AssetError(name, "is too large to be a sound");
    if (size >= 4 && std::memcmp(data, "OggS", 4) == 0)
        return probeVorbis(data, size, name);
    if (size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0)
        return probeWave(data, size, name);
    throw AssetError(name, "is not a sound (neither Ogg Vorbis nor WAV)");
}

} // namespace eng
