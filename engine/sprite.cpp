/*
 * Builds sprites and keeps the texture, the rectangle shown from it and the node's content size in
 * step. The factories go through build(), which sets the sprite up and returns it autoreleased.
 * Plain textures take their content size from the rectangle, sprite frames from the frame's
 * original size.
 */
#include "engine/sprite.h"

#include "engine/director.h"

namespace eng {

namespace {
template <class F> Sprite* build(F&& init) {
    Sprite* sprite = new Sprite();
    init(*sprite);
    sprite->autorelease();
    return sprite;
}
} // namespace

Sprite* Sprite::create(const std::string& file) {
    // Load first: a missing file throws before anything is allocated.
    Texture2D* texture = Director::instance().textureCache().addImage(file);
    return build([&](Sprite& s) { s.initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return build([&](Sprite& s) { s.initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    return build([&](Sprite& s) { s.initWithTexture(texture, rect); });
}

// A null frame gives a null sprite, which callers of the by-name variant can get too.
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr)
        return nullptr;
    return build([&](Sprite& s) { s.setDisplayFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(Director::instance().spriteFrameCache().spriteFrameByName(name));
}

Sprite* Sprite::create() {
    return build([](Sprite&) {});
}

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

// Shows the whole texture; a null one gives an empty 0 x 0 rectangle.
bool Sprite::initWithTexture(Texture2D* texture) {
    const Size s = texture ? texture->contentSize() : Size{};
    return initWithTexture(texture, Rect{0, 0, s.width, s.height});
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    texture_.reset(texture);
    setTextureRect(rect);
    return true;
}

// Rectangle and content size stay as they were; follow with setTextureRect() if the new texture
// needs others.
void Sprite::setTexture(Texture2D* texture) {
    texture_.reset(texture);
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (frame == nullptr)
        return;
    texture_.reset(frame->texture());
    rect_ = frame->rect();
    // A 40 x 30 rectangle from a 64 x 64 original still gives a 64 x 64 node.
    setContentSize(frame->originalSize());
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    // Compares what is shown, not the frame object: another frame with equal texture and rectangle
    // matches too.
    return frame && frame->texture() == texture_.get() && frame->rect() == rect_;
}

bool Sprite::isOpaque() const {
    return texture_ && texture_->isOpaque() && getOpacity() == 255;
}

} // namespace eng
