/*
 * Turns a scene, or the two scenes of a transition, into a list of triangle draws for one frame. A
 * walk of the node tree applies the transforms and records items from back to front, each a range
 * in vertex and index arrays shared by the whole tree. Each item is opened, filled and closed
 * before the next one starts, and closing drops what is empty or off the output. Once the tree is
 * walked, a pass from front to back drops or cuts what opaque boxes hide, and a pass in painting
 * order emits the rest. All of this scratch is emptied for each tree, so one scene never hides
 * parts of another.
 */
#include "engine/render/renderer.h"

#include "engine/grid.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/node.h"
#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/render/shapes.h"
#include "engine/render/transition_draw.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/transition.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace eng::render {

namespace {

Affine toAffine(const AffineTransform& t) {
    return {t.a, t.b, t.c, t.d, t.tx, t.ty};
}

// The order of the tests decides: a destination factor of One is additive whatever the source
// factor is, so One/One never gets as far as the test for None. A pair that matches no test falls
// back to alpha blending.
BlendMode blendOf(BlendFunc f) {
    using F = BlendFactor;
    if (f.dst == F::One) {
        return BlendMode::Additive;
    }
    if (f.src == F::DstColor) {
        return BlendMode::Multiply;
    }
    if (f.src == F::One && f.dst == F::Zero) {
        return BlendMode::None;
    }
    return BlendMode::Alpha;
}

Color4 colorOf(const Node& n) {
    const Color3B c = n.getColor();
    return {c.r, c.g, c.b, n.getOpacity()};
}

// Texture rect in uv, clamped to the texture (an image swapped in at another size shows whole).
void rectUv(const Texture2D& t, const Rect& r, float& u0, float& v0, float& u1, float& v1) {
    const float tw = static_cast<float>(t.width()), th = static_cast<float>(t.height());
    // Half a texel of slack lets a rect that overshoots by rounding keep its own coordinates: on a
    // texture 64 wide a right edge of 64.4 passes, while 65 shows the whole image. The size test
    // also keeps the divisions below from dividing by zero.
    if (tw <= 0 || th <= 0 || r.getMaxX() > tw + 0.5f || r.getMaxY() > th + 0.5f) {
        u0 = v0 = 0;
        u1 = v1 = 1;
        return;
    }
    u0 = r.origin.x / tw;
    v0 = r.origin.y / th;
    u1 = r.getMaxX() / tw;
    v1 = r.getMaxY() / th;
}

// The thousandth of a pixel of tolerance absorbs the float error that chained transforms leave:
// 12.0004 counts as whole, 12.01 does not.
bool onWholePixel(float v) {
    return std::fabs(v - std::round(v)) < 1e-3f;
}

} // namespace

// The pixels are borrowed, not copied, so the texture's pixel storage must stay in place for as
// long as the ref is read. A texture without pixels gives a null pointer.
ImageRef imageRefOf(const Texture2D& texture) {
    ImageRef r;
    r.id = texture.id();
    r.version = texture.version();
    r.width = texture.width();
    r.height = texture.height();
    r.pixels = texture.pixels().empty() ? nullptr : texture.pixels().data();
    r.premultiplied = texture.hasPremultipliedAlpha();
    r.smooth = texture.isSmooth();
    return r;
}

