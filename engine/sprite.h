// Sprites: nodes that show a rectangle of a texture.
//
// A sprite is created from an image file (through the texture cache), a texture or a sprite
// frame. Its content size is the size of its texture rectangle, and it anchors at its centre.
// Flips mirror the image without changing the bounding box. The blend function is premultiplied
// alpha (ONE, ONE_MINUS_SRC_ALPHA), since textures are stored premultiplied.
//
//     eng::Sprite* face = eng::Sprite::create("Normal_Face.png");   // throws AssetError if missing
//     face->setPosition({384, 512});
//     face->setTexture(cache.addImage("Happy_Face.png"));  // same content size and rect
//
// Two ways of changing the image, on purpose different:
//   - setTexture() swaps only the texture: the content size and texture rect stay, so a sprite
//     keeps its size and hit box when an expression image is swapped in;
//   - setDisplayFrame() shows a frame: texture, rect and content size all follow the frame
//     (frame animations, whose frames may differ in size).
//
// Lifetime rule: a sprite retains its texture (the texture cache may drop it meanwhile).
#pragma once

#include "engine/node.h"
#include "engine/sprite_frame.h"
#include "engine/texture.h"

#include <string>

namespace eng {

/// Blend factors for the renderer.
enum class BlendFactor { Zero, One, SrcAlpha, OneMinusSrcAlpha, DstColor, OneMinusDstColor };

struct BlendFunc {
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    bool operator==(const BlendFunc&) const = default;
};

class Sprite : public Node {
public:
    /// A sprite showing a whole image file; throws AssetError when it cannot be loaded.
    static Sprite* create(const std::string& file);
    /// A sprite showing a whole texture (null texture: an empty sprite of no size).
    static Sprite* createWithTexture(Texture2D* texture);
    /// A sprite showing `rect` (pixels) of a texture.
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    /// A sprite showing a frame; null when the frame is null.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    /// A sprite showing the named frame of the sprite-frame cache; null when it is not there.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    /// An empty sprite (no texture, no size).
    static Sprite* create();

    Sprite();
    const char* className() const override { return "Sprite"; }
    DrawKind drawKind() const override { return DrawKind::Sprite; }

    /// Shows a whole texture: sets texture, rect and content size.
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect);

    /// Swaps the texture only; content size and texture rect stay.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }
    /// Sets the rect of the texture shown (pixels, origin top-left) and the content size to it.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }
    /// Shows a frame: texture, rect and content size follow it.
    void setDisplayFrame(SpriteFrame* frame);
    /// True when the sprite currently shows that frame's texture and rect.
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }
    /// True when the texture has no translucent pixel and opacity is 255:
    /// the renderer may draw it without blending.
    bool isOpaque() const;

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendFunc blend_;
};

} // namespace eng
