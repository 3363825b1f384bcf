/*
 * Turns PNG files into RGBA8 images, reporting failures as AssetError. Whole decoding runs from
 * load() through loadFile() to decode(); sliced decoding starts with beginSlices() and repeats
 * decodeSlice() until it returns true. Both routes pass boundedHeader() before decoding starts and
 * end in the constructor, which fits the buffer to the size. The PNG reader returns faults as
 * strings, empty meaning success, and the methods here turn them into exceptions.
 */
#include "engine/image.h"

#include "engine/asset_error.h"
#include "engine/asset_path.h"
#include "engine/png.h"

namespace eng {

Image::Image(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), pixels_(std::move(rgba)) {
    // Each side is widened before multiplying, so the product is not computed in int; a negative
    // side counts as 0. A 2 x 3 image expects 24 bytes.
    const std::size_t expected =
        std::size_t(width_ > 0 ? width_ : 0) * std::size_t(height_ > 0 ? height_ : 0) * 4;
    // Short data is filled up with transparent black and surplus bytes are cut.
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
    // A PNG's size is in its first chunk, right after the signature.
    const std::vector<std::uint8_t> head = readAssetFile(path, kMaxFileBytes, 64);
    PngHeader header;
    // The signature is looked at only after a fault, to choose the message. kMaxSide is not
    // applied here, so a size that decode() refuses is still reported.
    if (const std::string fault = readPngHeader(head.data(), head.size(), header); !fault.empty())
        throw AssetError(path, hasPngSignature(head.data(), head.size())
                                   ? "cannot be decoded (" + fault + ")"
                                   : "is not an image (the pack's images are PNG files)");
    width = header.width;
    height = header.height;
}

PngHeader Image::boundedHeader(const std::uint8_t* data, std::size_t size,
                               const std::string& name) {
    if (size == 0)
        throw AssetError(name, "empty file");
    if (!hasPngSignature(data, size))
        throw AssetError(name, "is not an image (the pack's images are PNG files)");
    PngHeader header;
    // The header first: a small file may claim a huge picture, refused before its pixels take
    // memory.
    if (const std::string fault = readPngHeader(data, size, header); !fault.empty())
        throw AssetError(name, "cannot be decoded (" + fault + ")");
    if (header.width > kMaxSide || header.height > kMaxSide)
        throw AssetError(name, "is " + std::to_string(header.width) + " x " +
                                   std::to_string(header.height) + " pixels; images are at most " +
                                   std::to_string(kMaxSide) + " x " + std::to_string(kMaxSide));
    return header;
}

Image Image::decode(const std::uint8_t* data, std::size_t size, const std::string& name) {
    PngHeader header = boundedHeader(data, size, name);
    std::vector<std::uint8_t> rgba;
    if (const std::string fault = decodePng(data, size, header, rgba); !fault.empty())
        throw AssetError(name, "cannot be decoded (" + fault + ")");
    return Image(header.width, header.height, std::move(rgba));
}

// `bytes` is released on return, so later slices can work only from what `png` holds itself.
void Image::beginSlices(const std::string& path, PngSlices& png) {
    const std::vector<std::uint8_t> bytes = readAssetFile(path, kMaxFileBytes);
    (void)boundedHeader(bytes.data(), bytes.size(), path);
    if (const std::string fault = png.begin(bytes.data(), bytes.size()); !fault.empty())
        throw AssetError(path, "cannot be decoded (" + fault + ")");
}

bool Image::decodeSlice(const std::string& path, PngSlices& png, std::size_t rows, Image& image) {
    if (const std::string fault = png.decodeRows(rows); !fault.empty())
        throw AssetError(path, "cannot be decoded (" + fault + ")");
    // Until the last row is done `image` is left untouched.
    if (!png.done())
        return false;
    const PngHeader header = png.header();
    image = Image(header.width, header.height, png.takePixels());
    return true;
}

bool Image::isOpaque() const {
    // Alpha is the fourth byte of each pixel, at 3, 7, 11 and so on; an empty image counts as
    // opaque.
    for (std::size_t i = 3; i < pixels_.size(); i += 4)
        if (pixels_[i] != 255)
            return false;
    return true;
}

} // namespace eng
