// Shared set-up of the engine tests: a clean director before and after each test.
#pragma once

#include "engine/director.h"
#include "engine/observer.h"
#include "engine/scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Gives engine tests a reset director and the means to watch what the engine does over time. A
// test advances the engine by whole frames through the director, then reads the results from the
// scene, from a counter that grows as wrapped objects die, or from an observer that writes engine
// events down as text lines. Comparing those lines checks both the events and their order.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Director::instance().reset(); }
    void TearDown() override { eng::Director::instance().reset(); }

    eng::Director& director() { return eng::Director::instance(); }
    // Steps of 1/60 s, so frames(30) advances half a second; zero or a negative n takes no step.
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            director().step(1.0f / 60);
    }
};

/// Counts its own destructions into a shared counter, to observe lifetimes.
template <class Base> class Counted : public Base {
public:
    explicit Counted(int* deaths) : deaths_(deaths) {}
    ~Counted() override { ++*deaths_; }

private:
    // Borrowed, so the counter must outlive the object; one local to a test body is gone before
    // TearDown runs.
    int* deaths_;
};

/// Records observer events as text lines, in order.
struct EventLog : eng::EngineObserver {
    std::vector<std::string> lines;
    void sceneEntered(eng::Scene& s) override {
        lines.push_back(std::string("enter ") + s.getName());
    }
    void sceneReplaced(int kind, float d) override {
        // std::to_string writes a float with six decimals, so kind 0 and 0.5 s read "replace 0
        // 0.500000".
        lines.push_back("replace " + std::to_string(kind) + " " + std::to_string(d));
    }
    void effectStarted(const std::string& f, bool loop, unsigned id) override {
        lines.push_back("effect " + f + (loop ? " loop " : " once ") + std::to_string(id));
    }
    void effectStopped(unsigned id) override { lines.push_back("stop " + std::to_string(id)); }
    void allEffectsStopped() override { lines.push_back("stop all"); }
    void musicStarted(const std::string& f, bool loop) override {
        lines.push_back("music " + f + (loop ? " loop" : " once"));
    }
    void musicStopped() override { lines.push_back("music stop"); }
    void volumeChanged(float m, float e) override {
        lines.push_back("volume " + std::to_string(m) + " " + std::to_string(e));
    }
    void urlOpened(const std::string& t) override { lines.push_back("url " + t); }
    void logLine(const std::string& t) override { lines.push_back("log " + t); }
};
