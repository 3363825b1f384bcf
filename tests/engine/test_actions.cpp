/*
 * Runs actions on nodes of a live scene, advances time in frames or in one long step, and compares
 * position, scale, rotation, opacity and the number of running actions with values worked out by
 * hand. Callbacks add text to a log, so the order and the count of instant actions can be checked
 * along with the motion. The last part runs a crowded scene twice from one seed and once from
 * another, and hashes each frame to show that the outcome depends on the seed alone.
 */
#include "test_actions_fixture.h"

#include "engine/actions_ease.h"
#include "engine/actions_grid.h"
#include "engine/actions_instant.h"
#include "engine/actions_interval.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace eng {
namespace {

using testing::kFrame;

// Records calls through a real member function, the way scenes bind their methods.
struct Recorder {
    std::vector<std::string> calls;
    // Runs after the call is recorded, so a hook that removes the node or stops its actions still
    // leaves its "hit" in calls.
    std::function<void()> onCall;
    void hit() {
        calls.push_back("hit");
        if (onCall)
            onCall();
    }
    void withNode(Node* n) { calls.push_back("node " + n->getName()); }
    // Reads the pointer as C text, so callers must pass a string that ends in a null character.
    void withData(Node*, void* d) { calls.push_back(static_cast<const char*>(d)); }
};

CallFunc* mark(std::vector<std::string>& log, std::string text) {
    // The text is copied into the callback but the log is held by reference, so the log must
    // outlive the last step that can run this action.
    return CallFunc::create(Callback<void()>([&log, text] { log.push_back(text); }, {}));
}

class Actions : public testing::LiveScene {};

TEST_F(Actions, SequenceRunsItsPartsInTurnAndCountsOnce) {
    node_->runAction(Sequence::create({MoveBy::create(1, {10, 0}), MoveBy::create(1, {0, 10})}));
    // The sequence counts as one running action, whichever of its parts is active.
    EXPECT_EQ(running(node_), 1u);
    run(0.5);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 5);
    EXPECT_EQ(node_->getPositionY(), 0);
    // Now at 1.5 s: the first move is complete at x = 10 and the second is halfway, at y = 5.
    run(1.0);
    EXPECT_EQ(node_->getPositionX(), 10);
    EXPECT_FLOAT_EQ(node_->getPositionY(), 5);
    EXPECT_EQ(running(node_), 1u);
    run(0.5);
    EXPECT_EQ(node_->getPosition(), Vec2(10, 10));
    EXPECT_EQ(running(node_), 0u);
}

TEST_F(Actions, SpawnLastsAsLongAsItsLongestPart) {
    node_->runAction(Spawn::create({FadeTo::create(0.2f, 0), ScaleTo::create(0.5f, 2)}));
    node_->runAction(MoveBy::create(1, {1, 1}));
    EXPECT_EQ(running(node_), 2u);
    run(0.2);
    EXPECT_EQ(node_->getOpacity(), 0);
    EXPECT_LT(node_->getScale(), 2);
    // Stops one frame short of the spawn's 0.5 s: 12 frames, then 17, then the single step below
    // makes 30. The fade ended long before, yet the spawn still counts as running.
    run(0.3 - 1.0 / 60);
    EXPECT_EQ(running(node_), 2u);
    step(kFrame); // t = 0.5
    EXPECT_EQ(node_->getScale(), 2);
    // Only the separate one-second move is left.
    EXPECT_EQ(running(node_), 1u);
}

