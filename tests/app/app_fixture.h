#pragma once
// What the app tests share: a clean process before and after each test, a stand-in title
// screen that needs no asset pack, and an observer that writes the engine's events as text.

#include "engine/director.h"
#include "engine/layer.h"
#include "engine/observer.h"
#include "engine/scene.h"
#include "scenes/Application.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

// A title screen of plain colour layers. It draws from the random source and animates, so that
// a replay has something to reproduce.
class TestTitle : public eng::Layer {
public:
    static int built; // scenes made so far in this test
    static eng::Scene* scene();
    const char* className() const override { return "TestTitle"; }
    bool init() override;
    void Wander(float dt);

private:
    eng::Node* dot_ = nullptr;
};

// The engine's events as lines of text, in order.
struct EventTrace : eng::EngineObserver {
    std::vector<std::string> lines;
    void sceneEntered(eng::Scene& scene) override;
    void sceneReplaced(int kind, float duration) override;
    void musicStarted(const std::string& file, bool loop) override;
    void musicStopped() override { lines.push_back("music stopped"); }
    void volumeChanged(float music, float effects) override;
    void effectStarted(const std::string& file, bool loop, unsigned id) override;
    void logLine(const std::string& text) override { lines.push_back("log " + text); }
};

// The class name of a scene's screen layer (its first child), or of the scene itself.
std::string screenOf(const eng::Scene* scene);

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        earclinic::closeApplication();
        earclinic::setTitleSceneFactory(&TestTitle::scene);
        TestTitle::built = 0;
        director().addObserver(&trace);
    }
    void TearDown() override {
        director().removeObserver(&trace);
        earclinic::closeApplication();
    }
    void advance(double seconds) {
        const long frames = std::lround(seconds * 60);
        for (long i = 0; i < frames; ++i)
            director().step(1.0f / 60);
    }
    eng::Director& director() { return eng::Director::instance(); }

    EventTrace trace;
};
