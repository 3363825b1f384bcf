// The game in an SDL2 window: the desktop host.
//
// SDL's events become inputs of the host core's loop (app/host/host_loop.h), which paces the fixed
// 1/60 s steps, hands the game one input a step and records them; this file holds only the
// window, its events, its speaker and its link opener. Drawing reads the tree and changes
// nothing, so the recording replays headless to the same trace, whatever the machine's speed.

#include "app/window_host.h"

#include "app/desktop/frame_view.h"
#include "app/harness/runner.h"
#include "app/harness/script.h"
#include "app/host/fit.h"
#include "app/host/host_loop.h"
#include "app/host/hosts.h"
#include "app/host/input.h"
#include "app/host/links.h"
#include "assets/art/icon.h"
#include "engine/asset_error.h"
#include "engine/desktop/sdl_audio.h"
#include "engine/desktop/sdl_gpu.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/scheduler.h"
#include "engine/touch.h"
#include "scenes/Application.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

namespace earclinic {

namespace {

using host::DesignPoint;
using host::Input;

// http(s) links go to the desktop's browser: SDL starts its opener directly, with the link as its
// one argument, never through a shell. What else the game hands over stays here
// (app/host/links.h).
void installLinkOpener() {
    host::LinkPolicy(host::profile(host::Host::Window), [](const std::string& link) {
        if (SDL_OpenURL(link.c_str()) != 0) {
            eng::log("open link failed: %s", SDL_GetError());
        }
    }).install();
}

// The window: 3:4 like the design, as tall as the display allows (at most the design's 1024).
SDL_Window* openWindow(std::string& error) {
    const int designW = static_cast<int>(eng::kDesignSize.width);
    const int designH = static_cast<int>(eng::kDesignSize.height);
    SDL_Rect usable{0, 0, designW, designH};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        usable = {0, 0, designW, designH};
    }
    // Exactly 3:4 (whole multiples of 3 by 4), so the window opens with no band.
    int h = std::min(designH, usable.h * 92 / 100) / 4 * 4;
    int w = h * 3 / 4;
    if (w > usable.w * 92 / 100) {
        w = usable.w * 92 / 100 / 3 * 3;
        h = w * 4 / 3;
    }
    SDL_Window* window = SDL_CreateWindow(
        "Ear Clinic", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(w, 120),
        std::max(h, 160), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    const int size = 64;
    std::vector<std::uint8_t> icon = art::iconPixels(size, art::IconShape::Badge);
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(icon.data(), size, size, 32, size * 4,
                                                            SDL_PIXELFORMAT_RGBA32)) {
        SDL_SetWindowIcon(window, s);
        SDL_FreeSurface(s);
    }
    return window;
}

// Everything the window needs while it is open; torn down in reverse order.
struct Session {
    SDL_Window* window = nullptr;
    std::unique_ptr<eng::desktop::SdlGpu> gpu;
    eng::desktop::SdlMixerAudio* speaker = nullptr; // owned by the director's audio
    host::HostLoop loop{host::profile(host::Host::Window)};
    bool vsync = false; // the renderer waits for the display's refresh
    host::Fit fit = host::Fit::Letterbox;
    // The bands' colours (above and below, or left and right), from the title's sky and grass
    // until the first frame is read; then read again every kFramesBandsKept frames.
    static constexpr int kFramesBandsKept = 30;
    host::Rgb bands[2] = {{0x5c, 0xb8, 0xfa}, {0x5c, 0xbc, 0x48}};
    int framesSinceBands = 0;

    ~Session() {
        desktop::setWindowGpu(nullptr);
        if (speaker != nullptr) {
            eng::Director::instance().removeObserver(speaker);
            eng::Director::instance().audio().setBackend(nullptr);
        }
        loop.recorder().close();
        gpu.reset();
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_Quit();
    }
};

void openSpeaker(Session& s) {
    std::string why;
    std::unique_ptr<eng::desktop::SdlMixerAudio> speaker = eng::desktop::SdlMixerAudio::open(why);
    if (!speaker) {
        eng::log("sound: %s; the game runs silent", why.c_str());
        return;
    }
    s.speaker = speaker.get();
    eng::Director::instance().addObserver(speaker.get());
    eng::Director::instance().audio().setBackend(std::move(speaker));
}

// Turns SDL events into inputs. Mouse: finger 0; with Ctrl held at the press, a second finger
// mirrored about the press point joins it (pinches). Touch screens: their first two fingers.
class EventMapper {
public:
    EventMapper(SDL_Window* window, host::Fit fit) : window_(window), fit_(fit) {}

