/*
 * Builds autoreleased frames and keeps the named ones in a map of counted references, so a caller
 * that wants a frame to last must retain it or add it to the cache.
 */
#include "engine/sprite_frame.h"

namespace eng {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    SpriteFrame* frame = new SpriteFrame(texture, rect);
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::create(Texture2D* texture) {
    // Without a texture the frame gets an empty 0 x 0 rect.
    const Size s = texture ? texture->contentSize() : Size{};
    return create(texture, Rect{0, 0, s.width, s.height});
}

SpriteFrame::SpriteFrame(Texture2D* texture, const Rect& rect) : texture_(texture), rect_(rect) {}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // A null frame is ignored: an entry already under that name stays.
    if (frame)
        frames_[name].reset(frame);
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
}

} // namespace eng
