#pragma once
// The renderer: turns the node tree into a draw list.
//
// Each frame the renderer walks the running scene in drawing order (children below z 0, the node
// itself, the other children) and makes triangles for what it finds: sprites with their whole
// transform, tint, opacity and flips; colour layers; progress timers; particle systems with the
// blend of their definition; grid effects as meshes over the sprite they run on. A running
// transition draws both of its scenes into render targets and composes them
// (engine/render/transition_draw.h). Rendering reads the tree and never changes it.
//
// Fill rate decides the frame on a software GPU, so the renderer avoids drawing pixels twice:
//   - fully opaque images are drawn without blending;
//   - a draw wholly covered by a later opaque axis-aligned one is dropped (the background of
//     most scenes hides the clear and whatever is parked behind it);
//   - the opaque parts of translucent images (the body of a face, the dark of a mask around its
//     window) cover what lies under them too: a flat sprite partly under such a part is cut to
//     the pieces that stay visible, where the pixels saved outweigh the triangles added;
//   - a translucent image is drawn as the rectangle that holds its visible pixels, a large one
//     as the octagon around them (art with transparent margins costs only what it shows);
//   - nodes parked off screen make no triangles at all;
//   - an image whose texels fall exactly on pixels (unscaled, unturned, on whole pixels) is
//     sampled at the nearest texel, which filtering would give anyway at a third less cost.
//
//     eng::render::Renderer renderer;             // design size 768 x 1024
//     eng::render::DrawList list;
//     renderer.buildFrame(list, scene, 768, 1024);
//     gpu.draw(list);
//
// Lifetime rule: the list names the textures of the tree by pointer (ImageRef::pixels); draw it
// before the tree changes. The renderer keeps only caches keyed by texture id and version.
// What hides what (the images' shapes, the occluders, the cutting) is engine/render/occlusion.h.

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/render/affine.h"
#include "engine/render/draw_list.h"
#include "engine/render/occlusion.h"

#include <cstdint>
#include <vector>

namespace eng {
class Scene;
class Sprite;
class Texture2D;
} // namespace eng

namespace eng::render {

class Renderer {
public:
    // What the last build made, for tests and the benchmarks.
    struct Stats {
        std::size_t nodes = 0;    // visible nodes walked
        std::size_t items = 0;    // primitives made (sprites, layers, particles, ...)
        std::size_t culled = 0;   // primitives dropped as covered or off screen
        std::size_t cut = 0;      // primitives cut to the pieces left visible
        std::size_t draws = 0;    // draw commands in the list
        std::size_t vertices = 0; // vertices in the list
        double fill = 0;          // pixels covered by the triangles drawn (overdraw counts)
        double blended = 0;       // the part of `fill` drawn with blending
    };

    Renderer() = default;

    // The design area mapped onto the whole output (stretch to fill). Default 768 x 1024.
    void setDesignSize(Size size) { design_ = size; }
    Size designSize() const { return design_; }
    // Switches the dropping of covered draws (on by default; off to compare in tests).
    void setCulling(bool on) { culling_ = on; }
    // Switches the trimming of translucent images to their visible part (on by default).
    void setTrimming(bool on) { trimming_ = on; }
    // Switches the nearest-texel sampling of images drawn texel for pixel (on by default).
    void setNearestWhenExact(bool on) { nearestWhenExact_ = on; }
    // Switches the cutting of partly covered draws into their visible pieces (on by default;
    // needs culling). Off where a backend fills seams between pieces unevenly.
    void setCutting(bool on) { cutting_ = on; }
    // Images of at least this many texels are cut to the octagon around their visible pixels;
    // smaller ones only to the rectangle. Default 256 x 256: llvmpipe sets up a triangle for
    // about the cost of 1800 pixels, so four more pay off only where the corners are large.
    void setCornerCutTexels(float texels) { shapes_.setCornerCutTexels(texels); }

    // Starts `list` at width x height pixels and fills it with the frame of `scene` (a plain
    // scene or a transition), cleared to black where nothing opaque covers it. A null scene
    // gives a black frame.
    void buildFrame(DrawList& list, Scene* scene, int width, int height);
    // Appends the tree under `root` to the list's current target, without clearing.
    void drawTree(DrawList& list, Node* root);

    const Stats& stats() const { return stats_; }

private:
    // One primitive waiting for the cull pass; vertices and indices live in the renderer.
    struct Item {
        TextureRef texture;
        BlendMode blend = BlendMode::Alpha;
        std::uint32_t firstVertex = 0, vertexCount = 0; // into verts_
        std::uint32_t firstIndex = 0, indexCount = 0;   // into idx_, relative to firstVertex
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;           // pixel bounds
        bool polygon = false; // one convex fan whose texture coordinates follow x and y affinely
        std::uint32_t firstBox = 0, boxCount = 0; // opaque parts (or its bounds), into boxes_
        // Pieces under its own opaque parts, drawn without blending (filled by cut()).
        std::uint32_t solidFirstVertex = 0, solidVertexCount = 0;
        std::uint32_t solidFirstIndex = 0, solidIndexCount = 0;
    };

    void collect(Node* node, const Affine& parent);
    void drawSelf(Node* node, Node::DrawKind kind, const Affine& m);
    void drawSprite(const Sprite& sprite, const Affine& m, Color4 color);
    void drawGridSprite(const Sprite& sprite, const Affine& m, Color4 color);
    void drawProgress(Node* node, const Affine& m);
    void drawParticles(Node* node, const Affine& m);
    void flush(DrawList& list);
    // Cuts a flat item to what the occluders above it leave, moving the parts under its own
    // opaque boxes to its unblended range; false when nothing is left to draw.
    bool cut(Item& item);
    void addFill(const Item& item, std::uint32_t firstVertex, std::uint32_t firstIndex,
                 std::uint32_t indexCount, bool blended);

    // Starts a new item; add vertices with vertex() and indices with index().
    Item& begin(const TextureRef& texture, BlendMode blend);
    void vertex(const Affine& m, float x, float y, float u, float v, Color4 c);
    void index(std::uint32_t i) { idx_.push_back(i); }
    // Finishes the last item: bounds, off-screen rejection, and, for an opaque axis-aligned one
    // (`occluder`), its bounds as the box it hides. False when it was dropped.
    bool end(bool occluder, bool polygon = false);

    Size design_ = kDesignSize;
    bool culling_ = true;
    bool trimming_ = true;
    bool cutting_ = true;
    bool nearestWhenExact_ = true;
    Affine screen_; // design (y up) to output pixels (y down)
    float outW_ = 0, outH_ = 0;
    std::vector<Item> items_;
    std::vector<Vertex> verts_;
    std::vector<std::uint32_t> idx_;
    std::vector<char> keep_;
    std::vector<Box> boxes_; // the items' opaque parts
    ImageShapes shapes_;     // the images' outlines and opaque parts
    Occluders occluders_;    // what hides the items before it, in flush()
    FanCutter cutter_;       // the pieces of a partly hidden item
    Stats stats_;
};

// The sprite's texture as the list names it.
ImageRef imageRefOf(const Texture2D& texture);

} // namespace eng::render
