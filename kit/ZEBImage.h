#pragma once
// ZEBImage: a sprite, with the kit's one-call creators and apply/fetch vocabulary.
//
// Scenes make almost every visible thing with one call that loads the image, places the sprite
// and adds it to its parent, then keep the returned pointer in a field:
//
//     Face = ZEBImage::imageAdd(Character_Layer, "Normal_Face.png", 384, 512);
//     Face->applyScale(1.2f);
//     Face->imageChange("Happy_Face.png");   // same size, same place, new picture
//
// Lifetime rule: a sprite added to a parent is owned by the parent and dies with it; the returned
// pointer is a non-owning handle. The creators that add nothing return a sprite released at the
// end of the current frame unless something retains it first (a parent, a menu, an action).
//
// Errors: an image file that cannot be loaded throws eng::AssetError naming the file, so the game
// stops in order (the executable exits with status 3) instead of running with a null sprite.

#include "engine/sprite.h"
#include "kit/ZEBNodeFacade.h"

#include <string>

class ZEBImage : public ZEBNodeFacade<eng::Sprite> {
public:
    // --- creators -------------------------------------------------------------------------
    /// A sprite of the image file at (x, y), added to parent at z-order 0.
    static ZEBImage* imageAdd(eng::Node* parent, const std::string& file, float x, float y);
    /// The same, left at (0, 0).
    static ZEBImage* imageAdd(eng::Node* parent, const std::string& file);
    /// A sprite of the image file, added nowhere (autoreleased).
    static ZEBImage* imageAdd(const std::string& file);
    /// A sprite showing a frame of a sprite sheet (autoreleased); null for a null frame.
    static ZEBImage* imageAddWithSpriteFrame(eng::SpriteFrame* frame);
    /// A sprite showing the frame of that name in the sprite-frame cache (autoreleased). An
    /// unknown name logs the failure and returns null.
    static ZEBImage* imageAddWithSpriteFrameName(const std::string& name);

    // --- image ----------------------------------------------------------------------------
    /// Shows another image file (through the texture cache). Only the texture changes: content
    /// size, texture rectangle, position, scale, rotation, flips and running actions stay, so
    /// the new image is drawn in the rectangle of the old one.
    void imageChange(const std::string& file);
    /// Mirrors the image horizontally / vertically (the bounding box does not change).
    void applyFlipX(bool flip) { setFlipX(flip); }
    void applyFlipY(bool flip) { setFlipY(flip); }
    /// Tint; each channel keeps the low eight bits of its integer (256 is 0).
    void applyColor(int r, int g, int b);
};
