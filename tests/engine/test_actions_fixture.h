#pragma once
// A live scene and a frame clock for the action, timer, grid and particle tests.

#include "engine/action_manager.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/scheduler.h"

#include <gtest/gtest.h>

#include <cmath>

namespace eng::testing {

inline constexpr float kFrame = 1.0f / 60;

class LiveScene : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().reset();
        scene_ = Scene::create();
        Director::instance().runWithScene(scene_);
        node_ = Node::create();
        scene_->addChild(node_);
        step(0); // apply the scene change and drain the pool
    }
    void TearDown() override { Director::instance().reset(); }

    // One engine frame of dt seconds.
    void step(float dt) { Director::instance().step(dt); }
    // Whole frames of 1/60 s covering `seconds`.
    void run(double seconds) {
        const long frames = std::lround(seconds * 60);
        for (long i = 0; i < frames; ++i)
            step(kFrame);
    }
    std::size_t running(const Node* n) const {
        return Director::instance().actionManager().runningActionCount(n);
    }

    Scene* scene_ = nullptr;
    Node* node_ = nullptr; // a plain node in the running scene
};

} // namespace eng::testing
