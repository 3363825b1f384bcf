#include "engine/image.h"

#include "engine/asset_error.h"
#include "engine/asset_path.h"

#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>

namespace eng {

namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// stb_image trusts a PNG chunk's length and grows its buffer to hold it before reading, so a
// corrupt length makes it allocate gigabytes. A chunk must fit in the file; checked first.
// Returns null when the chunks are sound, else the reason.
const char* pngChunkFault(const std::uint8_t* data, std::size_t size) {
    std::size_t at = sizeof kPngSignature;
    while (size - at >= 12) {
        const std::size_t length = (std::size_t(data[at]) << 24) |
                                   (std::size_t(data[at + 1]) << 16) |
                                   (std::size_t(data[at + 2]) << 8) | std::size_t(data[at + 3]);
        if (length > size - at - 12)
            return "a chunk runs past the end of the file";
        const bool end = data[at + 4] == 'I' && data[at + 5] == 'E' && data[at + 6] == 'N' &&
                         data[at + 7] == 'D';
        at += 12 + length;
        if (end)
            return nullptr;
    }
    return "truncated: no end chunk";
}

} // namespace

Image::Image(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), pixels_(std::move(rgba)) {
    const std::size_t expected =
        std::size_t(width_ > 0 ? width_ : 0) * std::size_t(height_ > 0 ? height_ : 0) * 4;
    pixels_.resize(expected, 0);
}

Image Image::load(const std::string& name) {
    return loadFile(AssetPath::require(name));
}

Image Image::loadFile(const std::string& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         &std::fclose);
    if (!file)
        throw AssetError(path, "cannot be opened");
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    if (std::ferror(file.get()))
        throw AssetError(path, "read error");
    return decode(bytes.data(), bytes.size(), path);
}

Image Image::decode(const std::uint8_t* data, std::size_t size, const std::string& name) {
    if (size == 0)
        throw AssetError(name, "empty file");
    if (size > std::size_t(0x7fffffff))
        throw AssetError(name, "file too large");
    if (size >= sizeof kPngSignature &&
        std::equal(std::begin(kPngSignature), std::end(kPngSignature), data)) {
        if (const char* fault = pngChunkFault(data, size))
            throw AssetError(name, std::string("cannot be decoded (") + fault + ")");
    }
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(data, int(size), &w, &h, &channels, 4), &stbi_image_free);
    if (!pixels) {
        const char* why = stbi_failure_reason();
        throw AssetError(name, std::string("cannot be decoded (") + (why ? why : "unknown") + ")");
    }
    if (w <= 0 || h <= 0)
        throw AssetError(name, "image has no pixels");
    const std::size_t n = std::size_t(w) * std::size_t(h) * 4;
    return Image(w, h, std::vector<std::uint8_t>(pixels.get(), pixels.get() + n));
}

bool Image::isOpaque() const {
    for (std::size_t i = 3; i < pixels_.size(); i += 4)
        if (pixels_[i] != 255)
            return false;
    return true;
}

} // namespace eng