// A null scene is allowed: the cast gives null, and drawTree then emits no items, only the clear.
// A transition with just one of its scenes set is drawn as its incoming scene alone, without
// targets.
void Renderer::buildFrame(DrawList& list, Scene* scene, int width, int height) {
    list.reset(width, height);
    stats_ = {};
    auto* transition = dynamic_cast<TransitionScene*>(scene);
    if (transition != nullptr && transition->outScene() != nullptr &&
        transition->inScene() != nullptr) {
        TransitionLook look;
        look.kind = static_cast<int>(transition->kind());
        look.progress = transition->progress();
        // A cross fade copies the outgoing scene unchanged under the incoming one: it is drawn
        // straight onto the output, after the incoming scene's target, which spares a target
        // and a full-screen copy a frame, and never returns to the output within a frame.
        const bool direct = look.kind == 0;
        look.outgoing = direct ? 0 : list.addTarget();
        look.incoming = list.addTarget();
        const Color3B f = transition->fadeColor();
        look.fade = {f.r, f.g, f.b, 255};
        look.columns = transition->gridColumns();
        look.rows = transition->gridRows();
        // The order is handed over only when it has one entry per tile, such as 12 for 4 columns
        // by 3 rows; otherwise the look keeps its default. The pointer is borrowed from the
        // transition, which must not change its order before composeTransition has read it.
        if (static_cast<int>(transition->tileOrder().size()) == look.columns * look.rows) {
            look.tileOrder = transition->tileOrder().data();
        }
        if (!direct) {
            list.setTarget(look.outgoing);
            drawTree(list, transition->outScene());
        }
        list.setTarget(look.incoming);
        drawTree(list, transition->inScene());
        list.setTarget(0);
        if (direct) {
            drawTree(list, transition->outScene());
        }
        composeTransition(list, look);
    } else if (transition != nullptr) {
        drawTree(list, transition->inScene());
    } else {
        drawTree(list, scene);
    }
    // Read once at the end because these two are totals of the whole list, composition included;
    // the other counters add up while each tree is drawn.
    stats_.draws = list.drawCount();
    stats_.vertices = list.vertices().size();
}

// Draws one tree into the list's current target. Item ranges are offsets into the scratch arrays,
// so these are all emptied together: clearing one alone would leave items pointing at the wrong
// data.
void Renderer::drawTree(DrawList& list, Node* root) {
    outW_ = static_cast<float>(list.width());
    outH_ = static_cast<float>(list.height());
    const float sx = design_.width > 0 ? outW_ / design_.width : 1;
    const float sy = design_.height > 0 ? outH_ / design_.height : 1;
    // Nodes have y up and the output has y down, hence the negative scale and the shift by the
    // output's height. With a design 1024 high on an output 512 high, sy is 0.5: y = 1024 lands on
    // 0 and y = 0 on 512. A design size of zero means no scaling.
    screen_ = {sx, 0, 0, -sy, 0, outH_};
    items_.clear();
    verts_.clear();
    idx_.clear();
    boxes_.clear();
    if (root != nullptr) {
        collect(root, screen_);
    }
    flush(list);
}

// Records the node and its descendants in painting order, which flush relies on: an item's index
// in items_ is its depth. An invisible node takes its whole subtree with it.
void Renderer::collect(Node* node, const Affine& parent) {
    if (!node->isVisible()) {
        return;
    }
    ++stats_.nodes;
    const Affine m = parent * toAffine(node->nodeToParentTransform());
    const auto& children = node->getChildren();
    const Node::DrawKind kind = node->drawKind();
    // A button shows one of its images, whatever the others' visibility says.
    const auto* button =
        kind == Node::DrawKind::ImageButton ? static_cast<const MenuItemImage*>(node) : nullptr;
    const Sprite* shown = button != nullptr ? button->currentImage() : nullptr;
    // Only the button's own three images are held back, and only those not current; other
    // children, such as a label, are still drawn. For a node that is not a button nothing is
    // skipped.
    auto skip = [&](const Node* child) {
        return button != nullptr && child != shown &&
               (child == button->getNormalImage() || child == button->getSelectedImage() ||
                child == button->getDisabledImage());
    };
    // Both loops share one index: children of negative z order go below the node itself, the rest
    // above. This needs the children sorted by z order, since the first loop stops at the first
    // one that is not negative.
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) {
        if (!skip(children[i])) {
            collect(children[i], m);
        }
    }
    drawSelf(node, kind, m);
    for (; i < children.size(); ++i) {
        if (!skip(children[i])) {
            collect(children[i], m);
        }
    }
}

