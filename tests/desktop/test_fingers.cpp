// A touch screen's two fingers in the window (SDL finger events pushed into the dummy video
// driver) pinch the ear-machine scan's ear, and the recording replays headless to the same.

#include "app/harness/node_query.h"
#include "app/harness/runner.h"
#include "app/harness/script.h"
#include "app/window_host.h"
#include "engine/asset_path.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/observer.h"
#include "scenes/Application.h"
#include "scenes/Globals.h"
#include "scenes/SceneTable.h"
#include "temp_file.h"
#include "timed_events.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Effects : eng::EngineObserver {
    std::vector<std::string> started;
    void effectStarted(const std::string& f, bool, unsigned) override { started.push_back(f); }
};

// A finger event at a design point (y up), as SDL gives it: fractions of the window.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x / 768;
    e.tfinger.y = 1 - y / 1024;
    e.tfinger.pressure = 1;
    return e;
}

} // namespace

TEST(WindowFingers, TwoFingersPinchTheScansEar) {
    const std::string assets = EARCLINIC_ASSET_DIR;
    if (!std::filesystem::exists(std::filesystem::path(assets) / "gear.png")) {
        GTEST_SKIP() << "no asset pack at " << assets;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    eng::AssetPath::set({assets});
    earclinic::closeApplication();
    earclinic::startIn(*earclinic::findScene("Playarea_3_Ending"), 1);
    Effects live;
    eng::Director::instance().addObserver(&live);
    const auto record = tempFile("fingers_test.txt");

    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER | SDL_INIT_EVENTS), 0) << SDL_GetError();
    std::vector<Timed> events;
    Uint32 t = 1000;
    auto at = [&](Uint32 wait, const SDL_Event& e) {
        t += wait;
        events.push_back({t, e});
    };
    // The torch, the machine's slide-in, the gear along its rail: the scan is ready to pinch.
    // The waits leave room for a slow (sanitizer) build, whose game time runs behind real time.
    at(0, finger(SDL_FINGERDOWN, 7, 520, 728));
    at(50, finger(SDL_FINGERUP, 7, 520, 728));
    at(4000, finger(SDL_FINGERDOWN, 7, 175, 309));
    for (int x = 170; x >= 60; x -= 5) {
        at(35, finger(SDL_FINGERMOTION, 7, static_cast<float>(x), 309));
    }
    at(35, finger(SDL_FINGERUP, 7, 60, 309));
    // Two fingers on the ear, landing one after the other, close in: each finger's motion is
    // an event of its own, as SDL gives them.
    at(1500, finger(SDL_FINGERDOWN, 11, 300, 430));
    at(50, finger(SDL_FINGERDOWN, 12, 460, 430));
    for (int k = 1; k <= 80; ++k) {
        at(30, finger(SDL_FINGERMOTION, 11, static_cast<float>(300 + k), 430));
        at(0, finger(SDL_FINGERMOTION, 12, static_cast<float>(460 - k), 430));
    }
    at(50, finger(SDL_FINGERUP, 11, 380, 430));
    at(50, finger(SDL_FINGERUP, 12, 380, 430));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    at(1500, quit);
    scheduleAll(events);
    earclinic::WindowOptions options;
    options.assetDir = assets;
    options.recordPath = record.string();
    options.startLine = "start Playarea_3_Ending 1";
    ASSERT_EQ(earclinic::runWindow(options), 0);

    const auto ears = earclinic::harness::findByName(earclinic::harness::selectorRoot(), "Ear_Big");
    ASSERT_FALSE(ears.empty());
    // Each closing move of both fingers in one set shrinks the ear a step; one finger at a time
    // never does. How many steps depends on how many moves the loaded machine merged.
    const float scale = ears[0]->getScaleX();
    EXPECT_LT(scale, 0.99f);
    eng::Director::instance().removeObserver(&live);

    std::ifstream in(record);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\ndown.1 460 430\n"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("\nmove2 "), std::string::npos) << text.str();

    // The recording replays headless (its start line relaunches the game, which forgets
    // observers: the trace tells what the replay did).
    earclinic::closeApplication();
    const auto trace = tempFile("fingers_test.jsonl");
    // ...to the very ear the window left.
    char checks[160];
    std::snprintf(
        checks, sizeof checks,
        "frames 1\nexpect node @Ear_Big scalex > %.4f\nexpect node @Ear_Big scalex < %.4f\n",
        scale - 0.0001, scale + 0.0001);
    const auto script = earclinic::harness::parseScript(text.str() + checks, record.string());
    earclinic::harness::RunConfig config;
    config.tracePath = trace.string();
    std::ostringstream errors;
    EXPECT_EQ(earclinic::harness::runScript(script, config, errors), 0) << errors.str();
    earclinic::closeApplication();
    std::ifstream replayed(trace);
    std::stringstream lines;
    lines << replayed.rdbuf();
    for (const std::string& file : live.started) {
        EXPECT_NE(lines.str().find("\"file\":\"" + file + "\""), std::string::npos) << file;
    }
    std::filesystem::remove(trace);
    std::filesystem::remove(record);
}
