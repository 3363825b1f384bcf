#include "scenes/Application.h"

#include "engine/director.h"
#include "engine/log.h"
#include "kit/ZEBScrollview.h"
#include "kit/ZEBSound.h"
#include "scenes/Globals.h"
#include "scenes/MainScreen.h"
#include "scenes/ScenePlans.h"
#include "scenes/Settings.h"
#include "scenes/ZEBNavigation.h"

#include <memory>
#include <stdexcept>
#include <utility>

namespace earclinic {
namespace {

constexpr float kDesignWidth = eng::kDesignSize.width;
constexpr float kDesignHeight = eng::kDesignSize.height;
constexpr double kFrameInterval = 1.0 / 60;
constexpr float kStartEffectsVolume = 1.0f;
constexpr float kStartMusicVolume = 0.7f;
constexpr float kForegroundVolume = 1.0f;
constexpr const char* kBackgroundMusic = "BG.m4a";
constexpr const char* kForegroundEvent = "event_come_to_foreground";

// Everything the process keeps between host calls. One thread, so no locking.
struct ProcessState {
    std::unique_ptr<Application> application;
    bool viewAttached = false;
    StartupRecord record;
    SceneFactory titleFactory = &MainScreen::scene;
    std::function<void()> graphicsRestore;
};

ProcessState& state() {
    static ProcessState s;
    return s;
}

void restoreContext() {
    ProcessState& s = state();
    ++s.record.contextRestores;
    if (s.graphicsRestore)
        s.graphicsRestore();
    ++s.record.foregroundEvents;
    eng::Director::instance().notifications().post(kForegroundEvent, nullptr);
}

} // namespace

bool Application::applicationDidFinishLaunching() {
    ProcessState& s = state();
    eng::Director& director = eng::Director::instance();
    director.setDesignResolution(kDesignWidth, kDesignHeight, eng::ResolutionPolicy::ExactFit);
    director.setAnimationInterval(kFrameInterval);
    ScenePlans::load();
    // The parent's settings first: the title shows the remembered sound switch.
    Settings::load();

    eng::Scene* title = s.titleFactory != nullptr ? s.titleFactory() : nullptr;
    if (title == nullptr)
        throw std::runtime_error("start-up: the title scene could not be built");

    // Sound remembered as off starts silent, as the switch leaves it: both volumes 0.
    ZEBSound::applyEffectsVolume(Sound_Flag ? 0.0f : kStartEffectsVolume);
    ZEBSound::applyMusicVolume(Sound_Flag ? 0.0f : kStartMusicVolume);
    ZEBSound::playMusic(kBackgroundMusic, true);

    ZEBNavigation::presentView(title);
    // Attached only now: a start-up that threw before this point (a missing title image) must
    // leave the next rendererInit() a first start, not a context restore of a game never shown.
    s.viewAttached = true;
    ++s.record.titleRuns;
    return true;
}

void Application::applicationDidEnterBackground() {
    eng::Director::instance().stopAnimation();
    // Muted, not stopped: the music carries on silently and is heard again at once on return.
    ZEBSound::applyMusicVolume(0);
    ZEBSound::applyEffectsVolume(0);
}

void Application::applicationWillEnterForeground() {
    eng::Director::instance().startAnimation();
    // With sound off both volumes stay 0. With sound on the music comes back at 1.0, not the
    // 0.7 of start-up.
    if (!Sound_Flag) {
        ZEBSound::applyMusicVolume(kForegroundVolume);
        ZEBSound::applyEffectsVolume(kForegroundVolume);
    }
}

void rendererInit(int width, int height) {
    ProcessState& s = state();
    if (s.viewAttached) {
        restoreContext();
        return;
    }
    if (width <= 0 || height <= 0) {
        eng::log("renderer init: surface size %dx%d is not usable, taking %gx%g", width, height,
                 double(kDesignWidth), double(kDesignHeight));
        width = static_cast<int>(kDesignWidth);
        height = static_cast<int>(kDesignHeight);
    }
    eng::Director::instance().setFrameSize(static_cast<float>(width), static_cast<float>(height));
    // A start-up that failed left its application object: the retry runs the same one.
    if (!s.application) {
        s.application = std::make_unique<Application>();
        ++s.record.applicationsCreated;
    }
    s.application->run();
}

void enterBackground() {
    ProcessState& s = state();
    if (!s.application)
        return;
    ++s.record.backgrounds;
    s.application->applicationDidEnterBackground();
}

void enterForeground() {
    ProcessState& s = state();
    if (!s.application)
        return;
    ++s.record.foregrounds;
    s.application->applicationWillEnterForeground();
}

const StartupRecord& startupRecord() {
    return state().record;
}

bool viewAttached() {
    return state().viewAttached;
}

void setTitleSceneFactory(SceneFactory factory) {
    state().titleFactory = factory;
}

void setGraphicsRestoreHandler(std::function<void()> handler) {
    state().graphicsRestore = std::move(handler);
}

void closeApplication() {
    ProcessState& s = state();
    s.application.reset();
    eng::Director::instance().reset();
    s = ProcessState{};
    Sound_Flag = false;
    Settings::reset();
    Character_Selected = 0;
    getposY = 0.0f;
}

} // namespace earclinic
