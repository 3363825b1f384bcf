// Decoded images: RGBA8 pixels read from a PNG file by the engine's PNG reader (engine/png.h).
//
// Image files are found through the asset search path (engine/asset_path.h). A file that cannot
// be found or decoded is an error the game cannot recover from, so it throws eng::AssetError
// naming the file and the reason; the executable turns that into exit status 3.
//
//     eng::Image img = eng::Image::load("Face.png");  // throws AssetError when missing
//     img.width(); img.height();                      // pixels
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace eng {

struct PngHeader;
class PngSlices;

class Image {
public:
    /// Largest side, in pixels, of an image the decoder accepts. The pack's largest image is
    /// 1536 x 2048; a header claiming more is refused before any pixel memory is taken.
    static constexpr int kMaxSide = 4096;
    /// Largest image file read (bytes); checked before the file is read.
    static constexpr std::size_t kMaxFileBytes = std::size_t(64) << 20;

    Image() = default;
    /// An image of the given size from straight (not premultiplied) RGBA8 pixels, rows top first.
    Image(int width, int height, std::vector<std::uint8_t> rgba);

    /// Resolves `name` through the asset search path and decodes it; throws AssetError.
    static Image load(const std::string& name);
    /// Decodes the file at `path` as it is (no search); throws AssetError.
    static Image loadFile(const std::string& path);
    /// Decodes an in-memory file; `name` is for the error message. Throws AssetError.
    static Image decode(const std::uint8_t* data, std::size_t size, const std::string& name);
    /// The pixel size a PNG file declares, read from its header only (no decoding); throws
    /// AssetError when the file cannot be read, is not a PNG or its header is damaged.
    static void readSize(const std::string& path, int& width, int& height);
    /// Decoding a slice of rows at a time (engine/png.h), which spreads a large image over
    /// frames: beginSlices() reads the file at `path`, bounds it as decode() does and starts
    /// `png` on it; decodeSlice() decodes up to `rows` more rows and, once the last is done,
    /// returns true with the image in `image` (the same pixels as decode()). Both throw
    /// AssetError naming `path`.
    static void beginSlices(const std::string& path, PngSlices& png);
    static bool decodeSlice(const std::string& path, PngSlices& png, std::size_t rows,
                            Image& image);

    int width() const { return width_; }
    int height() const { return height_; }
    /// Straight RGBA8, row-major, top row first.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    /// True when no pixel has alpha below 255.
    bool isOpaque() const;
    /// Hands the pixels over (the image is left empty); a texture premultiplies them in place
    /// instead of copying them.
    std::vector<std::uint8_t> takePixels() {
        width_ = height_ = 0;
        return std::move(pixels_);
    }

private:
    // The checks before any pixel memory is taken; throws AssetError naming `name`.
    static PngHeader boundedHeader(const std::uint8_t* data, std::size_t size,
                                   const std::string& name);

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

/// c * a / 255 rounded, the premultiplied form of one colour byte. Division-free: with
/// t = c * a + 128, (t + (t >> 8)) >> 8 equals (c * a + 127) / 255 for every byte pair.
inline std::uint8_t premultiplied(std::uint8_t c, std::uint8_t a) {
    const unsigned t = unsigned{c} * a + 128;
    return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
}

/// Premultiplies straight RGBA8 pixels in place, each byte exactly as premultiplied() gives it.
/// Opaque pixels, the most common, stay as they are. Returns true when every pixel is opaque.
bool premultiplyAlpha(std::uint8_t* rgba, std::size_t bytes);
inline bool premultiplyAlpha(std::vector<std::uint8_t>& rgba) {
    return premultiplyAlpha(rgba.data(), rgba.size());
}

} // namespace eng