void Renderer::drawSelf(Node* node, Node::DrawKind kind, const Affine& m) {
    switch (kind) {
    case Node::DrawKind::Sprite: {
        const auto* sprite = static_cast<const Sprite*>(node);
        if (node->grid() != nullptr) {
            drawGridSprite(*sprite, m, colorOf(*node));
        } else {
            drawSprite(*sprite, m, colorOf(*node));
        }
        return;
    }
    case Node::DrawKind::ColorLayer: {
        const Color4 c = colorOf(*node);
        if (c.a == 0) {
            return; // the usual invisible container
        }
        const Size s = node->getContentSize();
        begin(TextureRef::none(), c.a == 255 ? BlendMode::None : BlendMode::Alpha);
        vertex(m, 0, s.height, 0, 0, c);
        vertex(m, s.width, s.height, 0, 0, c);
        vertex(m, s.width, 0, 0, 0, c);
        vertex(m, 0, 0, 0, 0, c);
        for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) {
            index(k);
        }
        // Only an unrotated, fully opaque layer may hide what is below, because end takes the
        // bounds of the vertices as the opaque box. For a turned rectangle those bounds would
        // include corners that it does not cover.
        end(c.a == 255 && m.axisAligned(), true);
        return;
    }
    case Node::DrawKind::ProgressTimer:
        drawProgress(node, m);
        return;
    case Node::DrawKind::Particles:
        drawParticles(node, m);
        return;
    case Node::DrawKind::Nothing:
    case Node::DrawKind::ImageButton:
        return;
    }
}

// Records a sprite as a quad, or as a fan around its visible outline when trimming finds one
// smaller than the rectangle. It also leaves the opaque boxes that flush uses to hide and cut
// lower items.
void Renderer::drawSprite(const Sprite& sprite, const Affine& m, Color4 color) {
    const Texture2D* texture = sprite.getTexture();
    if (texture == nullptr || color.a == 0 || texture->pixels().empty()) {
        return;
    }
    const Size size = sprite.getContentSize();
    if (size.width <= 0 || size.height <= 0) {
        return;
    }
    float u0, v0, u1, v1;
    rectUv(*texture, sprite.getTextureRect(), u0, v0, u1, v1);
    BlendMode blend = blendOf(sprite.getBlendFunc());
    const bool opaque = sprite.isOpaque() && blend == BlendMode::Alpha;
    if (opaque) {
        blend = BlendMode::None;
    }
    // The image's shape serves the trimming and the opaque parts that hide what lies below.
    const ImageShape* shape = nullptr;
    // An opaque sprite needs no shape: it is drawn as a full quad and its bounds serve as its box.
    // For the others either feature is reason enough to look the shape up, but only trimming may
    // change the outline drawn.
    if ((trimming_ || culling_) && !opaque) {
        shape = &shapes_.of(*texture, sprite.getTextureRect());
        if (trimming_ && shape->points.empty()) {
            return; // wholly transparent
        }
    }
    const ImageShape* outline = trimming_ && shape != nullptr && !shape->full ? shape : nullptr;
    const bool fx = sprite.isFlipX(), fy = sprite.isFlipY();
    ImageRef image = imageRefOf(*texture);
    // Texels exactly on pixels: filtering would give each texel as it is, and the nearest texel
    // costs a software GPU a third less (the window at the design's size, unscaled art).
    const Rect& rect = sprite.getTextureRect();
    // Scales of 1 and -1 both pass, since a mirrored image still maps texel to pixel. The rect
    // must also have the size of the content and start on a whole texel; a half-pixel offset
    // anywhere would need filtering to blend neighbours.
    if (nearestWhenExact_ && image.smooth && m.b == 0 && m.c == 0 && std::fabs(m.a) == 1 &&
        std::fabs(m.d) == 1 && onWholePixel(m.tx) && onWholePixel(m.ty) &&
        onWholePixel(rect.origin.x) && onWholePixel(rect.origin.y) &&
        rect.size.width == size.width && rect.size.height == size.height &&
        onWholePixel(size.width) && onWholePixel(size.height)) {
        image.smooth = false;
    }
    begin(TextureRef::ofImage(image), blend);
    // (a, b): fractions of the texture rect, y down from its top.
    auto place = [&](float a, float b, float& px, float& py) {
        // Flipping mirrors the position and leaves the texture coordinate alone, so outline points
        // and opaque rectangles found on the unflipped image stay tied to their texels. With flip
        // x and a width of 100, a = 0.25 lands on x = 75. Without flip y, b = 0 is the top, at y =
        // height.
        px = (fx ? 1 - a : a) * size.width;
        py = (fy ? b : 1 - b) * size.height;
    };
    auto corner = [&](float a, float b) {
        float px, py;
        place(a, b, px, py);
        vertex(m, px, py, u0 + a * (u1 - u0), v0 + b * (v1 - v0), color);
    };
    if (outline == nullptr) {
        corner(0, 0);
        corner(1, 0);
        corner(1, 1);
        corner(0, 1);
        for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) {
            index(k);
        }
    } else {
        const std::size_t n = outline->points.size() / 2;
        for (std::size_t k = 0; k < n; ++k) {
            corner(outline->points[2 * k], outline->points[2 * k + 1]);
        }
        // A fan from the first point works because the outline is convex: n points give n - 2
        // triangles, so an octagon takes 6 triangles and 18 indices.
        for (std::uint32_t k = 1; k + 1 < n; ++k) {
            index(0);
            index(k);
            index(k + 1);
        }
    }
    // The result must be checked before items_.back() is used below: when end drops the item, the
    // last one belongs to an earlier draw, or there is none.
    const bool kept = end(opaque && m.axisAligned(), true);
    // Texels of alpha 255 under full opacity replace what is below them, as an opaque image does.
    if (!kept || !culling_ || shape == nullptr || shape->opaque.empty() || color.a != 255 ||
        blend != BlendMode::Alpha || !m.axisAligned()) {
        return;
    }
    Item& item = items_.back();
    // An item's boxes are one contiguous run in boxes_, so no other item may add boxes until this
    // loop is done.
    item.firstBox = static_cast<std::uint32_t>(boxes_.size());
    for (std::size_t k = 0; k + 3 < shape->opaque.size(); k += 4) {
        float ax, ay, bx, by;
        place(shape->opaque[k], shape->opaque[k + 1], ax, ay);
        place(shape->opaque[k + 2], shape->opaque[k + 3], bx, by);
        // A flip or a negative scale can swap the two corners, which Box::inside sorts out. It
        // rounds inwards: an edge pair of 10.3 and 20.7 becomes 11 to 20, while 10.3 and 10.7
        // becomes 11 to 10, an empty box that the test below leaves out.
        const Box b = Box::inside(m.x(ax, ay), m.y(ax, ay), m.x(bx, by), m.y(bx, by));
        if (b.x1 > b.x0 && b.y1 > b.y0) {
            boxes_.push_back(b);
        }
    }
    item.boxCount = static_cast<std::uint32_t>(boxes_.size()) - item.firstBox;
}

