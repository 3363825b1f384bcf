#include "engine/texture.h"

namespace eng {

namespace {
std::uint64_t nextTextureId = 1;

std::vector<std::uint8_t> premultiply(const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> out = rgba;
    premultiplyAlpha(out);
    return out;
}

bool opaque(const std::vector<std::uint8_t>& rgba) {
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255)
            return false;
    return true;
}
} // namespace

void premultiplyAlpha(std::vector<std::uint8_t>& rgba) {
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const std::uint8_t a = rgba[i + 3];
        if (a == 255)
            continue;
        for (std::size_t k = 0; k < 3; ++k)
            rgba[i + k] = premultiplied(rgba[i + k], a);
    }
}

Texture2D::Texture2D(std::string name, const Image& image)
    : name_(std::move(name)), width_(image.width()), height_(image.height()),
      pixels_(premultiply(image.pixels())), opaque_(image.isOpaque()), id_(nextTextureId++) {}

void Texture2D::updatePixels(const std::vector<std::uint8_t>& straightRgba) {
    if (straightRgba.size() != pixels_.size())
        return;
    pixels_ = premultiply(straightRgba);
    opaque_ = opaque(straightRgba);
    ++version_;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    if (Texture2D* cached = textureForKey(name))
        return cached;
    Image image = Image::load(name); // throws AssetError naming the file
    ++loads_;
    return addImage(name, image);
}

Texture2D* TextureCache::addImage(const std::string& name, const Image& image) {
    RefPtr<Texture2D>& slot = textures_[name];
    Texture2D* texture = new Texture2D(name, image);
    slot.reset(texture);
    texture->release(); // the cache's RefPtr is now the only owner
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it)
        if (it->second.get() == texture) {
            textures_.erase(it);
            return;
        }
}

void TextureCache::removeTextureForKey(const std::string& name) {
    textures_.erase(name);
}

} // namespace eng
