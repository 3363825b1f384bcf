/*
 * Plays a render::DrawList through OpenGL ES 2, into the surface's framebuffer 0 or into an
 * offscreen texture. A factory builds the programs and buffers in the current context. draw() then
 * uploads the list's vertices, walks its commands, and fetches images and numbered targets from
 * caches that live across frames. bindTarget() and useProgram() remember what is bound and skip
 * repeated GL calls, so code that binds behind their back must reset boundTarget_ or program_.
 * Colours are premultiplied throughout, and the blend modes rely on it. uploadAhead() and
 * collect() fill and trim the image cache between draws.
 */
#include "engine/gles2/gles2_gpu.h"

#include "engine/image.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#ifndef GL_UNSIGNED_INT
#define GL_UNSIGNED_INT 0x1405
#endif

namespace eng::gles2 {

using render::BlendMode;
using render::Command;
using render::TextureRef;

namespace {

// Attribute slots, bound before linking so both programs share the vertex layout.
constexpr GLuint kPosition = 0, kColour = 1, kTexCoord = 2;

// Pixels to clip space; the tint is premultiplied here, once per vertex instead of per texel.
constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec4 a_colour;
attribute vec2 a_texcoord;
uniform vec4 u_projection;
varying vec4 v_colour;
varying vec2 v_texcoord;
void main() {
    v_colour = vec4(a_colour.rgb * a_colour.a, a_colour.a);
    v_texcoord = a_texcoord;
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
}
)";

// Texture coordinates of images 2048 texels wide need more than mediump's 10 bits.
constexpr const char* kPrecision = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
)";

// Texel and tint are both premultiplied, so their product is too: the result has alpha ta * ca and
// colour (t * ta) * (c * ca), which is what setBlend() expects.
constexpr const char* kTexturedFragment = R"(
varying vec4 v_colour;
varying vec2 v_texcoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_texcoord) * v_colour;
}
)";

constexpr const char* kFlatFragment = R"(
varying vec4 v_colour;
void main() {
    gl_FragColor = v_colour;
}
)";

// Binds `buffer` as the vertex array and points the attributes at the render::Vertex layout in it.
void bindVertices(GLuint buffer) {
    constexpr auto kStride = static_cast<GLsizei>(sizeof(render::Vertex));
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // With a buffer bound, the last argument is a byte offset into it, not an address. The call
    // also records which buffer is bound at that moment, so glBindBuffer has to come first.
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(render::Vertex, x)));
    // GL_TRUE scales the colour bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(kColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                          reinterpret_cast<const void*>(offsetof(render::Vertex, r)));
    glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(render::Vertex, u)));
}

// Returns the shader's name, or 0 with the driver's log in `error`. A shader that fails is deleted
// here, so the caller has nothing to release for it.
GLuint compile(GLenum kind, const std::string& source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader does not compile: " + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Builds one program and looks up its uniforms, leaving that program in use. On failure it returns
// false with `error` set, and the shaders and program made so far are released. `sampler` is -1
// for a program that samples nothing.
bool link(const char* fragment, bool textured, GLuint& program, GLint& projection, GLint& sampler,
          std::string& error) {
    const GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader, error);
    if (vs == 0) {
        return false;
    }
    // GLSL ES gives fragment shaders no default float precision, so kPrecision must stand before
    // the varyings are declared.
    const GLuint fs = compile(GL_FRAGMENT_SHADER, std::string(kPrecision) + fragment, error);
    if (fs == 0) {
        glDeleteShader(vs);
        return false;
    }
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Bound locations only take effect at the next link, so these calls must stay above
    // glLinkProgram. Both programs then read the attributes that bindVertices() sets up, and
    // switching programs needs no new pointers.
    glBindAttribLocation(program, kPosition, "a_position");
    glBindAttribLocation(program, kColour, "a_colour");
    glBindAttribLocation(program, kTexCoord, "a_texcoord");
    glLinkProgram(program);
    // An attached shader is only marked for deletion here. It goes away with the program, which
    // covers the failed link below as well.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("shader program does not link: ") + log;
        glDeleteProgram(program);
        program = 0;
        return false;
    }
    projection = glGetUniformLocation(program, "u_projection");
    sampler = textured ? glGetUniformLocation(program, "u_texture") : -1;
    glUseProgram(program);
    if (sampler >= 0) {
        // glUniform1i writes to the program in use, hence the glUseProgram above. Texture unit 0
        // is the one draw() activates, and the value stays with the program, so it is set only
        // once.
        glUniform1i(sampler, 0);
    }
    return true;
}

