// The engine invariant checks and the monkey, on fixtures small enough that each fault is the
// only thing that can go wrong: a per-frame update ticking on a node in no scene, and a screen
// that leaks one node each time it is built.
#include "app/harness/monkey.h"
#include "app/harness/options.h"
#include "engine/director.h"
#include "engine/invariants.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "scenes/Application.h"
#include "scenes/SceneTable.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace earclinic::harness;

namespace {

class Ticker : public eng::Node {
public:
    void update(float) override { ++ticks; }
    int ticks = 0;
};

TEST(Invariants, AnUpdateOnANodeInNoSceneIsReportedAndOneOnStageIsNot) {
    eng::Director& director = eng::Director::instance();
    director.reset();
    eng::Scene* scene = eng::Scene::create();
    director.runWithScene(scene);
    eng::RefPtr<Ticker> onStage(new Ticker);
    onStage->release();
    scene->addChild(onStage.get());
    onStage->scheduleUpdate();
    eng::RefPtr<Ticker> loose(new Ticker);
    loose->release();
    eng::InvariantChecker checker;
    director.step(1.0f / 60);
    checker.checkTree();
    EXPECT_TRUE(checker.ok()) << checker.violations().front();

    // Scheduled unpaused by hand, as a host's frame hook might do: it ticks off stage.
    director.scheduler().scheduleUpdate(loose.get(), false);
    director.step(1.0f / 60);
    EXPECT_EQ(loose->ticks, 1);
    ASSERT_FALSE(checker.ok());
    EXPECT_NE(checker.violations().front().find("a per-frame update fired on Node #"),
              std::string::npos)
        << checker.violations().front();
    director.scheduler().unscheduleUpdate(loose.get());
    director.reset();
}

// Overrides of onEnter / onExit that forget to call the base: the classic way a node ends up
// running off stage (its timers then tick on) or idle on stage.
class ForgetsEnter : public eng::Node {
public:
    void onEnter() override {}
};
class ForgetsExit : public eng::Node {
public:
    void onExit() override {}
};

TEST(Invariants, ANodeRunningOffStageOrIdleOnStageIsReported) {
    struct Case {
        const char* what;
        eng::Node* (*make)();
        bool removeAfterwards;
        const char* expected;
    };
    const Case cases[] = {
        {"enter without the base", [] { return static_cast<eng::Node*>(new ForgetsEnter); }, false,
         "hangs in a live scene but is not running"},
        {"exit without the base", [] { return static_cast<eng::Node*>(new ForgetsExit); }, true,
         "is running but hangs in no live scene"},
    };
    for (const Case& c : cases) {
        eng::Director& director = eng::Director::instance();
        director.reset();
        eng::Scene* scene = eng::Scene::create();
        director.runWithScene(scene);
        eng::RefPtr<eng::Node> node(c.make());
        node->release();
        eng::InvariantChecker checker;
        scene->addChild(node.get());
        if (c.removeAfterwards)
            node->removeFromParent();
        director.step(1.0f / 60);
        checker.checkTree();
        ASSERT_FALSE(checker.ok()) << c.what;
        EXPECT_NE(checker.violations().front().find(c.expected), std::string::npos)
            << c.what << ": " << checker.violations().front();
        director.reset();
    }
}

TEST(Invariants, LiveNodesCountBirthsAndDeaths) {
    eng::Director::instance().reset();
    const std::size_t before = eng::liveNodeCount();
    {
        eng::RefPtr<eng::Node> parent(eng::Node::create());
        parent->addChild(eng::Node::create());
        eng::Director::instance().step(1.0f / 60); // the pool lets go of both
        EXPECT_EQ(eng::liveNodeCount(), before + 2);
    }
    EXPECT_EQ(eng::liveNodeCount(), before);
}

// A screen with a button-sized target; any touch-up replaces it with a fresh one, the back key
// ends the game. With `leaking` set each build keeps one node that nobody ever lets go of.
bool leaking = false;
std::vector<eng::RefPtr<eng::Node>> leaked; // cleared after each test, so LeakSanitizer is quiet

class Hopper : public eng::Layer {
public:
    const char* className() const override { return "Hopper"; }
    bool init() override {
        if (!Layer::init())
            return false;
        setTouchEnabled(true);
        setBackKeyEnabled(true);
        eng::Node* target = eng::Node::create();
        target->setName("Target");
        target->setContentSize({120, 80});
        target->setPosition(384, 512);
        addChild(target);
        if (leaking)
            leaked.emplace_back(eng::Node::create());
        return true;
    }
    void onTouchesEnded(const eng::TouchSet&) override {
        eng::Director::instance().replaceScene(scene());
    }
    void onBackKey() override { eng::Director::instance().end(); }
    static eng::Scene* scene() { return eng::sceneWith<Hopper>(); }
    static Hopper* create() {
        auto* layer = new Hopper();
        layer->init();
        layer->autorelease();
        return layer;
    }
};

struct MonkeyRun {
    MonkeyReport report;
    std::string out;
    std::string errors;
};

MonkeyRun playMonkey(std::int64_t events, std::uint32_t seed) {
    MonkeyConfig config;
    config.events = events;
    config.run.seed = seed;
    config.run.titleScene = &Hopper::scene;
    config.spread = false; // the jumps lead into the game's own scenes
    std::ostringstream out;
    std::ostringstream errors;
    MonkeyRun run;
    run.report = runMonkey(config, out, errors);
    run.out = out.str();
    run.errors = errors.str();
    earclinic::closeApplication();
    leaked.clear();
    return run;
}

TEST(Monkey, FindsNothingInASoundGameAndPlaysTheSameGameForTheSameSeed) {
    leaking = false;
    const MonkeyRun first = playMonkey(400, 5);
    EXPECT_EQ(first.report.status, 0) << first.errors;
    EXPECT_EQ(first.report.eventsSent, 400);
    EXPECT_GT(first.report.sceneVisits.at("Hopper"), 10);
    EXPECT_GT(first.report.restarts, 0); // the back key ended the game at least once
    EXPECT_NE(first.out.find("monkey: 400 events sent"), std::string::npos) << first.out;

    const MonkeyRun again = playMonkey(400, 5);
    EXPECT_EQ(again.out, first.out);
    const MonkeyRun other = playMonkey(400, 6);
    EXPECT_NE(other.report.frames, first.report.frames);
}

TEST(Monkey, StopsWhenLiveNodesGrowAcrossSceneChanges) {
    leaking = true;
    const MonkeyRun run = playMonkey(400, 5);
    leaking = false;
    EXPECT_EQ(run.report.status, 1);
    EXPECT_NE(run.errors.find("monkey:"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find(": event "), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("live nodes grow across scene changes: Hopper settled with"),
              std::string::npos)
        << run.errors;
    // One node a build: the first three settles span two nodes, so the sixth is the first past
    // what they allow.
    EXPECT_EQ(run.report.sceneVisits.at("Hopper"), 6);
}

TEST(Monkey, JumpsFromASceneFarAheadToTheOneServedLeast) {
    using Events = std::map<std::string, std::int64_t>;
    struct Case {
        const char* current;
        Events events;       // the scenes named here ...
        std::int64_t others; // ... and every other start scene with this many, or none at -1
        const char* jump;    // "" to stay
    };
    const Case cases[] = {
        // The deep scenes have none yet: the first of them in the table is served least.
        {"MainScreen", {{"MainScreen", 200}, {"CharacterSelection", 150}}, -1, "PlayArea_1"},
        {"MainScreen", {{"MainScreen", 50}}, -1, ""}, // within the slack
        {"PlayArea_2", {{"MainScreen", 300}, {"PlayArea_2", 500}}, 300, "MainScreen"},
        // The one served least stays where it is; a scene outside the table counts as ahead.
        {"PlayArea_1", {{"PlayArea_1", 0}}, 900, ""},
        {"Elsewhere", {{"Elsewhere", 500}, {"PlayArea_2", 8}}, 9, "PlayArea_2"},
    };
    for (const Case& c : cases) {
        Events events = c.events;
        for (int i = 0; c.others >= 0 && i < earclinic::sceneCount(); ++i)
            events.emplace(earclinic::sceneAt(i).name, c.others);
        EXPECT_EQ(behindScene(c.current, events, 80), c.jump) << c.current;
    }
}

TEST(MonkeyCommandLine, TakesItsOwnOptionsAndRefusesWhatCannotGoWithThem) {
    const std::vector<std::vector<const char*>> bad = {
        {"earclinic", "--monkey", "10"},                                // needs --headless
        {"earclinic", "--headless", "--monkey", "0"},                   // no events
        {"earclinic", "--headless", "--monkey", "ten"},                 // not a number
        {"earclinic", "--headless", "--monkey", "5", "--script", "a"},  // two sources of events
        {"earclinic", "--headless", "--monkey", "5", "--shots", "dir"}, // nothing to photograph
        {"earclinic", "--headless", "--record", "r.txt", "--script", "a"},
    };
    for (const auto& argv : bad) {
        EXPECT_THROW(parseOptions(static_cast<int>(argv.size()), argv.data(), "assets"), UsageError)
            << argv[argv.size() - 2] << " " << argv.back();
    }
    const std::vector<const char*> good = {"earclinic", "--headless", "--monkey", "20000",
                                           "--seed",    "77",         "--record", "r.txt"};
    const Options o = parseOptions(static_cast<int>(good.size()), good.data(), "assets");
    EXPECT_EQ(o.monkeyEvents, 20000);
    EXPECT_EQ(o.seed, 77u);
    EXPECT_EQ(o.recordPath, "r.txt");
}

} // namespace
