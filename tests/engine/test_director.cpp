/*
 * Drives the director frame by frame through scene changes and checks which scene runs, what
 * observers are told and when the scenes left behind are destroyed. A change is a request that a
 * later frame carries out, so the tests ask, step some frames and then look. Scenes are counted as
 * they die, which shows both a leak and a release that comes too early. Frames last 1/60 s, so the
 * frame counts follow from the durations: a 0.5 s transition takes 30.
 */
#include "engine_fixture.h"

#include "engine/actions_instant.h"
#include "engine/actions_interval.h"
#include "engine/layer.h"
#include "engine/transition.h"

#include <string>
#include <vector>

using eng::Scene;
using eng::TransitionKind;
using eng::TransitionScene;

namespace {

class DirectorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        director().addObserver(&log);
    }
    // A named scene whose death is counted.
    Scene* scene(const char* name) {
        // The scene keeps the address of its map entry, which stays valid as other names are
        // added. Scenes of one name would share a count.
        auto* s = new Counted<Scene>(&deaths[name]);
        s->setName(name);
        // The test keeps no reference of its own, so the scene lives just as long as the pool or
        // the director holds it; a raw pointer to it may be used no longer than that.
        s->autorelease();
        return s;
    }
    TransitionScene* fade(Scene* in, float seconds = 0.5f) {
        return TransitionScene::create(TransitionKind::CrossFade, seconds, in);
    }
    std::vector<std::string> sceneEvents() const {
        std::vector<std::string> out;
        // `rfind` from position 0 tests the start of the line alone, so an event that has `log `
        // further in is kept.
        for (const auto& l : log.lines)
            if (l.rfind("log ", 0) != 0)
                out.push_back(l);
        return out;
    }

    EventLog log;
    std::map<std::string, int> deaths;
};

} // namespace

TEST_F(DirectorTest, InstantReplacementReleasesTheOldSceneAtTheNextFrame) {
    Scene* a = scene("a");
    director().runWithScene(a);
    EXPECT_EQ(director().runningScene(), a);
    EXPECT_TRUE(a->isRunning());

    director().replaceScene(scene("b"));
    EXPECT_EQ(director().runningScene(), a) << "nothing changes before the next frame";
    frames(1);
    EXPECT_EQ(director().runningScene()->getName(), "b");
    EXPECT_EQ(deaths["a"], 1);
    // A change without a transition is reported as kind -1 and length 0; a cross-fade, as in the
    // next test, is kind 0 with its seconds.
    EXPECT_EQ(sceneEvents(),
              (std::vector<std::string>{"enter a", "replace -1 0.000000", "enter b"}));
}

TEST_F(DirectorTest, WithATransitionBothScenesLiveUntilItEndsThenTheOldOneGoes) {
    Scene* a = scene("a");
    director().runWithScene(a);
    Scene* b = scene("b");
    director().replaceScene(fade(b, 0.5f));
    frames(1);
    ASSERT_TRUE(director().isInTransition());
    TransitionScene* t = director().runningTransition();
    EXPECT_EQ(t->outScene(), a);
    EXPECT_EQ(t->inScene(), b);
    EXPECT_TRUE(a->isRunning());
    EXPECT_TRUE(b->isRunning());
    // The frame that starts the transition already moves it on: 1/60 s of 0.5 s is 1/30. So 28
    // more frames leave it one short of its end.
    EXPECT_NEAR(t->progress(), 1.0f / 30, 1e-4);

    frames(28);
    EXPECT_TRUE(director().isInTransition());
    EXPECT_EQ(deaths["a"], 0);
    frames(1); // 30 frames of 1/60 s
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(director().runningScene(), b);
    EXPECT_EQ(deaths["a"], 1);
    EXPECT_EQ(sceneEvents(),
              (std::vector<std::string>{"enter a", "replace 0 0.500000", "enter b"}));
}

TEST_F(DirectorTest, RequestsDuringATransitionAreCarriedOutAtItsEndAndTheLastWins) {
    director().runWithScene(scene("a"));
    director().replaceScene(fade(scene("b"), 0.2f));
    frames(2);
    ASSERT_TRUE(director().isInTransition());
    director().replaceScene(fade(scene("c"), 0.2f)); // e.g. two taps in one frame
    director().replaceScene(scene("d"));
    // The fade takes 12 frames and has had 2, so these 12 pass its end by 2, which leaves time for
    // the waiting request to be carried out.
    frames(12);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(director().runningScene()->getName(), "d");
    EXPECT_EQ(deaths["c"], 1) << "the overruled request is dropped unseen";
    EXPECT_EQ(deaths["a"], 1);
    EXPECT_EQ(deaths["b"], 1);
}

