#pragma once
// The page's WebGL 1 context on its canvas, made the same way by the game and by the harness's
// shots: no alpha, depth, stencil or antialiasing, premultiplied colour, and a drawing buffer
// that is not preserved (shots draw into a framebuffer of their own, and a preserved buffer
// costs the browser a copy of the whole canvas every frame: 5 to 9 % of the frame rate at pixel
// ratio 2 on SwiftShader). A handle <= 0 means the browser has no WebGL.

#include <emscripten/html5.h>

namespace earclinic::web {

inline EMSCRIPTEN_WEBGL_CONTEXT_HANDLE createPageContext(const char* canvas) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_TRUE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.majorVersion = 1;
    return emscripten_webgl_create_context(canvas, &attributes);
}

} // namespace earclinic::web
