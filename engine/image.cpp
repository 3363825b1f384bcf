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
    const std::vector<std::uint8_t> bytes = readAssetFile(path, kMaxFileBytes);
    return decode(bytes.data(), bytes.size(), path);
}

void Image::readSize(const std::string& path, int& width, int& height) {
    // Headers sit at the start: a PNG's size is in its first chunk, a JPEG's in a frame marker
    // that follows its metadata, so a JPEG may need a longer look.
    int channels = 0;
    for (const std::size_t prefix : {std::size_t(512), std::size_t(65536)}) {
        const std::vector<std::uint8_t> head = readAssetFile(path, kMaxFileBytes, prefix);
        if (!head.empty() &&
            stbi_info_from_memory(head.data(), int(head.size()), &width, &height, &channels) != 0)
            return;
        if (head.size() < prefix)
            break;
    }
    throw AssetError(path, "is not an image (no PNG or JPEG header)");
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
    // The header first: a small file may claim a huge picture, and the decoder would take the
    // memory for it before finding the data short.
    if (stbi_info_from_memory(data, int(size), &w, &h, &channels) != 0 &&
        (w > kMaxSide || h > kMaxSide))
        throw AssetError(name, "is " + std::to_string(w) + " x " + std::to_string(h) +
                                   " pixels; images are at most " + std::to_string(kMaxSide) +
                                   " x " + std::to_string(kMaxSide));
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
