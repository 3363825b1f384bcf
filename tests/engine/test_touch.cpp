/*
 * Drives raw touches and back-key presses through the director and checks which handlers hear
 * them, in what order, and in which coordinates. Test layers append a line to a journal on each
 * callback, and the tests compare the whole journal, so a missing, extra or misplaced call fails.
 * The fixture must point the journal at its own vector before any layer can be called. Layers come
 * in two kinds: those that receive touches as a set, and those asked one touch at a time that may
 * claim it.
 */
#include "engine_fixture.h"

#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "engine/transition.h"

#include <string>
#include <vector>

using eng::RawTouch;
using eng::Touch;
using eng::TouchPhase;
using eng::TouchSet;
using eng::Vec2;

namespace {

// Every handler writes "<name> <event> <id>" into one shared journal.
std::vector<std::string>* journal = nullptr;

void note(const std::string& who, const char* what, int id) {
    journal->push_back(who + " " + what + " " + std::to_string(id));
}

class SetLayer : public eng::Layer {
public:
    explicit SetLayer(std::string n) : name_(std::move(n)) {
        init();
        setTouchEnabled(true);
    }
    void onTouchesBegan(const TouchSet& s) override { each(s, "began"); }
    void onTouchesMoved(const TouchSet& s) override { each(s, "moved"); }
    void onTouchesEnded(const TouchSet& s) override { each(s, "ended"); }
    void onTouchesCancelled(const TouchSet& s) override { each(s, "cancelled"); }
    void onBackKey() override { journal->push_back(name_ + " back"); }
    // World position of the touch handled last, in whichever phase; the coordinate test reads it
    // after each call.
    Vec2 last;

private:
    void each(const TouchSet& s, const char* what) {
        for (Touch* t : s) {
            note(name_, what, t->getId());
            last = t->getLocation();
        }
    }
    std::string name_;
};

class OneLayer : public eng::Layer {
public:
    // Mode, priority and swallowing are set before touches are enabled, so the layer is never
    // enabled with default settings.
    OneLayer(std::string n, int priority, bool swallows, bool claims)
        : name_(std::move(n)), claims_(claims) {
        init();
        setTouchMode(eng::TouchMode::OneByOne);
        setTouchPriority(priority);
        setSwallowsTouches(swallows);
        setTouchEnabled(true);
    }
    bool onTouchBegan(Touch& t) override {
        // Refusals are journalled too, so a test can tell a handler that was asked and declined
        // from one that was never reached.
        note(name_, claims_ ? "claims" : "declines", t.getId());
        return claims_;
    }
    void onTouchMoved(Touch& t) override { note(name_, "moved", t.getId()); }
    void onTouchEnded(Touch& t) override { note(name_, "ended", t.getId()); }
    void onTouchCancelled(Touch& t) override { note(name_, "cancelled", t.getId()); }

private:
    std::string name_;
    bool claims_;
};

// The new object's reference goes to the autorelease pool, so callers must not release it; add it
// to a parent before running frames if it has to stay alive.
template <class T, class... A> T* make(A&&... a) {
    T* t = new T(std::forward<A>(a)...);
    t->autorelease();
    return t;
}

class TouchTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        journal = &events;
        scene = eng::Scene::create();
        director().runWithScene(scene);
    }
    void TearDown() override {
        // The journal pointer is cleared last, so a handler called while the base class tears down
        // still has a vector to write to.
        EngineTest::TearDown();
        journal = nullptr;
    }
    void touch(TouchPhase phase, int id, float x, float y) {
        // Sends one point per call, so each touch set holds at most that touch. Coordinates are
        // view coordinates.
        director().handleTouches(phase, {RawTouch{id, {x, y}}});
    }
    // A tap in view coordinates (origin top-left).
    void tap(int id, float x, float y) {
        touch(TouchPhase::Began, id, x, y);
        touch(TouchPhase::Ended, id, x, y);
    }

    std::vector<std::string> events;
    eng::Scene* scene = nullptr;
};

} // namespace

