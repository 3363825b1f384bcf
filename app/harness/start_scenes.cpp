/*
 * Keeps the fixed table of scenes a run can start in and applies the chosen row. Callers get a row
 * by name or by index, then pass it to applyStart, which stores the scene's builder and the
 * patient in process-wide state for the start-up that follows. The rows are static, so pointers
 * and references to them stay valid for the whole run.
 */
#include "app/harness/start_scenes.h"

#include "scenes/Application.h"
#include "scenes/CharacterSelection.h"
#include "scenes/Globals.h"
#include "scenes/JoyStickView.h"
#include "scenes/MainScreen.h"
#include "scenes/PlayArea_1.h"
#include "scenes/PlayArea_2.h"
#include "scenes/PlayArea_3.h"
#include "scenes/PlayArea_4.h"
#include "scenes/Playarea_3_Ending.h"

#include <iterator>
#include <stdexcept>
#include <string>

namespace earclinic::harness {

namespace {

constexpr StartScene kScenes[] = {
    {"MainScreen", &MainScreen::scene, false},
    {"CharacterSelection", &CharacterSelection::scene, false},
    {"PlayArea_1", &PlayArea_1::scene, true},
    {"PlayArea_2", &PlayArea_2::scene, true},
    {"PlayArea_3", &PlayArea_3::scene, true},
    {"JoyStickView", &JoyStickView::scene, true},
    {"Playarea_3_Ending", &Playarea_3_Ending::scene, true},
    {"PlayArea_4", &PlayArea_4::scene, true},
};

} // namespace

// Compares whole names, case included.
const StartScene* findStartScene(const std::string& name) {
    for (const StartScene& s : kScenes) {
        if (name == s.name) {
            return &s;
        }
    }
    return nullptr;
}

std::string startSceneNames() {
    std::string names;
    for (const StartScene& s : kScenes) {
        names += (names.empty() ? "" : ", ") + std::string(s.name);
    }
    return names;
}

int startSceneCount() {
    return static_cast<int>(std::size(kScenes));
}

// Valid indexes are 0 to startSceneCount() - 1; others throw, unlike an unknown name, which gives
// null.
const StartScene& startScene(int i) {
    if (i < 0 || i >= startSceneCount()) {
        throw std::out_of_range("no start scene " + std::to_string(i));
    }
    return kScenes[static_cast<std::size_t>(i)];
}

// Nothing is built here, only the factory is handed over. The patient is stored unchecked:
// PlayArea_1 with 2 sets 2, while MainScreen with 2 sets 0.
void applyStart(const StartScene& scene, int patient) {
    setTitleSceneFactory(scene.build);
    Character_Selected = scene.patientChosen ? patient : 0;
}

} // namespace earclinic::harness
