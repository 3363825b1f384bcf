// Every way out of every treatment scene leads where the scene table says, through the
// transition it says: next and previous along the chain; home and menu from the settings panel;
// the back key to the shelf at once. The table itself must describe one chain, in row order.

#include "tests/scenes/test_play_fixture.h"

#include "scenes/ScenePlans.h"
#include "scenes/SceneTable.h"

#include <algorithm>
#include <set>

using earclinic::SceneExit;
using earclinic::SceneRow;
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

// The scenes after the shelf, the ones the frame's exits belong to.
std::vector<const SceneRow*> treatmentRows() {
    std::vector<const SceneRow*> rows;
    for (int i = 0; i < earclinic::sceneCount(); ++i)
        if (earclinic::sceneAt(i).patientChosen)
            rows.push_back(&earclinic::sceneAt(i));
    return rows;
}

class Navigation : public PlayFixture {};

} // namespace

TEST(SceneTable, DescribesOneChainInRowOrder) {
    const int n = earclinic::sceneCount();
    ASSERT_GE(n, 2);
    EXPECT_STREQ(earclinic::sceneAt(0).name, "MainScreen") << "start-up shows the first row";
    std::set<std::string> names;
    bool chosen = false;
    for (int i = 0; i < n; ++i) {
        const SceneRow& row = earclinic::sceneAt(i);
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(names.insert(row.name).second) << "named twice";
        EXPECT_EQ(earclinic::findScene(row.name), &row);
        // Once a patient is chosen, every later scene reads it.
        EXPECT_TRUE(!chosen || row.patientChosen);
        chosen = row.patientChosen;
        // Next leads to the following row, and that row's previous (where it has one) back.
        if (i + 1 < n) {
            const SceneRow& following = earclinic::sceneAt(i + 1);
            EXPECT_STREQ(row.next.to, following.name);
            EXPECT_TRUE(!*following.previous.to || following.previous.to == std::string(row.name));
        } else {
            EXPECT_STREQ(row.next.to, "") << "the last scene has no next";
        }
        // Decoding ahead prepares the scene a player meets next: next, or back at the end.
        EXPECT_STREQ(row.ahead, *row.next.to ? row.next.to : row.previous.to);
        for (const SceneExit* exit : {&row.next, &row.previous})
            if (*exit->to) {
                EXPECT_GT(exit->seconds, 0.0f);
                EXPECT_EQ(exit->kind, CrossFade) << "the game cross-fades only";
            }
    }
    EXPECT_EQ(earclinic::findScene("Layer"), nullptr);
    EXPECT_THROW(earclinic::sceneRow("Layer"), std::out_of_range);
    EXPECT_THROW(earclinic::sceneAt(n), std::out_of_range);
}

TEST_F(Navigation, EveryExitLeadsWhereTheSceneTableSays) {
    struct Case {
        const SceneRow* from;
        const char* button; // "" for the back key
        SceneExit exit;     // seconds 0: at once, no transition
    };
    std::vector<Case> cases;
    for (const SceneRow* row : treatmentRows()) {
        if (*row->next.to)
            cases.push_back({row, "Next_Button", row->next});
        if (*row->previous.to)
            cases.push_back({row, "Previous_Button", row->previous});
        // The panel's exits are the same everywhere.
        cases.push_back({row, "Home_Button", {"MainScreen", CrossFade, 0.2f}});
        cases.push_back({row, "Menu_Button", {"CharacterSelection", CrossFade, 0.2f}});
        cases.push_back({row, "", {"CharacterSelection", CrossFade, 0}});
    }
    for (const Case& c : cases) {
        start(3, c.from->build);
        SCOPED_TRACE(std::string(c.from->name) + " " + (*c.button ? c.button : "back key") +
                     " -> " + c.exit.to);
        wait(2.5f); // past the buttons' fly-ins
        const std::string button = c.button;
        const eng::Node* panel = findNamed(director().runningScene(), "Setting_Button");
        // A scene without the settings panel has only its next and previous buttons; in one
        // with it, everything but next waits in the panel.
        if (!panel && (button == "Home_Button" || button == "Menu_Button"))
            continue;
        if (panel && !button.empty() && button != "Next_Button") {
            tap(centre(panel));
            wait(0.9f);
        }
        rec.clear();
        rec.lastTransition = -2; // none yet
        if (!button.empty()) {
            const eng::Node* node = findNamed(director().runningScene(), button);
            ASSERT_NE(node, nullptr);
            tap(centre(node));
        } else {
            director().handleBackKey();
            frames(1);
        }
        if (c.exit.seconds == 0) {
            EXPECT_EQ(rec.lastTransition, -1) << "at once";
        } else {
            EXPECT_EQ(rec.lastTransition, c.exit.kind);
            EXPECT_FLOAT_EQ(rec.lastDuration, c.exit.seconds);
        }
        wait(c.exit.seconds + 0.1f);
        EXPECT_EQ(runningName(), c.exit.to);
    }
}

// While a scene runs, the next one's images are decoded ahead, so its build decodes nothing;
// a scene that empties the cache keeps only its own plan's images from what was there.
TEST_F(Navigation, TheNextScenesImagesAreReadyBeforeNextIsTapped) {
    eng::TextureCache& cache = director().textureCache();
    for (const SceneRow* row : treatmentRows()) {
        if (!*row->next.to)
            continue;
        const SceneRow& to = earclinic::sceneRow(row->next.to);
        start(3, row->build);
        SCOPED_TRACE(std::string(row->name) + " -> " + to.name);
        const std::string plan = ScenePlans::key(row->ahead, 3);
        ASSERT_FALSE(ScenePlans::images(plan).empty()) << "the pack has no plan " << plan;
        EXPECT_EQ(cache.plan(), plan);
        wait(2.5f);
        EXPECT_EQ(cache.queued(), 0u) << "all prepared by now";
        const std::size_t misses = cache.loads() - cache.preparedAhead();
        const eng::Node* next = findNamed(director().runningScene(), "Next_Button");
        ASSERT_NE(next, nullptr);
        tap(centre(next));
        wait(row->next.seconds + 0.2f);
        ASSERT_EQ(runningName(), to.name);
        EXPECT_EQ(cache.loads() - cache.preparedAhead(), misses) << "the build decoded nothing";
        const auto inPlan = [](const std::string& key, const std::string& name) {
            const std::vector<std::string>& images = ScenePlans::images(key);
            return std::find(images.begin(), images.end(), name) != images.end();
        };
        // What the cache holds besides the scene's own: its own next scene's, prepared since.
        if (to.emptiesCache) {
            for (const std::string& name : cache.names()) {
                EXPECT_TRUE(inPlan(plan, name) || inPlan(cache.plan(), name)) << name;
            }
        }
    }
}
