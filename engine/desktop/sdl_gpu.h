#pragma once
// The SDL2 drawing backend: executes draw lists with SDL_RenderGeometry.
//
// Two outputs: a window's accelerated renderer (the play path, OpenGL underneath) and SDL's
// software renderer on a memory surface (headless screenshots; no display needed). Both draw the
// same list the same way, so a screenshot shows what the window shows.
//
//     auto gpu = eng::desktop::SdlGpu::offscreen(768, 1024, error);
//     gpu->draw(list);
//     eng::render::Pixels shot;
//     gpu->readPixels(shot);
//
// Lifetime: the backend owns its SDL renderer, textures and (offscreen) surface; the window of a
// window backend belongs to the caller and must outlive the backend.

#include "engine/render/gpu.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace eng::desktop {

class SdlGpu final : public render::GpuBackend {
public:
    // A software renderer drawing into a width x height memory surface. Null (and error) when
    // SDL cannot make one.
    static std::unique_ptr<SdlGpu> offscreen(int width, int height, std::string& error);
    // The window's renderer, accelerated when available, with vsync when asked and supported.
    static std::unique_ptr<SdlGpu> forWindow(SDL_Window* window, bool vsync, std::string& error);

    ~SdlGpu() override;
    SdlGpu(const SdlGpu&) = delete;
    SdlGpu& operator=(const SdlGpu&) = delete;

    int outputWidth() const override;
    int outputHeight() const override;
    bool draw(const render::DrawList& list) override;
    void present() override;
    bool readPixels(render::Pixels& out) override;
    void collect(int frames) override;

    // Hands queued triangles on to the GPU every `indices` indices (4096 by default; 0: only at
    // present), the first part of a frame after half as many, so that an OpenGL driver drawing
    // on the CPU rasterises the start of a frame while the rest is still being set up.
    void setSubmitIndices(std::uint32_t indices) {
        submitIndices_ = indices == 0 ? UINT32_MAX : std::max(6u, indices - indices % 6);
    }

    // True when the renderer blends premultiplied colour (every one that takes custom blend
    // modes): images go up as the engine keeps them, and vertex colours are premultiplied on the
    // way. SDL's software renderer blends straight colour, so images are converted for it.
    bool blendsPremultiplied() const { return premultiplied_; }

    // Whether images should come as whole quads rather than trimmed to their visible shape:
    // SDL 2.26's software triangle filler mis-samples (and reads outside its buffers) for large
    // textured triangles, while it blits whole axis-aligned quads safely. True offscreen.
    bool wantsWholeQuads() const { return wholeQuads_; }

    // Draws into that rectangle of the output only (output pixels, origin top-left): a window
    // that letterboxes the design area. outputWidth(), outputHeight() and readPixels() are then
    // the rectangle's; width 0 (the default) gives the whole output back.
    void setViewport(int x, int y, int width, int height);

    // SDL's name of the renderer in use ("opengl", "software", ...).
    std::string rendererName() const;
    // The SDL renderer, for the benchmarks that compare against plain SDL calls.
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // The texture holding that image, or null; for tests.
    SDL_Texture* sdlTexture(std::uint64_t imageId) const;
    // Number of images currently held as textures.
    std::size_t textureCount() const { return images_.size(); }

private:
    SdlGpu(SDL_Renderer* renderer, SDL_Surface* surface);
    SDL_Texture* imageTexture(const render::ImageRef& image);
    bool ensureTargets(const render::DrawList& list);
    void submit();
    void selectTarget(SDL_Texture* target);
    void applyViewport();
    const render::Vertex* colouredVertices(const render::DrawList& list);

    struct Image {
        SDL_Texture* texture = nullptr; // GPU copy
        std::uint64_t version = 0;      // of the pixels uploaded
        std::uint64_t lastFrame = 0;    // frame in which a list last named it
        bool smooth = true;             // filter set on the texture
    };

    SDL_Renderer* renderer_ = nullptr;                  // owned
    SDL_Surface* surface_ = nullptr;                    // owned; offscreen output only
    std::map<std::uint64_t, Image> images_;             // by image id
    std::vector<SDL_Texture*> targets_;                 // index t-1 is render target t
    int targetWidth_ = 0, targetHeight_ = 0;            // size the targets were made at
    std::uint64_t frame_ = 0;                           // lists drawn so far
    std::vector<std::uint8_t> staging_;                 // straight-alpha copy for an upload
    bool premultiplied_ = false;                        // blends premultiplied colour
    std::vector<render::Vertex> premultipliedVertices_; // the list's, tint premultiplied
    void (*glFlush_)() = nullptr;                       // the OpenGL renderer's glFlush, else null
    std::uint32_t submitIndices_ = 4096 - 4096 % 6;     // indices queued before they go to the GPU
    std::uint32_t queued_ = 0;                          // indices queued since the last submit
    std::uint32_t limit_ = 0;                           // the size of the piece being queued
    bool wholeQuads_ = false;                           // see wantsWholeQuads()
    int viewport_[4] = {0, 0, 0, 0};                    // x, y, w, h; w 0: the whole output
};

} // namespace eng::desktop
