// The parental gate over a scene of its own (a layer that counts what reaches it) and over the
// real title, on the real asset pack: what passes it, what closes it, and that the scene under
// the card stands still and hears nothing of it.
#include "app/host/hosts.h"
#include "app/host/links.h"
#include "engine/asset_path.h"
#include "engine/director.h"
#include "engine/observer.h"
#include "engine/scene.h"
#include "kit/ZEBActionInterval.h"
#include "kit/ZEBImage.h"
#include "kit/ZEBTimer.h"
#include "scenes/Application.h"
#include "scenes/MainScreen.h"
#include "scenes/ParentalGate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60;
// The card's wait and the rest after a close, as the docs give them (the header's constants
// would follow any change to them).
constexpr int kTimeoutFrames = 15 * 60;
constexpr int kRestFrames = 3 * 60;

eng::Director& director() {
    return eng::Director::instance();
}

// A scene that asks for the gate from its touch-down, as the title's more button does, and
// counts every touch, back key and timer tick that reaches it; a sprite drifts right meanwhile.
class AskingLayer : public eng::Layer {
public:
    static bool alive;
    static AskingLayer* create() {
        auto* layer = new AskingLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
    ~AskingLayer() override { alive = false; }
    bool init() override {
        Layer::init();
        alive = true;
        setTouchEnabled(true);
        setBackKeyEnabled(true);
        Drifter = ZEBImage::imageAdd(this, "gate_slot.png", 100, 100);
        Drifter->runAction(ZEBMoveBy::applyMove(100, 6000, 0)); // 60 units a second
        ZEBTimer::ZEBSchedule(this, &AskingLayer::Tick, 0.1f);
        return true;
    }
    void onTouchesBegan(const eng::TouchSet&) override {
        ++began;
        if (asks)
            ParentalGate::ask([this] { ++passed; }, "the test");
    }
    void onTouchesEnded(const eng::TouchSet&) override { ++ended; }
    void onBackKey() override { ++backKeys; }
    void Tick(float) { ++ticks; }

    ZEBImage* Drifter = nullptr;
    bool asks = true;
    int began = 0, ended = 0, backKeys = 0, ticks = 0, passed = 0;
};
bool AskingLayer::alive = false;

struct Logs : eng::EngineObserver {
    std::vector<std::string> lines;
    void logLine(const std::string& text) override { lines.push_back(text); }
    bool has(const std::string& part) const {
        for (const std::string& l : lines)
            if (l.find(part) != std::string::npos)
                return true;
        return false;
    }
};

class GateTest : public ::testing::Test {
public:
    void SetUp() override {
        director().reset();
        eng::AssetPath::set({EARCLINIC_TEST_ASSET_DIR});
        director().random().reseed(7);
        eng::Scene* scene = eng::Scene::create();
        Asker = AskingLayer::create();
        scene->addChild(Asker);
        director().runWithScene(scene);
        director().addObserver(&logs);
    }
    void TearDown() override {
        director().removeObserver(&logs);
        director().reset();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            director().step(kFrame);
    }
    void touch(eng::TouchPhase phase, eng::Vec2 p) {
        director().handleTouches(phase, {eng::RawTouch{0, {p.x, 1024 - p.y}}});
        frames(1);
    }
    void tap(eng::Vec2 p) {
        touch(eng::TouchPhase::Began, p);
        touch(eng::TouchPhase::Ended, p);
    }
    void press(int key) { tap(ParentalGate::showing()->keyCentre(key)); }
    // Opens the card as a player would: a tap on the scene.
    ParentalGate& open() {
        tap({700, 1000});
        ParentalGate* gate = ParentalGate::showing();
        EXPECT_NE(gate, nullptr);
        return *gate;
    }