TEST_F(Actions, EveryKindLandsExactlyOnItsEndValue) {
    // Awkward floats: start + (end - start) * 1 is not end for most of these.
    struct Case {
        const char* name;
        // A factory, so each action is built just before it runs on the node that the loop has
        // prepared.
        std::function<FiniteTimeAction*()> make;
        std::function<void(Node*)> check;
    };
    // Absolute kinds must equal their target, and relative kinds must equal start plus change as
    // computed in float, hence sums such as 0.1f + 0.2f instead of 0.3f. The checks use exact
    // equality because a near miss is what this test looks for.
    const Case cases[] = {
        {"move to",
         [] {
             return MoveTo::create(0.7f, {0.3f, 123.456f});
         },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(0.3f, 123.456f)); }},
        {"move by",
         [] {
             return MoveBy::create(0.7f, {0.2f, -0.1f});
         },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(0.1f + 0.2f, 0.7f + -0.1f)); }},
        {"jump to",
         [] {
             return JumpTo::create(0.3f, {356.1f, 373.3f}, 200, 1);
         },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(356.1f, 373.3f)); }},
        {"scale to", [] { return ScaleTo::create(0.7f, 1.2f, 0.3f); },
         [](Node* n) {
             EXPECT_EQ(n->getScaleX(), 1.2f);
             EXPECT_EQ(n->getScaleY(), 0.3f);
         }},
        {"scale by", [] { return ScaleBy::create(0.7f, 3); },
         [](Node* n) { EXPECT_EQ(n->getScaleX(), 0.9f * 3); }},
        {"rotate to", [] { return RotateTo::create(0.7f, -360); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), -360); }},
        {"rotate by", [] { return RotateBy::create(0.7f, 0.1f); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), 0.7f + 0.1f); }},
        {"skew to", [] { return SkewTo::create(0.7f, 5.1f, 0.3f); },
         [](Node* n) { EXPECT_EQ(n->getSkewX(), 5.1f); }},
        {"fade to", [] { return FadeTo::create(0.7f, 21); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 21); }},
        {"tint to", [] { return TintTo::create(0.7f, 255, 200, 200); },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(255, 200, 200)); }},
        {"back-out move",
         [] {
             return EaseBackOut::create(MoveTo::create(0.3f, {475.1f, 96.7f}));
         },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(475.1f, 96.7f)); }},
        {"ease-out in a repeat",
         [] { return Repeat::create(EaseOut::create(ScaleTo::create(0.1f, 0.98f), 0.2f), 3); },
         [](Node* n) { EXPECT_EQ(n->getScaleY(), 0.98f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from these values, which the relative cases repeat in their expected
        // sums.
        node_->setPosition({0.1f, 0.7f});
        node_->setScale(0.9f);
        node_->setRotation(0.7f);
        node_->setOpacity(200);
        node_->runAction(c.make());
        // Longer than any case: the longest lasts 0.7 s and the repeat takes 3 x 0.1 s.
        run(2);
        EXPECT_EQ(running(node_), 0u);
        c.check(node_);
    }
}

TEST_F(Actions, ZeroAndNegativeDurationsCompleteInTheFirstStep) {
    std::vector<std::string> log;
    node_->runAction(MoveTo::create(0, {5, 5}));
    node_->runAction(ScaleTo::create(-1, 3));
    node_->runAction(Sequence::create({DelayTime::create(-0.5f), FadeIn::create(0),
                                       mark(log, "done"), MoveBy::create(0, {1, 0})}));
    // Cleared after the actions are added, so the 255 below has to come from the fade and not from
    // the starting opacity.
    node_->setOpacity(0);
    EXPECT_EQ(node_->getPosition(), Vec2(0, 0)) << "nothing happens before a step";
    step(kFrame);
    // The order of adding shows here: MoveTo sets x to 5 first, then the sequence's MoveBy adds 1.
    // The other way round, x would end at 5.
    EXPECT_EQ(node_->getPosition(), Vec2(6, 5));
    EXPECT_EQ(node_->getScale(), 3);
    EXPECT_EQ(node_->getOpacity(), 255);
    EXPECT_EQ(log, std::vector<std::string>{"done"});
    EXPECT_EQ(running(node_), 0u);
}

TEST_F(Actions, ALongFrameRunsEveryPassedPartInOrder) {
    std::vector<std::string> log;
    node_->runAction(Sequence::create({mark(log, "a"), DelayTime::create(0.1f), mark(log, "b"),
                                       MoveBy::create(0.2f, {10, 0}), mark(log, "c"),
                                       DelayTime::create(5), mark(log, "d")}));
    // One second covers 0.1 s of delay and 0.2 s of movement, and leaves 0.7 s in the 5 s delay,
    // so "d" must wait. The next step brings the total to 6 s, past the 5.3 s that "d" needs.
    step(1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(node_->getPositionX(), 10);
    step(5.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(Actions, RepeatsKeepTimeAcrossThousandsOfRuns) {
    // 0.25 s runs, 15 frames each: every boundary must fall on its frame, after 1000 runs too.
    std::vector<std::string> log;
    node_->runAction(
        Repeat::create(Sequence::create({MoveBy::create(0.25f, {1, 0}), mark(log, "r")}), 1000));
    Node* other = Node::create();
    scene_->addChild(other);
    std::vector<std::string> forever;
    other->runAction(
        RepeatForever::create(Sequence::create({DelayTime::create(0.1f), mark(forever, "f")})));
    // 15000 frames are 250 s, or 1000 runs of 0.25 s. Integer division gives the runs due: at
    // frame 44 the first log holds 2 entries and at frame 45 it holds 3. Time lost or gained at
    // each restart would add up and move a boundary to a neighbouring frame.
    for (int frame = 1; frame <= 15000; ++frame) {
        step(kFrame);
        ASSERT_EQ(log.size(), static_cast<std::size_t>(frame / 15)) << "frame " << frame;
        ASSERT_EQ(forever.size(), static_cast<std::size_t>(frame / 6)) << "frame " << frame;
    }
    EXPECT_EQ(node_->getPositionX(), 1000);
    EXPECT_EQ(running(node_), 0u);
    EXPECT_EQ(running(other), 1u);
}

TEST_F(Actions, RepeatForeverOfAnInstantBodyRunsOnceAFrame) {
    Recorder r;
    // An instant body uses up no time, so repeating it until the frame's time is spent would never
    // finish; hence the limit of one run per step.
    node_->runAction(RepeatForever::create(CallFunc::create(bind(&r, &Recorder::hit))));
    node_->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(-1), CallFunc::create(bind(&r, &Recorder::hit))})));
    for (int i = 0; i < 10; ++i)
        step(kFrame);
    step(10.0f); // a long frame is still one run
    // Eleven steps, ten short and one long, times two repeating actions. The delay of -1 counts as
    // zero, so the sequence is instant too.
    EXPECT_EQ(r.calls.size(), 22u);
}

