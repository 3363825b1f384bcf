#include "engine/image.h"

#include "engine/asset_error.h"
#include "engine/asset_path.h"

#include <stb_image.h>

#include <cstdio>
#include <memory>

namespace eng {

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