    AskingLayer* Asker = nullptr;
    Logs logs;
};

// Every way the card closes: only the right answer confirmed runs what waited, every close
// logs its way, and the scene, frozen under the card, goes on exactly where it stood.
TEST_F(GateTest, OnlyTheRightAnswerPassesAndEveryCloseGivesTheSceneBackAsItWas) {
    const struct {
        const char* name;
        std::function<void(GateTest&, int answer)> answer;
        bool passes;
        const char* log;
    } cases[] = {
        {"the answer and the tick",
         [](GateTest& t, int a) {
             t.press(a / 10);
             t.press(a % 10);
             t.press(ParentalGate::kTick);
         },
         true, "passed"},
        {"a wrong first digit", [](GateTest& t, int a) { t.press((a / 10 + 1) % 10); }, false,
         "wrong answer"},
        {"a wrong second digit",
         [](GateTest& t, int a) {
             t.press(a / 10);
             t.press((a + 1) % 10);
         },
         false, "wrong answer"},
        {"the tick after one digit",
         [](GateTest& t, int a) {
             t.press(a / 10);
             t.press(ParentalGate::kTick);
         },
         false, "wrong answer"},
        {"a third digit",
         [](GateTest& t, int a) {
             t.press(a / 10);
             t.press(a % 10);
             t.press(a % 10);
         },
         false, "wrong answer"},
        {"the cross", [](GateTest& t, int) { t.press(ParentalGate::kCross); }, false,
         "closed from outside the card"},
        {"a tap outside the card",
         [](GateTest& t, int) {
             t.tap({20, 20});
         },
         false, "closed from outside the card"},
        {"the back key",
         [](GateTest& t, int) {
             director().handleBackKey();
             t.frames(1);
         },
         false, "closed by the back key"},
        {"waiting", // the card has shown for 0.5 s already
         [](GateTest& t, int) { t.frames(kTimeoutFrames - 32); }, false, "timed out"},
    };
    for (const auto& c : cases) {
        SetUp();
        ParentalGate& gate = open();
        EXPECT_TRUE(logs.has("parental gate: shown for the test")) << c.name;
        // The tap that asked ends in the scene, as it began there.
        EXPECT_EQ(Asker->began, 1) << c.name;
        EXPECT_EQ(Asker->ended, 1) << c.name;
        const float x = Asker->Drifter->getPositionX();
        const int ticks = Asker->ticks;
        const int answer = gate.answer();
        EXPECT_GE(answer, 24);
        EXPECT_LE(answer, 98);
        frames(30);
        c.answer(*this, answer);
        EXPECT_EQ(ParentalGate::showing(), nullptr) << c.name;
        EXPECT_EQ(Asker->passed, c.passes ? 1 : 0) << c.name;
        EXPECT_TRUE(logs.has(std::string("parental gate: ") + c.log + " (the test)")) << c.name;
        // Nothing of the card reached the scene, and it stood still while the card showed.
        EXPECT_EQ(Asker->began, 1) << c.name;
        EXPECT_EQ(Asker->ended, 1) << c.name;
        EXPECT_EQ(Asker->backKeys, 0) << c.name;
        EXPECT_EQ(Asker->ticks, ticks) << c.name;
        // One frame's drift: the frame the card closed in runs the scene again.
        EXPECT_NEAR(Asker->Drifter->getPositionX(), x + 1, 0.01) << c.name;
        // ...and goes on afterwards, its back key its own again.
        frames(12);
        EXPECT_GT(Asker->ticks, ticks) << c.name;
        EXPECT_NEAR(Asker->Drifter->getPositionX(), x + 13, 0.01) << c.name;
        director().handleBackKey();
        EXPECT_EQ(Asker->backKeys, 1) << c.name;
        TearDown();
    }
}

TEST_F(GateTest, TheCardWaitsItsTimeAndAfterAnyCloseButAPassTheGateRests) {
    // Shown in the first of open()'s two frames: it closes 15 s of frames from there.
    open();
    frames(kTimeoutFrames - 3);
    EXPECT_NE(ParentalGate::showing(), nullptr);
    frames(2);
    EXPECT_EQ(ParentalGate::showing(), nullptr);
    EXPECT_TRUE(logs.has("parental gate: timed out (the test)"));
    // Resting: an ask shows nothing and drops what it was handed, until kRest has passed.
    tap({700, 1000});
    EXPECT_EQ(ParentalGate::showing(), nullptr);
    EXPECT_TRUE(logs.has("parental gate: resting; the test dropped"));
    frames(kRestFrames - 5);
    EXPECT_FALSE(ParentalGate::ask([] {}, "too early"));
    frames(4);
    open();
    // A second ask while the card shows is dropped; the card stays.
    EXPECT_FALSE(ParentalGate::ask([] {}, "a second link"));
    EXPECT_TRUE(logs.has("parental gate: already showing; a second link dropped"));
    EXPECT_NE(ParentalGate::showing(), nullptr);
}

// A key counts when the finger lifts on it; other fingers on the card press nothing.
TEST_F(GateTest, KeysPressOnLiftAndOnlyTheFirstFingerPresses) {
    ParentalGate& gate = open();
    const int tens = gate.answer() / 10;
    const eng::Vec2 key = gate.keyCentre(tens);
    touch(eng::TouchPhase::Began, key);
    touch(eng::TouchPhase::Moved, gate.keyCentre(ParentalGate::kTick));
    touch(eng::TouchPhase::Ended, gate.keyCentre(ParentalGate::kTick));
    ASSERT_NE(ParentalGate::showing(), nullptr); // slid off: nothing typed, nothing failed
    touch(eng::TouchPhase::Began, key);
    director().handleTouches(eng::TouchPhase::Began,
                             {eng::RawTouch{1, {key.x, 1024 - gate.keyCentre(5).y}}});
    director().handleTouches(eng::TouchPhase::Ended,
                             {eng::RawTouch{1, {key.x, 1024 - gate.keyCentre(5).y}}});
    touch(eng::TouchPhase::Ended, key);
    press(gate.answer() % 10);
    press(ParentalGate::kTick);
    EXPECT_EQ(Asker->passed, 1);
    EXPECT_EQ(Asker->began, 1);
}

// A scene replaced while the card shows takes the card and what waited behind it along: it
// runs never, and nothing of the gate keeps the old scene alive.
TEST_F(GateTest, ASceneReplacedUnderTheCardTakesTheGateAlong) {
    open();
    eng::Scene* next = eng::Scene::create();
    next->addChild(eng::Layer::create());
    director().replaceScene(next);
    frames(2);
    EXPECT_EQ(ParentalGate::showing(), nullptr);
    EXPECT_FALSE(AskingLayer::alive);
}

// The title's store link waits behind the gate on a host that lets it out; the ad request,
// which opens nothing by itself, is not gated.
TEST(GateLinks, TheStoreLinkLeavesOnlyPastTheGate) {
    earclinic::closeApplication();
    eng::AssetPath::set({EARCLINIC_TEST_ASSET_DIR});
    std::vector<std::string> opened;
    earclinic::setTitleSceneFactory(&MainScreen::scene);
    earclinic::rendererInit(768, 1024);
    earclinic::host::LinkPolicy(earclinic::host::profile(earclinic::host::Host::Android),
                                [&](const std::string& l) { opened.push_back(l); })
        .install();
    for (int i = 0; i < 90; ++i)
        director().step(kFrame); // the buttons jump in
    const eng::Scene* title = director().runningScene();
    const eng::Node* more = nullptr;
    for (const eng::Node* n : title->getChildren().front()->getChildren())
        more = n->getName() == "More_Button" ? n : more;
    ASSERT_NE(more, nullptr);
    const eng::Vec2 p = more->getPosition();
    for (const eng::TouchPhase phase : {eng::TouchPhase::Began, eng::TouchPhase::Ended}) {
        director().handleTouches(phase, {eng::RawTouch{0, {p.x, 1024 - p.y}}});
        director().step(kFrame);
    }
    ParentalGate* gate = ParentalGate::showing();
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(opened.empty());
    director().host().openURL("admobca-app-pub-0000000000000000/0000000000");
    EXPECT_EQ(opened.size(), 1u);
    const int answer = gate->answer();
    for (const int key : {answer / 10, answer % 10, int(ParentalGate::kTick)}) {
        const eng::Vec2 k = ParentalGate::showing()->keyCentre(key);
        for (const eng::TouchPhase phase : {eng::TouchPhase::Began, eng::TouchPhase::Ended}) {
            director().handleTouches(phase, {eng::RawTouch{0, {k.x, 1024 - k.y}}});
            director().step(kFrame);
        }
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"admobca-app-pub-0000000000000000/0000000000",
                                                "market://search?q=pub:Brimble"}));
    earclinic::closeApplication();
}

} // namespace
