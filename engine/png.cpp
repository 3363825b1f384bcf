#include "engine/png.h"

#include "engine/checksums.h"

#include <stb_image.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <memory>

namespace eng {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t kHeaderBytes = 8 + 8 + 13 + 4; // signature, IHDR's length and type, data, CRC

std::uint32_t be32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 |
           std::uint32_t(p[3]);
}

// CRC-32 as PNG (and zip) compute it: polynomial 0xedb88320, reflected, all ones before and after.
// Eight bytes a step through eight tables ("slicing by 8"): every byte of every image is summed,
// and the one-table loop took a third of the decoding time.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    static const auto tables = [] {
        std::array<std::array<std::uint32_t, 256>, 8> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i;
            for (int k = 0; k < 8; ++k)
                r = (r & 1) != 0 ? (r >> 1) ^ 0xedb88320u : r >> 1;
            t[0][i] = r;
        }
        for (std::size_t k = 1; k < 8; ++k)
            for (std::size_t i = 0; i < 256; ++i)
                t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xff];
        return t;
    }();
    std::uint32_t crc = 0xffffffffu;
    for (; size >= 8; size -= 8, data += 8) {
        const std::uint32_t lo =
            crc ^ (std::uint32_t(data[0]) | std::uint32_t(data[1]) << 8 |
                   std::uint32_t(data[2]) << 16 | std::uint32_t(data[3]) << 24);
        crc = tables[7][lo & 0xff] ^ tables[6][(lo >> 8) & 0xff] ^ tables[5][(lo >> 16) & 0xff] ^
              tables[4][lo >> 24] ^ tables[3][data[4]] ^ tables[2][data[5]] ^ tables[1][data[6]] ^
              tables[0][data[7]];
    }
    for (; size > 0; --size)
        crc = tables[0][(crc ^ *data++) & 0xff] ^ (crc >> 8);
    return crc ^ 0xffffffffu;
}

int channelsOf(int colourType) {
    switch (colourType) {
    case 0:
        return 1;
    case 2:
        return 3;
    case 3:
        return 1;
    case 4:
        return 2;
    default:
        return 4;
    }
}

bool allowedDepth(int colourType, int depth) {
    switch (colourType) {
    case 0:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6:
        return depth == 8 || depth == 16;
    default:
        return false;
    }
}

// One pass of the image data: a sub-image placed at (x0 + i * dx, y0 + j * dy).
struct Pass {
    int x0, y0, dx, dy;
    std::size_t width, height;
};

