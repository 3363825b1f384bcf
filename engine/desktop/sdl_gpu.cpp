/*
 * Replays a render::DrawList through an SDL renderer, which draws either into a surface in memory
 * or into a window. Each draw() makes the render targets the list needs, uploads images that are
 * new or changed, and runs the commands in order; present() then shows or completes the picture,
 * and collect() drops textures that have gone unused. Pixels, vertex tints and blend modes must
 * all be in the same form, straight or premultiplied, and premultiplied_ selects it for all three.
 * Textures belong to the renderer, so they are destroyed before it.
 */
#include "engine/desktop/sdl_gpu.h"

#include "engine/image.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstddef>

namespace eng::desktop {

using render::BlendMode;
using render::Command;
using render::TextureRef;

// The draw list's vertices go to SDL_RenderGeometry as they are.
static_assert(sizeof(render::Vertex) == sizeof(SDL_Vertex));
// draw() casts the vertex array instead of copying it, so the colour and texture coordinates must
// also sit at the same offsets.
static_assert(offsetof(render::Vertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(render::Vertex, u) == offsetof(SDL_Vertex, tex_coord));
// The 32-bit indices are passed to SDL as int by a cast, which needs equal sizes.
static_assert(sizeof(std::uint32_t) == sizeof(int));

namespace {

// SDL's own modes, which take straight alpha (the only ones its software renderer has).
SDL_BlendMode straightBlend(BlendMode mode) {
    switch (mode) {
    case BlendMode::None:
        return SDL_BLENDMODE_NONE;
    case BlendMode::Alpha:
        return SDL_BLENDMODE_BLEND;
    case BlendMode::Additive:
        return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply:
        return SDL_BLENDMODE_MUL;
    }
    // Reached only by a value outside the enumeration, which then blends as Alpha.
    return SDL_BLENDMODE_BLEND;
}

// The same for premultiplied colour; the destination's alpha is kept as SDL's modes keep it.
SDL_BlendMode premultipliedBlend(BlendMode mode) {
    // The arguments below are the source factor, destination factor and operation for colour, then
    // the same three for alpha. Alpha gives src + dst x (1 - a): a half-opaque white, stored as
    // 128, over a 100 grey gives about 128 + 50 = 178. The source is not multiplied by its alpha
    // again, as the pixels already are. Additive and Multiply use zero and one for alpha, which
    // leaves the destination's as it was.
    constexpr auto kOne = SDL_BLENDFACTOR_ONE, kZero = SDL_BLENDFACTOR_ZERO;
    constexpr auto kInvSrcAlpha = SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    constexpr auto kAdd = SDL_BLENDOPERATION_ADD;
    switch (mode) {
    case BlendMode::None:
        return SDL_BLENDMODE_NONE;
    case BlendMode::Alpha:
        return SDL_ComposeCustomBlendMode(kOne, kInvSrcAlpha, kAdd, kOne, kInvSrcAlpha, kAdd);
    case BlendMode::Additive:
        return SDL_ComposeCustomBlendMode(kOne, kOne, kAdd, kZero, kOne, kAdd);
    case BlendMode::Multiply:
        return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_DST_COLOR, kInvSrcAlpha, kAdd, kZero,
                                          kOne, kAdd);
    }
    return SDL_BLENDMODE_BLEND;
}

// Whether the renderer takes custom blend modes (SDL's software renderer does not).
bool takesCustomBlends(SDL_Renderer* renderer) {
    // SDL reports an unsupported mode when it is set on a texture, so a 1x1 texture serves to ask.
    // If it cannot be made, the answer is no and the renderer gets straight colour.
    SDL_Texture* probe =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (probe == nullptr) {
        return false;
    }
    const bool ok = SDL_SetTextureBlendMode(probe, premultipliedBlend(BlendMode::Alpha)) == 0 &&
                    SDL_SetTextureBlendMode(probe, premultipliedBlend(BlendMode::Multiply)) == 0;
    SDL_DestroyTexture(probe);
    return ok;
}

// Straight RGBA8 from premultiplied, in place (for renderers that blend straight colour).
void unpremultiplyAlpha(std::vector<std::uint8_t>& px) {
    for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
        const unsigned a = px[i + 3];
        // Opaque pixels are the same in both forms, and at alpha 0 there is no colour to recover
        // and no division possible.
        if (a == 255 || a == 0) {
            continue;
        }
        for (std::size_t k = 0; k < 3; ++k) {
            // Adding a / 2 rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128. The
            // cap matters when a channel exceeds its alpha, as 200 at alpha 100 would give 510 and
            // wrap in a byte.
            px[i + k] = static_cast<std::uint8_t>(std::min(255u, (px[i + k] * 255u + a / 2) / a));
        }
    }
}

// SDL keeps only its latest error message, so this has to run right after the failed call, before
// any clean-up that calls SDL.
std::string sdlError(const char* what) {
    return std::string(what) + ": " + SDL_GetError();
}

} // namespace

