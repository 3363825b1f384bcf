#pragma once
// The game started headless for a measurement, and brought into a given state by a harness
// script, exactly as `earclinic --headless --script` would play it (no trace, no shots).
//
//     benchgame::Session s;
//     if (!s.start(&MainScreen::scene, benchgame::scriptText("wait 1.5\n"))) fail(s.error());
//     benchgame::touch(eng::TouchPhase::Moved, {400, 850});
//     eng::Director::instance().step(benchgame::kFrame);
//
// Everything here runs on the one process-wide director: a new start() tears the previous game
// down first (earclinic::closeApplication), so each measurement begins from a first start-up.

#include "app/harness/script.h"
#include "engine/geometry.h"
#include "engine/touch.h"
#include "scenes/Application.h"

#include <cstdint>
#include <string>

namespace eng {
class Layer;
class Node;
} // namespace eng

namespace benchgame {

/// The fixed step of a headless frame.
inline constexpr float kFrame = 1.0f / 60;

/// Where the generated asset pack and the repository's scripts are; both are compiled in.
std::string assetDir();
std::string scriptPath(const std::string& name);

/// A script from text, and a kept script cut after its first command written `last`. Both
/// throw harness::ScriptError on a malformed script, the second also when no command reads so.
earclinic::harness::Script scriptText(const std::string& text);
earclinic::harness::Script scriptUpTo(const std::string& name, const std::string& last);

/// A scene holding one empty layer: the baseline of the frame measurements.
eng::Scene* emptyScene();

/// Starts the game from scratch with `title` as the first scene, then plays `setup`.
/// False when the script fails or the game stops; error() says why, naming the line.
class Session {
public:
    bool start(earclinic::SceneFactory title, const earclinic::harness::Script& setup,
               std::uint32_t seed = 1);
    const std::string& error() const { return error_; }

private:
    std::string error_; // the runner's message of the last failed start
};

/// Delivers one touch set of finger 0 at a point in design units (origin bottom-left).
void touch(eng::TouchPhase phase, eng::Vec2 design);

/// The running scene's screen layer, or null between scenes.
eng::Layer* runningLayer();
/// The class name of the running screen, or "" when there is none.
std::string runningScreen();
/// Live particles in the running scene, all systems together.
std::size_t liveParticles();

} // namespace benchgame
