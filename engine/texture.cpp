#include "engine/texture.h"

#include "engine/asset_error.h"
#include "engine/asset_path.h"

#include <algorithm>
#include <iterator>

namespace eng {

namespace {
std::uint64_t nextTextureId = 1;

// One pixel as a little-endian word, whatever the host's byte order: r lowest, a highest.
std::uint32_t loadPixel(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

// premultiplied() on two 16-bit lanes at once: each lane holds a product c * a (at most
// 255 * 255), and adding 128 plus its own high byte stays below 65536, so no lane carries
// into the next one.
std::uint32_t divideLanesBy255(std::uint32_t products) {
    const std::uint32_t t = products + 0x00800080u;
    return ((t + ((t >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

void premultiplyPixel(std::uint8_t* p) {
    const std::uint32_t px = loadPixel(p);
    const std::uint32_t a = px >> 24;
    // Red and blue in one word, green and a stand-in 255 in the other: times a, the 255 lane
    // comes back as a itself.
    const std::uint32_t rb = divideLanesBy255((px & 0x00ff00ffu) * a);
    const std::uint32_t g = divideLanesBy255((((px >> 8) & 0xffu) | 0x00ff0000u) * a);
    const std::uint32_t out = rb | g << 8;
    p[0] = static_cast<std::uint8_t>(out);
    p[1] = static_cast<std::uint8_t>(out >> 8);
    p[2] = static_cast<std::uint8_t>(out >> 16);
    p[3] = static_cast<std::uint8_t>(out >> 24);
}

} // namespace

bool premultiplyAlpha(std::uint8_t* rgba, std::size_t bytes) {
    const std::size_t pixels = bytes / 4;
    bool allOpaque = true;
    std::size_t i = 0;
    // Four pixels at a time: a run of opaque ones, most of a picture, costs one test.
    for (; i + 4 <= pixels; i += 4) {
        std::uint8_t* p = rgba + i * 4;
        if ((p[3] & p[7] & p[11] & p[15]) == 255)
            continue;
        allOpaque = false;
        for (std::size_t k = 0; k < 4; ++k)
            premultiplyPixel(p + k * 4);
    }
    for (; i < pixels; ++i) {
        std::uint8_t* p = rgba + i * 4;
        if (p[3] == 255)
            continue;
        allOpaque = false;
        premultiplyPixel(p);
    }
    return allOpaque;
}

AlphaCoverage AlphaCoverage::of(const std::uint8_t* rgba, int stride, int x, int y, int w, int h) {
    AlphaCoverage c;
    c.cols = (w + kCell - 1) / kCell;
    c.rows = (h + kCell - 1) / kCell;
    c.clearCells.assign(static_cast<std::size_t>(c.cols) * static_cast<std::size_t>(c.rows), 1);
    c.tx0 = w;
    c.ty0 = h;
    if (rgba == nullptr || w <= 0 || h <= 0) {
        return c;
    }
    for (int j = 0; j < h; ++j) {
        const std::uint8_t* alpha =
            rgba +
            (static_cast<std::size_t>(y + j) * static_cast<std::size_t>(stride) +
             static_cast<std::size_t>(x)) *
                4 +
            3;
        auto a = [&](int i) { return alpha[4 * static_cast<std::size_t>(i)]; };
        // Within a row x + y and x - y grow with x: its first and last visible pixels bound
        // all four extents.
        int first = 0;
        while (first < w && a(first) == 0) {
            ++first;
        }
        if (first < w) {
            int last = w - 1;
            while (a(last) == 0) {
                --last;
            }
            const auto fx = static_cast<float>(first), lx = static_cast<float>(last);
            const auto fy = static_cast<float>(j);
            c.minX = std::min(c.minX, fx);
            c.maxX = std::max(c.maxX, lx + 1);
            c.minY = std::min(c.minY, fy);
            c.maxY = std::max(c.maxY, fy + 1);
            c.minS = std::min(c.minS, fx + fy);
            c.maxS = std::max(c.maxS, lx + fy + 2);
            c.minD = std::min(c.minD, fx - fy - 1);
            c.maxD = std::max(c.maxD, lx + 1 - fy);
        }
        int t0 = 0;
        while (t0 < w && a(t0) == 255) {
            ++t0;
        }
        if (t0 == w) {
            continue; // an opaque row
        }
        int t1 = w - 1;
        while (a(t1) == 255) {
            --t1;
        }
        c.tx0 = std::min(c.tx0, t0);
        c.tx1 = std::max(c.tx1, t1 + 1);
        c.ty0 = std::min(c.ty0, j);
        c.ty1 = std::max(c.ty1, j + 1);
        char* cells = c.clearCells.data() +
                      static_cast<std::size_t>(j / kCell) * static_cast<std::size_t>(c.cols);
        for (int cx = t0 / kCell; cx <= t1 / kCell; ++cx) {
            if (cells[cx] == 0) {
                continue; // already known to hold a translucent pixel
            }
            const int end = std::min(w, (cx + 1) * kCell);
            for (int i = std::max(t0, cx * kCell); i < end; ++i) {
                if (a(i) != 255) {
                    cells[cx] = 0;
                    break;
                }
            }
        }
    }
    if (c.tx1 <= c.tx0) {
        c.tx0 = c.ty0 = c.tx1 = c.ty1 = 0;
    }
    return c;
}

AlphaCoverage AlphaCoverage::opaque(int w, int h) {
    AlphaCoverage c;
    c.cols = (std::max(w, 0) + kCell - 1) / kCell;
    c.rows = (std::max(h, 0) + kCell - 1) / kCell;
    c.clearCells.assign(static_cast<std::size_t>(c.cols) * static_cast<std::size_t>(c.rows), 1);
    if (w <= 0 || h <= 0) {
        return c;
    }
    const auto fw = static_cast<float>(w), fh = static_cast<float>(h);
    c.minX = c.minY = c.minS = 0;
    c.maxX = fw;
    c.maxY = fh;
    c.maxS = fw + fh; // (w - 1) + (h - 1) + 2
    c.minD = -fh;     // 0 - (h - 1) - 1
    c.maxD = fw;      // (w - 1) + 1 - 0
    return c;
}

namespace {

// Premultiplying told whether any pixel is translucent: an opaque image needs no second pass.
AlphaCoverage coverageOf(const std::vector<std::uint8_t>& pixels, int w, int h, bool opaque) {
    return opaque ? AlphaCoverage::opaque(w, h) : AlphaCoverage::of(pixels.data(), w, 0, 0, w, h);
}

} // namespace

Texture2D::Texture2D(std::string name, const Image& image)
    : name_(std::move(name)), width_(image.width()), height_(image.height()),
      pixels_(image.pixels()), opaque_(premultiplyAlpha(pixels_)),
      coverage_(coverageOf(pixels_, width_, height_, opaque_)), id_(nextTextureId++) {}

Texture2D::Texture2D(std::string name, Image&& image)
    : name_(std::move(name)), width_(image.width()), height_(image.height()),
      pixels_(image.takePixels()), opaque_(premultiplyAlpha(pixels_)),
      coverage_(coverageOf(pixels_, width_, height_, opaque_)), id_(nextTextureId++) {}

void Texture2D::updatePixels(const std::vector<std::uint8_t>& straightRgba) {
    if (straightRgba.size() != pixels_.size())
        return;
    pixels_ = straightRgba;
    opaque_ = premultiplyAlpha(pixels_);
    coverage_ = coverageOf(pixels_, width_, height_, opaque_);
    ++version_;
}

Texture2D* TextureCache::keep(const std::string& name, Image&& image) {
    auto* texture = new Texture2D(name, std::move(image));
    textures_[name].reset(texture);
    texture->release(); // the cache's RefPtr is now the only owner
    return texture;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    if (requests_)
        requests_(name);
    if (Texture2D* cached = textureForKey(name))
        return cached;
    if (decoded_ && decoded_->name == name)
        return finishDecoded(); // decoded ahead, asked for before its texture was made
    if (slicing_ && slicing_->name == name) {
        // Asked for halfway: the rows left are decoded now, as a miss would decode them all.
        Slicing slicing = std::move(*slicing_);
        slicing_.reset();
        Image image;
        Image::decodeSlice(slicing.path, slicing.png, slicing.png.rowsLeft(), image);
        return keep(name, std::move(image));
    }
    Image image = Image::load(name); // throws AssetError naming the file
    ++loads_;
    return keep(name, std::move(image));
}

Texture2D* TextureCache::addImage(const std::string& name, const Image& image) {
    if (decoded_ && decoded_->name == name)
        decoded_.reset();
    if (slicing_ && slicing_->name == name)
        slicing_.reset();
    RefPtr<Texture2D>& slot = textures_[name];
    Texture2D* texture = new Texture2D(name, image);
    slot.reset(texture);
    texture->release(); // the cache's RefPtr is now the only owner
    return texture;
}

std::vector<std::string> TextureCache::names() const {
    std::vector<std::string> out;
    out.reserve(textures_.size());
    for (const auto& entry : textures_)
        out.push_back(entry.first);
    return out;
}

Texture2D* TextureCache::textureForKey(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    decoded_.reset();
    slicing_.reset();
    plan_.clear();
    planned_.clear();
    planOrder_.clear();
    queue_.clear();
}

void TextureCache::reset() {
    removeAllTextures();
    loads_ = 0;
    preparedAhead_ = 0;
}

void TextureCache::prefetch(const std::string& plan, const std::vector<std::string>& images) {
    ++planSerial_;
    plan_ = plan;
    planned_.clear();
    planOrder_.clear();
    queue_.clear();
    for (const std::string& name : images) {
        if (!planned_.insert(name).second)
            continue;
        planOrder_.push_back(name);
        if (textureForKey(name) == nullptr && !inFlight(name))
            queue_.push_back(name);
    }
}

Texture2D* TextureCache::finishDecoded() {
    Decoded done = std::move(*decoded_);
    decoded_.reset();
    return keep(done.name, std::move(done.image));
}

std::size_t TextureCache::prepareAhead(std::size_t pixelBudget) {
    if (decoded_) {
        finishDecoded();
        return pixelBudget; // the second half of a large image is this call's whole work
    }
    const std::size_t slice = std::max(pixelBudget, kSlicePixels);
    if (slicing_) {
        const int width = std::max(1, slicing_->png.header().width);
        const std::size_t rows = std::max<std::size_t>(1, slice / std::size_t(width));
        try {
            Image image;
            if (Image::decodeSlice(slicing_->path, slicing_->png, rows, image)) {
                decoded_ = Decoded{slicing_->name, std::move(image)}; // its texture next call
                slicing_.reset();
            }
        } catch (const AssetError&) {
            slicing_.reset(); // not ours to report: the scene's own load does
        }
        return pixelBudget;
    }
    std::size_t spent = 0;
    while (!queue_.empty()) {
        const std::string name = queue_.front();
        if (textureForKey(name) != nullptr) { // the scene asked for it first
            queue_.pop_front();
            continue;
        }
        // The size from the header first, so that a large image waits for a call of its own
        // instead of pushing this one past its budget.
        int width = 0, height = 0;
        try {
            Image::readSize(AssetPath::require(name), width, height);
        } catch (const AssetError&) {
            queue_.pop_front(); // the scene's own load reports it, when it would have
            continue;
        }
        const std::size_t pixels = std::size_t(width) * std::size_t(height) + kPixelsPerImage;
        if (spent > 0 && spent + pixels > pixelBudget)
            break;
        queue_.pop_front();
        try {
            if (pixels - kPixelsPerImage > slice) {
                Slicing slicing{name, AssetPath::require(name), PngSlices()};
                Image::beginSlices(slicing.path, slicing.png);
                slicing_ = std::move(slicing);
                ++loads_;
                ++preparedAhead_;
                return pixelBudget;
            }
            Image image = Image::load(name);
            ++loads_;
            ++preparedAhead_;
            if (pixels - kPixelsPerImage > pixelBudget) {
                // More pixels than the whole budget: premultiplying them and reading their
                // coverage costs a quarter of their decoding more, left to the next call.
                decoded_ = Decoded{name, std::move(image)};
                return pixels;
            }
            keep(name, std::move(image));
        } catch (const AssetError&) {
            continue; // as above: not ours to report
        }
        spent += pixels;
        if (spent >= pixelBudget)
            break;
    }
    return spent;
}

void TextureCache::removeAllTexturesExcept(const std::string& plan) {
    // A scene entered by another way than the one foreseen: nothing prepared was for it.
    if (plan.empty() || plan != plan_) {
        removeAllTextures();
        return;
    }
    for (auto it = textures_.begin(); it != textures_.end();)
        it = planned_.count(it->first) != 0 ? std::next(it) : textures_.erase(it);
    if (decoded_ && planned_.count(decoded_->name) == 0)
        decoded_.reset();
    if (slicing_ && planned_.count(slicing_->name) == 0)
        slicing_.reset();
}

} // namespace eng
