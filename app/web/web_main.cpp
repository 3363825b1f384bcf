// The game in a browser page: WebGL 1 through the GLES2 backend, Web Audio, touch, mouse and
// keys, the page's visibility as the app's lifecycle.
//
// The page calls main with the harness's own command line. Without --headless it is the game:
// the host core's loop (app/host/host_loop.h) on the browser's animation frames, fixed 1/60 s
// steps and one input a step as in the window; this file holds the page's part: its callbacks,
// WebGL, Web Audio, the first scene's images before start-up and the uploads ahead. With --headless
// --script FILE the headless harness plays the script in the page, exactly as the desktop
// executable does, and hands its exit status, messages and trace to the page (Module.harnessDone).

#include "app/harness/event_log.h"
#include "app/harness/node_query.h"
#include "app/harness/options.h"
#include "app/harness/pack_check.h"
#include "app/harness/runner.h"
#include "app/harness/script.h"
#include "app/host/frame_view.h"
#include "app/host/host_loop.h"
#include "app/host/hosts.h"
#include "app/host/input.h"
#include "app/host/links.h"
#include "app/web/web_audio.h"
#include "app/web/web_context.h"
#include "engine/asset_error.h"
#include "engine/asset_path.h"
#include "engine/director.h"
#include "engine/gles2/gles2_gpu.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "scenes/Application.h"
#include "scenes/Globals.h"
#include "scenes/ScenePlans.h"
#include "scenes/SceneTable.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using earclinic::host::DesignPoint;
using earclinic::host::Input;

constexpr const char* kCanvas = "#canvas";
// The first scene's images go one a frame (a call of prepareAhead decodes at least one): the
// decoder's code is cold then, compiled on first use by the browser's baseline tier, and an
// image costs up to twice what it does once the code is optimised (measured in BENCHMARKS.md).
constexpr std::size_t kFirstSceneBudget = 1;
// Pixels of decoded images sent to the GPU ahead a frame: a few milliseconds of WebGL uploads.
constexpr std::size_t kUploadBudget = std::size_t(1) << 18;

// Shows a message over the page instead of the game (no WebGL, a broken pack).
EM_JS(void, ear_show_message, (const char* text), { Module.showMessage(UTF8ToString(text)); });
// Opens an http(s) link in a new tab, detached from this page.
EM_JS(void, ear_open_tab, (const char* url), {
    var w = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    if (w)
        w.opener = null;
});
// The page's ?start=SCENE&patient=N for the game (the benchmark starts each scene so): the
// scene's name ("" for the title) and the patient.
EM_JS(char*, ear_start_scene, (), {
    var s = (Module.earStart && Module.earStart.scene) || "";
    return stringToNewUTF8(s);
});
// The patient as the page wrote it (?patient=N, "1" when not given), 0 when it is no whole number.
EM_JS(int, ear_start_patient, (), {
    var p = (Module.earStart && Module.earStart.patient) || "1";
    var n = Number(p);
    return Number.isInteger(n) && String(n) == p && n >= 0 && n <= 1000 ? n : 0;
});
// Whether the page records what the player does as a harness script (?record=1).
EM_JS(int, ear_wants_record, (), { return Module.earRecord ? 1 : 0; });
// Whether the page wants each harness frame timed (?times=1), and where the times go.
EM_JS(int, ear_wants_frame_times, (), { return Module.earFrameTimes ? 1 : 0; });
EM_JS(void, ear_frame_time, (double ms, const char* scene), {
    (Module.harnessFrameTimes || (Module.harnessFrameTimes = [])).push([ ms, UTF8ToString(scene) ]);
});
// The time of each animation frame spent preparing the first scene's images (?times=1).
EM_JS(void, ear_prepare_time, (double ms),
      { (Module.harnessPrepareTimes || (Module.harnessPrepareTimes = [])).push(ms); });
EM_JS(void, ear_harness_done, (int status, const char* errors, const char* trace),
      { Module.harnessDone(status, UTF8ToString(errors), UTF8ToString(trace)); });
EM_JS(void, ear_frame_done, (double ms, int scene), {
    if (Module.frameDone)
        Module.frameDone(ms, scene);
});

// Ends the page's side of the game: every sound stops, and the page's own history entry goes,
// so that the next back leaves the page.
EM_JS(void, ear_game_ended, (), {
    EarAudio.stopAll();
    EarHistory.end();
});
// The page's touch listeners (fractional CSS pixels, unlike emscripten's whole ones) and the
// phone's back button.
EM_JS(void, ear_install_input, (int record), {
    EarInput.install(Module.canvas);
    EarHistory.install();
    Module.earRecording = record ? function() {
        return FS.readFile('/record.txt', {encoding : 'utf8'});
    } : null;
});

