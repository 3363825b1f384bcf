#pragma once
// The draw list: one frame of the game as a GPU would see it.
//
// The renderer turns the node tree (and a running transition) into a DrawList; a backend
// (engine/desktop/ on SDL2, later WebGL in the browser) only uploads textures, switches render
// targets and draws the batches. Nothing here knows about SDL, so the same list can be drawn by
// any backend, compared in tests, or dumped for debugging.
//
// Coordinates are pixels of the current target, origin top-left, y down (the design's y-up world
// is flipped by the renderer). Colours are straight (not premultiplied) RGBA8 and multiply the
// texel. Texture coordinates are normalised 0..1 with v = 0 at the image's top row.
//
//     DrawList list;
//     list.clear({0, 0, 0, 255});
//     list.quad(image, BlendMode::Alpha, corners, uvs, white);
//     backend.draw(list);
//
// Lifetime: a DrawList holds raw pointers to the pixels of the images it references
// (ImageRef::pixels). They must stay valid until the backend has drawn the list; the renderer
// builds and draws in the same frame, so the texture cache keeps them alive.

#include <array>
#include <cstdint>
#include <vector>

namespace eng::render {

// One corner of a triangle. The layout matches SDL_Vertex (checked in the SDL backend), so the
// vertex array is handed to the GPU interface without a copy.
struct Vertex {
    float x = 0, y = 0;                              // pixels of the target, y down
    std::uint8_t r = 255, g = 255, b = 255, a = 255; // straight colour multiplied with the texel
    float u = 0, v = 0;                              // texture coordinates 0..1
};

// How a batch's pixels combine with what is already in the target.
enum class BlendMode : std::uint8_t {
    None,     // copy: fully opaque images; the cheapest fill (no read of the target)
    Alpha,    // src * a + dst * (1 - a): ordinary straight-alpha images
    Additive, // src * a + dst: glows and sparkles of particle systems
    Multiply, // src * dst: darkening effects
};

// A straight RGBA8 colour.
struct Color4 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Color4&) const = default;
};

// An image the backend uploads once and re-uploads when its version changes.
struct ImageRef {
    std::uint64_t id = 0;                 // unique per image; 0 means "untextured" (flat colour)
    std::uint64_t version = 0;            // bumps when the pixels change
    int width = 0, height = 0;            // pixels
    const std::uint8_t* pixels = nullptr; // width * height * 4 bytes, RGBA8, top row first
    bool premultiplied = false;           // pixels carry premultiplied alpha
    bool smooth = true;                   // bilinear filtering, else the nearest texel
    bool operator==(const ImageRef& o) const { return id == o.id && version == o.version; }
};

// What a batch samples: nothing (flat colour), an image, or an earlier render target.
struct TextureRef {
    enum class Kind : std::uint8_t { None, Image, Target };
    Kind kind = Kind::None; // what the texture is
    ImageRef image;         // valid when kind == Image
    int target = 0;         // render target index (1..) when kind == Target
    bool operator==(const TextureRef& o) const {
        return kind == o.kind &&
               (kind != Kind::Image || (image == o.image && image.smooth == o.image.smooth)) &&
               (kind != Kind::Target || target == o.target);
    }
    static TextureRef none() { return {}; }
    static TextureRef ofImage(const ImageRef& i) { return {Kind::Image, i, 0}; }
    static TextureRef ofTarget(int t) { return {Kind::Target, {}, t}; }
};

// One entry of the list, executed in order by the backend.
struct Command {
    enum class Kind : std::uint8_t {
        SetTarget, // later draws go to render target `target` (0: the screen / output surface)
        Clear,     // fill the current target with `color`
        Draw,      // draw `indexCount` indices from `firstIndex` of the vertex array
    };
    Kind kind = Kind::Draw;             // what to do
    int target = 0;                     // SetTarget: 0 for the output, 1.. for offscreen targets
    Color4 color;                       // Clear: the fill colour
    TextureRef texture;                 // Draw: what the triangles sample
    BlendMode blend = BlendMode::Alpha; // Draw: how they combine
    std::uint32_t firstIndex = 0;       // Draw: first index
    std::uint32_t indexCount = 0;       // Draw: a multiple of 3
};

// A render target declared by the list: an offscreen image the size of the output.
struct TargetDecl {
    int width = 0, height = 0; // pixels
};

// The whole frame: commands over one shared vertex and index array.
class DrawList {
public:
    // Starts an empty frame of the given output size (pixels).
    void reset(int width, int height);

    // Output size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }

    // Declares a new offscreen render target of the output's size and returns its index (1..).
    int addTarget();
    // Redirects later draws to `target` (0: the output).
    void setTarget(int target);
    // Fills the current target with a colour; drops the draws already made to it, since they
    // would be covered anyway.
    void clear(Color4 color);

    // Appends a textured quad; corners in order top-left, top-right, bottom-right, bottom-left on
    // the image (any shape on screen). Merged into the previous batch when texture and blend match.
    void quad(const TextureRef& texture, BlendMode blend, const std::array<float, 8>& xy,
              const std::array<float, 8>& uv, Color4 color);
    // Appends triangles (indices relative to the given vertices).
    void triangles(const TextureRef& texture, BlendMode blend, const Vertex* vertices,
                   std::size_t vertexCount, const std::uint32_t* indices, std::size_t indexCount);

    const std::vector<Command>& commands() const { return commands_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<TargetDecl>& targets() const { return targets_; }
    int currentTarget() const { return current_; }

    // Number of Draw commands (one GPU call each).
    std::size_t drawCount() const;

private:
    Command& drawCommand(const TextureRef& texture, BlendMode blend);

    int width_ = 0, height_ = 0;         // output size
    int current_ = 0;                    // target the next draw goes to
    std::vector<Command> commands_;      // in execution order
    std::vector<Vertex> vertices_;       // shared by all draws
    std::vector<std::uint32_t> indices_; // absolute into vertices_
    std::vector<TargetDecl> targets_;    // index t-1 describes target t
};

} // namespace eng::render
