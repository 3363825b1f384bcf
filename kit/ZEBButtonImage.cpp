/*
 * Builds image buttons through one path: the creators all end in make, which loads the sprites and
 * then initialises the button with them and the tap handler.
 */
#include "kit/ZEBButtonImage.h"

#include "engine/ref.h"

ZEBButtonImage* ZEBButtonImage::make(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, const Handler& onTap) {
    // Images first: a missing file throws before anything is allocated.
    eng::Sprite* normalImage = eng::Sprite::create(normal);
    eng::Sprite* selectedImage = eng::Sprite::create(selected);
    // A null sprite tells the engine there is no disabled image; an empty name is never loaded.
    eng::Sprite* disabledImage = disabled.empty() ? nullptr : eng::Sprite::create(disabled);
    auto* button = eng::makeAutoreleased<ZEBButtonImage>();
    if (!button->initWithSprites(normalImage, selectedImage, disabledImage, onTap))
        return nullptr; // the pool frees the half-built button
    return button;
}

ZEBButtonImage* ZEBButtonImage::imageAdd(const std::string& normal, const std::string& selected) {
    return make(normal, selected, "", {});
}

ZEBButtonImage* ZEBButtonImage::imageAdd(const std::string& normal, const std::string& selected,
                                         const std::string& disabled) {
    return make(normal, selected, disabled, {});
}

// The sprite is created before the setter runs, so if loading throws, the button keeps its old
// image.
void ZEBButtonImage::changeNormalImage(const std::string& file) {
    setNormalImage(eng::Sprite::create(file));
}

void ZEBButtonImage::changeSelectedImage(const std::string& file) {
    setSelectedImage(eng::Sprite::create(file));
}

void ZEBButtonImage::applyColor(float r, float g, float b) {
    // Channels wrap instead of clamping: 256 gives 0, 511.9 gives 255 and -2.5 gives 254.
    setColor({zeb::lowByte(r), zeb::lowByte(g), zeb::lowByte(b)});
}
