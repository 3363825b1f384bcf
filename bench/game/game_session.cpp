/*
 * Sets up and inspects a running game for the benchmarks. A session closes any application still
 * open, points the engine at the asset pack, installs a title scene and plays a setup script
 * without trace or shots. The free functions then work on the shared Director, sending touches to
 * it or reading its running scene, so they reflect whichever session started last.
 */
#include "bench/game/game_session.h"

#include "app/harness/runner.h"
#include "engine/asset_path.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "engine/particle_system.h"
#include "engine/scene.h"

#include <sstream>

namespace benchgame {

namespace harness = earclinic::harness;

std::string assetDir() {
    return EARCLINIC_BENCH_ASSET_DIR;
}

std::string scriptPath(const std::string& name) {
    return std::string(EARCLINIC_BENCH_SCRIPT_DIR) + "/" + name;
}

harness::Script scriptText(const std::string& text) {
    return harness::parseScript(text, "setup");
}

// Cuts the script after the first command whose source text equals `last` exactly: a match at
// index 4 keeps 5 commands, the matching one included.
harness::Script scriptUpTo(const std::string& name, const std::string& last) {
    harness::Script script = harness::loadScript(scriptPath(name));
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (script.command(i).source == last) {
            script.lines.resize(i + 1);
            return script;
        }
    }
    // The script was edited: measuring its end instead would measure another scene.
    throw harness::ScriptError(script.file, 0, "no command reads \"" + last + "\"");
}

// The layer is the scene's first child, which is where runningLayer() looks.
eng::Scene* emptyScene() {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::Layer::create());
    return scene;
}

bool Session::start(earclinic::SceneFactory title, const harness::Script& setup,
                    std::uint32_t seed) {
    earclinic::closeApplication();
    eng::AssetPath::set({assetDir()});
    earclinic::setTitleSceneFactory(title);
    harness::RunConfig config; // no trace, no shots
    config.seed = seed;
    std::ostringstream errors;
    const int status = harness::runScript(setup, config, errors);
    // Replaced on each start, so text from an earlier failure does not linger.
    error_ = errors.str();
    return status == 0;
}

// Takes design coordinates and converts them, since the director is fed UI ones.
void touch(eng::TouchPhase phase, eng::Vec2 design) {
    eng::Director& director = eng::Director::instance();
    director.handleTouches(phase, {eng::RawTouch{0, director.convertToUI(design)}});
}

// Null without a running scene, without children, or when the first child is not a Layer; later
// children are not tried.
eng::Layer* runningLayer() {
    eng::Scene* scene = eng::Director::instance().runningScene();
    if (scene == nullptr || scene->getChildren().empty())
        return nullptr;
    return dynamic_cast<eng::Layer*>(scene->getChildren().front());
}

std::string runningScreen() {
    const eng::Layer* layer = runningLayer();
    return layer ? layer->className() : "";
}

namespace {
// Adds a node's own particles to those of its whole subtree: a system of 30 with a child system of
// 12 gives 42.
std::size_t particlesUnder(const eng::Node& node) {
    std::size_t n = 0;
    if (const auto* system = dynamic_cast<const eng::ParticleSystem*>(&node))
        n += system->getParticleCount();
    for (const eng::Node* child : node.getChildren())
        n += particlesUnder(*child);
    return n;
}
} // namespace

std::size_t liveParticles() {
    const eng::Scene* scene = eng::Director::instance().runningScene();
    return scene ? particlesUnder(*scene) : 0;
}

} // namespace benchgame