TEST_F(Actions, RotateToTurnsTheShorterWay) {
    struct Case {
        float from, to, halfway;
    };
    // From 350 to 10 the turn is +20, passing 360 halfway; from 0 to 270 it is -90, passing -45. A
    // half turn, 0 to 180, goes the positive way, and 0 to -360 does not turn at all.
    const Case cases[] = {
        {350, 10, 360}, {10, 350, 0}, {0, 270, -45}, {0, -360, 0}, {720, 90, 765}, {0, 180, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        node_->setRotation(c.from);
        node_->runAction(RotateTo::create(1, c.to));
        run(0.5);
        EXPECT_NEAR(node_->getRotation(), c.halfway, 1e-3);
        run(0.5);
        // The final angle is the one asked for, not the one reached by turning: 720 to 90 heads
        // for 810 but ends at 90.
        EXPECT_EQ(node_->getRotation(), c.to);
    }
}

TEST_F(Actions, JumpsHopAboveThePathAndEndOnThePoint) {
    node_->runAction(JumpTo::create(1, {100, 0}, 50, 2));
    // Two hops in one second last 0.5 s each, so the first peaks at 0.25 s, with x a quarter of
    // the way.
    run(0.25);
    EXPECT_NEAR(node_->getPositionX(), 25, 1e-3);
    EXPECT_NEAR(node_->getPositionY(), 50, 1e-3) << "top of the first hop";
    run(0.25);
    EXPECT_NEAR(node_->getPositionY(), 0, 1e-3) << "between hops";
    run(0.5);
    EXPECT_EQ(node_->getPosition(), Vec2(100, 0));

    // Negative heights dip (the walking bob); a relative jump stacks with other moves.
    node_->runAction(JumpBy::create(1, {0, 0}, -30, 5));
    node_->runAction(MoveBy::create(1, {10, 0}));
    // Five dips in one second last 0.2 s each, so 0.1 s is the bottom of the first. Meanwhile the
    // other move has added 1 to x = 100.
    run(0.1);
    EXPECT_NEAR(node_->getPositionY(), -30, 1e-3);
    EXPECT_NEAR(node_->getPositionX(), 101, 1e-3);
    run(0.9);
    EXPECT_EQ(node_->getPosition(), Vec2(110, 0));
}

TEST_F(Actions, CallFunctionFormsPassTheNodeAndThePointer) {
    Recorder r;
    static char data[] = "data";
    node_->setName("drop");
    node_->runAction(Sequence::create({CallFunc::create(bind(&r, &Recorder::hit)),
                                       CallFuncN::create(bind(&r, &Recorder::withNode)),
                                       CallFuncND::create(bind(&r, &Recorder::withData), data)}));
    // All three callbacks are instant, so a single step runs them in sequence order.
    step(kFrame);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"hit", "node drop", "data"}));
}

