/*
 * Drives the application's life cycle through the earclinic calls: first start, background and
 * foreground, a repeated init, failed starts and shutdown. Each test then reads the results from
 * the director, its audio, the startup record and the lines gathered in trace. Apart from the last
 * test and those with a failing factory, TestTitle is the title scene, so no real assets are
 * needed. The state is global, so a test that starts more than once closes the application, sets
 * the title factory again and only then calls rendererInit.
 */
#include "scenes/Application.h"

#include "app_fixture.h"
#include "engine/asset_error.h"
#include "engine/asset_path.h"
#include "engine/notification.h"
#include "kit/ZEBScrollview.h"
#include "scenes/Globals.h"
#include "scenes/MainScreen.h"

#include <algorithm>
#include <filesystem>

namespace {

// Gives lines.size() when the line is absent, so callers test presence by comparing with the size:
// in a list of three, the second line gives 1 and a missing one 3.
std::size_t indexOf(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

// Every node of the tree as one line: class, position, scale, rotation, opacity, visibility.
void dumpTree(const eng::Node* node, std::vector<std::string>& out) {
    char text[160];
    // snprintf cuts a line that would pass the 160 characters instead of overrunning the buffer.
    // Values are compared as text, so a change too small for four decimals doesn't show.
    std::snprintf(text, sizeof text, "%s %.4f %.4f %.4f %.4f %.4f %u %d", node->className(),
                  double(node->getPositionX()), double(node->getPositionY()),
                  double(node->getScaleX()), double(node->getScaleY()), double(node->getRotation()),
                  unsigned(node->getOpacity()), node->isVisible());
    out.emplace_back(text);
    // A parent is written before its children, and siblings in stored order, so two trees with the
    // same nodes in another order also differ.
    for (const eng::Node* child : node->getChildren())
        dumpTree(child, out);
}

} // namespace

TEST_F(AppTest, StartUpRunsInItsOrder) {
    // Volumes away from their start values, so the trace shows which one is set first.
    director().audio().setMusicVolume(0);
    director().audio().setEffectsVolume(0);
    // The comparison below takes the whole list, so anything the two setters logged must be gone
    // before the init.
    trace.lines.clear();

    earclinic::rendererInit(1080, 1920);

    EXPECT_EQ(director().frameSize(), eng::Size(1080, 1920));
    EXPECT_EQ(director().winSize(), eng::Size(768, 1024));
    EXPECT_DOUBLE_EQ(director().animationInterval(), 1.0 / 60);
    // Each volume line gives music, then effects. The first still has music at 0.00, which proves
    // that effects are set first; music must also be playing before the title scene runs.
    const std::vector<std::string> expected = {"volume 0.00 1.00", "volume 0.70 1.00",
                                               "music BG.m4a loop", "scene TestTitle"};
    EXPECT_EQ(trace.lines, expected);
    EXPECT_EQ(screenOf(director().runningScene()), "TestTitle");
    EXPECT_EQ(director().sceneStackSize(), 1u);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_NE(eng::Application::instance(), nullptr);
    EXPECT_EQ(earclinic::startupRecord().applicationsCreated, 1);
    EXPECT_EQ(earclinic::startupRecord().titleRuns, 1);
    EXPECT_TRUE(earclinic::viewAttached());

    // The stretch: the view's corners are the design area's corners, whatever the aspect.
    EXPECT_EQ(director().convertToGL({0, 1920}), eng::Vec2(0, 0));
    // Surface points count y downwards, design points upwards. Here x is 1080 * 768 / 1080 = 768
    // and y is (1920 - 0) * 1024 / 1920 = 1024.
    EXPECT_EQ(director().convertToGL({1080, 0}), eng::Vec2(768, 1024));
}

TEST_F(AppTest, BackgroundAndForegroundVolumes) {
    // The volumes expected after the return to the foreground. With sound on, music comes back at
    // 1.0, not at the 0.7 that start-up sets.
    struct Case {
        bool soundOff;
        float musicAfter, effectsAfter;
    };
    for (const Case c : {Case{false, 1.0f, 1.0f}, Case{true, 0.0f, 0.0f}}) {
        SCOPED_TRACE(c.soundOff ? "sound off" : "sound on");
        earclinic::closeApplication();
        earclinic::setTitleSceneFactory(&TestTitle::scene);
        earclinic::rendererInit(768, 1024);
        eng::Audio& audio = director().audio();
        if (c.soundOff) { // as the title's sound button leaves it
            Sound_Flag = true;
            audio.setMusicVolume(0);
            audio.setEffectsVolume(0);
        }
        advance(0.5);

        earclinic::enterBackground();
        EXPECT_FALSE(director().isAnimating());
        // Both cases stand at volume 0 here, so the current volumes can't tell enterForeground
        // which one it is returning to.
        EXPECT_FLOAT_EQ(audio.musicVolume(), 0);
        EXPECT_FLOAT_EQ(audio.effectsVolume(), 0);
        EXPECT_TRUE(audio.isMusicPlaying()) << "muted, not stopped";
        const std::uint64_t frames = director().frameCount();
        advance(1);
        EXPECT_EQ(director().frameCount(), frames) << "no frames in the background";

        earclinic::enterForeground();
        EXPECT_TRUE(director().isAnimating());
        EXPECT_FLOAT_EQ(audio.musicVolume(), c.musicAfter);
        EXPECT_FLOAT_EQ(audio.effectsVolume(), c.effectsAfter);
        EXPECT_EQ(audio.musicFile(), "BG.m4a");
        advance(0.1);
        EXPECT_GT(director().frameCount(), frames);
    }
}

TEST_F(AppTest, LifecycleBeforeStartUpDoesNothing) {
    earclinic::enterBackground();
    earclinic::enterForeground();
    EXPECT_TRUE(director().isAnimating());
    // isAnimating would also be true after a pause and a resume; the zero count is what shows that
    // the background call was ignored.
    EXPECT_EQ(earclinic::startupRecord().backgrounds, 0);
    EXPECT_EQ(eng::Application::instance(), nullptr);
}

TEST_F(AppTest, SecondRendererInitOnlyRestoresTheContext) {
    earclinic::rendererInit(768, 1024);
    advance(1);
    eng::Scene* title = director().runningScene();
    eng::Application* app = eng::Application::instance();

    int restores = 0;
    earclinic::setGraphicsRestoreHandler([&] { ++restores; });
    std::vector<eng::Ref*> posted;
    director().notifications().addObserver(this, "event_come_to_foreground",
                                           [&](eng::Ref* object) { posted.push_back(object); });
    trace.lines.clear();

    // The size differs from the first init on purpose: the frame size checked at the end must
    // still be 768x1024.
    earclinic::rendererInit(1080, 1920);
    advance(1);

    EXPECT_EQ(eng::Application::instance(), app);
    EXPECT_EQ(director().runningScene(), title);
    EXPECT_EQ(TestTitle::built, 1) << "the title was built again";
    EXPECT_EQ(earclinic::startupRecord().applicationsCreated, 1);
    EXPECT_EQ(earclinic::startupRecord().titleRuns, 1);
    EXPECT_EQ(earclinic::startupRecord().contextRestores, 1);
    EXPECT_EQ(restores, 1);
    EXPECT_EQ(posted, std::vector<eng::Ref*>{nullptr});
    EXPECT_EQ(std::count_if(trace.lines.begin(), trace.lines.end(),
                            [](const std::string& l) {
                                // rfind with position 0 can match only at the start of the line,
                                // so this is a prefix test.
                                return l.rfind("scene", 0) == 0 || l.rfind("music", 0) == 0;
                            }),
              0);
    EXPECT_EQ(director().frameSize(), eng::Size(768, 1024)) << "the view stays attached as is";
    // The observer's lambda refers to the local posted, so it must be removed before the test body
    // ends.
    director().notifications().removeAllObservers(this);
}

TEST_F(AppTest, UnusableSurfaceSizeFallsBackToTheDesignSize) {
    earclinic::rendererInit(0, -5);
    EXPECT_EQ(director().frameSize(), eng::Size(768, 1024));
    // Only the presence of the log line is checked, not its place in the trace.
    EXPECT_NE(indexOf(trace.lines, "log renderer init: surface size 0x-5 is not usable, taking "
                                   "768x1024"),
              trace.lines.size());
    EXPECT_EQ(director().convertToGL({0, 0}), eng::Vec2(0, 1024));
}

TEST_F(AppTest, TitleThatCannotBeBuiltStopsInOrder) {
    earclinic::setTitleSceneFactory([]() -> eng::Scene* { return nullptr; });
    EXPECT_THROW(earclinic::rendererInit(768, 1024), std::runtime_error);
    EXPECT_EQ(director().runningScene(), nullptr);
}

TEST_F(AppTest, FailedStartUpLeavesTheNextInitAFirstStart) {
    // The title's first image is missing the first time (the pack is still being unpacked).
    static int attempts;
    // The static keeps its value if the test is repeated in the same process, so the count is
    // reset here.
    attempts = 0;
    earclinic::setTitleSceneFactory([]() -> eng::Scene* {
        if (++attempts == 1)
            throw eng::AssetError("title.png", "not found in the asset search path");
        return TestTitle::scene();
    });
    EXPECT_THROW(earclinic::rendererInit(600, 900), eng::AssetError);
    EXPECT_FALSE(earclinic::viewAttached());
    EXPECT_EQ(earclinic::startupRecord().titleRuns, 0);
    // The application object outlives the failed start although no view is attached; the retry
    // must reuse it.
    eng::Application* app = eng::Application::instance();
    ASSERT_NE(app, nullptr);

    earclinic::rendererInit(600, 900);
    advance(1);
    EXPECT_TRUE(earclinic::viewAttached());
    EXPECT_EQ(screenOf(director().runningScene()), "TestTitle");
    EXPECT_EQ(eng::Application::instance(), app) << "the retry made a second application";
    EXPECT_EQ(earclinic::startupRecord().applicationsCreated, 1);
    EXPECT_EQ(earclinic::startupRecord().titleRuns, 1);
    // The retry counts as a first start, not as a context restore, even though an application
    // already existed.
    EXPECT_EQ(earclinic::startupRecord().contextRestores, 0);
    EXPECT_EQ(director().audio().musicFile(), "BG.m4a");

    // Only now is a further init a context restore.
    earclinic::rendererInit(600, 900);
    EXPECT_EQ(earclinic::startupRecord().contextRestores, 1);
    EXPECT_EQ(earclinic::startupRecord().titleRuns, 1);
}

TEST_F(AppTest, ShutdownMakesTheNextInitAFirstStart) {
    earclinic::rendererInit(768, 1024);
    Sound_Flag = true;
    Character_Selected = 3;
    getposY = 12;
    earclinic::closeApplication();
    EXPECT_FALSE(Sound_Flag);
    EXPECT_EQ(Character_Selected, 0);
    EXPECT_FLOAT_EQ(getposY, 0);
    EXPECT_EQ(eng::Application::instance(), nullptr);
    EXPECT_EQ(director().runningScene(), nullptr);

    earclinic::setTitleSceneFactory(&TestTitle::scene);
    earclinic::rendererInit(768, 1024);
    // One, not two: shutdown also starts the record afresh.
    EXPECT_EQ(earclinic::startupRecord().applicationsCreated, 1);
    EXPECT_EQ(earclinic::startupRecord().titleRuns, 1);
    EXPECT_EQ(screenOf(director().runningScene()), "TestTitle");
}

// A run is the start-up plus a fixed number of 1/60 s frames under a seed; two runs of the same
// seed must leave the same trace and the same tree.
TEST_F(AppTest, SameSeedSameRun) {
    auto run = [&](std::uint64_t seed) {
        earclinic::closeApplication();
        earclinic::setTitleSceneFactory(&TestTitle::scene);
        director().addObserver(&trace);
        trace.lines.clear();
        // Seeded before the init, so random draws made while the title is being built are covered
        // too.
        director().random().reseed(seed);
        earclinic::rendererInit(768, 1024);
        advance(10);
        // A copy, because the next run clears trace.lines.
        std::vector<std::string> out = trace.lines;
        dumpTree(director().runningScene(), out);
        return out;
    };
    const std::vector<std::string> first = run(42);
    EXPECT_EQ(run(42), first);
    EXPECT_NE(run(43), first) << "the run does not depend on the seed, so the check proves nothing";
}

// The real title screen, when the asset pack has been built.
TEST_F(AppTest, RealTitleStartsFromThePack) {
    const std::string pack = EARCLINIC_TEST_ASSET_DIR;
    // Either form of the background music is taken as the sign that the pack was built.
    if (!std::filesystem::exists(pack + "/BG.m4a") && !std::filesystem::exists(pack + "/BG.ogg"))
        GTEST_SKIP() << "no asset pack in " << pack;
    eng::AssetPath::set({pack});
    earclinic::setTitleSceneFactory(&MainScreen::scene);
    earclinic::rendererInit(768, 1024);
    advance(1);
    EXPECT_EQ(screenOf(director().runningScene()), "MainScreen");
    EXPECT_EQ(director().audio().musicFile(), "BG.m4a");
    EXPECT_FLOAT_EQ(director().audio().musicVolume(), 0.7f);
    // The search path outlasts the test, so it is emptied for the tests that follow.
    eng::AssetPath::set({});
}