// Draws the part of the timer's sprite that its percentage uncovers: a rectangle for a bar,
// otherwise a sector of the image. Colour, blend and texture come from the sprite, the transform
// from the timer node.
void Renderer::drawProgress(Node* node, const Affine& m) {
    auto* timer = static_cast<ProgressTimer*>(node);
    const Sprite* sprite = timer->getSprite();
    if (sprite == nullptr || sprite->getTexture() == nullptr || timer->getPercentage() <= 0) {
        return;
    }
    const Texture2D& texture = *sprite->getTexture();
    const Color4 color = colorOf(*sprite);
    if (color.a == 0) {
        return;
    }
    const Size size = sprite->getContentSize();
    float u0, v0, u1, v1;
    rectUv(texture, sprite->getTextureRect(), u0, v0, u1, v1);
    const BlendMode blend = blendOf(sprite->getBlendFunc());
    begin(TextureRef::ofImage(imageRefOf(texture)), blend);
    // (a, b): fractions of the sprite, y up.
    auto point = [&](float a, float b) {
        vertex(m, a * size.width, b * size.height, u0 + a * (u1 - u0), v0 + (1 - b) * (v1 - v0),
               color);
    };
    if (timer->getType() == ProgressTimer::Type::Bar) {
        const Rect f = timer->barVisibleFraction();
        if (f.size.width <= 0 || f.size.height <= 0) {
            // Undoes begin by hand, as end is not reached on this path. No vertex or index has
            // been added yet, so removing the item is enough.
            items_.pop_back();
            return;
        }
        point(f.getMinX(), f.getMaxY());
        point(f.getMaxX(), f.getMaxY());
        point(f.getMaxX(), f.getMinY());
        point(f.getMinX(), f.getMinY());
        for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) {
            index(k);
        }
    } else {
        // The percentage becomes an angle in radians: 25 gives a quarter turn. Forwards, the
        // sector runs from twelve to three o'clock; in reverse it runs from minus a quarter turn
        // to 0, which is from nine to twelve.
        const float sweep = timer->getPercentage() / 100 * 2 * 3.14159265f;
        const Vec2 mid = timer->getMidpoint();
        std::vector<float> fan;
        // In the unit square with y up, angles clockwise from twelve o'clock.
        sectorFan(0, 0, 1, 1, mid.x, mid.y, timer->isReverseDirection() ? -sweep : 0,
                  timer->isReverseDirection() ? 0 : sweep, true, fan);
        const std::size_t n = fan.size() / 2;
        for (std::size_t k = 0; k < n; ++k) {
            point(fan[2 * k], fan[2 * k + 1]);
        }
        for (std::uint32_t k = 1; k + 1 < n; ++k) {
            index(0);
            index(k);
            index(k + 1);
        }
    }
    // No box is recorded: a sector leaves gaps inside its bounds, and the texels may be
    // translucent.
    end(false);
}

