#pragma once
// The GPU-style interface a drawing backend implements.
//
// A backend does only what a GPU interface does: keep textures for the images a list names
// (uploading on first sight and when the version changes), keep the render targets the list
// declares, execute the list, and read the output back. All decisions about what to draw were
// made by the renderer, so every backend (SDL2 on the desktop, WebGL later) draws the same frame.
//
//     eng::render::DrawList list;
//     renderer.build(list);          // engine/render/renderer.h
//     gpu.draw(list);                // this interface
//     gpu.present();                 // show it (window backends)

#include "engine/render/draw_list.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng::render {

// An RGBA8 picture read back from a backend, top row first.
struct Pixels {
    int width = 0, height = 0;      // pixels
    std::vector<std::uint8_t> rgba; // width * height * 4 bytes
    // The colour at (x, y), y down from the top; transparent black outside the picture.
    Color4 at(int x, int y) const;
};

class GpuBackend {
public:
    virtual ~GpuBackend() = default;

    // Size of the output in pixels (the window's drawable or the offscreen surface).
    virtual int outputWidth() const = 0;
    virtual int outputHeight() const = 0;

    // Executes the list on the output. Returns false and fills error() when the backend failed
    // (the frame may then be incomplete; the game goes on).
    virtual bool draw(const DrawList& list) = 0;
    // Shows the last drawn frame (no-op for offscreen backends).
    virtual void present() = 0;
    // Reads the output back as RGBA8; false (and error()) when the backend cannot.
    virtual bool readPixels(Pixels& out) = 0;

    // Drops GPU copies of images not named by any list for `frames` frames, so textures the
    // texture cache has let go do not pile up.
    virtual void collect(int frames) = 0;

    // The last failure, for a log line.
    const std::string& error() const { return error_; }

protected:
    std::string error_; // set by a failing call
};

} // namespace eng::render