// Premultiplied blending for each mode; the destination's alpha is kept as the window keeps it.
void setBlend(BlendMode mode) {
    if (mode == BlendMode::None) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    switch (mode) {
    case BlendMode::None:
    case BlendMode::Alpha:
        // The source colour already carries its alpha, so its factor is ONE rather than SRC_ALPHA,
        // which would apply the alpha twice. Over an opaque destination the alpha stays 1: sa + 1
        // * (1 - sa).
        glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Additive:
        glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
        break;
    case BlendMode::Multiply:
        // Gives src * dst + dst * (1 - sa), a multiply faded by the source alpha. With dst 0.5 and
        // a source of 0.5 at alpha 0.5, premultiplied to 0.25, the result is 0.125 + 0.25 = 0.375,
        // halfway between the untouched 0.5 and the full product 0.25.
        glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        break;
    }
}

// Looks for `name` as a whole word in the space-separated extension list. A bare strstr would also
// accept a longer extension name that merely contains it, so both neighbours of a match are
// checked and the search goes on after a false one.
bool hasExtension(const char* name) {
    const auto* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (all == nullptr) {
        return false;
    }
    const std::size_t n = std::strlen(name);
    for (const char* p = std::strstr(all, name); p != nullptr; p = std::strstr(p + n, name)) {
        if ((p == all || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) {
            return true;
        }
    }
    return false;
}

// Makes a texture and a framebuffer that draws into it. On success both are left bound, so the
// caller's idea of the bound target is stale afterwards. On failure both are deleted and the names
// are 0.
bool makeTarget(int width, int height, unsigned& texture, unsigned& framebuffer) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default minifying filter expects mipmaps, and a texture without them would sample as
    // black. Clamped edges are likewise needed for sizes that are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
#ifdef __EMSCRIPTEN__
    // WebGL 1 promises that an RGBA, UNSIGNED_BYTE texture of a non-zero size is a complete
    // colour attachment, and asking waits for the GPU process to finish every frame queued
    // before: up to 16 ms in the page's first cross-fade on two cores.
    const bool ok = width > 0 && height > 0;
#else
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
#endif
    if (!ok) {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &texture);
        texture = framebuffer = 0;
    }
    return ok;
}

void dropTarget(unsigned& texture, unsigned& framebuffer) {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);
    texture = framebuffer = 0;
}

} // namespace

Gles2Gpu::Gles2Gpu(int width, int height) : width_(width), height_(height) {}

// Draws into framebuffer 0 of the context that is current. Sizes below 1 are raised to 1, which
// keeps the divisions by width and height in useProgram() defined while a window has no area.
std::unique_ptr<Gles2Gpu> Gles2Gpu::forSurface(int width, int height, std::string& error) {
    auto gpu = std::unique_ptr<Gles2Gpu>(new Gles2Gpu(std::max(width, 1), std::max(height, 1)));
    if (!gpu->build()) {
        error = gpu->error();
        return nullptr;
    }
    return gpu;
}

std::unique_ptr<Gles2Gpu> Gles2Gpu::offscreen(int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error =
            "offscreen output: bad size " + std::to_string(width) + "x" + std::to_string(height);
        return nullptr;
    }
    auto gpu = std::unique_ptr<Gles2Gpu>(new Gles2Gpu(width, height));
    // Must be set before build(), whose last step, makeOutput(), creates the texture only when
    // this flag is on.
    gpu->ownOutput_ = true;
    if (!gpu->build()) {
        error = gpu->error();
        return nullptr;
    }
    return gpu;
}