    // Handles one event; returns false when the window was closed.
    bool handle(const SDL_Event& e, host::InputQueue& queue) {
        switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_KEYDOWN:
            if (!e.key.repeat &&
                (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                 e.key.keysym.sym == SDLK_AC_BACK)) {
                if (!background_) {
                    queue.push({Input::Kind::Back, 0, {}, {}});
                }
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
                !background_ && !mouseDown_ && !fingers_.anyDown() &&
                host::pointInDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y),
                                    view(), press_)) {
                mouseDown_ = true;
                pair_ = (SDL_GetModState() & KMOD_CTRL) != 0;
                queue.push(pair_ ? Input{Input::Kind::Down2, 0, press_, press_}
                                 : Input{Input::Kind::Down, 0, press_, {}});
                last_ = press_;
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown_) {
                const DesignPoint p =
                    toDesign(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                if (p == last_) {
                    break;
                }
                last_ = p;
                queue.push(pair_ ? Input{Input::Kind::Move2, 0, p, host::mirrored(press_, p)}
                                 : Input{Input::Kind::Move, 0, p, {}});
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
                mouseDown_) {
                releaseMouse(queue);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            finger(e.tfinger, e.type, queue);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_FOCUS_LOST:
                goBackground(queue);
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                if (background_) {
                    background_ = false;
                    queue.push({Input::Kind::Foreground, 0, {}, {}});
                }
                break;
            default:
                break;
            }
            break;
        default:
            break;
        }
        return true;
    }

private:
    // The design area's place in the window, in the window's coordinates (its events').
    host::Viewport view() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        return host::fitDesign(w, h, fit_);
    }
    DesignPoint toDesign(float px, float py) const { return host::pointToDesign(px, py, view()); }

    void releaseMouse(host::InputQueue& queue) {
        queue.push(pair_ ? Input{Input::Kind::Up2, 0, {}, {}}
                         : Input{Input::Kind::Up, 0, last_, {}});
        mouseDown_ = false;
        pair_ = false;
    }

    // SDL gives each finger's motion as an event of its own; the shared tracker turns it into
    // a move of every finger down, and the queue merges the two fingers' moves of one frame.
    void finger(const SDL_TouchFingerEvent& f, Uint32 type, host::InputQueue& queue) {
        if (mouseDown_ || background_) {
            return;
        }
        // Touch coordinates are fractions of the window.
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        const float px = f.x * static_cast<float>(w), py = f.y * static_cast<float>(h);
        const DesignPoint p = toDesign(px, py);
        const auto id = static_cast<host::TouchFingers::Id>(f.fingerId);
        DesignPoint inside;
        if (type == SDL_FINGERDOWN) {
            // A finger that lands in a band touches nothing, and its moves and lift are unknown
            // to the fingers.
            if (host::pointInDesign(px, py, view(), inside)) {
                fingers_.down(id, inside, queue);
            }
        } else if (type == SDL_FINGERMOTION) {
            fingers_.move({{id, p}}, queue);
        } else if (type == SDL_FINGERUP) {
            fingers_.up(id, queue);
        }
    }

    // Fingers still down when the window loses the player end first: a touch while the game is
    // in the background cannot happen on the device either.
    void goBackground(host::InputQueue& queue) {
        if (background_) {
            return;
        }
        if (mouseDown_) {
            releaseMouse(queue);
        }
        fingers_.releaseAll(queue);
        background_ = true;
        queue.push({Input::Kind::Background, 0, {}, {}});
    }

    SDL_Window* window_;
    host::Fit fit_;
    bool mouseDown_ = false;
    bool pair_ = false; // the mouse drives two fingers
    DesignPoint press_, last_;
    host::TouchFingers fingers_;
    bool background_ = false;
};

// The bands beside the letterboxed design area, in the colours of its edges next to them: the
// edges are read back (a row or a column each) every kFramesBandsKept frames, not every frame, as
// a read waits for the GPU.
void paintBands(Session& s, const host::Viewport& v, int w, int h) {
    SDL_Renderer* r = s.gpu->sdlRenderer();
    SDL_RenderSetViewport(r, nullptr);
    const bool across = v.bandsAcross(w, h);
    if (s.framesSinceBands++ % Session::kFramesBandsKept == 0) {
        for (int k = 0; k < 2; ++k) {
            const SDL_Rect edge =
                across ? SDL_Rect{v.x, k == 0 ? v.y : v.y + v.height - 1, v.width, 1}
                       : SDL_Rect{k == 0 ? v.x : v.x + v.width - 1, v.y, 1, v.height};
            std::vector<std::uint8_t> px(static_cast<std::size_t>(edge.w) *
                                         static_cast<std::size_t>(edge.h) * 4);
            if (SDL_RenderReadPixels(r, &edge, SDL_PIXELFORMAT_RGBA32, px.data(), edge.w * 4) ==
                0) {
                s.bands[k] = host::bandColour(px.data(), edge.w * edge.h);
            }
        }
    }
    const SDL_Rect rects[2] = {across ? SDL_Rect{0, 0, w, v.y} : SDL_Rect{0, 0, v.x, h},
                               across ? SDL_Rect{0, v.y + v.height, w, h - v.y - v.height}
                                      : SDL_Rect{v.x + v.width, 0, w - v.x - v.width, h}};
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    for (int k = 0; k < 2; ++k) {
        SDL_SetRenderDrawColor(r, s.bands[k].r, s.bands[k].g, s.bands[k].b, 255);
        SDL_RenderFillRect(r, &rects[k]);
    }
    s.gpu->setViewport(v.x, v.y, v.width, v.height);
}