// Takes over both pointers, which the destructor frees; a null surface marks a window renderer.
SdlGpu::SdlGpu(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface) {}

std::unique_ptr<SdlGpu> SdlGpu::offscreen(int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error =
            "offscreen surface: bad size " + std::to_string(width) + "x" + std::to_string(height);
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        error = sdlError("offscreen surface");
        return nullptr;
    }
    // The renderer draws straight into the surface's memory, so the surface has to outlive it.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        error = sdlError("software renderer");
        SDL_FreeSurface(surface);
        return nullptr;
    }
    auto gpu = std::unique_ptr<SdlGpu>(new SdlGpu(renderer, surface));
    gpu->wholeQuads_ = true;
    return gpu;
}

std::unique_ptr<SdlGpu> SdlGpu::forWindow(SDL_Window* window, bool vsync, std::string& error) {
    // SDL reads this hint while it creates a renderer, so it has to be set first.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, vsync ? "1" : "0");
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (vsync) {
        flags |= SDL_RENDERER_PRESENTVSYNC;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (renderer == nullptr) {
        // No accelerated driver (or no vsync): any renderer SDL can give still plays.
        renderer = SDL_CreateRenderer(window, -1, 0);
    }
    if (renderer == nullptr) {
        error = sdlError("window renderer");
        return nullptr;
    }
    auto gpu = std::unique_ptr<SdlGpu>(new SdlGpu(renderer, nullptr));
    // Decided once, before any image is uploaded, because textures already uploaded in one form
    // would blend wrongly in the other.
    gpu->premultiplied_ = takesCustomBlends(renderer);
    const std::string name = gpu->rendererName();
    if (name == "opengl" || name == "opengles2") {
        // Looked up only after the renderer exists, since creating it also makes the GL context
        // the function belongs to. submit() does no flushing while this pointer is null.
        gpu->glFlush_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
    }
    return gpu;
}

SdlGpu::~SdlGpu() {
    // SDL_DestroyRenderer frees the textures still attached to it, so destroying them afterwards
    // would use dead pointers. The surface goes last, as the software renderer draws into it.
    for (auto& [id, image] : images_) {
        SDL_DestroyTexture(image.texture);
    }
    for (SDL_Texture* t : targets_) {
        SDL_DestroyTexture(t);
    }
    SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) {
        SDL_FreeSurface(surface_);
    }
}

// Only looks up: it uploads nothing and does not mark the image as used, so asking does not keep
// it from collect(). The pointer stays owned by the cache.
SDL_Texture* SdlGpu::sdlTexture(std::uint64_t imageId) const {
    auto it = images_.find(imageId);
    return it != images_.end() ? it->second.texture : nullptr;
}

void SdlGpu::setViewport(int x, int y, int width, int height) {
    viewport_[0] = x;
    viewport_[1] = y;
    viewport_[2] = std::max(0, width);
    viewport_[3] = std::max(0, height);
    // While a render target is selected the rectangle is only stored, as it is meant for the
    // screen; selectTarget() applies it on the way back.
    if (SDL_GetRenderTarget(renderer_) == nullptr) {
        applyViewport();
    }
}

void SdlGpu::applyViewport() {
    const SDL_Rect r{viewport_[0], viewport_[1], viewport_[2], viewport_[3]};
    // A width of 0 stands for no viewport of our own, and null gives SDL's default, the whole
    // output.
    SDL_RenderSetViewport(renderer_, viewport_[2] > 0 ? &r : nullptr);
}

