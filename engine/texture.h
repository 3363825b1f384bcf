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
//
// Decoding ahead. A scene change decodes the next scene's images in the frame it is built,
// which in a browser is a visible stall. prefetch() names a plan (the scene expected next) and
// its images; prepareAhead(), which the director runs at the end of every frame, decodes the
// queued ones within a budget counted in pixels, never in time, so that which image is ready
// after which frame is the same on every host. The scene, once entered, asks for them with
// addImage() as before: a prepared one is a hit, one not prepared yet is decoded there and
// then. A scene that empties the cache on entry calls removeAllTexturesExcept(its own plan),
// which keeps what was prepared for it when it is the plan in hand and drops all the rest.
//
//     cache.prefetch("PlayArea_2 1", {"Bandaid_bg.png", "Bandaid_board.png"});
//     cache.prepareAhead(1 << 19);               // once a frame, by the director
//     cache.removeAllTexturesExcept("PlayArea_2 1");   // in PlayArea_2's initialiser
//
// A file that cannot be decoded ahead is skipped without a word: the scene's own addImage()
// reports it (AssetError) at the moment it would have without decoding ahead.
#pragma once

#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/png.h"
#include "engine/ref.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace eng {

/// Where an image (or a rectangle of it) is transparent, translucent and opaque, read from its
/// alpha once: the renderer trims images to what they show and lets their opaque parts hide what
/// lies below without reading the pixels again in a frame. Coordinates are pixels of the
/// rectangle, y down.
struct AlphaCoverage {
    static constexpr int kCell = 8; // pixels a side of the cells in `clearCells`
    /// Extents of the visible pixels (alpha above 0), as edges: along x and y, and along the
    /// diagonals x + y and x - y (the octagon around them). Nothing visible: maxX < minX.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    float minS = 1e9f, maxS = -1e9f, minD = 1e9f, maxD = -1e9f;
    /// Bounds of the translucent pixels (alpha below 255); none: tx1 <= tx0.
    int tx0 = 0, ty0 = 0, tx1 = 0, ty1 = 0;
    /// Cells of kCell x kCell pixels (the last ones clipped) that hold no translucent pixel,
    /// row-major, cols x rows.
    int cols = 0, rows = 0;
    std::vector<char> clearCells;

    /// Reads the w x h rectangle at (x, y) of an RGBA8 image `stride` pixels wide.
    static AlphaCoverage of(const std::uint8_t* rgba, int stride, int x, int y, int w, int h);
    /// What of() finds in a w x h rectangle with no translucent pixel, without reading it.
    static AlphaCoverage opaque(int w, int h);
};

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
    /// The whole image's coverage, found when the pixels were set (decoding ahead pays for it,
    /// not the first frame that draws the image).
    const AlphaCoverage& coverage() const { return coverage_; }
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
    AlphaCoverage coverage_;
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
    /// Drops the cache's reference to every texture, and the plan of decoding ahead; textures
    /// in use live on.
    void removeAllTextures();
    /// Drops the cache's reference to one texture.
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& name);
    /// Drops everything and zeroes the statistics (Director::reset).
    void reset();
    /// Number of cached textures.
    std::size_t count() const { return textures_.size(); }
    /// Names of the cached textures, in name order.
    std::vector<std::string> names() const;
    /// Number of files decoded so far (cache misses and images prepared ahead), for tests and
    /// statistics.
    std::size_t loads() const { return loads_; }
    /// Calls `listener` with the name of every image asked for by addImage(name), cached or
    /// not (the image plans record what each scene uses while it runs); an empty one stops it.
    /// It outlives reset().
    void setRequestListener(std::function<void(const std::string&)> listener) {
        requests_ = std::move(listener);
    }

    // --- decoding ahead ---------------------------------------------------------------------
    /// Replaces the plan: `images` of the scene called `plan` are to be decoded ahead, in this
    /// order (names already cached or repeated are skipped). Images of the former plan that
    /// were prepared stay cached until the next removeAllTexturesExcept().
    void prefetch(const std::string& plan, const std::vector<std::string>& images);
    /// The plan in hand ("" for none), and its images in order (repeats left out).
    const std::string& plan() const { return plan_; }
    const std::vector<std::string>& planImages() const { return planOrder_; }
    /// What reading a file and setting up its decoder costs, counted as pixels: without it a
    /// budget would let a frame take dozens of small images at once.
    static constexpr std::size_t kPixelsPerImage = std::size_t(1) << 14;
    /// Pixels of an image decoded ahead that one call may decode at least: an image of more
    /// than this and the budget is decoded a slice of rows a call (the page starts with a
    /// budget of one image a call).
    static constexpr std::size_t kSlicePixels = std::size_t(1) << 18;
    /// Decodes queued images until `pixelBudget` is spent, each image costing its pixels plus
    /// kPixelsPerImage; an image costing more than what is left waits for the next call, except
    /// that a call decodes at least one image, so an image over the whole budget is still
    /// prepared: decoded alone in its call and, when its pixels alone are more than the budget,
    /// made a texture (premultiplied, its coverage read) alone in the next, which spends the
    /// whole budget. An image of more pixels than max(budget, kSlicePixels) is decoded over
    /// several calls instead, each spending the whole budget: its file read and inflated in the
    /// first, then rows of that many pixels a call, then its texture. Returns the budget spent.
    std::size_t prepareAhead(std::size_t pixelBudget);
    /// Images of the plan still to be prepared (decoded, or decoded and waiting for their
    /// texture).
    std::size_t queued() const { return queue_.size() + (decoded_ ? 1 : 0) + (slicing_ ? 1 : 0); }
    /// Files decoded ahead so far (part of loads()).
    std::size_t preparedAhead() const { return preparedAhead_; }
    /// Bumped by every prefetch(): the director tells by it that a frame made a new plan.
    std::uint64_t planSerial() const { return planSerial_; }
    /// removeAllTextures(), except that when `plan` is the plan in hand its images stay cached
    /// (and those not decoded yet stay queued). Another plan, or "", empties everything.
    void removeAllTexturesExcept(const std::string& plan);

private:
    std::map<std::string, RefPtr<Texture2D>> textures_; // ordered: deterministic walks
    std::size_t loads_ = 0;
    std::string plan_;
    std::set<std::string> planned_;      // every image of the plan
    std::vector<std::string> planOrder_; // the same, in the plan's order
    std::deque<std::string> queue_;      // those still to decode, in the plan's order
    std::size_t preparedAhead_ = 0;
    std::uint64_t planSerial_ = 0;
    std::function<void(const std::string&)> requests_; // see setRequestListener()
    // A large image decoded ahead whose texture the next prepareAhead() makes.
    struct Decoded {
        std::string name;
        Image image;
    };
    std::optional<Decoded> decoded_;
    // A large image decoded ahead a slice of rows a call.
    struct Slicing {
        std::string name, path;
        PngSlices png;
    };
    std::optional<Slicing> slicing_;
    bool inFlight(const std::string& name) const {
        return (decoded_ && decoded_->name == name) || (slicing_ && slicing_->name == name);
    }
    Texture2D* finishDecoded();
    Texture2D* keep(const std::string& name, Image&& image);
};

} // namespace eng