std::vector<Pass> passesOf(const PngHeader& h) {
    if (!h.interlaced)
        return {{0, 0, 1, 1, std::size_t(h.width), std::size_t(h.height)}};
    static constexpr int adam7[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                        {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    std::vector<Pass> passes;
    for (const auto& p : adam7) {
        const std::size_t w = (std::size_t(h.width) + p[2] - 1 - p[0]) / p[2];
        const std::size_t rows = (std::size_t(h.height) + p[3] - 1 - p[1]) / p[3];
        if (w > 0 && rows > 0) // an empty pass has no rows, not even filter bytes
            passes.push_back({p[0], p[1], p[2], p[3], w, rows});
    }
    return passes;
}

std::size_t rowBytes(const PngHeader& h, std::size_t width) {
    return (width * std::size_t(channelsOf(h.colourType)) * std::size_t(h.bitDepth) + 7) / 8;
}

int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = p > a ? p - a : a - p;
    const int pb = p > b ? p - b : b - p;
    const int pc = p > c ? p - c : c - p;
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Undoes one row's filter in place; `prev` is the row above, already unfiltered, or null. The
// first pixel of a row has no left neighbour, so it is done apart and the loops stay branch-free.
bool unfilter(int type, std::uint8_t* row, const std::uint8_t* prev, std::size_t bytes,
              std::size_t bpp) {
    const std::size_t head = std::min(bpp, bytes);
    switch (type) {
    case 0:
        return true;
    case 1:
        for (std::size_t i = bpp; i < bytes; ++i)
            row[i] = std::uint8_t(row[i] + row[i - bpp]);
        return true;
    case 2:
        if (prev)
            for (std::size_t i = 0; i < bytes; ++i)
                row[i] = std::uint8_t(row[i] + prev[i]);
        return true;
    case 3:
        if (!prev) {
            for (std::size_t i = bpp; i < bytes; ++i)
                row[i] = std::uint8_t(row[i] + (row[i - bpp] >> 1));
            return true;
        }
        for (std::size_t i = 0; i < head; ++i)
            row[i] = std::uint8_t(row[i] + (prev[i] >> 1));
        for (std::size_t i = bpp; i < bytes; ++i)
            row[i] = std::uint8_t(row[i] + ((row[i - bpp] + prev[i]) >> 1));
        return true;
    case 4:
        if (!prev) { // with no row above, Paeth picks the left neighbour: the Sub filter
            for (std::size_t i = bpp; i < bytes; ++i)
                row[i] = std::uint8_t(row[i] + row[i - bpp]);
            return true;
        }
        for (std::size_t i = 0; i < head; ++i)
            row[i] = std::uint8_t(row[i] + prev[i]);
        for (std::size_t i = bpp; i < bytes; ++i)
            row[i] = std::uint8_t(row[i] + paeth(row[i - bpp], prev[i], prev[i - bpp]));
        return true;
    default:
        return false;
    }
}

// What the chunks before the image data said besides the header.
struct Extras {
    std::array<std::uint8_t, 256 * 4> palette{}; // RGBA, alpha from tRNS
    std::size_t paletteSize = 0;
    bool hasKey = false;    // a tRNS colour of grey or RGB images: pixels of it are transparent
    std::uint16_t key[3]{}; // its samples, at the image's bit depth
};

// Turns row `j` of pass `p`, unfiltered (`row` is its first sample, past the filter byte), into
// RGBA8 pixels at their places in `rgba`.
std::string expandRow(const PngHeader& h, const Extras& x, const Pass& p, std::size_t j,
                      const std::uint8_t* row, std::uint8_t* rgba) {
    const int channels = channelsOf(h.colourType);
    const int depth = h.bitDepth;
    const unsigned maxSample = (1u << (depth < 16 ? depth : 16)) - 1;
    std::uint8_t* out =
        rgba + ((std::size_t(p.y0) + j * p.dy) * std::size_t(h.width) + std::size_t(p.x0)) * 4;
    if (depth == 8 && h.colourType == 2 && !x.hasKey) { // the pack's opaque backgrounds
        for (std::size_t i = 0; i < p.width; ++i, row += 3, out += std::size_t(p.dx) * 4) {
            out[0] = row[0];
            out[1] = row[1];
            out[2] = row[2];
            out[3] = 255;
        }
        return {};
    }
    std::size_t bit = 0; // for depths below 8: the next sample's bit offset in the row
    for (std::size_t i = 0; i < p.width; ++i, out += std::size_t(p.dx) * 4) {
        unsigned s[4] = {0, 0, 0, 0}; // samples at the file's depth
        for (int c = 0; c < channels; ++c) {
            if (depth == 16) {
                s[c] = unsigned(row[0]) << 8 | row[1];
                row += 2;
            } else if (depth == 8) {
                s[c] = *row++;
            } else {
                const std::uint8_t byte = row[bit / 8];
                s[c] = (byte >> (8 - depth - bit % 8)) & maxSample;
                bit += std::size_t(depth);
            }
        }
        // To 8 bits: the high byte of 16, small depths scaled so that their maximum is 255.
        const auto to8 = [&](unsigned v) {
            return std::uint8_t(depth == 16 ? v >> 8 : depth == 8 ? v : v * 255 / maxSample);
        };
        switch (h.colourType) {
        case 0: {
            const std::uint8_t g = to8(s[0]);
            out[0] = out[1] = out[2] = g;
            out[3] = x.hasKey && s[0] == x.key[0] ? 0 : 255;
            break;
        }
        case 2:
            out[0] = to8(s[0]);
            out[1] = to8(s[1]);
            out[2] = to8(s[2]);
            out[3] = x.hasKey && s[0] == x.key[0] && s[1] == x.key[1] && s[2] == x.key[2] ? 0 : 255;
            break;
        case 3:
            if (s[0] >= x.paletteSize)
                return "a pixel's palette index " + std::to_string(s[0]) +
                       " is past its palette of " + std::to_string(x.paletteSize) + " colours";
            std::memcpy(out, &x.palette[std::size_t(s[0]) * 4], 4);
            break;
        case 4:
            out[0] = out[1] = out[2] = to8(s[0]);
            out[3] = to8(s[1]);
            break;
        default:
            for (int c = 0; c < 4; ++c)
                out[c] = to8(s[c]);
            break;
        }
    }
    return {};
}

} // namespace

bool hasPngSignature(const std::uint8_t* data, std::size_t size) {
    return size >= sizeof kSignature && std::memcmp(data, kSignature, sizeof kSignature) == 0;
}

std::string readPngHeader(const std::uint8_t* data, std::size_t size, PngHeader& header) {
    if (!hasPngSignature(data, size))
        return "not a PNG image (no PNG signature)";
    if (size < kHeaderBytes)
        return "truncated in its header";
    const std::uint8_t* chunk = data + 8;
    if (be32(chunk) != 13 || std::memcmp(chunk + 4, "IHDR", 4) != 0)
        return "its first chunk is not a header (IHDR)";
    if (kVerifyChecksums && crc32(chunk + 4, 4 + 13) != be32(chunk + 8 + 13))
        return "the header's checksum does not match";
    const std::uint8_t* d = chunk + 8;
    const std::uint32_t w = be32(d), h = be32(d + 4);
    if (w == 0 || h == 0 || w > std::uint32_t(INT_MAX) || h > std::uint32_t(INT_MAX))
        return "a header of " + std::to_string(w) + " x " + std::to_string(h) + " pixels";
    if (!allowedDepth(d[9], d[8]))
        return "a header of bit depth " + std::to_string(d[8]) + " and colour type " +
               std::to_string(d[9]) + ", which PNG does not have";
    if (d[10] != 0 || d[11] != 0 || d[12] > 1)
        return "an unknown compression, filter or interlace method in its header";
    header.width = int(w);
    header.height = int(h);
    header.bitDepth = d[8];
    header.colourType = d[9];
    header.interlaced = d[12] == 1;
    return {};
}

struct PngSlices::State {
    PngHeader header;
    Extras extras;
    std::vector<Pass> passes;
    std::vector<std::uint8_t> raw; // inflated rows, each its filter byte and packed samples
    std::vector<std::uint8_t> out; // RGBA8, unless the rows become the pixels in place
    bool inPlace = false;          // 8-bit RGBA, not interlaced: rows lose their filter bytes
    std::size_t bpp = 1;           // bytes a pixel, at least one (the filters' left neighbour)
    std::size_t pass = 0, row = 0; // the next row to decode
    std::size_t offset = 0;        // where its pass starts in `raw`
    std::size_t rowsLeft = 0;
};

PngSlices::PngSlices() = default;
PngSlices::~PngSlices() = default;
PngSlices::PngSlices(PngSlices&&) noexcept = default;
PngSlices& PngSlices::operator=(PngSlices&&) noexcept = default;

const PngHeader& PngSlices::header() const {
    static const PngHeader none;
    return state_ ? state_->header : none;
}

bool PngSlices::done() const {
    return state_ && state_->rowsLeft == 0;
}

std::size_t PngSlices::rowsLeft() const {
    return state_ ? state_->rowsLeft : 0;
}

std::string PngSlices::begin(const std::uint8_t* data, std::size_t size) {
    state_.reset();
    auto st = std::make_unique<State>();
    PngHeader& header = st->header;
    if (std::string fault = readPngHeader(data, size, header); !fault.empty())
        return fault;
    const PngHeader& h = header;

    // The chunks: each whole and with its checksum, in an order the format allows.
    Extras& extras = st->extras;
    // The image data: the one IDAT chunk where it lies, or several joined.
    const std::uint8_t* stream = nullptr;
    std::size_t streamSize = 0;
    std::vector<std::uint8_t> joined;
    bool sawPalette = false, sawKey = false, inData = false, afterData = false, ended = false;
    std::size_t at = 8 + 8 + 13 + 4;
    while (!ended) {
        if (size - at < 12)
            return "truncated: no end chunk (IEND)";
        const std::size_t length = be32(data + at);
        if (length > 0x7fffffffu || length > size - at - 12)
            return "a chunk runs past the end of the file";
        const std::uint8_t* type = data + at + 4;
        const std::uint8_t* body = type + 4;
        const std::string name(reinterpret_cast<const char*>(type), 4);
        for (const std::uint8_t c : name)
            if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
                return "a chunk at byte " + std::to_string(at) + " has no name";
        if (kVerifyChecksums && crc32(type, 4 + length) != be32(body + length))
            return "the checksum of its " + name + " chunk at byte " + std::to_string(at) +
                   " does not match";
        at += 12 + length;
        if (name == "IDAT") {
            if (afterData)
                return "its image data (IDAT) is split by another chunk";
            inData = true;
            if (streamSize == 0) {
                stream = body;
                streamSize = length;
            } else if (length > 0) {
                if (joined.empty())
                    joined.assign(stream, stream + streamSize);
                joined.insert(joined.end(), body, body + length);
                stream = joined.data();
                streamSize = joined.size();
            }
            continue;
        }
        if (inData) {
            afterData = true;
            inData = false;
        }
        if (name == "IEND") {
            ended = true;
        } else if (name == "PLTE") {
            if (sawPalette || afterData || sawKey)
                return "a palette (PLTE) out of place";
            const std::size_t entries = length / 3;
            if (length % 3 != 0 || entries == 0 || entries > 256 ||
                (h.colourType == 3 && entries > (std::size_t(1) << h.bitDepth)))
                return "a palette (PLTE) of " + std::to_string(length) + " bytes";
            if (h.colourType == 0 || h.colourType == 4)
                return "a palette (PLTE) in an image without colours";
            sawPalette = true;
            extras.paletteSize = entries;
            for (std::size_t i = 0; i < entries; ++i) {
                std::memcpy(&extras.palette[i * 4], body + i * 3, 3);
                extras.palette[i * 4 + 3] = 255;
            }
        } else if (name == "tRNS") {
            if (sawKey || afterData)
                return "a transparency chunk (tRNS) out of place";
            sawKey = true;
            if (h.colourType == 3) {
                if (!sawPalette || length > extras.paletteSize)
                    return "a transparency chunk (tRNS) longer than its palette";
                for (std::size_t i = 0; i < length; ++i)
                    extras.palette[i * 4 + 3] = body[i];
            } else if (h.colourType == 0 || h.colourType == 2) {
                const std::size_t samples = h.colourType == 0 ? 1 : 3;
                if (length != samples * 2)
                    return "a transparency chunk (tRNS) of " + std::to_string(length) + " bytes";
                extras.hasKey = true;
                for (std::size_t i = 0; i < samples; ++i)
                    extras.key[i] = std::uint16_t(body[i * 2] << 8 | body[i * 2 + 1]);
            } else {
                return "a transparency chunk (tRNS) in an image with alpha";
            }
        } else if (name == "IHDR") {
            return "a second header (IHDR)";
        } else if ((type[0] & 0x20) == 0) {
            return "an unknown critical chunk " + name;
        } // other ancillary chunks (text, gamma, resolution) say nothing about pixels
    }
    if (h.colourType == 3 && !sawPalette)
        return "a palette image without its palette (PLTE)";
    if (streamSize == 0)
        return "no image data (IDAT)";

    // Inflate into exactly what the passes need: one filter byte and the packed samples a row.
    st->passes = passesOf(h);
    std::size_t needed = 0;
    for (const Pass& p : st->passes) {
        needed += p.height * (1 + rowBytes(h, p.width));
        st->rowsLeft += p.height;
    }
    if (needed > std::size_t(INT_MAX) || streamSize > std::size_t(INT_MAX))
        return "too large to decode";
    st->raw.resize(needed);
    const int made =
        stbi_zlib_decode_buffer(reinterpret_cast<char*>(st->raw.data()), int(st->raw.size()),
                                reinterpret_cast<const char*>(stream), int(streamSize));
    if (made < 0) {
        const char* why = stbi_failure_reason();
        if (why && std::strcmp(why, "output buffer limit") == 0)
            return "its image data inflates past the " + std::to_string(needed) + " bytes its " +
                   std::to_string(h.width) + " x " + std::to_string(h.height) + " pixels need";
        return std::string("corrupt image data (") + (why ? why : "inflate failed") + ")";
    }
    if (std::size_t(made) != needed)
        return "its image data ends after " + std::to_string(made) + " of the " +
               std::to_string(needed) + " bytes its pixels need";

    st->bpp = std::max<std::size_t>(1, std::size_t(channelsOf(h.colourType) * h.bitDepth / 8));
    // The pack's own images are 8-bit RGBA: their rows only lose their filter bytes, in place.
    st->inPlace = h.colourType == 6 && h.bitDepth == 8 && !h.interlaced;
    if (!st->inPlace)
        st->out.resize(std::size_t(h.width) * std::size_t(h.height) * 4);
    state_ = std::move(st);
    return {};
}

std::string PngSlices::decodeRows(std::size_t rows) {
    if (!state_)
        return "no image begun";
    State& st = *state_;
    const PngHeader& h = st.header;
    for (; rows > 0 && st.rowsLeft > 0; --rows, --st.rowsLeft) {
        const Pass& p = st.passes[st.pass];
        const std::size_t bytes = rowBytes(h, p.width);
        std::uint8_t* row = st.raw.data() + st.offset + st.row * (bytes + 1);
        const std::uint8_t filter = row[0];
        if (st.inPlace) {
            // A row's filter looks at the row above, which has already moved to its place; this
            // row's own bytes lie past it, so the move below never overwrites what is still due.
            std::uint8_t* place = st.raw.data() + st.row * bytes;
            const std::uint8_t* prev = st.row > 0 ? place - bytes : nullptr;
            if (!unfilter(filter, row + 1, prev, bytes, st.bpp))
                return fail("an unknown row filter " + std::to_string(filter));
            std::memmove(place, row + 1, bytes);
        } else {
            // A row's filter looks at the row above in its pass.
            const std::uint8_t* prev = st.row > 0 ? row - (bytes + 1) + 1 : nullptr;
            if (!unfilter(filter, row + 1, prev, bytes, st.bpp))
                return fail("an unknown row filter " + std::to_string(filter));
            if (std::string fault = expandRow(h, st.extras, p, st.row, row + 1, st.out.data());
                !fault.empty())
                return fail(fault);
        }
        if (++st.row == p.height) {
            st.offset += p.height * (bytes + 1);
            st.row = 0;
            ++st.pass;
        }
    }
    return {};
}

std::string PngSlices::fail(std::string fault) {
    state_.reset();
    return fault;
}

std::vector<std::uint8_t> PngSlices::takePixels() {
    std::vector<std::uint8_t> pixels;
    if (!done())
        return pixels;
    State& st = *state_;
    if (st.inPlace) {
        st.raw.resize(std::size_t(st.header.width) * std::size_t(st.header.height) * 4);
        pixels = std::move(st.raw);
    } else {
        pixels = std::move(st.out);
    }
    state_.reset();
    return pixels;
}

std::string decodePng(const std::uint8_t* data, std::size_t size, PngHeader& header,
                      std::vector<std::uint8_t>& rgba) {
    rgba.clear();
    if (std::string fault = readPngHeader(data, size, header); !fault.empty())
        return fault;
    PngSlices png;
    std::string fault = png.begin(data, size);
    if (fault.empty())
        fault = png.decodeRows(png.rowsLeft());
    if (fault.empty())
        rgba = png.takePixels();
    return fault;
}

} // namespace eng