TEST_F(Actions, CallbacksMayRemoveTheirNodeOrRestartItsActions) {
    // Removing the node in the middle of a sequence: the rest of the sequence never runs and
    // nothing touches the node once it is gone.
    struct Probe : Node {
        bool* gone;
        explicit Probe(bool* g) : gone(g) {}
        ~Probe() override { *gone = true; }
    };
    bool gone = false;
    auto* probe = new Probe(&gone);
    // Hands the creator's reference to the pool, so that removal from the scene can destroy the
    // node and set the flag.
    probe->autorelease();
    scene_->addChild(probe);
    Recorder r;
    r.onCall = [&] { probe->removeFromParent(); };
    probe->runAction(
        Sequence::create({CallFunc::create(bind(&r, &Recorder::hit)), MoveBy::create(1, {5, 5})}));
    // A second action on the same node, still unfinished when the callback removes that node
    // during the step.
    probe->runAction(MoveBy::create(1, {1, 1}));
    step(2.0f);
    EXPECT_TRUE(gone);

    // Stopping every action of the node from inside one, then starting new ones.
    Recorder again;
    again.onCall = [&] {
        node_->stopAllActions();
        node_->runAction(MoveTo::create(0.5f, {7, 7}));
    };
    node_->runAction(Sequence::create(
        {CallFunc::create(bind(&again, &Recorder::hit)), MoveBy::create(1, {100, 0})}));
    node_->runAction(ScaleTo::create(1, 5));
    step(kFrame);
    // Only the MoveTo started in the callback remains; the sequence that made the call and the
    // ScaleTo are both stopped.
    EXPECT_EQ(running(node_), 1u);
    run(0.5);
    EXPECT_EQ(node_->getPosition(), Vec2(7, 7));
    EXPECT_EQ(again.calls.size(), 1u);
}

TEST_F(Actions, AnActionRunsOnOneNodeAtATime) {
    Node* other = Node::create();
    scene_->addChild(other);
    auto* move = MoveTo::create(1, {10, 0});
    node_->runAction(move);
    other->runAction(move);
    // The second runAction has no effect while the action belongs to node_: the other node gains
    // no action and stays where it is.
    EXPECT_EQ(running(other), 0u);
    run(1);
    EXPECT_EQ(other->getPosition(), Vec2(0, 0));
    EXPECT_EQ(node_->getPosition(), Vec2(10, 0));
}

TEST_F(Actions, PausedNodesKeepTheirActionsWhereTheyStood) {
    node_->runAction(MoveBy::create(1, {60, 0}));
    run(0.5);
    node_->pauseSchedulerAndActions();
    // Three seconds would finish the move many times over; x stays at 30, and after the resume the
    // remaining half second brings it to 60.
    run(3);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 30);
    node_->resumeSchedulerAndActions();
    run(0.5);
    EXPECT_EQ(node_->getPositionX(), 60);

    // A node that is not in a live scene does not run its actions until it joins one.
    Node* loose = Node::create();
    loose->runAction(MoveBy::create(0.5f, {1, 0}));
    // Twice the length of the action, so x would already be 1 if time counted for a node outside
    // the scene.
    run(1);
    EXPECT_EQ(loose->getPositionX(), 0);
    scene_->addChild(loose);
    run(0.5);
    EXPECT_EQ(loose->getPositionX(), 1);
}

