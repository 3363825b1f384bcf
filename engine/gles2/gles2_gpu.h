#pragma once
// The OpenGL ES 2 drawing backend: executes draw lists with GLSL ES 1.00 shaders.
//
// OpenGL ES 2 is WebGL 1 in a browser and the GL of an Android surface, and Mesa gives it on the
// desktop without a display (engine/gles2/egl_offscreen.h), so one source draws the game on all
// three and its pixels are tested where the SDL backend's are.
//
// It blends premultiplied colour as the window backend does: images go up premultiplied (straight
// ones are converted on upload), vertex colours are premultiplied in the vertex shader, and the
// render targets of transitions hold premultiplied colour, so a target drawn onto the output
// blends like any image.
//
//     // with a GLES2 context current (the browser's canvas, an Android surface, EGL offscreen)
//     auto gpu = eng::gles2::Gles2Gpu::forSurface(width, height, error);
//     gpu->draw(list);
//     gpu->present();
//
// Lifetime: the backend owns its GL objects (programs, buffers, textures, framebuffers) but not
// the context; the context must be current whenever the backend is made, used or destroyed.
// When the platform lost the context (an Android surface recreated, a WebGL context restored),
// call contextLost(): the old objects are forgotten without deleting and made anew on demand.

#include "engine/render/gpu.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng::gles2 {

class Gles2Gpu final : public render::GpuBackend {
public:
    // Draws into the current context's default framebuffer, which is width x height pixels (the
    // canvas or the surface). Null (and error) when the shaders do not build.
    static std::unique_ptr<Gles2Gpu> forSurface(int width, int height, std::string& error);
    // Draws into a width x height framebuffer of its own (tests, screenshots); null (and error)
    // when the context cannot make one.
    static std::unique_ptr<Gles2Gpu> offscreen(int width, int height, std::string& error);

    ~Gles2Gpu() override;
    Gles2Gpu(const Gles2Gpu&) = delete;
    Gles2Gpu& operator=(const Gles2Gpu&) = delete;

    // The default framebuffer changed size (canvas or surface resized); offscreen output ignores
    // it.
    void setSurfaceSize(int width, int height);
    // The context went away with every object in it: forget them all (without deleting) and build
    // them again in the new current context. False (and error()) when the shaders do not build.
    bool contextLost();

    int outputWidth() const override { return width_; }
    int outputHeight() const override { return height_; }
    bool draw(const render::DrawList& list) override;
    // Ends the frame's commands (the platform swaps: the browser after the frame's callback, EGL
    // with eglSwapBuffers).
    void present() override;
    bool readPixels(render::Pixels& out) override;
    void collect(int frames) override;

    // Uploads `image` before any list names it, at most `rows` rows in this call: a large image
    // goes up in strips over several calls (its storage is made at the first), so that no frame
    // carries a whole scene's uploads. Returns the rows uploaded, 0 when the image is already up
    // to date. It counts as used now, so collect() keeps it as long as one just drawn. A list
    // that names an image only partly up uploads the whole of it.
    int uploadAhead(const render::ImageRef& image, int rows);
    // Number of images currently held as textures.
    std::size_t textureCount() const { return images_.size(); }
    // Whether 32-bit indices are drawn directly (OES_element_index_uint); else draws are expanded
    // into plain triangle lists.
    bool wideIndices() const { return wideIndices_; }
    // Draws the expanded way even where 32-bit indices are there (tests of that path).
    void avoidWideIndices() { wideIndices_ = false; }
    // The driver's own name (GL_RENDERER), for logs.
    std::string rendererName() const;

private:
    Gles2Gpu(int width, int height);
    bool build();
    bool makeOutput();
    unsigned imageTexture(const render::ImageRef& image);
    bool ensureTargets(const render::DrawList& list);
    void bindTarget(int target);
    void useProgram(bool textured);
    void drawRange(const render::DrawList& list, std::uint32_t first, std::uint32_t count);

    struct Program {
        unsigned id = 0;    // GL program
        int projection = 0; // uniform: pixel to clip scale (xy) and offset (zw)
        int sampler = -1;   // uniform of the texture unit, -1 without
    };
    struct Image {
        unsigned texture = 0;        // GL texture
        int width = 0, height = 0;   // of the storage
        std::uint64_t version = 0;   // of the pixels uploaded
        std::uint64_t lastFrame = 0; // frame in which a list last named it
        bool smooth = true;          // filter set on the texture
        int rowsUp = 0;              // rows of this version uploaded (all, once complete)
    };
    struct Target {
        unsigned texture = 0, framebuffer = 0; // colour attachment and its framebuffer
    };

    int width_ = 0, height_ = 0;                  // output size in pixels
    bool ownOutput_ = false;                      // drawing into output_ instead of framebuffer 0
    Target output_;                               // the offscreen output
    Program textured_, flat_;                     // the two shader programs
    unsigned vertexBuffer_ = 0, indexBuffer_ = 0; // the frame's vertices and indices
    bool wideIndices_ = false;                    // OES_element_index_uint is there
    std::map<std::uint64_t, Image> images_;       // by image id
    std::vector<Target> targets_;                 // index t-1 is render target t
    int targetWidth_ = 0, targetHeight_ = 0;      // size the targets were made at
    int boundTarget_ = -1;                        // target the draws go to now
    const Program* program_ = nullptr;            // program in use
    std::uint64_t frame_ = 0;                     // lists drawn so far
    bool uploaded_ = false;                       // images went up during this list
    std::vector<std::uint8_t> staging_;           // premultiplied copy for an upload
    std::vector<render::Vertex> expanded_;        // a draw's triangles without indices
};

} // namespace eng::gles2
