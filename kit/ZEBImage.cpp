/*
 * Builds sprites from image files or sprite-sheet frames and swaps their pictures. The file-based
 * creators load the texture through the director's texture cache before they build the sprite, so
 * a load that throws leaves no sprite behind and the parent untouched. The frame-based creators
 * report failure by returning null instead, so their callers have to check the result.
 */
#include "kit/ZEBImage.h"

#include "engine/director.h"
#include "engine/log.h"
#include "engine/ref.h"

namespace {

// The sprite is handed to the pool before anything can fail, so a throwing init leaks nothing.
ZEBImage* makeImage(eng::Texture2D* texture) {
    auto* image = eng::makeAutoreleased<ZEBImage>();
    image->initWithTexture(texture);
    return image;
}

eng::Texture2D* loadTexture(const std::string& file) {
    // Throws eng::AssetError naming the file when it is missing or unreadable.
    return eng::Director::instance().textureCache().addImage(file);
}

} // namespace

ZEBImage* ZEBImage::imageAdd(eng::Node* parent, const std::string& file, float x, float y) {
    ZEBImage* image = makeImage(loadTexture(file));
    image->setPosition(x, y);
    // A null parent is accepted: the sprite is then merely autoreleased, as with the file-only
    // form.
    if (parent != nullptr)
        parent->addChild(image, 0);
    return image;
}

ZEBImage* ZEBImage::imageAdd(eng::Node* parent, const std::string& file) {
    ZEBImage* image = makeImage(loadTexture(file));
    if (parent != nullptr)
        parent->addChild(image, 0);
    return image;
}

ZEBImage* ZEBImage::imageAdd(const std::string& file) {
    return makeImage(loadTexture(file));
}

ZEBImage* ZEBImage::imageAddWithSpriteFrame(eng::SpriteFrame* frame) {
    if (frame == nullptr)
        return nullptr;
    auto* image = eng::makeAutoreleased<ZEBImage>();
    image->setDisplayFrame(frame);
    return image;
}

ZEBImage* ZEBImage::imageAddWithSpriteFrameName(const std::string& name) {
    eng::SpriteFrame* frame = eng::Director::instance().spriteFrameCache().spriteFrameByName(name);
    if (frame == nullptr) {
        const std::string message = "Invalid spriteFrameName: " + name;
        eng::log("Assert failed: %s", message.c_str());
        eng::log("ERROR: ZEBImage::imageAddWithSpriteFrameName: no sprite frame named '%s'",
                 name.c_str());
        return nullptr;
    }
    return imageAddWithSpriteFrame(frame);
}

// The load runs before setTexture, so when it throws the sprite still shows its old picture.
void ZEBImage::imageChange(const std::string& file) {
    setTexture(loadTexture(file));
}

// Channels wrap, they are not clamped: (300, -1, 255) becomes (44, 255, 255).
void ZEBImage::applyColor(int r, int g, int b) {
    setColor({zeb::lowByte(r), zeb::lowByte(g), zeb::lowByte(b)});
}
