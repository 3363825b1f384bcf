#pragma once
// The scenes a run may start in (`--start SCENE`, the script's `start SCENE [N]`), one row each:
// the class name the trace and the `scene` check use, how to build it, and whether a patient has
// been chosen by the time a player reaches it. A new scene joins with one row.
//
// Starting in a scene sets what the scenes before it would have set: Character_Selected is the
// patient (1..4) for the scenes after the shelf and 0 before it; Sound_Flag stays as at start-up
// (sound on). The rest of start-up is the usual one (volumes, the looping tune).
//
//     const StartScene* s = findStartScene("PlayArea_1");   // null: no such scene
//     applyStart(*s, 2);   // before rendererInit(): start-up shows PlayArea_1 with patient 2

#include <string>

namespace eng {
class Scene;
}

namespace earclinic::harness {

struct StartScene {
    const char* name;       // the class of the scene's layer
    eng::Scene* (*build)(); // the scene, as its navigation builds it
    bool patientChosen;     // a patient has been chosen before it (it reads Character_Selected)
};

// Patients the shelf offers.
inline constexpr int kFirstPatient = 1;
inline constexpr int kLastPatient = 4;

// The row of `name`, or null.
const StartScene* findStartScene(const std::string& name);
// Every row, in the order a player meets them: "MainScreen, CharacterSelection, ..." (messages).
std::string startSceneNames();
// The number of rows and the i-th one (the monkey spreads its jumps over them).
int startSceneCount();
const StartScene& startScene(int i);

// Makes the next start-up show `scene`, with the process-wide values its predecessors set.
void applyStart(const StartScene& scene, int patient);

} // namespace earclinic::harness
