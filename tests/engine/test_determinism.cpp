/*
 * Plays the same scripted 600-frame session from a given seed and checks that equal seeds give
 * identical traces while another seed does not. A timer draws random targets, scripted touches
 * drag the node and a fade replaces the scene, so timers, actions, input and scene changes all
 * take part.
 */
#include "engine_fixture.h"

#include "engine/actions_interval.h"
#include "engine/layer.h"
#include "engine/scheduler.h"
#include "engine/transition.h"

#include <cstdio>
#include <string>

namespace {

// A small game: random jumps on a timer, a drag that moves a node, a scene change mid-way.
class Playground : public eng::Layer {
public:
    std::string* trace = nullptr;
    eng::Node* dot = nullptr;

    bool init() override {
        if (!Layer::init())
            return false;
        setTouchEnabled(true);
        dot = eng::Node::create();
        dot->setContentSize({10, 10});
        addChild(dot);
        schedule(eng::bind(this, &Playground::hop), 0.25f);
        return true;
    }
    void hop(float) {
        eng::Random& r = eng::Director::instance().random();
        // Separate statements fix the order of the two draws, x first and then y; swapping them
        // would change the trace.
        const float x = 768 * r.uniform();
        const float y = 1024 * r.uniform();
        dot->runAction(eng::MoveTo::create(0.2f, {x, y}));
    }
    void onTouchesMoved(const eng::TouchSet& touches) override {
        const eng::Vec2 p = touches.anyObject()->getLocation();
        dot->setPosition(p);
    }
};

std::string play(std::uint64_t seed) {
    eng::Director& d = eng::Director::instance();
    d.reset();
    // Has to follow reset(), which puts the generator back to its default start and would undo the
    // seed.
    d.random().reseed(seed);
    std::string trace;
    auto* scene = eng::Scene::create();
    auto* layer = new Playground();
    layer->init();
    layer->autorelease();
    scene->addChild(layer);
    d.runWithScene(scene);
    for (int frame = 0; frame < 600; ++frame) {
        if (frame == 100)
            d.handleTouches(eng::TouchPhase::Began, {{1, {100, 100}}});
        if (frame > 100 && frame < 130)
            d.handleTouches(eng::TouchPhase::Moved, {{1, {100.0f + frame, 100}}});
        if (frame == 130)
            d.handleTouches(eng::TouchPhase::Ended, {{1, {230, 100}}});
        if (frame == 400)
            d.replaceScene(eng::TransitionScene::create(0, 0.5f, eng::Scene::create()));
        d.step(1.0f / 60);
        // From frame 400 on the old scene is on its way out and takes the layer and its dot with
        // it, so these raw pointers are read only before that.
        if (frame % 10 == 0 && d.runningScene() && !d.isInTransition() && frame < 400) {
            char line[96];
            std::snprintf(line, sizeof line, "%d %.4f %.4f\n", frame,
                          double(layer->dot->getPositionX()), double(layer->dot->getPositionY()));
            trace += line;
        }
    }
    // One more draw shows how far the generator has come, so a run with a different number of
    // draws differs even when the sampled positions agree.
    trace += std::to_string(d.random().next());
    d.reset();
    return trace;
}

} // namespace

TEST(Determinism, SameSeedAndInputsGiveTheSameRunTwice) {
    const std::string first = play(2026);
    EXPECT_EQ(first, play(2026));
    EXPECT_NE(first, play(2027)) << "the run must actually depend on the seeded source";
}
