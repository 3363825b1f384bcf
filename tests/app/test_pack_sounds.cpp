// The pack's sounds through the start-up check: each one's length as a full decode gives it, and
// sounds whose pages or chunks are whole but that do not decode, refused with the reason.
#include "engine/asset_error.h"
#include "engine/sound_file.h"
#include "tests/app/ogg_pages.h"

#include <gtest/gtest.h>

#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using oggpages::Bytes;
using oggpages::OggPages;

// A file that cannot be opened gives an empty vector, not an error, so the caller has to check for
// that.
Bytes readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Overwrites four bytes in place, lowest first, and never grows the vector: at + 4 must not exceed
// its size.
void put32le(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

void append32le(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(std::uint8_t(v >> (8 * i)));
}

void appendText(Bytes& b, const char* text) {
    for (; *text != 0; ++text)
        b.push_back(std::uint8_t(*text));
}

// A WAV of a format chunk of the given body, then `dataBytes` bytes of silence.
Bytes wave(const Bytes& format, std::size_t dataBytes) {
    Bytes b;
    appendText(b, "RIFF");
    // The RIFF size counts the WAVE tag, both chunk headers, the format body, the data and its pad
    // byte. A 16-byte format with 3 data bytes gives 4 + 8 + 16 + 8 + 3 + 1 = 40.
    append32le(b, std::uint32_t(4 + 8 + format.size() + 8 + dataBytes + (dataBytes & 1)));
    appendText(b, "WAVEfmt ");
    append32le(b, std::uint32_t(format.size()));
    for (const std::uint8_t v : format)
        b.push_back(v);
    appendText(b, "data");
    // The data size leaves out the pad byte that the resize below adds after an odd length, so 3
    // bytes are declared as 3 although 4 are written.
    append32le(b, std::uint32_t(dataBytes));
    b.resize(b.size() + dataBytes + (dataBytes & 1), 0);
    return b;
}

// The 16-byte format body: code, channels, rate, bits (the byte rate and frame size follow).
Bytes format(unsigned code, unsigned channels, std::uint32_t rate, unsigned bits) {
    // Bytes in one sample of all channels: 2 channels of 16 bits make 4, and at 22050 Hz a byte
    // rate of 88200. Channels, bits and frame size are stored in their low byte alone, so each
    // must stay under 256.
    const unsigned frame = channels * bits / 8;
    Bytes b(16, 0);
    b[0] = std::uint8_t(code), b[1] = std::uint8_t(code >> 8);
    b[2] = std::uint8_t(channels);
    put32le(b, 4, rate);
    put32le(b, 8, rate * frame);
    b[12] = std::uint8_t(frame);
    b[14] = std::uint8_t(bits);
    return b;
}

// The setup header follows the comment header on the second page; BG.ogg's 22nd codebook is a
// lattice (lookup type 1) of 4 dimensions, its count of them 16 bits from bit 8234. The decoder
// raises a float to that power and converts it to int: undefined past 31 or so.
void latticeOf40Dimensions(OggPages& o) {
    Bytes& page = o.pages[1];
    // Packet data starts after the 27-byte page header and its segment table. A segment of 255
    // bytes continues its packet and a shorter one ends it, so the loop and the addition after it
    // leave `at` on the setup header's first byte.
    std::size_t at = 27 + page[26], segment = 0;
    for (; page[27 + segment] == 255; ++segment)
        at += 255;
    at += page[27 + segment];
    // Returns the whole byte that holds bit i, counted from the setup header's start; callers
    // shift by i % 8 themselves, lowest bit first. Bit 8234 is bit 2 of byte 1029.
    const auto bit = [&](std::size_t i) -> std::uint8_t& { return page[at + i / 8]; };
    unsigned dimensions = 0;
    for (std::size_t i = 0; i < 16; ++i)
        dimensions |= unsigned((bit(8234 + i) >> ((8234 + i) % 8)) & 1) << i;
    // A failed ASSERT leaves only this function, with the page still unchanged; the caller carries
    // on and builds its case from it.
    ASSERT_EQ(dimensions, 4u) << "BG.ogg's codebooks moved: find a lattice codebook anew";
    for (std::size_t i = 0; i < 16; ++i) {
        const std::size_t k = 8234 + i;
        // Clears the bit before setting it, since the old value 4 has a bit that 40 lacks: bit
        // 8236 goes to 0, while 8237 and 8239 become 1.
        bit(k) = std::uint8_t((bit(k) & ~(1u << (k % 8))) | (((40u >> i) & 1) << (k % 8)));
    }
}

// Gives the refusal's text, or "passed" when the probe accepts the bytes. Only AssetError is
// caught; another exception would fail the test that called this.
std::string faultOf(const Bytes& file) {
    try {
        (void)eng::probeSound(file.data(), file.size(), "case");
    } catch (const eng::AssetError& e) {
        return e.what();
    }
    return "passed";
}

} // namespace