// Draws a sprite whose image is bent by a grid. An inactive grid, or a texture without pixels,
// goes through drawSprite, which applies its own checks.
void Renderer::drawGridSprite(const Sprite& sprite, const Affine& m, Color4 color) {
    const GridBase* grid = sprite.grid();
    const Texture2D* texture = sprite.getTexture();
    if (!grid->isActive() || texture == nullptr || texture->pixels().empty()) {
        drawSprite(sprite, m, color);
        return;
    }
    if (color.a == 0) {
        return;
    }
    const Size area = grid->area();
    if (area.width <= 0 || area.height <= 0) {
        return;
    }
    float u0, v0, u1, v1;
    rectUv(*texture, sprite.getTextureRect(), u0, v0, u1, v1);
    // Here flips swap the texture coordinates instead of mirroring positions as drawSprite does,
    // because the positions belong to the grid and must follow its vertices unchanged.
    if (sprite.isFlipX()) {
        std::swap(u0, u1);
    }
    if (sprite.isFlipY()) {
        std::swap(v0, v1);
    }
    // The point moved to `now` shows the texel under its original place.
    auto point = [&](const Vec3& original, const Vec3& now) {
        // The position comes from the moved point, the texture coordinate from the original one,
        // so the image is stretched along with the grid. Grid y points up and v points down, hence
        // 1 - b.
        const Vec2 p = grid->projected(now);
        const float a = original.x / area.width, b = original.y / area.height;
        vertex(m, p.x, p.y, u0 + a * (u1 - u0), v0 + (1 - b) * (v1 - v0), color);
    };
    BlendMode blend = blendOf(sprite.getBlendFunc());
    if (sprite.isOpaque() && blend == BlendMode::Alpha) {
        blend = BlendMode::None;
    }
    begin(TextureRef::ofImage(imageRefOf(*texture)), blend);
    const int cols = grid->columns(), rows = grid->rows();
    if (grid->kind() == GridBase::Kind::Mesh) {
        for (int j = 0; j <= rows; ++j) {
            for (int i = 0; i <= cols; ++i) {
                point(grid->originalVertex(i, j), grid->vertex(i, j));
            }
        }
        for (int j = 0; j < rows; ++j) {
            for (int i = 0; i < cols; ++i) {
                // Mesh cells share their corners, stored row by row with cols + 1 vertices in
                // each. With 4 columns, cell i = 1, j = 2 has a = 1 + 2 * 5 = 11, b = 12, d = 16
                // and e = 17.
                const auto a = static_cast<std::uint32_t>(i + j * (cols + 1));
                const auto b = a + 1, d = a + static_cast<std::uint32_t>(cols + 1), e = d + 1;
                for (std::uint32_t k : {a, b, e, a, e, d}) {
                    index(k);
                }
            }
        }
    } else {
        // Tiles can move apart, so each one has four vertices of its own, and base steps by 4 to
        // keep the indices on the current tile.
        std::uint32_t base = 0;
        for (int j = 0; j < rows; ++j) {
            for (int i = 0; i < cols; ++i) {
                const Quad3 o = grid->originalTile(i, j), t = grid->tile(i, j);
                point(o.tl, t.tl);
                point(o.tr, t.tr);
                point(o.br, t.br);
                point(o.bl, t.bl);
                for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) {
                    index(base + k);
                }
                base += 4;
            }
        }
    }
    end(false);
}