int SdlGpu::outputWidth() const {
    if (viewport_[2] > 0) {
        return viewport_[2];
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlGpu::outputHeight() const {
    // The width decides here as well, so that both sizes come from the same source, either the
    // stored viewport or the renderer.
    if (viewport_[2] > 0) {
        return viewport_[3];
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

std::string SdlGpu::rendererName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0) {
        return "unknown";
    }
    return info.name;
}

SDL_Texture* SdlGpu::imageTexture(const render::ImageRef& ref) {
    if (ref.pixels == nullptr || ref.width <= 0 || ref.height <= 0) {
        return nullptr;
    }
    auto it = images_.find(ref.id);
    // A texture's size is fixed when it is created, so an image that returns under the same id
    // with another size needs a new one, made below.
    if (it != images_.end() && it->second.texture != nullptr) {
        int w = 0, h = 0;
        SDL_QueryTexture(it->second.texture, nullptr, nullptr, &w, &h);
        if (w != ref.width || h != ref.height) {
            SDL_DestroyTexture(it->second.texture);
            it->second.texture = nullptr;
        }
    }
    if (it == images_.end()) {
        it = images_.emplace(ref.id, Image{}).first;
    }
    Image& image = it->second;
    // Marks the image as used in this draw, which is what collect() measures age from.
    image.lastFrame = frame_;
    if (image.texture == nullptr) {
        image.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                          SDL_TEXTUREACCESS_STATIC, ref.width, ref.height);
        if (image.texture == nullptr) {
            error_ = sdlError("texture");
            // No entry may stay behind without a texture; the next draw that uses the image tries
            // again from the start.
            images_.erase(it);
            return nullptr;
        }
        image.smooth = !ref.smooth;      // force the first setting
        image.version = ref.version + 1; // force the first upload
    }
    if (image.smooth != ref.smooth) {
        // The filter is texture state, applied at once: draws already queued keep theirs.
        SDL_RenderFlush(renderer_);
        SDL_SetTextureScaleMode(image.texture,
                                ref.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        image.smooth = ref.smooth;
    }
    // Pixels go up again only when the version differs, so whoever changes them must change the
    // version too, or the old picture stays on screen.
    if (image.version != ref.version) {
        if (ref.premultiplied != premultiplied_) {
            const std::size_t n =
                static_cast<std::size_t>(ref.width) * static_cast<std::size_t>(ref.height) * 4;
            // The conversion works on a copy because the source pixels belong to the caller. The
            // buffer is a member, so its memory serves again for later uploads.
            staging_.assign(ref.pixels, ref.pixels + n);
            if (premultiplied_) {
                premultiplyAlpha(staging_);
            } else {
                unpremultiplyAlpha(staging_);
            }
            SDL_UpdateTexture(image.texture, nullptr, staging_.data(), ref.width * 4);
        } else {
            SDL_UpdateTexture(image.texture, nullptr, ref.pixels, ref.width * 4);
        }
        image.version = ref.version;
    }
    return image.texture;
}

bool SdlGpu::ensureTargets(const render::DrawList& list) {
    const int w = list.width(), h = list.height();
    // All targets share the list's size, so a change of either side discards every one of them.
    if (w != targetWidth_ || h != targetHeight_) {
        for (SDL_Texture* t : targets_) {
            SDL_DestroyTexture(t);
        }
        targets_.clear();
        targetWidth_ = w;
        targetHeight_ = h;
    }
    // Targets are added as lists ask for more and kept when a later list needs fewer. After a
    // failure those already made remain, and the next draw tries for the rest.
    while (targets_.size() < list.targets().size()) {
        SDL_Texture* t =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (t == nullptr) {
            error_ = sdlError("render target");
            return false;
        }
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        targets_.push_back(t);
    }
    return true;
}

bool SdlGpu::draw(const render::DrawList& list) {
    // Frames are counted by calls to draw(), not by present().
    ++frame_;
    // Failures below make the result false but do not end the draw: the remaining commands still
    // run.
    bool ok = ensureTargets(list);
    selectTarget(nullptr);
    const auto* vertices = reinterpret_cast<const SDL_Vertex*>(colouredVertices(list));
    const auto* indices = reinterpret_cast<const int*>(list.indices().data());
    const int vertexCount = static_cast<int>(list.vertices().size());
    // The first piece is the smaller: the rasteriser starts early, and the later, larger pieces
    // are set up while it draws the one before.
    queued_ = 0;
    // With submitIndices_ at 6000 the first piece ends at 3000 indices and later ones at 6000;
    // UINT32_MAX means no splitting. SDL takes whole triangles, so the value and its half both
    // have to be multiples of three.
    limit_ = submitIndices_ == UINT32_MAX ? UINT32_MAX : submitIndices_ / 2;
    for (const Command& c : list.commands()) {
        switch (c.kind) {
        case Command::Kind::SetTarget: {
            const auto t = static_cast<std::size_t>(c.target);
            // Target 0 is the screen and target n is targets_[n - 1]. A negative number becomes a
            // huge one in the cast above and fails the range check.
            SDL_Texture* target = t >= 1 && t <= targets_.size() ? targets_[t - 1] : nullptr;
            if (t != 0 && target == nullptr) {
                ok = false;
            }
            selectTarget(target);
            break;
        }
        case Command::Kind::Clear:
            SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
            // SDL clears the whole current target here, whatever the viewport.
            SDL_RenderClear(renderer_);
            break;
        case Command::Kind::Draw: {
            // Stays null for a command with neither an image nor a target, which is then drawn in
            // its vertex colours alone.
            SDL_Texture* texture = nullptr;
            if (c.texture.kind == TextureRef::Kind::Image) {
                texture = imageTexture(c.texture.image);
                if (texture == nullptr) {
                    ok = false;
                    break;
                }
            } else if (c.texture.kind == TextureRef::Kind::Target) {
                const auto t = static_cast<std::size_t>(c.texture.target);
                if (t < 1 || t > targets_.size()) {
                    ok = false;
                    break;
                }
                texture = targets_[t - 1];
            }
            const SDL_BlendMode blend =
                premultiplied_ ? premultipliedBlend(c.blend) : straightBlend(c.blend);
            // SDL takes the blend mode from the texture when there is one, and otherwise from the
            // renderer's draw state.
            if (texture != nullptr) {
                SDL_SetTextureBlendMode(texture, blend);
            } else {
                SDL_SetRenderDrawBlendMode(renderer_, blend);
            }
            // Long batches go in pieces, each handed on to the GPU as soon as it is queued.
            for (std::uint32_t first = 0; first < c.indexCount;) {
                // The count runs on across commands. With a limit of 3000 and 2400 queued, a batch
                // of 1200 sends 600, is submitted, and sends its other 600 under the next limit.
                const std::uint32_t count = std::min(c.indexCount - first, limit_ - queued_);
                if (SDL_RenderGeometry(renderer_, texture, vertices, vertexCount,
                                       indices + c.firstIndex + first,
                                       static_cast<int>(count)) != 0) {
                    error_ = sdlError("draw");
                    ok = false;
                    // Leaves only this loop: the rest of the batch is dropped and the next command
                    // follows.
                    break;
                }
                first += count;
                queued_ += count;
                if (queued_ >= limit_) {
                    submit();
                    limit_ = submitIndices_;
                }
            }
            break;
        }
        }
    }
    // Leaves the screen selected with its viewport, which present(), readPixels() and
    // setViewport() work on.
    selectTarget(nullptr);
    return ok;
}

// Returns the list's own array when nothing has to change, as an opaque tint is the same in both
// forms. Otherwise the result points into a member buffer that the next such call overwrites, so
// it must not be kept beyond the draw.
const render::Vertex* SdlGpu::colouredVertices(const render::DrawList& list) {
    const std::vector<render::Vertex>& v = list.vertices();
    if (!premultiplied_ ||
        std::all_of(v.begin(), v.end(), [](const render::Vertex& p) { return p.a == 255; })) {
        return v.data();
    }
    // Premultiplied blending wants the tint premultiplied by the opacity as well.
    premultipliedVertices_ = v;
    for (render::Vertex& p : premultipliedVertices_) {
        if (p.a != 255) {
            p.r = premultiplied(p.r, p.a);
            p.g = premultiplied(p.g, p.a);
            p.b = premultiplied(p.b, p.a);
        }
    }
    return premultipliedVertices_.data();
}

void SdlGpu::selectTarget(SDL_Texture* target) {
    // Even a switch to the target in use costs a GL driver a flush of its own: only real ones.
    if (SDL_GetRenderTarget(renderer_) != target) {
        SDL_SetRenderTarget(renderer_, target);
        if (target == nullptr) {
            applyViewport(); // a target switch resets it
        }
    }
}

void SdlGpu::submit() {
    queued_ = 0;
    if (glFlush_ != nullptr) {
        // The order matters: SDL first turns its own queue into GL calls, and only then can
        // glFlush send them on to the driver.
        SDL_RenderFlush(renderer_);
        glFlush_();
    }
}

void SdlGpu::present() {
    queued_ = 0;
    if (surface_ == nullptr) {
        SDL_RenderPresent(renderer_);
    } else {
        // There is no window to show, but SDL may still hold queued draws, and the surface is
        // complete only once they have run.
        SDL_RenderFlush(renderer_);
    }
}

bool SdlGpu::readPixels(render::Pixels& out) {
    const int w = outputWidth(), h = outputHeight();
    out.width = w;
    out.height = h;
    // Rows are packed without padding, w x 4 bytes each. The buffer has its full size and is
    // zeroed even when the read fails. For a window this belongs before present(), after which SDL
    // does not promise the old contents.
    out.rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) !=
        0) {
        error_ = sdlError("read pixels");
        return false;
    }
    return true;
}

void SdlGpu::collect(int frames) {
    for (auto it = images_.begin(); it != images_.end();) {
        // At frame 100 with frames = 60, an image last used in draw 40 stays and one from draw 39
        // goes. lastFrame never exceeds frame_, so the unsigned difference cannot wrap. A negative
        // argument turns into a huge limit and frees nothing.
        if (frame_ - it->second.lastFrame > static_cast<std::uint64_t>(frames)) {
            SDL_DestroyTexture(it->second.texture);
            it = images_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace eng::desktop
