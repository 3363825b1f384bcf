// Ogg files taken apart into pages in the tests, to damage one and mend its checksum.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace oggpages {

using Bytes = std::vector<std::uint8_t>;

// An Ogg file as its pages, to damage one and mend its checksum, as a careful forger would.
struct OggPages {
    std::vector<Bytes> pages;

    explicit OggPages(const Bytes& file) {
        for (std::size_t at = 0; at < file.size();) {
            std::size_t length = 27 + file[at + 26];
            for (std::size_t i = 0; i < file[at + 26]; ++i)
                length += file[at + 27 + i];
            pages.emplace_back(file.begin() + long(at), file.begin() + long(at + length));
            at += length;
        }
    }
    Bytes file() {
        Bytes out;
        for (Bytes& page : pages) {
            for (std::size_t i = 22; i < 26; ++i)
                page[i] = 0;
            std::uint32_t crc = 0;
            for (const std::uint8_t b : page) {
                crc ^= std::uint32_t(b) << 24;
                for (int k = 0; k < 8; ++k)
                    crc = (crc & 0x80000000u) != 0 ? (crc << 1) ^ 0x04c11db7u : crc << 1;
            }
            for (std::size_t i = 0; i < 4; ++i)
                page[22 + i] = std::uint8_t(crc >> (8 * i));
            out.insert(out.end(), page.begin(), page.end());
        }
        return out;
    }
};

/// Every byte of every packet after the headers' pages random, lacing and checksums whole: a
/// full decode of the pack's BG.ogg so made gives 159104 of its 378000 samples.
inline void garbleAudio(OggPages& ogg, unsigned seed) {
    std::mt19937 random(seed);
    for (std::size_t p = 2; p < ogg.pages.size(); ++p)
        for (std::size_t i = 27 + ogg.pages[p][26]; i < ogg.pages[p].size(); ++i)
            ogg.pages[p][i] = std::uint8_t(random());
}

} // namespace oggpages