// Puts all the particles of a system into one item, and so into one draw, in the order the system
// holds them. If every particle is skipped, the item stays empty and end removes it.
void Renderer::drawParticles(Node* node, const Affine& m) {
    const auto* system = static_cast<const ParticleSystem*>(node);
    if (system->getParticleCount() == 0 || system->getTexture() == nullptr ||
        system->getTexture()->pixels().empty()) {
        return;
    }
    begin(TextureRef::ofImage(imageRefOf(*system->getTexture())), blendOf(system->getBlendFunc()));
    std::uint32_t base = 0;
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    for (std::size_t k = 0; k < system->getParticleCount(); ++k) {
        const Particle& p = system->particle(k);
        const Color4 c{byte(p.color.r), byte(p.color.g), byte(p.color.b), byte(p.color.a)};
        // Skipping comes before any vertex is added: base advances only with particles that are
        // drawn, or the later indices would point past their corners.
        if (c.a == 0 || p.size <= 0) {
            continue;
        }
        // A square of the particle's size about its position, turned clockwise.
        const float h = p.size / 2, rad = -p.rotation * 3.14159265f / 180;
        const float cs = std::cos(rad), sn = std::sin(rad);
        auto corner = [&](float dx, float dy, float u, float v) {
            vertex(m, p.position.x + dx * cs - dy * sn, p.position.y + dx * sn + dy * cs, u, v, c);
        };
        corner(-h, h, 0, 0);
        corner(h, h, 1, 0);
        corner(h, -h, 1, 1);
        corner(-h, -h, 0, 1);
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) {
            index(base + i);
        }
        base += 4;
    }
    end(false);
}

// Opens an item at the current ends of the shared arrays. What follows, up to end, belongs to it,
// so items cannot be nested. The returned reference lasts only until the next item is added, as
// the vector may move.
Renderer::Item& Renderer::begin(const TextureRef& texture, BlendMode blend) {
    Item item;
    item.texture = texture;
    item.blend = blend;
    item.firstVertex = static_cast<std::uint32_t>(verts_.size());
    item.firstIndex = static_cast<std::uint32_t>(idx_.size());
    items_.push_back(item);
    return items_.back();
}

// Stores the point already transformed to output pixels, so that bounds, boxes and cuts need no
// matrix later. Indices count from the item's first vertex, not from the start of verts_.
void Renderer::vertex(const Affine& m, float x, float y, float u, float v, Color4 c) {
    verts_.push_back({m.x(x, y), m.y(x, y), c.r, c.g, c.b, c.a, u, v});
}

