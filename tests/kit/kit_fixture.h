#pragma once
// The stage every kit test runs on: a clean engine, a running scene with one layer to add nodes
// to, and a temporary asset folder the test fills with tiny PNGs of the sizes it needs.

#include "engine/director.h"
#include "engine/layer.h"
#include "engine/observer.h"
#include "engine/scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Collects the engine's log lines.
struct LogCapture : eng::EngineObserver {
    std::vector<std::string> lines;
    void logLine(const std::string& text) override { lines.push_back(text); }
};

class KitTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes an opaque w x h PNG of one colour under `name` in the asset folder.
    void writePng(const std::string& name, int w, int h, unsigned rgba = 0xff0000ffu);
    // Steps the director for `seconds` in frames of 1/60 s (rounded to whole frames).
    void advance(double seconds);
    // Time the director has stepped since the test started.
    double now() const { return eng::Director::instance().totalTime(); }

    eng::Director& director() { return eng::Director::instance(); }

    eng::Layer* layer = nullptr; // the running scene's layer; nodes added to it are live
    std::string assetDir;
};