TEST_F(DirectorTest, OutgoingSceneTimersMayAskForAChangeDuringTheTransition) {
    // The outgoing scene keeps running during the transition; its action asks for another
    // change mid-way, which must neither crash nor be lost.
    Scene* a = scene("a");
    director().runWithScene(a);
    // The action calls this object by address, so it must outlive the action. Its `RefPtr` keeps
    // the target alive until the director is asked to take it.
    struct Asker : eng::Ref {
        eng::RefPtr<Scene> target;
        void ask() { eng::Director::instance().replaceScene(target.get()); }
    } asker;
    asker.target.reset(scene("z"));
    a->runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.1f), eng::CallFunc::create(eng::bind(&asker, &Asker::ask))}));
    director().replaceScene(fade(scene("b"), 0.5f));
    // The request comes after about 6 frames and has to wait for the transition to end at 30; 45
    // leaves room for the change itself.
    frames(45);
    EXPECT_EQ(director().runningScene(), asker.target.get());
    EXPECT_EQ(deaths["a"], 1);
}

TEST_F(DirectorTest, TransitionFactoryRejectsKindsOutsideTheTable) {
    // The valid kinds run from 0 to 33, so -1 and 34 are the nearest values outside on either
    // side.
    for (int kind : {-1, 34, 1000})
        EXPECT_EQ(TransitionScene::create(kind, 0.5f, Scene::create()), nullptr) << kind;
    for (int kind = 0; kind < eng::kTransitionKindCount; ++kind) {
        TransitionScene* t = TransitionScene::create(kind, 0.5f, Scene::create());
        ASSERT_NE(t, nullptr) << kind;
        EXPECT_EQ(static_cast<int>(t->kind()), kind);
        EXPECT_STRNE(eng::transitionKindName(kind), "");
    }
    EXPECT_STREQ(eng::transitionKindName(0), "CrossFade");
    EXPECT_STREQ(eng::transitionKindName(33), "ZoomFlipY");
    EXPECT_EQ(TransitionScene::create(0, 0.5f, nullptr), nullptr);

    const TransitionScene* tiles =
        TransitionScene::create(TransitionKind::TurnOffTiles, 1, Scene::create());
    std::vector<int> order = tiles->tileOrder();
    ASSERT_EQ(order.size(), std::size_t(tiles->gridColumns() * tiles->gridRows()));
    // Once sorted, a permutation of n tiles reads 0 to n-1: {2, 0, 1} passes, while {2, 0, 0}
    // becomes 0, 0, 2 and fails at index 1.
    std::sort(order.begin(), order.end());
    for (std::size_t i = 0; i < order.size(); ++i)
        ASSERT_EQ(order[i], int(i)) << "tile order must be a permutation";
}

TEST_F(DirectorTest, ReplacingTheRunningSceneByItselfIsIgnored) {
    Scene* a = scene("a");
    director().runWithScene(a);
    eng::Node* n = eng::Node::create();
    a->addChild(n);
    // Serves as a probe: it needs 60 frames and gets 41, so it can be missing at the end only if
    // the scene was cleaned up.
    n->runAction(eng::MoveBy::create(1, {60, 0}));
    director().replaceScene(a);
    frames(1);
    director().replaceScene(fade(a));
    frames(40);
    EXPECT_EQ(director().runningScene(), a);
    EXPECT_TRUE(a->isRunning());
    EXPECT_EQ(n->numberOfRunningActions(), 1u) << "the scene must not have been cleaned up";
}

TEST_F(DirectorTest, ZeroDurationTransitionFinishesInOneFrame) {
    director().runWithScene(scene("a"));
    // The frame that carries out the request must also end the transition, so a length of 0 needs
    // no special case in the caller.
    director().replaceScene(fade(scene("b"), 0));
    frames(1);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(director().runningScene()->getName(), "b");
}

TEST_F(DirectorTest, PushPopAndPopToRootKeepTheScenesBelow) {
    director().runWithScene(scene("root"));
    director().pushScene(scene("second"));
    frames(1);
    director().pushScene(scene("third"));
    frames(1);
    EXPECT_EQ(director().sceneStackSize(), 3u);
    EXPECT_FALSE(director().runningScene()->getName() != "third");
    director().popScene();
    frames(1);
    EXPECT_EQ(director().runningScene()->getName(), "second");
    EXPECT_EQ(deaths["third"], 1);
    director().pushScene(scene("fourth"));
    frames(1);
    // Drops `second` and `fourth` in one request, where `popScene` takes off just the top one.
    director().popToRootScene();
    frames(1);
    EXPECT_EQ(director().runningScene()->getName(), "root");
    EXPECT_TRUE(director().runningScene()->isRunning());
    EXPECT_EQ(deaths["second"], 1);
    EXPECT_EQ(deaths["fourth"], 1);
    director().popScene(); // popping the last scene ends the game
    frames(1);
    EXPECT_TRUE(director().ended());
}