// What the link policy lets out opens in a new tab; a store link as the store's web page, which
// every browser reaches.
void openTab(const std::string& link) {
    using namespace earclinic::host;
    const std::string tab = linkKind(link) == LinkKind::Store ? storeWebPage(link) : link;
    if (tab.empty()) {
        eng::log("no web page for the store link %s", link.c_str());
        return;
    }
    ear_open_tab(tab.c_str());
}

// Starts decoding the first scene's images ahead (ScenePlans), before any game frame: the
// page spends its first animation frames on them, one image a frame (kFirstSceneBudget),
// instead of decoding them all in the start-up frame. Throws AssetError for a broken plans file.
void prepareFirstScene(const std::string& scene, int patient) {
    ScenePlans::load();
    ScenePlans::prepare(scene, patient);
}

// Everything the page's game keeps between animation frames.
struct Page {
    std::unique_ptr<eng::gles2::Gles2Gpu> gpu;
    earclinic::host::FrameView view;
    earclinic::host::HostLoop loop{earclinic::host::profile(earclinic::host::Host::Page)};
    earclinic::host::TouchFingers fingers;
    std::vector<earclinic::host::TouchFingers::Touch> moving; // the touches of a move so far
    bool background = false;
    bool mouseDown = false;
    DesignPoint mouseAt;
    bool failed = false;
    bool started = false; // the first scene's images are prepared and start-up has run
    int surfaceWidth = 0, surfaceHeight = 0;
};

Page* g_page = nullptr;

DesignPoint toDesign(double x, double y) {
    double w = 0, h = 0;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    return earclinic::host::windowToDesign(static_cast<float>(x), static_cast<float>(y),
                                           static_cast<int>(w), static_cast<int>(h));
}

void releaseAll(Page& p) {
    if (p.mouseDown) {
        p.loop.input().push({Input::Kind::Up, 0, p.mouseAt, {}});
        p.mouseDown = false;
    }
    p.fingers.releaseAll(p.loop.input());
}

} // namespace

// The page's touch listeners call this once for each touch of an event, at its place in CSS
// pixels from the canvas's top-left corner, fractions kept (so a gentle rub on a phone moves as
// many design units as on the desktop): `phase` 0 for the fingers going down, 1 for every
// finger down in a move (`last` on the final one: the move is delivered then, as one set), 2
// for the fingers lifted or cancelled. Every touch event is kept from the browser, so it neither
// scrolls, zooms nor opens a menu.
extern "C" EMSCRIPTEN_KEEPALIVE void earclinic_touch(int phase, double id, double x, double y,
                                                     int last) {
    Page* page = g_page;
    if (page == nullptr || page->background || page->mouseDown) {
        return;
    }
    Page& p = *page;
    const auto finger = static_cast<earclinic::host::TouchFingers::Id>(id);
    if (phase == 0) {
        p.fingers.down(finger, toDesign(x, y), p.loop.input());
    } else if (phase == 1) {
        p.moving.push_back({finger, toDesign(x, y)});
        if (last != 0) {
            p.fingers.move(p.moving, p.loop.input());
            p.moving.clear();
        }
    } else {
        p.fingers.up(finger, p.loop.input());
    }
}

// The browser's history back (the phone's back button) is the game's back key.
extern "C" EMSCRIPTEN_KEEPALIVE void earclinic_history_back() {
    if (g_page != nullptr && !g_page->background) {
        g_page->loop.input().push({Input::Kind::Back, 0, {}, {}});
    }
}

namespace {

// The mouse is finger 0; a release anywhere on the page ends the press.
EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    Page& p = *static_cast<Page*>(data);
    if (p.background || p.fingers.anyDown() || e->button != 0) {
        return EM_FALSE;
    }
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && !p.mouseDown) {
        p.mouseDown = true;
        p.mouseAt = toDesign(e->targetX, e->targetY);
        p.loop.input().push({Input::Kind::Down, 0, p.mouseAt, {}});
        return EM_TRUE;
    }
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && p.mouseDown) {
        const DesignPoint at = toDesign(e->targetX, e->targetY);
        if (!(at == p.mouseAt)) {
            p.mouseAt = at;
            p.loop.input().push({Input::Kind::Move, 0, at, {}});
        }
        return EM_TRUE;
    }
    if (type == EMSCRIPTEN_EVENT_MOUSEUP && p.mouseDown) {
        p.mouseDown = false;
        p.loop.input().push({Input::Kind::Up, 0, p.mouseAt, {}});
        return EM_TRUE;
    }
    return EM_FALSE;
}