// Closes the open item: measures its ranges and bounds, and returns whether it was kept. A dropped
// item takes its vertices and indices with it, so the arrays end where they did before begin. An
// occluder's box is its bounds rounded inwards, so the caller may ask for one only when the item
// fills its bounds with opaque pixels.
bool Renderer::end(bool occluder, bool polygon) {
    Item& item = items_.back();
    item.vertexCount = static_cast<std::uint32_t>(verts_.size()) - item.firstVertex;
    item.indexCount = static_cast<std::uint32_t>(idx_.size()) - item.firstIndex;
    ++stats_.items;
    if (item.vertexCount == 0 || item.indexCount == 0) {
        verts_.resize(item.firstVertex);
        idx_.resize(item.firstIndex);
        items_.pop_back();
        return false;
    }
    float x0 = verts_[item.firstVertex].x, x1 = x0;
    float y0 = verts_[item.firstVertex].y, y1 = y0;
    for (std::uint32_t k = item.firstVertex; k < item.firstVertex + item.vertexCount; ++k) {
        x0 = std::min(x0, verts_[k].x);
        x1 = std::max(x1, verts_[k].x);
        y0 = std::min(y0, verts_[k].y);
        y1 = std::max(y1, verts_[k].y);
    }
    // Off the output (a parked node) or of no area: nothing to draw.
    if (x1 <= 0 || y1 <= 0 || x0 >= outW_ || y0 >= outH_ || x1 - x0 <= 0 || y1 - y0 <= 0) {
        ++stats_.culled;
        verts_.resize(item.firstVertex);
        idx_.resize(item.firstIndex);
        items_.pop_back();
        return false;
    }
    item.x0 = x0;
    item.y0 = y0;
    item.x1 = x1;
    item.y1 = y1;
    item.polygon = polygon;
    if (occluder) {
        item.firstBox = static_cast<std::uint32_t>(boxes_.size());
        item.boxCount = 1;
        boxes_.push_back(Box::inside(x0, y0, x1, y1));
    }
    return true;
}

// Emits the collected items. Hiding is decided from front to back, because an item can be hidden
// only by what is painted after it; drawing then goes from back to front, as blending needs.
void Renderer::flush(DrawList& list) {
    // Back to front: an item wholly inside an opaque part of an item drawn later is never seen,
    // and a flat one partly under such parts is cut to the rest.
    occluders_.reset(outW_, outH_);
    keep_.assign(items_.size(), 1);
    if (culling_) {
        for (std::size_t k = items_.size(); k-- > 0;) {
            Item& it = items_[k];
            // The bounds are clipped to the output first, since hides expects that: a background
            // reaching from -10 to 778 on an output 768 wide can still be hidden by a box from 0
            // to 768.
            bool hidden = occluders_.hides(std::max(it.x0, 0.0f), std::max(it.y0, 0.0f),
                                           std::min(it.x1, outW_), std::min(it.y1, outH_));
            // Only flat convex items can be cut. One with opaque boxes of its own goes through
            // even when nothing lies above it, because those parts can still be split off and
            // drawn without blending.
            if (!hidden && cutting_ && it.polygon &&
                (!occluders_.boxes().empty() || it.boxCount > 0)) {
                hidden = !cut(it);
            }
            if (hidden) {
                keep_[k] = 0;
                ++stats_.culled;
                continue;
            }
            // Its boxes are added only after its own test, or an opaque item would hide itself.
            // Cutting leaves the box range alone, so the item's full boxes still count for what
            // lies below.
            for (std::uint32_t b = 0; b < it.boxCount; ++b) {
                occluders_.remember(boxes_[it.firstBox + b]);
            }
        }
    }
    // With culling off no box has been remembered, so the clear is always issued. With it on, a
    // box over the whole output makes the clear wasted fill.
    if (!occluders_.coverOutput()) {
        list.clear({0, 0, 0, 255});
    }
    for (std::size_t k = 0; k < items_.size(); ++k) {
        if (keep_[k] == 0) {
            continue;
        }
        const Item& it = items_[k];
        if (it.solidIndexCount > 0) {
            // Its opaque parts, copied: nothing of what lies below shows through them.
            list.triangles(it.texture, BlendMode::None, verts_.data() + it.solidFirstVertex,
                           it.solidVertexCount, idx_.data() + it.solidFirstIndex,
                           it.solidIndexCount);
            addFill(it, it.solidFirstVertex, it.solidFirstIndex, it.solidIndexCount, false);
        }
        // A cut can leave the blended part empty when the item's own opaque boxes cover all that
        // is visible; its solid part has been drawn above.
        if (it.indexCount == 0) {
            continue;
        }
        list.triangles(it.texture, it.blend, verts_.data() + it.firstVertex, it.vertexCount,
                       idx_.data() + it.firstIndex, it.indexCount);
        addFill(it, it.firstVertex, it.firstIndex, it.indexCount, it.blend != BlendMode::None);
    }
}