// Deletes GL objects, so the context they were made in must still be current. GL ignores the name
// 0, so an instance whose build() stopped halfway can pass through here too.
Gles2Gpu::~Gles2Gpu() {
    for (auto& [id, image] : images_) {
        glDeleteTextures(1, &image.texture);
    }
    for (Target& t : targets_) {
        dropTarget(t.texture, t.framebuffer);
    }
    if (output_.framebuffer != 0) {
        dropTarget(output_.texture, output_.framebuffer);
    }
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteProgram(textured_.id);
    glDeleteProgram(flat_.id);
}

// Creates what does not depend on a draw list. It runs for a new instance and again from
// contextLost(), so it must assume nothing about earlier GL state.
bool Gles2Gpu::build() {
    if (glGetString(GL_VERSION) == nullptr) {
        error_ = "no OpenGL ES context is current";
        return false;
    }
    GLuint id = 0;
    GLint projection = 0, sampler = -1;
    if (!link(kTexturedFragment, true, id, projection, sampler, error_)) {
        return false;
    }
    textured_ = {id, projection, sampler};
    if (!link(kFlatFragment, false, id, projection, sampler, error_)) {
        return false;
    }
    flat_ = {id, projection, -1};
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    // Core ES 2 draws with 8 or 16-bit indices only, while the lists hold 32-bit ones. This flag
    // picks the path in drawRange() and holds until the next build().
    wideIndices_ = hasExtension("GL_OES_element_index_uint");
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DITHER);
    glDisable(GL_SCISSOR_TEST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // link() has left a program in use whose projection is unset. With both caches matching
    // nothing, the next draw binds its target and uploads a projection before drawing.
    program_ = nullptr;
    boundTarget_ = -1;
    return makeOutput();
}

bool Gles2Gpu::makeOutput() {
    if (!ownOutput_) {
        return true;
    }
    if (output_.framebuffer != 0) {
        dropTarget(output_.texture, output_.framebuffer);
    }
    if (!makeTarget(width_, height_, output_.texture, output_.framebuffer)) {
        error_ = "offscreen output: framebuffer incomplete at " + std::to_string(width_) + "x" +
                 std::to_string(height_);
        return false;
    }
    // makeTarget() has bound the new framebuffer, so the remembered target no longer holds.
    boundTarget_ = -1;
    return true;
}

// Only the numbers change here. The next draw() resets boundTarget_, which brings a new viewport
// and projection with it. An offscreen output keeps the size it was created with.
void Gles2Gpu::setSurfaceSize(int width, int height) {
    if (!ownOutput_) {
        width_ = std::max(width, 1);
        height_ = std::max(height, 1);
    }
}

// The old names died with their context, so they are forgotten, not deleted: in the new context
// the same numbers could belong to other objects. Images come back by themselves, since
// imageTexture() finds no entry and uploads them again when they are next drawn.
bool Gles2Gpu::contextLost() {
    images_.clear();
    targets_.clear();
    targetWidth_ = targetHeight_ = 0;
    output_ = {};
    textured_ = flat_ = {};
    vertexBuffer_ = indexBuffer_ = 0;
    return build();
}

std::string Gles2Gpu::rendererName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name != nullptr ? name : "unknown";
}