TEST_F(TouchTest, ViewPointsBecomeWorldPointsThroughTheStretchedDesignArea) {
    director().setFrameSize(384, 2048); // half as wide, twice as tall as the design
    SetLayer* layer = make<SetLayer>("layer");
    scene->addChild(layer);
    // Against the 768 x 1024 design, x doubles (96 to 192) and y halves (512 to 256 from the top);
    // flipping to a bottom-left origin gives 1024 - 256 = 768.
    touch(TouchPhase::Began, 1, 96, 512);
    EXPECT_EQ(layer->last, (Vec2{192, 768}));
    // The bottom edge of the view, y 2048, maps to world y 0.
    touch(TouchPhase::Moved, 1, 0, 2048);
    EXPECT_EQ(layer->last, (Vec2{0, 0}));
    EXPECT_EQ(director().convertToUI({192, 768}), (Vec2{96, 512}));
}

TEST_F(TouchTest, TargetedHandlersGoFirstByPriorityThenRegistrationAndSwallowingStopsTheRest) {
    // Layers are added out of priority order on purpose: lower numbers are asked first, and the
    // set layer comes after all of them although it was added first.
    scene->addChild(make<SetLayer>("scene"));
    scene->addChild(make<OneLayer>("late0", 0, false, true));
    scene->addChild(make<OneLayer>("strip", -150, false, true));
    scene->addChild(make<OneLayer>("early0", 0, false, false));
    scene->addChild(make<OneLayer>("menu", -128, true, true));

    tap(1, 10, 10);
    // The non-swallowing strip claims and lets the touch go on; the menu claims and swallows
    // it, so neither priority-0 handler nor the touch-set layer ever sees it.
    EXPECT_EQ(events, (std::vector<std::string>{"strip claims 1", "menu claims 1", "strip ended 1",
                                                "menu ended 1"}));
}

TEST_F(TouchTest, AClaimedTouchStaysWithItsHandlerAndUnclaimedOnesGoToTheSetLayers) {
    scene->addChild(make<SetLayer>("scene"));
    OneLayer* picky = make<OneLayer>("picky", -10, true, true);
    scene->addChild(picky);
    scene->addChild(make<OneLayer>("shy", -5, true, false));

    touch(TouchPhase::Began, 1, 0, 0);
    // Touch 1 is still down here. Its later move must not fall through to the scene layer, which
    // never got its began.
    picky->setTouchEnabled(false); // later touches are not picky's
    // The shy layer has swallowing on but declines, and swallowing applies only to claimed
    // touches, so the scene layer receives touch 2.
    touch(TouchPhase::Began, 2, 0, 0);
    touch(TouchPhase::Moved, 2, 1, 1);
    touch(TouchPhase::Moved, 1, 1, 1); // picky unregistered: its claim went with it
    touch(TouchPhase::Ended, 2, 1, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"picky claims 1", "shy declines 2", "scene began 2",
                                                "scene moved 2", "scene ended 2"}));
}

TEST_F(TouchTest, ImpossibleTouchesAreLoggedAndSkipped) {
    EventLog log;
    director().addObserver(&log);
    scene->addChild(make<SetLayer>("scene"));
    touch(TouchPhase::Moved, 9, 0, 0);
    touch(TouchPhase::Ended, 9, 0, 0);
    touch(TouchPhase::Began, 1, 0, 0);
    touch(TouchPhase::Began, 1, 5, 5);
    // A position that is not a number is refused as well, making the fourth log line after the
    // stray move, the stray end and the repeated began.
    touch(TouchPhase::Began, 2, std::numeric_limits<float>::quiet_NaN(), 0);
    // The observer lives on this function's stack, so it has to be unregistered before the test
    // returns.
    director().removeObserver(&log);
    EXPECT_EQ(events, (std::vector<std::string>{"scene began 1"}));
    ASSERT_EQ(log.lines.size(), 4u);
    EXPECT_EQ(log.lines[0], "log touch 9: moved without a began; ignored");
    EXPECT_EQ(log.lines[2], "log touch 1: began while already down; ignored");
}

