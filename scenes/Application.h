#pragma once
// The application object and the start-up every host goes through.
//
// The Android host, the desktop window and the headless harness all start the game the same way:
// they call rendererInit() with their surface size whenever they (re)create their drawing
// surface, and enterBackground() / enterForeground() around a stay in the background. Then they
// step the director once a frame. The first rendererInit() of the process creates the one
// Application object, which runs start-up:
//
//   1. attach the view (the surface size becomes the engine's frame size);
//   2. design resolution 768 x 1024, stretched over the whole surface (no borders, no cropping);
//   3. frame interval 1/60 s, and the pack's plans of images to decode ahead (ScenePlans);
//      the parent's settings from the host's store (Settings: Sound_Flag, the music factor);
//   4. build the title scene, MainScreen::scene();
//   5. effects volume 1.0, then music volume 0.7 (both 0 when sound was left off);
//   6. "BG.m4a" looping, for the life of the process;
//   7. run the title scene, without transition.
//
// Later calls only rebuild graphics state: the running scene stays, and
// "event_come_to_foreground" is posted. A start-up that threw (a missing title image) is not a
// start: the view counts as attached only once the title runs, so the next rendererInit() runs
// start-up again, on the same application object.
//
//     earclinic::rendererInit(1080, 1920);       // start-up
//     for (;;) eng::Director::instance().step(1.0f / 60);
//
// Errors: a missing asset during start-up throws eng::AssetError naming the file; a title scene
// that cannot be built throws std::runtime_error. Hosts turn either into an orderly stop.

#include "engine/host.h"

#include <functional>

namespace eng {
class Scene;
}

namespace earclinic {

/// The game's application object; one per process, made by the first rendererInit().
class Application : public eng::Application {
public:
    /// The start-up sequence above; true once the title runs.
    bool applicationDidFinishLaunching() override;
    /// Stops the frame loop and mutes music and effects (the music is not stopped).
    void applicationDidEnterBackground() override;
    /// Restarts the frame loop; with sound on, music and effects go to volume 1.0.
    void applicationWillEnterForeground() override;
};

/// The drawing surface was created with this size in pixels: start-up the first time, a
/// graphics-context restore afterwards. A size that is not positive is logged and taken as
/// 768 x 1024, since the engine divides by it.
void rendererInit(int width, int height);
/// The host went to the background / came back. Nothing happens before start-up.
void enterBackground();
void enterForeground();

/// What the process has done so far; hosts print it, tests check it.
struct StartupRecord {
    int applicationsCreated = 0; // application objects made
    int titleRuns = 0;           // times start-up showed the title scene
    int contextRestores = 0;     // renderer inits after the first
    int foregroundEvents = 0;    // "event_come_to_foreground" posts
    int backgrounds = 0;         // enterBackground calls that reached the application
    int foregrounds = 0;         // enterForeground calls that reached the application
};
const StartupRecord& startupRecord();
/// True once a rendererInit() attached the view (its start-up showed the title).
bool viewAttached();

/// The scene start-up shows first (default MainScreen::scene). Tests set their own.
using SceneFactory = eng::Scene* (*)();
void setTitleSceneFactory(SceneFactory factory);

/// Called on every context restore before the notification is posted, so that a renderer can
/// rebuild its drawing primitives, cached state and shaders. Empty by default (headless).
void setGraphicsRestoreHandler(std::function<void()> handler);

/// Closes the application as the end of its process would: destroys the application object and
/// resets the engine and the process-wide values (Sound_Flag, the settings in force,
/// Character_Selected, getposY; the host's settings store stays), so
/// the next rendererInit() launches it afresh. The title factory and restore handler go back to
/// their defaults. The harness relaunches the game with it; tests start clean with it.
void closeApplication();

} // namespace earclinic