// Returns the texture for an image, left bound, after uploading whatever is out of date. It
// returns 0 for a reference without pixels or area, which draw() counts as a failure.
unsigned Gles2Gpu::imageTexture(const render::ImageRef& ref) {
    if (ref.pixels == nullptr || ref.width <= 0 || ref.height <= 0) {
        return 0;
    }
    auto it = images_.find(ref.id);
    if (it == images_.end()) {
        it = images_.emplace(ref.id, Image{}).first;
    }
    Image& image = it->second;
    // Marks the image as used in this frame, which is what collect() measures age from.
    image.lastFrame = frame_;
    bool fresh = false;
    if (image.texture == 0) {
        glGenTextures(1, &image.texture);
        glBindTexture(GL_TEXTURE_2D, image.texture);
        // Images of any size: no mipmaps and clamped edges are what WebGL 1 allows for them.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        image.smooth = !ref.smooth; // force the first setting
        fresh = true;
    } else {
        glBindTexture(GL_TEXTURE_2D, image.texture);
    }
    if (image.smooth != ref.smooth) {
        const GLint filter = ref.smooth ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        image.smooth = ref.smooth;
    }
    // Besides a new version or size, an image that uploadAhead() has only partly sent is uploaded
    // here in full, so a draw never shows its missing rows.
    if (fresh || image.version != ref.version || image.width != ref.width ||
        image.height != ref.height || image.rowsUp < ref.height) {
        const std::uint8_t* pixels = ref.pixels;
        if (!ref.premultiplied) {
            const std::size_t n =
                static_cast<std::size_t>(ref.width) * static_cast<std::size_t>(ref.height) * 4;
            staging_.assign(ref.pixels, ref.pixels + n);
            premultiplyAlpha(staging_);
            pixels = staging_.data();
        }
        // New storage is needed only when the texture is new or its size changed. Otherwise the
        // pixels are written into the storage it already has.
        if (fresh || image.width != ref.width || image.height != ref.height) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, ref.width, ref.height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, pixels);
        } else {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, ref.width, ref.height, GL_RGBA,
                            GL_UNSIGNED_BYTE, pixels);
        }
        uploaded_ = true;
        image.width = ref.width;
        image.height = ref.height;
        image.version = ref.version;
        image.rowsUp = ref.height;
    }
    return image.texture;
}

// Sends at most `rows` more rows of an image before it is needed, and returns how many were sent.
// An image 600 rows high with rows = 256 takes calls returning 256, 256 and 88, then 0. Zero means
// either that nothing is left to send or that the input was unusable.
int Gles2Gpu::uploadAhead(const render::ImageRef& ref, int rows) {
    if (ref.pixels == nullptr || ref.width <= 0 || ref.height <= 0 || rows <= 0) {
        return 0;
    }
    Image& image = images_[ref.id];
    image.lastFrame = frame_;
    const bool current = image.texture != 0 && image.version == ref.version &&
                         image.width == ref.width && image.height == ref.height;
    if (current && image.rowsUp >= ref.height) {
        return 0;
    }
    if (image.texture == 0) {
        glGenTextures(1, &image.texture);
        glBindTexture(GL_TEXTURE_2D, image.texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        const GLint filter = ref.smooth ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        image.smooth = ref.smooth;
    } else {
        glBindTexture(GL_TEXTURE_2D, image.texture);
    }
    // A new, resized or changed image starts over: storage is allocated without contents and
    // rowsUp returns to 0, so rows of an older version are not counted as sent.
    if (!current) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, ref.width, ref.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        image.width = ref.width;
        image.height = ref.height;
        image.version = ref.version;
        image.rowsUp = 0;
    }
    const int n = std::min(rows, ref.height - image.rowsUp);
    const std::size_t rowBytes = static_cast<std::size_t>(ref.width) * 4;
    const std::uint8_t* pixels = ref.pixels + static_cast<std::size_t>(image.rowsUp) * rowBytes;
    if (!ref.premultiplied) {
        staging_.assign(pixels, pixels + static_cast<std::size_t>(n) * rowBytes);
        premultiplyAlpha(staging_);
        pixels = staging_.data();
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, image.rowsUp, ref.width, n, GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels);
    image.rowsUp += n;
    // uploaded_ stays as it is: glGetError after the next list would wait for the GPU, and an
    // error of this upload stays flagged until the next frame that uploads while drawing asks.
    return n;
}

// Keeps at least as many targets as the list asks for, all of the list's size. They are reused
// between frames, and a change of size drops them all. Target n of a list is targets_[n - 1],
// because 0 means the output.
bool Gles2Gpu::ensureTargets(const render::DrawList& list) {
    const int w = list.width(), h = list.height();
    if (w != targetWidth_ || h != targetHeight_) {
        for (Target& t : targets_) {
            dropTarget(t.texture, t.framebuffer);
        }
        targets_.clear();
        targetWidth_ = w;
        targetHeight_ = h;
    }
    while (targets_.size() < list.targets().size()) {
        Target t;
        if (!makeTarget(w, h, t.texture, t.framebuffer)) {
            error_ = "render target: framebuffer incomplete at " + std::to_string(w) + "x" +
                     std::to_string(h);
            return false;
        }
        targets_.push_back(t);
    }
    return true;
}