TEST_F(TouchTest, NoTouchOrBackKeyReachesAnySceneDuringATransition) {
    SetLayer* old = make<SetLayer>("old");
    old->setBackKeyEnabled(true);
    scene->addChild(old);
    eng::Scene* next = eng::Scene::create();
    SetLayer* fresh = make<SetLayer>("new");
    fresh->setBackKeyEnabled(true);
    next->addChild(fresh);

    touch(TouchPhase::Began, 1, 0, 0); // down before the change
    director().replaceScene(
        eng::TransitionScene::create(eng::TransitionKind::CrossFade, 0.5f, next));
    // The replacement needs a frame to take effect; the 30 frames further down outlast the 0.5 s
    // fade.
    frames(1);
    ASSERT_TRUE(director().isInTransition());
    touch(TouchPhase::Began, 2, 0, 0);
    // The old scene hears nothing more of touch 1, not even a cancel: the expected journal goes
    // straight from its began to touch 3.
    touch(TouchPhase::Moved, 1, 0, 0);
    director().handleBackKey();
    frames(30);
    ASSERT_FALSE(director().isInTransition());
    touch(TouchPhase::Ended, 1, 0, 0); // belongs to the old scene: dropped
    touch(TouchPhase::Ended, 2, 0, 0); // began during the transition: dropped
    tap(3, 0, 0);
    director().handleBackKey();
    EXPECT_EQ(events,
              (std::vector<std::string>{"old began 1", "new began 3", "new ended 3", "new back"}));
}

TEST_F(TouchTest, MenuActivatesAnItemOnlyWhenReleasedOnIt) {
    // Records the sender of each activation. It must outlive the menu's use of the callback, which
    // holds its address.
    struct Target : eng::Ref {
        std::vector<eng::Ref*> taps;
        void tapped(eng::Ref* sender) { taps.push_back(sender); }
    } target;
    auto* tex = director().textureCache().addImage(
        "button", eng::Image(100, 50, std::vector<std::uint8_t>(100 * 50 * 4, 255)));
    auto* item = eng::MenuItemImage::create(eng::Sprite::createWithTexture(tex),
                                            eng::Sprite::createWithTexture(tex), nullptr,
                                            eng::bind(&target, &Target::tapped));
    eng::Menu* menu = eng::Menu::create({item});
    menu->setPosition({384, 512}); // item centred there: world 334..434 x 487..537
    SetLayer* below = make<SetLayer>("scene");
    scene->addChild(below);
    scene->addChild(menu);
    const float top = 1024 - 512; // view y of the item's centre

    touch(TouchPhase::Began, 1, 384, top);
    EXPECT_TRUE(item->isSelected());
    // Both sprites share one texture, so this compares the sprite objects, not their looks.
    EXPECT_EQ(item->currentImage(), item->getSelectedImage());
    touch(TouchPhase::Ended, 1, 384, top);
    EXPECT_EQ(target.taps, std::vector<eng::Ref*>{item});
    EXPECT_FALSE(item->isSelected());

    touch(TouchPhase::Began, 2, 384, top);
    // x 600 lies outside the item's 334..434, so the item is deselected and the release there does
    // not activate it.
    touch(TouchPhase::Moved, 2, 600, top); // slid off
    EXPECT_FALSE(item->isSelected());
    touch(TouchPhase::Ended, 2, 600, top);
    EXPECT_EQ(target.taps.size(), 1u);

    item->setEnabled(false);
    tap(3, 384, top); // a disabled item claims nothing: the scene layer gets it
    menu->setVisible(false);
    // Enabled again so that only the menu's invisibility can explain touch 4 passing through.
    item->setEnabled(true);
    tap(4, 384, top); // nor does an invisible menu
    EXPECT_EQ(target.taps.size(), 1u);
    // Touches 1 and 2 are absent because the menu claimed and swallowed them, even after the
    // second slid off the item.
    EXPECT_EQ(events, (std::vector<std::string>{"scene began 3", "scene ended 3", "scene began 4",
                                                "scene ended 4"}));
}

TEST_F(TouchTest, BackKeyGoesToEnabledLayersOfTheRunningScene) {
    SetLayer* a = make<SetLayer>("a");
    SetLayer* b = make<SetLayer>("b");
    a->setBackKeyEnabled(true);
    scene->addChild(a);
    scene->addChild(b);
    // Only the first layer has opted in, so the other stays silent although its touches are
    // enabled.
    director().handleBackKey();
    b->setBackKeyEnabled(true);
    // The removed layer keeps its back-key setting but is no longer in the running scene, so the
    // second press reaches only the other one.
    a->removeFromParent();
    director().handleBackKey();
    EXPECT_EQ(events, (std::vector<std::string>{"a back", "b back"}));
}