TEST_F(DirectorTest, PauseFreezesTimeAndStoppedAnimationRunsNothing) {
    Scene* a = scene("a");
    director().runWithScene(a);
    eng::Node* n = eng::Node::create();
    a->addChild(n);
    n->runAction(eng::MoveBy::create(1, {60, 0}));
    director().pause();
    frames(10);
    // Unpaused, the node would have moved one unit a frame and stand at about 10.
    EXPECT_EQ(n->getPositionX(), 0);
    director().replaceScene(scene("b")); // scene changes still happen while paused
    frames(1);
    EXPECT_EQ(director().runningScene()->getName(), "b");

    director().resume();
    director().stopAnimation();
    const auto before = director().frameCount();
    // Unlike a pause, stopped animation holds back scene changes too: the request is kept, no
    // frame is counted, and the first frame after the restart carries it out.
    director().replaceScene(scene("c"));
    frames(5);
    EXPECT_EQ(director().frameCount(), before);
    EXPECT_EQ(director().runningScene()->getName(), "b");
    director().startAnimation();
    frames(1);
    EXPECT_EQ(director().runningScene()->getName(), "c");
}

TEST_F(DirectorTest, ResetTearsDownEverythingItHolds) {
    director().runWithScene(scene("a"));
    director().replaceScene(fade(scene("b")));
    frames(3);
    // Moves the generator off its first value; without this draw, the comparison with a new
    // `Random` below would pass even if the reset left the generator alone.
    director().random().next();
    director().reset();
    EXPECT_EQ(director().runningScene(), nullptr);
    EXPECT_EQ(deaths["a"], 1);
    EXPECT_EQ(deaths["b"], 1);
    EXPECT_EQ(director().frameCount(), 0u);
    EXPECT_EQ(eng::Random().next(), director().random().next());
    EXPECT_EQ(eng::Node::create()->serial(), 1u);
}

TEST_F(DirectorTest, ASceneReplacedBeforeItRunsIsReleasedWithEverythingInIt) {
    // Two requests in one frame (one touch on two overlapping buttons): the first scene never
    // runs, yet its nodes have repeating actions that hold them. Whatever comes second, the
    // first scene and its nodes must die.
    struct Case {
        const char* name;
        void (*second)(eng::Director&, Scene*);
    };
    const Case cases[] = {
        {"replace", [](eng::Director& d, Scene* s) { d.replaceScene(s); }},
        {"replace with a transition",
         [](eng::Director& d, Scene* s) {
             d.replaceScene(TransitionScene::create(TransitionKind::CrossFade, 0.1f, s));
         }},
        {"push", [](eng::Director& d, Scene* s) { d.pushScene(s); }},
        {"pop", [](eng::Director& d, Scene*) { d.popScene(); }},
        {"reset", [](eng::Director& d, Scene*) { d.reset(); }},
    };
    for (const Case& c : cases) {
        for (const bool transition : {false, true}) {
            director().reset();
            director().runWithScene(Scene::create());
            frames(1);
            // One counter for the scene and its two nodes, so 3 means that all of them died.
            int died = 0;
            auto* first = new Counted<Scene>(&died);
            first->autorelease();
            for (int i = 0; i < 2; ++i) {
                auto* n = new Counted<eng::Node>(&died);
                n->autorelease();
                first->addChild(n);
                // A repeat without end does not finish by itself, so the nodes can go only if the
                // scene that never ran is cleaned up as well.
                n->runAction(eng::RepeatForever::create(eng::RotateBy::create(1, 90)));
            }
            // The cast gives both branches the type `Scene*`; the two pointer types have no
            // conversion to each other.
            director().replaceScene(
                transition ? TransitionScene::create(TransitionKind::CrossFade, 0.1f, first)
                           : static_cast<Scene*>(first));
            // Pop and reset ignore this second scene, and it is not a counted one, so it cannot
            // change the total.
            c.second(director(), Scene::create());
            // A 0.1 s transition takes 6 frames, so 20 see it through and leave time for a request
            // that waited for its end.
            frames(20);
            eng::AutoreleasePool::drain(); // a popped last scene ends the game: no more frames
            EXPECT_EQ(died, 3) << c.name << (transition ? ", the first with a transition" : "");
        }
    }
}