void Gles2Gpu::bindTarget(int target) {
    if (target == boundTarget_) {
        return;
    }
    boundTarget_ = target;
    program_ = nullptr; // the projection differs between the output and the targets
    if (target == 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, ownOutput_ ? output_.framebuffer : 0);
        glViewport(0, 0, width_, height_);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER,
                          targets_[static_cast<std::size_t>(target) - 1].framebuffer);
        glViewport(0, 0, targetWidth_, targetHeight_);
    }
}

// Call it after bindTarget(): the projection depends on the bound target's size and direction, and
// it is uploaded only when the program is switched or bindTarget() has cleared program_.
void Gles2Gpu::useProgram(bool textured) {
    const Program* p = textured ? &textured_ : &flat_;
    if (p == program_) {
        return;
    }
    program_ = p;
    glUseProgram(p->id);
    // Lists are in pixels, y down. The screen's rows go bottom up, so its y is flipped; a target
    // keeps the list's top row first in memory (row 0), where texture coordinate v = 0 samples,
    // as it does for images; an offscreen output too, so that reading it back needs no flip.
    const bool screen = boundTarget_ == 0 && !ownOutput_;
    const float w = boundTarget_ == 0 ? float(width_) : float(targetWidth_);
    const float h = boundTarget_ == 0 ? float(height_) : float(targetHeight_);
    if (screen) {
        // For a height of 1024, y = 0 maps to 1, the top of clip space, and y = 1024 maps to -2 +
        // 1 = -1, the bottom.
        glUniform4f(p->projection, 2.0f / w, -2.0f / h, -1.0f, 1.0f);
    } else {
        glUniform4f(p->projection, 2.0f / w, 2.0f / h, -1.0f, -1.0f);
    }
}

void Gles2Gpu::drawRange(const render::DrawList& list, std::uint32_t first, std::uint32_t count) {
    if (wideIndices_) {
        // The last argument is a byte offset into the bound index buffer, at four bytes an index:
        // first = 6 starts at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * 4));
        return;
    }
    // Without 32-bit indices: the draw's triangles as a plain list in a buffer of their own.
    expanded_.clear();
    const std::vector<render::Vertex>& v = list.vertices();
    const std::vector<std::uint32_t>& idx = list.indices();
    for (std::uint32_t i = first; i < first + count; ++i) {
        expanded_.push_back(v[idx[i]]);
    }
    // indexBuffer_ serves as a vertex buffer on this path. That is possible because draw() binds
    // it as an element array only when wideIndices_ is set; WebGL does not let one buffer play
    // both roles.
    bindVertices(indexBuffer_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(expanded_.size() * sizeof(render::Vertex)),
                 expanded_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(count));
}