TEST(PackSounds, EachOggsLengthIsWhatAFullDecodeMakes) {
    int oggs = 0;
    for (const auto& entry : fs::directory_iterator(EARCLINIC_TEST_ASSET_DIR)) {
        if (entry.path().extension() != ".ogg")
            continue;
        ++oggs;
        const Bytes file = readFile(entry.path());
        const eng::SoundInfo info = eng::probeSound(entry.path().string());
        int channels = 0, rate = 0;
        short* pcm = nullptr;
        // The decoder allocates pcm and the caller frees it. A failed decode returns a negative
        // count, which cannot match the probed length, and leaves pcm null, which free accepts.
        const int samples =
            stb_vorbis_decode_memory(file.data(), int(file.size()), &channels, &rate, &pcm);
        std::free(pcm);
        EXPECT_EQ(std::lround(info.seconds * info.sampleRate), samples) << entry.path();
        EXPECT_EQ(info.sampleRate, rate) << entry.path();
    }
    // Without this, a directory with no sounds in it would pass with nothing compared.
    EXPECT_GT(oggs, 40);
}

TEST(PackSounds, SoundsWholeInTheirPagesAndChunksButNotDecodableAreRefused) {
    const Bytes bg = readFile(fs::path(EARCLINIC_TEST_ASSET_DIR) / "BG.ogg");
    ASSERT_FALSE(bg.empty());
    // Each case splits its own copy of the file, so damage does not add up. file() then recomputes
    // every page's checksum, so that a refusal comes from the damage and not from a stale
    // checksum.
    const auto damaged = [&bg](const std::function<void(OggPages&)>& damage) {
        OggPages ogg(bg);
        damage(ogg);
        return ogg.file();
    };
    // The identification header is the first page's one packet; its sample rate is at byte 12.
    const auto rate = [](std::uint32_t hz) {
        // 28 is the 27-byte page header plus a segment table of one entry. hz is captured by value
        // because the lambda outlives the call that makes it.
        return [hz](OggPages& o) { put32le(o.pages[0], 28 + 12, hz); };
    };
    struct Case {
        const char* what;
        Bytes file;
        const char* reason;
    };
    const Case cases[] = {
        {"garbage audio packets", damaged([](OggPages& o) { oggpages::garbleAudio(o, 1); }),
         "page 2: a packet among the audio that is not audio"},
        {"garbage audio packets that all begin as audio packets do", damaged([](OggPages& o) {
             std::mt19937 random(2);
             // Declared outside the page loop, so a packet that runs on into the next page is not
             // taken for a new one there.
             bool starts = true; // the next segment begins a packet
             for (std::size_t p = 2; p < o.pages.size(); ++p) {
                 Bytes& page = o.pages[p];
                 std::size_t at = 27 + page[26];
                 for (std::size_t s = 0; s < page[26]; ++s) {
                     // The first byte of a packet loses its lowest bit, which is 0 in a Vorbis
                     // audio packet and 1 in a header; the other bytes stay fully random.
                     for (std::size_t i = 0; i < page[27 + s]; ++i)
                         page[at + i] = std::uint8_t(random() & (starts && i == 0 ? ~1u : ~0u));
                     at += page[27 + s];
                     starts = page[27 + s] < 255;
                 }
             }
         }),
         "samples, its packets make"},
        {"a comment header whose vendor string claims 4294967295 bytes",
         damaged([](OggPages& o) { put32le(o.pages[1], 27 + o.pages[1][26] + 7, 0xffffffffu); }),
         "its second packet is not a comment header, or its lengths run past it"},
        {"a page in the middle whose position is not its packets' count", damaged([](OggPages& o) {
             Bytes& page = o.pages[5]; // its position 1024 samples early
             // Reads the low half of the eight-byte position. Only that half is written back,
             // which is right as long as it is at least 1024 and nothing has to be borrowed from
             // the high half.
             const std::uint32_t granule = std::uint32_t(page[6]) | std::uint32_t(page[7]) << 8 |
                                           std::uint32_t(page[8]) << 16 |
                                           std::uint32_t(page[9]) << 24;
             put32le(page, 6, granule - 1024);
         }),
         "page 5: its position says"},
        {"a lattice codebook of 40 dimensions", damaged(&latticeOf40Dimensions),
         "its setup header's codebooks run past it or have too many dimensions"},
        {"1 Hz", damaged(rate(1)), "an impossible format (1 channels, 1 Hz)"},
        {"4294967295 Hz", damaged(rate(4294967295u)), "1 channels, 4294967295 Hz"},
        {"a last granule of -1", damaged([](OggPages& o) {
             // All eight bytes of the position become 0xff, which is -1 as a signed 64-bit number.
             for (int i = 6; i < 14; ++i)
                 o.pages.back()[std::size_t(i)] = 0xff;
         }),
         "its position says none, its packets make 378"},
        {"a serial number that changes mid-stream",
         damaged([](OggPages& o) { o.pages[3][14] ^= 1; }), "page at byte"},
        {"a float WAV of 16 bits", wave(format(3, 1, 22050, 16), 100),
         "an impossible format (1 channels, 22050 Hz, 16 bits float)"},
        {"an extensible WAV without its extension", wave(format(0xfffe, 1, 22050, 16), 100),
         "an extensible format chunk without its extension"},
        {"a data chunk of no whole frame", wave(format(1, 2, 22050, 16), 3),
         "no samples (3 bytes of data, not one whole frame of 4)"},
    };
    for (const Case& c : cases) {
        const std::string fault = faultOf(c.file);
        EXPECT_NE(fault.find("asset 'case': cannot be decoded"), std::string::npos)
            << c.what << ": " << fault;
        // The reason must match too, so a file refused for some other fault than the one planted
        // still fails.
        EXPECT_NE(fault.find(c.reason), std::string::npos) << c.what << ": " << fault;
    }
    // The control case: splitting and rejoining alone must leave a sound that passes, or the
    // refusals above would prove nothing about the damage.
    EXPECT_EQ(faultOf(damaged([](OggPages&) {})), "passed") << "the pages mended as they were";
    // An extensible WAV with its extension, naming PCM, is sound.
    Bytes extensible = format(0xfffe, 1, 22050, 16);
    // These 24 bytes bring the format body to 40; wave() takes the chunk size from the vector, so
    // the header follows by itself.
    extensible.insert(extensible.end(), {22, 0, 16,   0, 4,    0, 0, 0,    1, 0,    0,    0,
                                         0,  0, 0x10, 0, 0x80, 0, 0, 0xaa, 0, 0x38, 0x9b, 0x71});
    EXPECT_EQ(faultOf(wave(extensible, 100)), "passed");
}