TEST_F(Actions, RelativeMovesStackWithOutsideChanges) {
    node_->runAction(MoveBy::create(1, {10, 0}));
    run(0.5);
    node_->setPosition(node_->getPosition() + Vec2(0, 100)); // the game moves it meanwhile
    run(0.5);
    // The move adds only its own change in each step, so the outside shift of 100 survives.
    // Setting start plus progress would have pulled y back to 0.
    EXPECT_EQ(node_->getPosition(), Vec2(10, 100));
}

} // namespace
} // namespace eng

namespace eng {
namespace {

// A busy frame loop under a seed: nodes with actions and grid effects, timers drawing random
// numbers, and then a hash of everything that moved. The same seed must give the same hash.
struct Busy : Node {
    void nudge(float) {
        // Drawn from the director's generator, which busyRun seeds, so the order in which timers
        // fire decides which node gets which number.
        const std::uint32_t r = Director::instance().random().next();
        // Shifts x by -3 to 3 and y by -2 to 2. For r = 100, 100 % 7 = 2 gives x - 1, and 14 % 5 =
        // 4 gives y + 2; the turn below is then 10 degrees.
        setPosition(getPosition() + Vec2(float(r % 7) - 3, float(r / 7 % 5) - 2));
        runAction(RotateBy::create(0.3f, float(r % 90)));
    }
};

std::uint64_t busyRun(std::uint64_t seed) {
    Director& d = Director::instance();
    d.reset();
    // Seeded after the reset and before any node exists, so every draw of the run comes from this
    // seed.
    d.random().reseed(seed);
    Scene* scene = Scene::create();
    d.runWithScene(scene);
    std::vector<Busy*> nodes;
    for (int i = 0; i < 12; ++i) {
        auto* n = new Busy();
        n->autorelease();
        n->setContentSize({40, 40});
        scene->addChild(n);
        // Intervals run from 0.05 s to 0.6 s, so the nodes fire at different rates and sometimes
        // in the same frame.
        n->schedule(bind(n, &Busy::nudge), 0.05f * float(i + 1));
        n->runAction(RepeatForever::create(
            Sequence::create({JumpBy::create(0.4f, {10, 0}, 15, 2),
                              EaseBounceOut::create(MoveBy::create(0.3f, {-10, 0})),
                              ShakyTiles3D::create(0.2f, {2, 2}, 3, false)})));
        nodes.push_back(n);
    }
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](float v) {
        std::uint32_t bits;
        // Copies the raw bits, so a difference in the last bit of a float changes the hash, where
        // rounded values could hide it.
        std::memcpy(&bits, &v, sizeof bits);
        // Xor followed by multiply makes the result depend on the order of the values as well as
        // on the values.
        h = (h ^ bits) * 1099511628211ull;
    };
    for (int frame = 0; frame < 600; ++frame) {
        d.step(testing::kFrame);
        for (Busy* n : nodes) {
            mix(n->getPositionX());
            mix(n->getPositionY());
            mix(n->getRotation());
            // A node may have no grid, so tile corners enter the hash only in frames where it has
            // one.
            if (const GridBase* g = n->grid())
                for (const Quad3& q : g->tiles())
                    mix(q.bl.x);
        }
    }
    // nodes holds plain pointers to objects of the scene, so no read of them may follow this
    // reset.
    d.reset();
    return h;
}

TEST(Replay, TheSameSeedGivesTheSameFrames) {
    const std::uint64_t first = busyRun(2024);
    EXPECT_EQ(busyRun(2024), first);
    // Guards against a hash that ignores the random moves, which would pass the equality check
    // above for any seed.
    EXPECT_NE(busyRun(2025), first);
}

} // namespace
} // namespace eng
