#include "scenes/SceneTable.h"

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

namespace earclinic {

namespace {

constexpr SceneExit kNone{};
// The frame's next and previous buttons of the treatment scenes.
constexpr float kFrameExit = 0.2f;

constexpr SceneRow kRows[] = {
    // name, build, patient chosen, next, previous, decoded ahead, empties the cache
    {"MainScreen",
     &MainScreen::scene,
     false,
     {"CharacterSelection", CrossFade, 0.5f},
     kNone,
     "CharacterSelection",
     true},
    {"CharacterSelection",
     &CharacterSelection::scene,
     false,
     {"PlayArea_1", CrossFade, 0.5f},
     {"MainScreen", CrossFade, 0.1f},
     "PlayArea_1",
     false},
    {"PlayArea_1",
     &PlayArea_1::scene,
     true,
     {"PlayArea_2", CrossFade, kFrameExit},
     kNone,
     "PlayArea_2",
     true},
    {"PlayArea_2",
     &PlayArea_2::scene,
     true,
     {"PlayArea_3", CrossFade, kFrameExit},
     {"PlayArea_1", CrossFade, kFrameExit},
     "PlayArea_3",
     true},
    {"PlayArea_3",
     &PlayArea_3::scene,
     true,
     {"JoyStickView", CrossFade, kFrameExit},
     {"PlayArea_2", CrossFade, kFrameExit},
     "JoyStickView",
     true},
    {"JoyStickView",
     &JoyStickView::scene,
     true,
     {"Playarea_3_Ending", CrossFade, 1.0f},
     {"PlayArea_3", CrossFade, 1.0f},
     "Playarea_3_Ending",
     false},
    {"Playarea_3_Ending",
     &Playarea_3_Ending::scene,
     true,
     {"PlayArea_4", CrossFade, kFrameExit},
     {"JoyStickView", CrossFade, kFrameExit},
     "PlayArea_4",
     true},
    // The end of the game: no next button, and the way on is back.
    {"PlayArea_4",
     &PlayArea_4::scene,
     true,
     kNone,
     {"Playarea_3_Ending", CrossFade, kFrameExit},
     "Playarea_3_Ending",
     false},
};

} // namespace

int sceneCount() {
    return static_cast<int>(std::size(kRows));
}

const SceneRow& sceneAt(int i) {
    if (i < 0 || i >= sceneCount())
        throw std::out_of_range("no scene " + std::to_string(i));
    return kRows[static_cast<std::size_t>(i)];
}

const SceneRow* findScene(const std::string& name) {
    for (const SceneRow& row : kRows)
        if (name == row.name)
            return &row;
    return nullptr;
}

const SceneRow& sceneRow(const std::string& name) {
    if (const SceneRow* row = findScene(name))
        return *row;
    throw std::out_of_range("no scene '" + name + "' (one of " + sceneNames() + ")");
}

std::string sceneNames() {
    std::string names;
    for (const SceneRow& row : kRows)
        names += (names.empty() ? "" : ", ") + std::string(row.name);
    return names;
}

void leave(const SceneExit& exit) {
    if (*exit.to)
        ZEBNavigation::presentView(sceneRow(exit.to).build(), exit.kind, exit.seconds);
}

void startIn(const SceneRow& row, int patient) {
    setTitleSceneFactory(row.build);
    Character_Selected = row.patientChosen ? patient : 0;
}

} // namespace earclinic