// Escape (and the browser's Backspace) is the Android back key.
EM_BOOL onKey(int, const EmscriptenKeyboardEvent* e, void* data) {
    Page& p = *static_cast<Page*>(data);
    const std::string key = e->key;
    if ((key == "Escape" || key == "Backspace") && !e->repeat) {
        if (!p.background) {
            p.loop.input().push({Input::Kind::Back, 0, {}, {}});
        }
        return EM_TRUE;
    }
    return EM_FALSE;
}

// A hidden page is an app in the background: fingers down end first, as on a device.
EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
    Page& p = *static_cast<Page*>(data);
    if (e->hidden && !p.background) {
        releaseAll(p);
        p.background = true;
        p.loop.input().push({Input::Kind::Background, 0, {}, {}});
        EM_ASM(EarAudio.suspend());
    } else if (!e->hidden && p.background) {
        p.background = false;
        p.loop.input().push({Input::Kind::Foreground, 0, {}, {}});
        EM_ASM(EarAudio.resume());
    }
    return EM_FALSE;
}

EM_BOOL onContextLost(int, const void*, void*) {
    eng::log("WebGL context lost");
    return EM_TRUE;
}

EM_BOOL onContextRestored(int, const void*, void* data) {
    Page& p = *static_cast<Page*>(data);
    if (p.gpu && !p.gpu->contextLost()) {
        eng::log("WebGL context restore failed: %s", p.gpu->error().c_str());
    }
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(kCanvas, &w, &h);
    if (!p.started) { // start-up will see the new surface
        p.surfaceWidth = w;
        p.surfaceHeight = h;
        return EM_TRUE;
    }
    earclinic::rendererInit(w, h);
    return EM_TRUE;
}

// The plan's images decoded so far go up to the GPU, kUploadBudget pixels a frame, in strips
// for a large one: otherwise the scene they are for would upload them all in its first drawn
// frame. Images already up are only marked as in use, so collect() keeps them until then.
// Returns the rows uploaded.
int uploadAhead(Page& p) {
    const eng::TextureCache& cache = eng::Director::instance().textureCache();
    std::size_t budget = kUploadBudget;
    int uploaded = 0;
    for (const std::string& name : cache.planImages()) {
        const eng::Texture2D* texture = cache.textureForKey(name);
        if (texture == nullptr || budget == 0) {
            continue;
        }
        const auto width = static_cast<std::size_t>(texture->width());
        const int rows = static_cast<int>(std::min<std::size_t>(
            std::max<std::size_t>(1, budget / width), static_cast<std::size_t>(texture->height())));
        const int up = p.gpu->uploadAhead(eng::render::imageRefOf(*texture), rows);
        uploaded += up;
        budget -= std::min(budget, static_cast<std::size_t>(up) * width);
    }
    return uploaded;
}

// Start-up once the first scene's images are decoded and up; until then one image a frame.
bool started(Page& p) {
    if (p.started) {
        return true;
    }
    eng::TextureCache& cache = eng::Director::instance().textureCache();
    if (cache.queued() > 0) {
        cache.prepareAhead(kFirstSceneBudget);
        uploadAhead(p);
        return false;
    }
    if (uploadAhead(p) > 0) {
        return false;
    }
    p.started = true;
    try {
        earclinic::rendererInit(p.surfaceWidth, p.surfaceHeight);
    } catch (const std::exception& e) {
        p.failed = true;
        ear_show_message((std::string("The game cannot start: ") + e.what()).c_str());
        return false;
    }
    return true;
}

void frame(void* data) {
    Page& p = *static_cast<Page*>(data);
    // Taken first, so that the frame that runs start-up counts it.
    const double start = emscripten_get_now();
    if (p.failed || !started(p)) {
        return;
    }
    eng::Director& d = eng::Director::instance();
    int steps = 0;
    try {
        // Real time paces the steps only; the game sees nothing but fixed steps.
        steps = p.loop.advance(start / 1000.0);
    } catch (const eng::AssetError& e) {
        p.failed = true;
        ear_show_message((std::string("The game stopped: ") + e.what()).c_str());
        return;
    }
    if (d.ended()) {
        p.failed = true;
        p.loop.recorder().close();
        ear_game_ended();
        ear_show_message("Thanks for playing! Reload the page to play again.");
        return;
    }
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(kCanvas, &w, &h);
    if (w != p.gpu->outputWidth() || h != p.gpu->outputHeight()) {
        p.gpu->setSurfaceSize(w, h);
    }
    p.view.draw(*p.gpu);
    uploadAhead(p);
    p.view.collect(*p.gpu);
    ear_frame_done(emscripten_get_now() - start, steps);
}

