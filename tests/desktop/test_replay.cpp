// A game played in the window (events injected into SDL's dummy video driver) and recorded
// replays headless to the very same events on the very same frames.

#include "app/harness/runner.h"
#include "app/harness/script.h"
#include "app/window_host.h"
#include "engine/asset_path.h"
#include "engine/director.h"
#include "engine/observer.h"
#include "engine/scene.h"
#include "scenes/Application.h"
#include "temp_file.h"
#include "timed_events.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Every event that game logic causes, stamped with its frame. Log lines are left out: they
// carry no behaviour, and the window adds its own (links, sound device).
struct FrameLog : eng::EngineObserver {
    std::vector<std::string> lines;
    void add(const std::string& s) {
        lines.push_back(std::to_string(eng::Director::instance().frameCount()) + " " + s);
    }
    void sceneEntered(eng::Scene& s) override { add(std::string("enter ") + s.className()); }
    void sceneReplaced(int kind, float d) override {
        add("replace " + std::to_string(kind) + " " + std::to_string(d));
    }
    void effectStarted(const std::string& f, bool loop, unsigned id) override {
        add("effect " + f + (loop ? " loop " : " once ") + std::to_string(id));
    }
    void allEffectsStopped() override { add("stop all"); }
    void musicStarted(const std::string& f, bool loop) override { add("music " + f); }
    void volumeChanged(float m, float e) override {
        add("volume " + std::to_string(m) + " " + std::to_string(e));
    }
    void urlOpened(const std::string& t) override { add("url " + t); }
};

SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    return e;
}

} // namespace

TEST(WindowReplay, RecordedGameReplaysHeadlessToTheSameEvents) {
    const std::string assets = EARCLINIC_ASSET_DIR;
    if (!std::filesystem::exists(std::filesystem::path(assets) / "BG.ogg") &&
        !std::filesystem::exists(std::filesystem::path(assets) / "BG.wav")) {
        GTEST_SKIP() << "no asset pack at " << assets;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0); // a window without a display
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    eng::AssetPath::set({assets});
    earclinic::closeApplication();
    FrameLog log;
    eng::Director::instance().addObserver(&log);
    const auto record = tempFile("replay_test.txt");

    // The window fits the dummy display; its size decides the pixel the play button is at.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER | SDL_INIT_EVENTS), 0) << SDL_GetError();
    std::vector<Timed> events;
    const int x = 200, y = 400; // a press, a drag and a release, then the window closes
    events.push_back({1300, mouse(SDL_MOUSEBUTTONDOWN, x, y)});
    events.push_back({1350, mouse(SDL_MOUSEMOTION, x + 20, y + 5)});
    events.push_back({1400, mouse(SDL_MOUSEMOTION, x + 40, y + 10)});
    events.push_back({1450, mouse(SDL_MOUSEBUTTONUP, x + 40, y + 10)});
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    events.push_back({2300, key}); // after the cross fade to the shelf: back to the title
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    events.push_back({2800, quit});
    scheduleAll(events);
    earclinic::WindowOptions options;
    options.assetDir = assets;
    options.recordPath = record.string();
    options.seed = 5;
    ASSERT_EQ(earclinic::runWindow(options), 0);
    const std::vector<std::string> played = log.lines;

    eng::Director::instance().removeObserver(&log);
    earclinic::closeApplication();
    log.lines.clear();
    eng::Director::instance().addObserver(&log);
    const auto script = earclinic::harness::loadScript(record.string());
    earclinic::harness::RunConfig config;
    config.seed = 5;
    std::ostringstream errors;
    EXPECT_EQ(earclinic::harness::runScript(script, config, errors), 0) << errors.str();
    eng::Director::instance().removeObserver(&log);
    earclinic::closeApplication();

    EXPECT_GT(played.size(), 2u);
    EXPECT_EQ(log.lines, played);
    std::ifstream in(record);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("down "), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("back"), std::string::npos) << text.str();
    std::filesystem::remove(record);
}
