// PNG files put together chunk by chunk in the tests, with right or wrong checksums.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// stb_image_write's deflater (compiled in test_texture.cpp), for image data of any shape.
extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int data_len, int* out_len,
                                             int quality);

namespace pngfile {

using Bytes = std::vector<std::uint8_t>;

inline std::uint32_t crc(const Bytes& b) {
    std::uint32_t c = 0xffffffffu;
    for (const std::uint8_t v : b) {
        c ^= v;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) != 0 ? (c >> 1) ^ 0xedb88320u : c >> 1;
    }
    return c ^ 0xffffffffu;
}

inline void put32(Bytes& out, std::uint32_t v) {
    for (int i = 3; i >= 0; --i)
        out.push_back(std::uint8_t(v >> (8 * i)));
}

// A PNG file: the signature, then the chunks added, each with its right checksum unless asked.
struct PngFile {
    Bytes bytes;

    PngFile() { bytes.assign({0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}); }

    PngFile& chunk(const std::string& type, const Bytes& body, bool rightCrc = true) {
        put32(bytes, std::uint32_t(body.size()));
        Bytes typed(type.begin(), type.end());
        typed.insert(typed.end(), body.begin(), body.end());
        bytes.insert(bytes.end(), typed.begin(), typed.end());
        put32(bytes, crc(typed) ^ (rightCrc ? 0u : 1u));
        return *this;
    }
    PngFile& header(std::uint32_t w, std::uint32_t h, int depth, int colourType,
                    int interlace = 0) {
        Bytes b;
        put32(b, w);
        put32(b, h);
        b.insert(b.end(),
                 {std::uint8_t(depth), std::uint8_t(colourType), 0, 0, std::uint8_t(interlace)});
        return chunk("IHDR", b);
    }
    /// One IDAT chunk holding `raw` (filter bytes and rows) deflated.
    PngFile& data(const Bytes& raw) {
        int length = 0;
        unsigned char* z =
            stbi_zlib_compress(const_cast<std::uint8_t*>(raw.data()), int(raw.size()), &length, 8);
        const Bytes compressed(z, z + length);
        std::free(z);
        return chunk("IDAT", compressed);
    }
    PngFile& end() { return chunk("IEND", {}); }
};

} // namespace pngfile
