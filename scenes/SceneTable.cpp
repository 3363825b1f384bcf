/*
 * Holds the fixed table of scenes and the lookups over it. sceneAt reads a row by index and
 * findScene by name; sceneRow wraps findScene for callers that need a hit. leave turns an exit
 * into a running scene by finding the row it names, calling that row's build and passing the
 * result to ZEBNavigation, while startIn sets the factory and patient for the next start-up. Rows
 * have static storage, so pointers and references to them stay valid for the whole run.
 */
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

// Its target keeps the default empty string, which leave tests for, so this exit goes nowhere.
constexpr SceneExit kNone{};
// The frame's next and previous buttons of the treatment scenes.
constexpr float kFrameExit = 0.2f;

constexpr SceneExit fade(const char* to, float seconds) {
    return {to, CrossFade, seconds};
}

// The order here is the one sceneAt's indexes and sceneNames follow. Exits name their target as
// text, so a misspelt one compiles and throws from sceneRow only when leave takes that exit.
constexpr SceneRow kRows[] = {
    // Next is the play button.
    {.name = "MainScreen",
     .build = &MainScreen::scene,
     .patientChosen = false,
     .next = fade("CharacterSelection", 0.5f),
     .previous = kNone,
     .ahead = "CharacterSelection",
     .emptiesCache = true},
    // Next is the patient's tap, previous the home button.
    {.name = "CharacterSelection",
     .build = &CharacterSelection::scene,
     .patientChosen = false,
     .next = fade("PlayArea_1", 0.5f),
     .previous = fade("MainScreen", 0.1f),
     .ahead = "PlayArea_1",
     .emptiesCache = false},
    {.name = "PlayArea_1",
     .build = &PlayArea_1::scene,
     .patientChosen = true,
     .next = fade("PlayArea_2", kFrameExit),
     .previous = kNone,
     .ahead = "PlayArea_2",
     .emptiesCache = true},
    {.name = "PlayArea_2",
     .build = &PlayArea_2::scene,
     .patientChosen = true,
     .next = fade("PlayArea_3", kFrameExit),
     .previous = fade("PlayArea_1", kFrameExit),
     .ahead = "PlayArea_3",
     .emptiesCache = true},
    {.name = "PlayArea_3",
     .build = &PlayArea_3::scene,
     .patientChosen = true,
     .next = fade("JoyStickView", kFrameExit),
     .previous = fade("PlayArea_2", kFrameExit),
     .ahead = "JoyStickView",
     .emptiesCache = true},
    {.name = "JoyStickView",
     .build = &JoyStickView::scene,
     .patientChosen = true,
     .next = fade("Playarea_3_Ending", 1.0f),
     .previous = fade("PlayArea_3", 1.0f),
     .ahead = "Playarea_3_Ending",
     .emptiesCache = false},
    {.name = "Playarea_3_Ending",
     .build = &Playarea_3_Ending::scene,
     .patientChosen = true,
     .next = fade("PlayArea_4", kFrameExit),
     .previous = fade("JoyStickView", kFrameExit),
     .ahead = "PlayArea_4",
     .emptiesCache = true},
    // The end of the game: no next button, and the way on is back.
    {.name = "PlayArea_4",
     .build = &PlayArea_4::scene,
     .patientChosen = true,
     .next = kNone,
     .previous = fade("Playarea_3_Ending", kFrameExit),
     .ahead = "Playarea_3_Ending",
     .emptiesCache = false},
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
    // The loop variable must be a reference, because the address of a copy would dangle after the
    // return.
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
    // This tests the first character, so the target may be empty but not null. PlayArea_4's next
    // stops here; its previous builds Playarea_3_Ending and cross-fades for 0.2 seconds.
    if (*exit.to)
        ZEBNavigation::presentView(sceneRow(exit.to).build(), exit.kind, exit.seconds);
}

void startIn(const SceneRow& row, int patient) {
    setTitleSceneFactory(row.build);
    // Given patient 3, PlayArea_1 starts with 3, but CharacterSelection starts with 0 because its
    // row has no patient chosen yet.
    Character_Selected = row.patientChosen ? patient : 0;
}

} // namespace earclinic
