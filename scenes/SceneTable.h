#pragma once
// The game's scenes, each named once: how to build it, whether it needs a chosen patient, where
// its next and previous buttons lead and through which transition, and which scene's images to
// decode ahead while it runs.
//
// The rows stand in the order a player meets the scenes, title first. Everything that walks the
// game's scenes reads them: the scenes' own next and previous buttons, the decoding ahead, the
// harness's `--start` and `start`, the monkey's jumps, the image plans, the benchmarks and the
// navigation test. A new scene is one row here (and its neighbours' next and previous); see
// docs/scenes.md.
//
//     const earclinic::SceneRow& row = earclinic::sceneRow("PlayArea_2");
//     earclinic::leave(row.next);              // to PlayArea_3, a 0.2 s cross-fade
//     earclinic::startIn(*earclinic::findScene("PlayArea_1"), 2);  // before rendererInit()
//
// The home, menu and back-key exits are the same from every treatment scene and are not rows:
// kHomeExit, kMenuExit, and an immediate change to the shelf.

#include "scenes/Application.h"
#include "scenes/ZEBNavigation.h"

#include <string>

namespace earclinic {

/// One way out of a scene: the row it leads to ("" for none), the transition and its length.
struct SceneExit {
    const char* to = "";
    ZEBTransition kind = CrossFade;
    float seconds = 0;
};

/// One scene of the game.
struct SceneRow {
    const char* name;   // the class of the scene's layer (the trace, `expect scene`)
    SceneFactory build; // the scene, holding one instance of the class
    bool patientChosen; // it comes after the shelf and reads Character_Selected
    SceneExit next;     // the next button (the title's play button, the shelf's patient)
    SceneExit previous; // the previous button (the shelf's home button)
    const char* ahead;  // the scene whose images are decoded while this one runs ("" none)
    bool emptiesCache;  // on entry it empties the texture cache but for its own plan
};

/// Home and menu of the treatment scenes' settings panel.
inline constexpr SceneExit kHomeExit{"MainScreen", CrossFade, 0.2f};
inline constexpr SceneExit kMenuExit{"CharacterSelection", CrossFade, 0.2f};

/// Every row, in the order a player meets them.
int sceneCount();
const SceneRow& sceneAt(int i); // throws std::out_of_range outside 0..sceneCount()-1

/// The row of `name`, or null.
const SceneRow* findScene(const std::string& name);
/// The row of `name`, which must be a scene of the game (throws std::out_of_range otherwise).
const SceneRow& sceneRow(const std::string& name);
/// "MainScreen, CharacterSelection, ...": the names in order, for messages and the README.
std::string sceneNames();

/// Builds `exit.to` and replaces the running scene through the exit's transition. An exit that
/// leads nowhere does nothing.
void leave(const SceneExit& exit);

/// Makes the next start-up show `row`'s scene with the process-wide values the scenes before it
/// would have set: Character_Selected is `patient` after the shelf and 0 before it; Sound_Flag
/// stays as at start-up (sound on).
void startIn(const SceneRow& row, int patient);

} // namespace earclinic
