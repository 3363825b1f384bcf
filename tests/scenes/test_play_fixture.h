#pragma once
// A running PlayArea_1 on the headless engine with the generated asset pack, driven by touches
// in design units, with the sounds, stop-alls, logs and scene changes it caused recorded.

#include "engine/asset_path.h"
#include "engine/director.h"
#include "engine/observer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/touch.h"
#include "scenes/Application.h"
#include "scenes/Globals.h"
#include "scenes/PlayArea_1.h"
#include "scenes/play/kit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace playtest {

// What the engine reported while a test ran.
struct Recorder : eng::EngineObserver {
    std::vector<std::string> events; // "effect FILE", "loop FILE", "stopall", "scene NAME", ...
    std::vector<std::string> logs;
    int lastTransition = -2;
    float lastDuration = -1;

    std::vector<unsigned> loops;            // ids of the looping effects started
    std::map<std::string, unsigned> lastId; // the id of each file's latest start

    void effectStarted(const std::string& file, bool loop, unsigned id) override {
        events.push_back((loop ? "loop " : "effect ") + file);
        if (loop)
            loops.push_back(id);
        lastId[file] = id;
    }
    // Whether the latest start of that file is still playing (started and not stopped).
    bool playing(const std::string& file) const {
        const auto it = lastId.find(file);
        return it != lastId.end() && eng::Director::instance().audio().isEffectActive(it->second);
    }
    // Whether any looping effect started while recording is still playing.
    bool loopPlaying() const {
        for (unsigned id : loops)
            if (eng::Director::instance().audio().isEffectActive(id))
                return true;
        return false;
    }
    void allEffectsStopped() override { events.push_back("stopall"); }
    void sceneEntered(eng::Scene& scene) override {
        const auto& kids = scene.getChildren();
        events.push_back(std::string("scene ") + (kids.empty() ? "?" : kids.front()->className()));
    }
    void sceneReplaced(int kind, float duration) override {
        lastTransition = kind;
        lastDuration = duration;
    }
    void volumeChanged(float music, float effects) override {
        events.push_back("volume " + std::to_string(music) + " " + std::to_string(effects));
    }
    void logLine(const std::string& text) override { logs.push_back(text); }

    // How many times an effect of that file was started (one-shot or looping).
    int count(const std::string& file) const {
        return static_cast<int>(std::count(events.begin(), events.end(), "effect " + file) +
                                std::count(events.begin(), events.end(), "loop " + file));
    }
    // Index of the first event equal to text at or after `from`, or -1.
    int find(const std::string& text, std::size_t from = 0) const {
        for (std::size_t i = from; i < events.size(); ++i)
            if (events[i] == text)
                return static_cast<int>(i);
        return -1;
    }
    void clear() { events.clear(); }
};

inline std::string imageOf(const eng::Node* node) {
    const auto* sprite = dynamic_cast<const eng::Sprite*>(node);
    return sprite && sprite->getTexture() ? sprite->getTexture()->name() : std::string();
}

class PlayFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override { start(1); }

    void TearDown() override {
        eng::Director::instance().removeObserver(&rec);
        earclinic::closeApplication();
    }

    // Starts the game straight into a scene (phase 1 unless told) with the given patient.
    void start(int character, earclinic::SceneFactory scene = &PlayArea_1::scene) {
        eng::Director::instance().removeObserver(&rec);
        earclinic::closeApplication();
        eng::AssetPath::set({EARCLINIC_TEST_ASSET_DIR});
        Character_Selected = character;
        earclinic::setTitleSceneFactory(scene);
        earclinic::rendererInit(static_cast<int>(eng::kDesignSize.width),
                                static_cast<int>(eng::kDesignSize.height));
        eng::Director::instance().addObserver(&rec);
        frames(1);
        rec.clear();
    }

    eng::Director& director() { return eng::Director::instance(); }

    // The running scene's layer, or null when another scene runs.
    template <class T = PlayArea_1> T* layer() {
        eng::Scene* scene = director().runningScene();
        if (!scene || scene->getChildren().empty())
            return nullptr;
        return dynamic_cast<T*>(scene->getChildren().front());
    }
    PlayArea_1& play() {
        PlayArea_1* p = layer();
        EXPECT_NE(p, nullptr);
        return *p;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            director().step(kFrame);
    }
    void wait(float seconds) { frames(static_cast<int>(std::lround(seconds * 60))); }

    // Touches in design units (origin bottom-left); each delivers and then runs one frame.
    void touch(eng::TouchPhase phase, eng::Vec2 p) {
        director().handleTouches(phase, {eng::RawTouch{0, {p.x, eng::kDesignSize.height - p.y}}});
        frames(1);
    }
    void down(eng::Vec2 p) { touch(eng::TouchPhase::Began, p); }
    void move(eng::Vec2 p) { touch(eng::TouchPhase::Moved, p); }
    void up(eng::Vec2 p) { touch(eng::TouchPhase::Ended, p); }
    void tap(eng::Vec2 p) {
        down(p);
        up(p);
    }
    // Down at a, n moves along the line to b, up at b.
    void drag(eng::Vec2 a, eng::Vec2 b, int n = 20) {
        down(a);
        for (int k = 1; k <= n; ++k)
            move(a + (b - a) * (static_cast<float>(k) / n));
        up(b);
    }
    // n moves on a small circle round p (the finger stays down).
    void rub(eng::Vec2 p, float radius, int n) {
        for (int k = 0; k < n; ++k) {
            const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(n);
            move(p + eng::Vec2(radius * std::cos(a), radius * std::sin(a)));
        }
    }

    static eng::Vec2 centre(const eng::Node* node) {
        const eng::Rect box = node->boundingBox();
        return {box.getMidX(), box.getMidY()};
    }

    // Drives the opening chain to the lit torch by the touches a player would make.
    void lightTorch();

    Recorder rec;
};

} // namespace playtest
