// Textures and the texture cache.
//
// A Texture2D is an image held for drawing: its name (the asset file name), its pixel size, its
// RGBA8 pixels with premultiplied alpha (sprites blend with ONE, ONE_MINUS_SRC_ALPHA), an opaque
// flag (no pixel below alpha 255: the renderer may skip blending), and a unique id plus a version
// that the renderer keys its GPU copies on. The pixel size is known without any window: it sets
// the content size, and so the bounding box, of every sprite.
//
// The TextureCache loads each file once, by name:
//
//     eng::Texture2D* t = eng::Director::instance().textureCache().addImage("Face.png");
//
// Lifetime rule: the cache retains what it loaded; sprites retain their texture (RefPtr), so
// removeAllTextures() drops only the cache's references and textures in use live on. A later
// addImage() of the same name loads a fresh texture.
#pragma once

#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/ref.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace eng {

class Texture2D : public Ref {
public:
    /// A texture from a decoded image; pixels are premultiplied here.
    Texture2D(std::string name, const Image& image);
    /// The same, taking over the image's pixels instead of copying them.
    Texture2D(std::string name, Image&& image);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    /// Pixel size as a Size.
    Size contentSize() const { return {float(width_), float(height_)}; }
    /// Premultiplied RGBA8, row-major, top row first.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    /// Always true: pixels are stored premultiplied.
    bool hasPremultipliedAlpha() const { return true; }
    /// True when no pixel is translucent.
    bool isOpaque() const { return opaque_; }
    /// Unique over the process; never reused.
    std::uint64_t id() const { return id_; }
    /// Bumped whenever the pixels change.
    std::uint64_t version() const { return version_; }
    /// Replaces the pixels (same size) with straight RGBA8 ones; bumps the version.
    void updatePixels(const std::vector<std::uint8_t>& straightRgba);
    /// Smooth (the default): drawn with bilinear filtering. Not smooth: each pixel shows its
    /// nearest texel, which keeps pixel art crisp and costs a software GPU a little less.
    void setSmooth(bool smooth) { smooth_ = smooth; }
    bool isSmooth() const { return smooth_; }

private:
    std::string name_;
    int width_, height_;
    std::vector<std::uint8_t> pixels_;
    bool opaque_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
    bool smooth_ = true;
};

class TextureCache {
public:
    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The texture of that file, loaded on first use; throws AssetError when it cannot be loaded.
    Texture2D* addImage(const std::string& name);
    /// Adds an already decoded image under `name` (replacing any texture of that name).
    Texture2D* addImage(const std::string& name, const Image& image);
    /// The cached texture of that name, or null.
    Texture2D* textureForKey(const std::string& name) const;
    /// Drops the cache's reference to every texture; textures in use live on.
    void removeAllTextures();
    /// Drops the cache's reference to one texture.
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& name);
    /// Drops everything and zeroes the statistics (Director::reset).
    void reset() {
        textures_.clear();
        loads_ = 0;
    }
    /// Number of cached textures.
    std::size_t count() const { return textures_.size(); }
    /// Number of files decoded so far (cache misses), for tests and statistics.
    std::size_t loads() const { return loads_; }

private:
    std::map<std::string, RefPtr<Texture2D>> textures_; // ordered: deterministic walks
    std::size_t loads_ = 0;
};

} // namespace eng
