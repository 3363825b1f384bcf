#include "bench/game/scene_cycle.h"

#include "bench/game/game_session.h"

#include "scenes/SceneTable.h"

#include "engine/director.h"
#include "kit/ZEBSound.h"
#include "scenes/Globals.h"
#include "scenes/MainScreen.h"
#include "scenes/ZEBNavigation.h"

#include <exception>

namespace benchgame {

namespace {
// The round is the game's scene table, in the order a player meets the scenes, starting from
// the title that start-up shows; the scenes after the shelf are left as the play-area frame
// leaves them, every effect stopped first.
const earclinic::SceneRow& stopOf(int n) {
    return earclinic::sceneAt(n % roundStops());
}
constexpr int kPatients = kLastPatient - kFirstPatient + 1;
constexpr int kFramesAfter = 90; // the 0.5 s cross-fade and a second in the scene
} // namespace

int roundStops() {
    return earclinic::sceneCount();
}

int roundPeriod() {
    return roundStops() * kPatients;
}

bool playSceneChanges(int changes, const std::function<void(int)>& after, std::string& error) {
    Session session;
    if (!session.start(&MainScreen::scene, scriptText("wait 1\n"))) {
        error = "start-up: " + session.error();
        return false;
    }
    eng::Director& director = eng::Director::instance();
    try {
        for (int n = 1; n <= changes; ++n) {
            const earclinic::SceneRow& stop = stopOf(n);
            // The audio front end remembers started one-shots until effects are stopped; the
            // frame's home, menu, next and back all stop them, so the round does too.
            if (stopOf(n - 1).patientChosen)
                ZEBSound::stopAllEffects();
            Character_Selected = kFirstPatient + (n - 1) / roundStops() % kPatients;
            ZEBNavigation::presentView(stop.build(), CrossFade, 0.5f);
            for (int f = 0; f < kFramesAfter; ++f)
                director.step(kFrame);
            if (runningScreen() != stop.name) {
                error = "change " + std::to_string(n) + " to " + stop.name + " landed on '" +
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
