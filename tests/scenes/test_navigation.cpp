// Every way out of every treatment scene leads where the game's chain says, in the time it says:
// next and previous along PlayArea_1, PlayArea_2, PlayArea_3, JoyStickView, Playarea_3_Ending,
// PlayArea_4; home and menu from the settings panel; the back key to the shelf at once.

#include "tests/scenes/test_play_fixture.h"

#include "scenes/CharacterSelection.h"
#include "scenes/JoyStickView.h"
#include "scenes/MainScreen.h"
#include "scenes/PlayArea_2.h"
#include "scenes/PlayArea_3.h"
#include "scenes/PlayArea_4.h"
#include "scenes/Playarea_3_Ending.h"
#include "scenes/ScenePlans.h"

#include <algorithm>

using playtest::PlayFixture;

namespace {

const eng::Node* findNamed(const eng::Node* node, const std::string& name) {
    if (node->getName() == name)
        return node;
    for (const eng::Node* child : node->getChildren())
        if (const eng::Node* found = findNamed(child, name))
            return found;
    return nullptr;
}

std::string runningName() {
    eng::Scene* scene = eng::Director::instance().runningScene();
    return scene && !scene->getChildren().empty() ? scene->getChildren().front()->className() : "";
}

class Navigation : public PlayFixture {};

} // namespace

TEST_F(Navigation, EveryExitLeadsWhereTheChainSays) {
    struct Case {
        earclinic::SceneFactory from;
        const char* button; // "" for the back key
        bool inPanel;       // the button waits in the settings panel
        const char* to;
        float duration; // < 0: at once, no transition
    };
    const Case cases[] = {
        {&PlayArea_1::scene, "Next_Button", false, "PlayArea_2", 0.2f},
        {&PlayArea_1::scene, "Home_Button", true, "MainScreen", 0.2f},
        {&PlayArea_1::scene, "Menu_Button", true, "CharacterSelection", 0.2f},
        {&PlayArea_1::scene, "", false, "CharacterSelection", -1},
        {&PlayArea_2::scene, "Next_Button", false, "PlayArea_3", 0.2f},
        {&PlayArea_2::scene, "Previous_Button", true, "PlayArea_1", 0.2f},
        {&PlayArea_2::scene, "", false, "CharacterSelection", -1},
        {&PlayArea_3::scene, "Next_Button", false, "JoyStickView", 0.2f},
        {&PlayArea_3::scene, "Previous_Button", true, "PlayArea_2", 0.2f},
        {&PlayArea_3::scene, "Menu_Button", true, "CharacterSelection", 0.2f},
        {&JoyStickView::scene, "Next_Button", false, "Playarea_3_Ending", 1.0f},
        {&JoyStickView::scene, "Previous_Button", false, "PlayArea_3", 1.0f},
        {&JoyStickView::scene, "", false, "CharacterSelection", -1},
        {&Playarea_3_Ending::scene, "Next_Button", false, "PlayArea_4", 0.2f},
        {&Playarea_3_Ending::scene, "Previous_Button", true, "JoyStickView", 0.2f},
        {&Playarea_3_Ending::scene, "Home_Button", true, "MainScreen", 0.2f},
        {&Playarea_3_Ending::scene, "", false, "CharacterSelection", -1},
        {&PlayArea_4::scene, "Previous_Button", true, "Playarea_3_Ending", 0.2f},
        {&PlayArea_4::scene, "Menu_Button", true, "CharacterSelection", 0.2f},
        {&PlayArea_4::scene, "", false, "CharacterSelection", -1},
    };
    for (const Case& c : cases) {
        start(3, c.from);
        const std::string from = runningName();
        SCOPED_TRACE(from + " " + (*c.button ? c.button : "back key") + " -> " + c.to);
        wait(2.5f); // past the buttons' fly-ins
        if (c.inPanel) {
            tap({70, 870});
            wait(0.9f);
        }
        rec.clear();
        rec.lastTransition = -2; // none yet
        if (*c.button) {
            const eng::Node* button = findNamed(director().runningScene(), c.button);
            ASSERT_NE(button, nullptr);
            tap(centre(button));
        } else {
            director().handleBackKey();
            frames(1);
        }
        if (c.duration < 0) {
            EXPECT_EQ(rec.lastTransition, -1) << "at once";
        } else {
            EXPECT_EQ(rec.lastTransition, 0) << "a cross-fade";
            EXPECT_FLOAT_EQ(rec.lastDuration, c.duration);
        }
        wait(std::max(c.duration, 0.0f) + 0.1f);
        EXPECT_EQ(runningName(), c.to);
    }
}

// While a scene runs, the next one's images are decoded ahead, so its build decodes nothing;
// a scene that empties the cache keeps only its own plan's images from what was there.
TEST_F(Navigation, TheNextScenesImagesAreReadyBeforeNextIsTapped) {
    struct Case {
        earclinic::SceneFactory from;
        const char* to;
        bool emptiesCache;
    };
    const Case cases[] = {
        {&PlayArea_1::scene, "PlayArea_2", true},
        {&PlayArea_2::scene, "PlayArea_3", true},
        {&PlayArea_3::scene, "JoyStickView", false},
        {&JoyStickView::scene, "Playarea_3_Ending", true},
        {&Playarea_3_Ending::scene, "PlayArea_4", false},
    };
    eng::TextureCache& cache = director().textureCache();
    for (const Case& c : cases) {
        start(3, c.from);
        SCOPED_TRACE(runningName() + " -> " + c.to);
        const std::string plan = ScenePlans::key(c.to, 3);
        ASSERT_FALSE(ScenePlans::images(plan).empty()) << "the pack has no plan " << plan;
        EXPECT_EQ(cache.plan(), plan);
        wait(2.5f);
        EXPECT_EQ(cache.queued(), 0u) << "all prepared by now";
        const std::size_t misses = cache.loads() - cache.preparedAhead();
        const eng::Node* next = findNamed(director().runningScene(), "Next_Button");
        ASSERT_NE(next, nullptr);
        tap(centre(next));
        wait(1.2f);
        ASSERT_EQ(runningName(), c.to);
        EXPECT_EQ(cache.loads() - cache.preparedAhead(), misses) << "the build decoded nothing";
        const auto inPlan = [](const std::string& key, const std::string& name) {
            const std::vector<std::string>& images = ScenePlans::images(key);
            return std::find(images.begin(), images.end(), name) != images.end();
        };
        // What the cache holds besides the scene's own: its own next scene's, prepared since.
        if (c.emptiesCache) {
            for (const std::string& name : cache.names()) {
                EXPECT_TRUE(inPlan(plan, name) || inPlan(cache.plan(), name)) << name;
            }
        }
    }
}