// Estimates the pixels a draw fills and adds them to the statistics; blended fill is counted in
// both totals. Each triangle adds half the absolute cross product of two of its edges, so its
// winding does not matter.
void Renderer::addFill(const Item& item, std::uint32_t firstVertex, std::uint32_t firstIndex,
                       std::uint32_t indexCount, bool blended) {
    const Vertex* v = verts_.data() + firstVertex;
    double area = 0;
    for (std::uint32_t t = 0; t + 2 < indexCount; t += 3) {
        const Vertex& a = v[idx_[firstIndex + t]];
        const Vertex& b = v[idx_[firstIndex + t + 1]];
        const Vertex& c = v[idx_[firstIndex + t + 2]];
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    // What hangs over the edge of the output is not filled: counted by the share of the bounds
    // that lies on it (cheap, and exact for the usual rectangle).
    const double w = item.x1 - item.x0, h = item.y1 - item.y0;
    if (w > 0 && h > 0 && (item.x0 < 0 || item.y0 < 0 || item.x1 > outW_ || item.y1 > outH_)) {
        const double on = (std::min(item.x1, outW_) - std::max(item.x0, 0.0f)) *
                          (std::min(item.y1, outH_) - std::max(item.y0, 0.0f));
        // A 100 x 100 quad starting at x0 = -50, otherwise inside the output, has 50 * 100 of its
        // 10000 pixels on it, so its area is halved to 5000.
        area *= std::max(0.0, on) / (w * h);
    }
    stats_.fill += area;
    stats_.blended += blended ? area : 0;
}

// Returns false when nothing of the item is left to draw. Otherwise the item stays as it was or
// has its ranges pointed at the pieces; its bounds keep their uncut values. Its own boxes are
// passed only for alpha blending: a draw that already copies gains nothing from splitting them
// off.
bool Renderer::cut(Item& item) {
    const bool alpha = item.blend == BlendMode::Alpha;
    const FanCutter::Outcome outcome =
        cutter_.cut(verts_.data() + item.firstVertex, item.vertexCount,
                    {item.x0, item.y0, item.x1, item.y1}, occluders_.boxes(),
                    alpha ? boxes_.data() + item.firstBox : nullptr, alpha ? item.boxCount : 0);
    if (outcome == FanCutter::Outcome::Hidden) {
        return false;
    }
    if (outcome == FanCutter::Outcome::Unchanged) {
        return true;
    }
    ++stats_.cut;
    auto emit = [&](const std::vector<std::vector<Vertex>>& fans, std::uint32_t& firstVertex,
                    std::uint32_t& vertexCount, std::uint32_t& firstIndex,
                    std::uint32_t& indexCount) {
        // The pieces go at the ends of the shared arrays, and the old vertices stay behind unused;
        // removing them would shift the offsets of other items. Growth may move the arrays, which
        // is harmless here because items hold offsets and the pieces live in the cutter.
        firstVertex = static_cast<std::uint32_t>(verts_.size());
        firstIndex = static_cast<std::uint32_t>(idx_.size());
        for (const auto& p : fans) {
            // Each fan's indices start where its vertices do, relative to the new first vertex.
            // Fans of 4 and 5 points get bases 0 and 4, and give 6 + 9 = 15 indices in one draw.
            const auto base = static_cast<std::uint32_t>(verts_.size()) - firstVertex;
            verts_.insert(verts_.end(), p.begin(), p.end());
            for (std::uint32_t k = 1; k + 1 < p.size(); ++k) {
                idx_.push_back(base);
                idx_.push_back(base + k);
                idx_.push_back(base + k + 1);
            }
        }
        vertexCount = static_cast<std::uint32_t>(verts_.size()) - firstVertex;
        indexCount = static_cast<std::uint32_t>(idx_.size()) - firstIndex;
    };
    emit(cutter_.pieces(), item.firstVertex, item.vertexCount, item.firstIndex, item.indexCount);
    emit(cutter_.solid(), item.solidFirstVertex, item.solidVertexCount, item.solidFirstIndex,
         item.solidIndexCount);
    return true;
}

} // namespace eng::render