void present(Session& s) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(s.gpu->sdlRenderer(), &w, &h);
    const host::Viewport v = host::fitDesign(w, h, s.fit);
    s.gpu->setViewport(v.x, v.y, v.width, v.height);
    std::string error; // told once by the frame view
    desktop::drawFrame(*s.gpu, error);
    if (!(v == host::Viewport{0, 0, w, h})) {
        paintBands(s, v, w, h);
    }
    s.gpu->present();
}

// Real time in seconds, for pacing only: it never reaches the game.
double seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

int play(Session& s) {
    EventMapper mapper(s.window, s.fit);
    for (;;) {
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) {
            if (!mapper.handle(e, s.loop.input())) {
                return 0;
            }
        }
        const double now = seconds();
        s.loop.advance(now);
        if (eng::Director::instance().ended()) {
            return 0;
        }
        if ((SDL_GetWindowFlags(s.window) & SDL_WINDOW_MINIMIZED) != 0) {
            SDL_Delay(16); // nothing to show: no busy loop while minimised
            continue;
        }
        present(s);
        if (!s.vsync) {
            // Without vsync nothing else paces the loop: sleep until the next step is due.
            const double wait = s.loop.untilNextStep(now, seconds());
            if (wait > 0.002) {
                SDL_Delay(static_cast<Uint32>(wait * 1000));
            }
        }
    }
}

// A visible script: the harness runs it, and after every frame the window shows that frame and
// waits for real time to catch up. Closing the window ends the game, which ends the script.
int demo(Session& s, const WindowOptions& o) {
    harness::Script script;
    try {
        script = harness::loadScript(o.scriptPath);
    } catch (const harness::ScriptError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    harness::RunConfig config;
    config.shotsDir = o.shotsDir;
    config.seed = o.seed;
    config.surfaceWidth = o.surfaceWidth;
    config.surfaceHeight = o.surfaceHeight;
    config.checkInvariants = true;
    host::ScriptPace pace;
    config.afterFrame = [&s, &pace] {
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) {
            if (e.type == SDL_QUIT) {
                eng::Director::instance().end();
            }
        }
        present(s);
        while (!pace.frameDue(seconds())) {
            SDL_Delay(static_cast<Uint32>(pace.wait(seconds()) * 1000) + 1);
        }
    };
    return harness::runScript(script, config, std::cerr);
}

} // namespace

int runWindow(const WindowOptions& options) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0"); // fingers arrive as fingers only
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "earclinic: no display for a window: %s\n", SDL_GetError());
        return 2;
    }
    Session s;
    s.fit = options.stretch ? host::Fit::Stretch : host::Fit::Letterbox;
    std::string error;
    s.window = openWindow(error);
    if (s.window == nullptr) {
        std::fprintf(stderr, "earclinic: %s\n", error.c_str());
        return 2;
    }
    const char* vsync = std::getenv("EARCLINIC_VSYNC");
    s.gpu = eng::desktop::SdlGpu::forWindow(s.window, vsync == nullptr || vsync[0] != '0', error);
    if (!s.gpu) {
        std::fprintf(stderr, "earclinic: %s\n", error.c_str());
        return 2;
    }
    desktop::setWindowGpu(s.gpu.get());
    SDL_RendererInfo info;
    s.vsync = SDL_GetRendererInfo(s.gpu->sdlRenderer(), &info) == 0 &&
              (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    if (!options.recordPath.empty() &&
        !s.loop.recorder().open(options.recordPath, options.seed, error, options.startLine)) {
        std::fprintf(stderr, "earclinic: %s\n", error.c_str());
        return 2;
    }
    openSpeaker(s);
    installLinkOpener();
    try {
        if (!options.scriptPath.empty()) {
            return demo(s, options);
        }
        eng::Director::instance().random().reseed(options.seed);
        rendererInit(options.surfaceWidth, options.surfaceHeight);
        return play(s);
    } catch (const eng::AssetError& e) {
        std::fprintf(stderr, "earclinic: %s\n", e.what());
        return 3;
    }
}

bool windowAvailable() {
    return true;
}

} // namespace earclinic
