#include "bench/game/scene_cycle.h"

#include "bench/game/game_session.h"

#include "engine/director.h"
#include "kit/ZEBSound.h"
#include "scenes/CharacterSelection.h"
#include "scenes/Globals.h"
#include "scenes/JoyStickView.h"
#include "scenes/MainScreen.h"
#include "scenes/PlayArea_1.h"
#include "scenes/PlayArea_2.h"
#include "scenes/PlayArea_3.h"
#include "scenes/PlayArea_4.h"
#include "scenes/Playarea_3_Ending.h"
#include "scenes/ZEBNavigation.h"

#include <exception>

namespace benchgame {

namespace {
struct Stop {
    const char* screen;
    earclinic::SceneFactory make;
    bool treatment; // left as the play-area frame leaves: every effect stopped first
};

// The round, starting from the title that start-up shows.
const Stop kRound[] = {
    {"MainScreen", &MainScreen::scene, false},
    {"CharacterSelection", &CharacterSelection::scene, false},
    {"PlayArea_1", &PlayArea_1::scene, true},
    {"PlayArea_2", &PlayArea_2::scene, true},
    {"PlayArea_3", &PlayArea_3::scene, true},
    {"JoyStickView", &JoyStickView::scene, true},
    {"Playarea_3_Ending", &Playarea_3_Ending::scene, true},
    {"PlayArea_4", &PlayArea_4::scene, true},
};
static_assert(sizeof kRound / sizeof kRound[0] == kStops, "kStops counts the round");
constexpr int kFramesAfter = 90; // the 0.5 s cross-fade and a second in the scene
} // namespace

bool playSceneChanges(int changes, const std::function<void(int)>& after, std::string& error) {
    Session session;
    if (!session.start(&MainScreen::scene, scriptText("wait 1\n"))) {
        error = "start-up: " + session.error();
        return false;
    }
    eng::Director& director = eng::Director::instance();
    try {
        for (int n = 1; n <= changes; ++n) {
            const Stop& stop = kRound[n % kStops];
            // The audio front end remembers started one-shots until effects are stopped; the
            // frame's home, menu, next and back all stop them, so the round does too.
            if (kRound[(n - 1) % kStops].treatment)
                ZEBSound::stopAllEffects();
            Character_Selected = 1 + (n - 1) / kStops % 4;
            ZEBNavigation::presentView(stop.make(), CrossFade, 0.5f);
            for (int f = 0; f < kFramesAfter; ++f)
                director.step(kFrame);
            if (runningScreen() != stop.screen) {
                error = "change " + std::to_string(n) + " to " + stop.screen + " landed on '" +
                        runningScreen() + "'";
                return false;
            }
            if (after)
                after(n);
        }
    } catch (const std::exception& e) {
        error = std::string("the game stopped: ") + e.what();
        return false;
    }
    return true;
}

} // namespace benchgame
