// Sprite frames: a rectangle of a texture, and the cache that names them.
//
// A frame names the part of a texture a sprite shows; frame animations swap frames in and out of
// a sprite. The SpriteFrameCache maps frame names to frames; a lookup of an unknown name returns
// null and leaves the reporting to the caller.
//
//     auto* f = eng::SpriteFrame::create(texture, {0, 0, 64, 64});
//     cache.addSpriteFrame(f, "blink_1");
//     eng::Sprite* s = eng::Sprite::createWithSpriteFrame(cache.spriteFrameByName("blink_1"));
//
// Lifetime rule: a frame retains its texture; the cache retains its frames.
#pragma once

#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/texture.h"

#include <map>
#include <string>

namespace eng {

class SpriteFrame : public Ref {
public:
    /// A frame showing `rect` (pixels, origin top-left of the image) of `texture`; autoreleased.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    /// A frame showing the whole texture; autoreleased.
    static SpriteFrame* create(Texture2D* texture);
    SpriteFrame(Texture2D* texture, const Rect& rect);

    Texture2D* texture() const { return texture_.get(); }
    /// The rectangle of the texture, in pixels.
    const Rect& rect() const { return rect_; }
    /// Size the sprite takes when showing the frame.
    Size originalSize() const { return rect_.size; }

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
};

class SpriteFrameCache {
public:
    /// Adds (or replaces) a frame under a name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// The frame of that name, or null.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    std::size_t count() const { return frames_.size(); }

private:
    std::map<std::string, RefPtr<SpriteFrame>> frames_;
};

} // namespace eng