int play(const earclinic::harness::Options& options, bool record) {
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = earclinic::web::createPageContext(kCanvas);
    if (context <= 0) {
        ear_show_message("This browser cannot show the game: it has no WebGL. Try another "
                         "browser, or turn hardware acceleration on.");
        return 1;
    }
    emscripten_webgl_make_context_current(context);

    auto* page = new Page(); // lives as long as the page
    g_page = page;
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(kCanvas, &w, &h);
    std::string error;
    page->gpu = eng::gles2::Gles2Gpu::forSurface(w, h, error);
    if (!page->gpu) {
        ear_show_message(("The game cannot draw here: " + error).c_str());
        return 1;
    }
    eng::log("WebGL renderer: %s", page->gpu->rendererName().c_str());

    eng::Director& d = eng::Director::instance();
    // The front end owns the speaker; it also hears stop-alls as an observer, for the page's life.
    auto speaker = std::make_unique<earclinic::web::WebAudio>();
    d.addObserver(speaker.get());
    d.audio().setBackend(std::move(speaker));
    earclinic::host::LinkPolicy(earclinic::host::profile(earclinic::host::Host::Page), &openTab)
        .install();

    ear_install_input(record ? 1 : 0);
    emscripten_set_mousedown_callback(kCanvas, page, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(kCanvas, page, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, page, EM_TRUE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, page, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(page, EM_TRUE, onVisibility);
    emscripten_set_webglcontextlost_callback(kCanvas, page, EM_TRUE, onContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, page, EM_TRUE, onContextRestored);

    char* start = ear_start_scene();
    const std::string startName = start != nullptr ? start : "";
    std::free(start);
    if (!startName.empty()) {
        const earclinic::SceneRow* scene = earclinic::findScene(startName);
        if (scene == nullptr) {
            ear_show_message(
                ("No scene " + startName + " to start in (one of " + earclinic::sceneNames() + ").")
                    .c_str());
            return 2;
        }
        const int patient = ear_start_patient();
        if (scene->patientChosen && (patient < kFirstPatient || patient > kLastPatient)) {
            ear_show_message("?patient= must be a whole number 1..4.");
            return 2;
        }
        earclinic::startIn(*scene, scene->patientChosen ? patient : 0);
    }
    // The game's random source starts from the seed, so that a recording replays with it.
    d.random().reseed(options.seed);

    const earclinic::SceneRow* first =
        earclinic::findScene(startName.empty() ? "MainScreen" : startName);
    if (record) {
        // As the window's recorder: a game started in another scene replays from its start line.
        const std::string line =
            startName.empty()
                ? ""
                : "start " + startName +
                      (first->patientChosen ? " " + std::to_string(ear_start_patient()) : "");
        std::string why;
        if (!page->loop.recorder().open("/record.txt", options.seed, why, line,
                                        "the earclinic page")) {
            eng::log("%s", why.c_str());
        }
    }
    try {
        prepareFirstScene(first->name, first->patientChosen ? ear_start_patient() : 0);
    } catch (const std::exception& e) {
        ear_show_message((std::string("The game cannot start: ") + e.what()).c_str());
        return 3;
    }
    page->surfaceWidth = w;
    page->surfaceHeight = h;
    // Start-up runs in the first animation frame after the first scene's images are ready.
    emscripten_set_main_loop_arg(frame, page, 0, EM_FALSE);
    return 0;
}

// The headless harness inside the page: the desktop executable's headless path.
int harness(const earclinic::harness::Options& options) {
    using namespace earclinic::harness;
    std::ostringstream errors;
    int status = 0;
    Script script;
    try {
        script = loadScript(options.scriptPath);
    } catch (const ScriptError& e) {
        errors << e.what() << "\n";
        status = 2;
    }
    const std::string trace = options.tracePath.empty() ? "/trace.jsonl" : options.tracePath;
    if (status == 0) {
        // As the page's game does, the title's images are decoded before the first frame, a
        // budget at a time (the page's animation frames; timed one by one with ?times=1).
        try {
            prepareFirstScene("MainScreen", 0);
            eng::TextureCache& cache = eng::Director::instance().textureCache();
            while (cache.queued() > 0) {
                const double before = emscripten_get_now();
                cache.prepareAhead(kFirstSceneBudget);
                if (ear_wants_frame_times() != 0) {
                    ear_prepare_time(emscripten_get_now() - before);
                }
            }
        } catch (const eng::AssetError& e) {
            errors << "earclinic: " << e.what() << "\n";
            status = 3;
        }
    }
    if (status == 0) {
        RunConfig config;
        config.tracePath = trace;
        config.seed = options.seed;
        config.surfaceWidth = options.surfaceWidth;
        config.surfaceHeight = options.surfaceHeight;
        config.checkInvariants = true;
        // `shot` hands its pictures to the page (app/web/web_shots.cpp): the folder only names
        // them.
        config.shotsDir = "/shots";
        if (ear_wants_frame_times() != 0) {
            // Each frame's work (the game's step, with the scene changes' image decoding), for
            // the benchmark; the script's frames are the same either way, and its shots are left
            // out, so that they do not count as frame work.
            config.shotsDir.clear();
            static double last = 0;
            last = emscripten_get_now();
            config.afterFrame = [] {
                const double now = emscripten_get_now();
                eng::Node* root = earclinic::harness::selectorRoot();
                const std::string scene =
                    root != nullptr ? earclinic::harness::EventLog::sceneName(*root) : "";
                ear_frame_time(now - last, scene.c_str());
                last = now;
            };
        }
        status = runScript(script, config, errors);
    }
    std::ifstream in(trace);
    std::stringstream text;
    text << in.rdbuf();
    ear_harness_done(status, errors.str().c_str(), text.str().c_str());
    return status;
}

} // namespace

// What the page's tests ask of the running game, as JSON: the scene (as the harness names it,
// the incoming one during a transition), whether a transition runs, and where the first node
// named `name` (or `name#n`) is, in design units and as fractions of the canvas from its top-left
// corner, its scale and the image it shows.
extern "C" EMSCRIPTEN_KEEPALIVE const char* earclinic_probe(const char* name) {
    static std::string out;
    eng::Director& d = eng::Director::instance();
    eng::Node* root = earclinic::harness::selectorRoot();
    out = "{\"scene\":\"";
    out += root != nullptr ? earclinic::harness::EventLog::sceneName(*root) : "";
    out += "\",\"transition\":";
    out += d.runningScene() != nullptr && d.runningScene()->isTransition() ? "true" : "false";
    // NAME or NAME#n, the n-th in creation order, as the scripts' selectors count.
    std::string wanted = name != nullptr ? name : "";
    std::size_t nth = 1;
    if (const std::size_t hash = wanted.rfind('#'); hash != std::string::npos) {
        nth = std::max<std::size_t>(1, std::strtoul(wanted.c_str() + hash + 1, nullptr, 10));
        wanted.resize(hash);
    }
    const auto found = root != nullptr && !wanted.empty()
                           ? earclinic::harness::findByName(root, wanted)
                           : std::vector<eng::Node*>{};
    if (found.size() >= nth) {
        const eng::Vec2 c = earclinic::harness::worldCentre(found[nth - 1]);
        const eng::Size design = d.winSize();
        char text[192];
        std::snprintf(text, sizeof text,
                      ",\"x\":%.2f,\"y\":%.2f,\"fx\":%.5f,\"fy\":%.5f,\"scale\":%.4f", c.x, c.y,
                      c.x / design.width, 1 - c.y / design.height, found[nth - 1]->getScaleX());
        out += text;
        // The pack's names hold no quote or backslash: the image goes into the JSON as it is.
        out += ",\"image\":\"" + earclinic::harness::imageOf(found[nth - 1]) + "\"";
    }
    out += "}";
    return out.c_str();
}

int main(int argc, char** argv) {
    using namespace earclinic::harness;
    Options options;
    try {
        options = parseOptions(argc, argv, "/assets");
    } catch (const UsageError& e) {
        ear_harness_done(2, (std::string("earclinic: ") + e.what()).c_str(), "");
        return 2;
    }
    const PackReport pack = checkPack(options.assetDir, options.headless);
    if (!pack.ok) {
        ear_show_message(pack.message.c_str());
        if (options.headless) {
            ear_harness_done(3, pack.message.c_str(), "");
        }
        return 3;
    }
    eng::AssetPath::set({options.assetDir});
    if (options.headless) {
        return harness(options);
    }
    return play(options, ear_wants_record() != 0);
}