// Runs the whole list and returns false if a part of it could not be drawn. Such a part is skipped
// and the commands after it still run.
bool Gles2Gpu::draw(const render::DrawList& list) {
    ++frame_;
    bool ok = ensureTargets(list);
    bindVertices(vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.vertices().size() * sizeof(render::Vertex)),
                 list.vertices().data(), GL_STREAM_DRAW);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kColour);
    glEnableVertexAttribArray(kTexCoord);
    if (wideIndices_) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list.indices().size() * sizeof(std::uint32_t)),
                     list.indices().data(), GL_STREAM_DRAW);
    }
    glActiveTexture(GL_TEXTURE0);
    // ensureTargets() may have bound other framebuffers, and the size may have changed since the
    // last frame. Forgetting the target makes bindTarget(0) set framebuffer and viewport again and
    // clear program_, so the projection is renewed as well.
    boundTarget_ = -1;
    bindTarget(0);
    for (const Command& c : list.commands()) {
        switch (c.kind) {
        case Command::Kind::SetTarget: {
            const auto t = static_cast<std::size_t>(c.target);
            // 0 is the output and passes. A negative number turns into a huge one in the cast and
            // is refused here too.
            if (t > targets_.size()) {
                ok = false;
                break;
            }
            bindTarget(c.target);
            break;
        }
        case Command::Kind::Clear: {
            const float a = float(c.color.a) / 255.0f;
            // Cleared pixels must be premultiplied like drawn ones: white at alpha 128 is stored
            // as about 0.5 in all four channels.
            glClearColor(float(c.color.r) / 255.0f * a, float(c.color.g) / 255.0f * a,
                         float(c.color.b) / 255.0f * a, a);
            glClear(GL_COLOR_BUFFER_BIT);
            break;
        }
        case Command::Kind::Draw: {
            if (c.indexCount == 0 || c.firstIndex + c.indexCount > list.indices().size()) {
                break;
            }
            if (c.texture.kind == TextureRef::Kind::Image) {
                const unsigned texture = imageTexture(c.texture.image);
                if (texture == 0) {
                    ok = false;
                    break;
                }
                glBindTexture(GL_TEXTURE_2D, texture);
            } else if (c.texture.kind == TextureRef::Kind::Target) {
                const auto t = static_cast<std::size_t>(c.texture.target);
                if (t < 1 || t > targets_.size() || static_cast<int>(t) == boundTarget_) {
                    ok = false; // a target cannot be sampled while drawn into
                    break;
                }
                glBindTexture(GL_TEXTURE_2D, targets_[t - 1].texture);
            }
            useProgram(c.texture.kind != TextureRef::Kind::None);
            setBlend(c.blend);
            drawRange(list, c.firstIndex, c.indexCount);
            if (!wideIndices_) {
                bindVertices(vertexBuffer_); // drawRange pointed the attributes elsewhere
            }
            break;
        }
        }
    }
    // A list may end inside a target, so the output is bound again for whatever follows the draw.
    bindTarget(0);
    // glGetError waits for the GPU to catch up in a browser (and on many phones): asked once, and
    // only after a frame that uploaded images, where running out of memory shows.
    if (uploaded_) {
        uploaded_ = false;
        if (glGetError() == GL_OUT_OF_MEMORY) {
            error_ = "texture upload: out of memory";
            ok = false;
        }
    }
    return ok;
}

// Pushes the queued commands to the GPU without waiting for them. It swaps no buffers.
void Gles2Gpu::present() {
    glFlush();
}

// Copies the output into `out` as RGBA rows, top row first for both kinds of output. The colours
// are as the framebuffer holds them, premultiplied.
bool Gles2Gpu::readPixels(render::Pixels& out) {
    out.width = width_;
    out.height = height_;
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    out.rgba.assign(row * static_cast<std::size_t>(height_), 0);
    glBindFramebuffer(GL_FRAMEBUFFER, ownOutput_ ? output_.framebuffer : 0);
    // The framebuffer was bound directly, past bindTarget(), so its record is reset.
    boundTarget_ = -1;
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
        error_ = "read pixels: GL error " + std::to_string(e);
        return false;
    }
    if (!ownOutput_) {
        // The screen's rows come bottom up.
        std::vector<std::uint8_t> line(row);
        // Swaps rows from the outside in. With a height of 5, rows 0 and 4 then 1 and 3 change
        // places, and row 2 stays where it is.
        for (int y = 0; y < height_ / 2; ++y) {
            std::uint8_t* a = out.rgba.data() + static_cast<std::size_t>(y) * row;
            std::uint8_t* b = out.rgba.data() + static_cast<std::size_t>(height_ - 1 - y) * row;
            std::memcpy(line.data(), a, row);
            std::memcpy(a, b, row);
            std::memcpy(b, line.data(), row);
        }
    }
    return true;
}

// Frees images not used for more than `frames` draws. With frames = 60, an image last used in
// frame 100 survives frame 160 and is freed by a call in frame 161. If it is drawn again later,
// imageTexture() uploads it anew.
void Gles2Gpu::collect(int frames) {
    for (auto it = images_.begin(); it != images_.end();) {
        if (frame_ - it->second.lastFrame > static_cast<std::uint64_t>(frames)) {
            glDeleteTextures(1, &it->second.texture);
            it = images_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace eng::gles2
