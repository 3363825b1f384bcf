// The director: the one engine context and its frame loop.
//
// Director::instance() owns everything a frame needs: the running scene and the scene stack, the
// scheduler and action manager, the texture and sprite-frame caches, audio, the random source,
// the notification centre, host services, the touch dispatcher and the observers. The platform
// (desktop window, harness, tests) drives it: it reports touches and the back key, and calls
// step(dt) once per frame, normally with the fixed 1/60 s.
//
//     eng::Director& d = eng::Director::instance();
//     d.setFrameSize(768, 1024);
//     d.setDesignResolution(768, 1024, eng::ResolutionPolicy::ExactFit);
//     d.runWithScene(MainScreen::scene());
//     for (;;) d.step(1.0f / 60);
//
// One frame, step(dt), in this order: the pending scene change; the timers (Scheduler); the
// actions (ActionManager); the transition in progress; the autorelease pool drains; then the
// texture cache decodes ahead within its budget of pixels (TextureCache::prepareAhead), except
// in a frame that made a new plan (it built a scene: that is its work).
//
// Scene changes: replaceScene without a transition releases the old scene at the next frame;
// with a transition the old scene lives until the transition ends. A change asked for while a
// transition runs (a timer of the outgoing scene, two taps in one frame) is carried out when it
// ends, the last request winning; an overruled scene that never ran is cleaned up (its actions
// and timers end), so nothing keeps its nodes alive. During a transition neither touches nor the
// back key reach any scene.
//
// Lifetime rule: the director retains the running scene, the scenes on its stack and a pending
// next scene. reset() (tests) tears all of it down so that each test starts clean.
#pragma once

#include "engine/audio.h"
#include "engine/geometry.h"
#include "engine/host.h"
#include "engine/notification.h"
#include "engine/random.h"
#include "engine/ref.h"
#include "engine/sprite_frame.h"
#include "engine/texture.h"
#include "engine/touch.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace eng {

class ActionManager;
class ParticleDefinitions;
class Scene;
class Scheduler;
class TransitionScene;
struct EngineObserver;

/// How the design area maps onto the frame. The game uses ExactFit (stretch to fill).
enum class ResolutionPolicy { ExactFit };

class Director {
public:
    /// The one engine context.
    static Director& instance();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // --- scenes ---------------------------------------------------------------------------
    /// Shows the first scene at once (it enters now). With a scene already running it acts as
    /// replaceScene.
    void runWithScene(Scene* scene);
    /// Replaces the running scene at the next frame; `scene` may be a TransitionScene.
    void replaceScene(Scene* scene);
    /// Shows `scene` over the running one, which waits on the stack (paused, not cleaned up).
    void pushScene(Scene* scene);
    /// Drops the running scene and shows the one below it; with none below, ends.
    void popScene();
    /// Drops every scene but the first.
    void popToRootScene();
    /// The scene on stage: the transition while one runs.
    Scene* runningScene() const { return running_.get(); }
    /// The transition in progress, or null.
    TransitionScene* runningTransition() const;
    /// True while a transition is in progress.
    bool isInTransition() const { return runningTransition() != nullptr; }
    /// Number of scenes on the stack.
    std::size_t sceneStackSize() const { return stack_.size(); }

    // --- frame loop -----------------------------------------------------------------------
    /// Runs one frame of `dt` seconds (see the order above). Does nothing while the animation
    /// is stopped or after end().
    void step(float dt);
    /// Freezes timers, actions and transitions; scene changes and the pool still run.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    /// Stops / restarts the frame loop: while stopped, step() runs nothing.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    /// Ends the game: ended() turns true and step() runs nothing more.
    void end();
    bool ended() const { return ended_; }
    /// The frame interval the platform should step with (seconds).
    void setAnimationInterval(double seconds);
    double animationInterval() const { return interval_; }
    /// Pixels of images the texture cache decodes ahead at the end of each frame (0: none).
    /// Counted in pixels, not time, so the frames an image takes to be ready are the same on
    /// every host.
    void setPrefetchBudget(std::size_t pixels) { prefetchBudget_ = pixels; }
    std::size_t prefetchBudget() const { return prefetchBudget_; }
    /// A quarter of a megapixel: a few milliseconds of decoding in a browser.
    static constexpr std::size_t kDefaultPrefetchBudget = std::size_t(1) << 18;
    /// Frames stepped so far, and the time they covered.
    std::uint64_t frameCount() const { return frames_; }
    double totalTime() const { return totalTime_; }

    // --- view -----------------------------------------------------------------------------
    /// Size of the platform's view in pixels.
    void setFrameSize(float width, float height);
    Size frameSize() const { return frame_; }
    /// The design area every layout is written for, stretched over the frame.
    void setDesignResolution(float width, float height, ResolutionPolicy policy);
    /// The design size: what the game calls the window (768 x 1024).
    Size winSize() const { return design_; }
    /// Frame pixels per design unit, per axis.
    Vec2 viewScale() const;
    /// A view point (pixels, origin top-left) in world coordinates (origin bottom-left).
    Vec2 convertToGL(Vec2 viewPoint) const;
    /// A world point in view coordinates.
    Vec2 convertToUI(Vec2 worldPoint) const;

    // --- input ----------------------------------------------------------------------------
    /// Delivers one phase of raw touches (view coordinates). Unknown ids in moved / ended /
    /// cancelled, repeated ids in began and NaN positions are logged and skipped. Touches that
    /// began before a scene change, or during a transition, reach nobody until they end.
    void handleTouches(TouchPhase phase, const std::vector<RawTouch>& touches);
    /// Delivers the back key to the back-key layers of the running scene.
    void handleBackKey();
    /// Number of touches down now.
    std::size_t activeTouchCount() const { return touches_.size(); }
    TouchDispatcher& touchDispatcher() { return dispatcher_; }
    /// Back-key layers register here while running (Layer does it).
    void addBackKeyLayer(class Layer* layer);
    void removeBackKeyLayer(class Layer* layer);

    // --- services -------------------------------------------------------------------------
    Scheduler& scheduler() { return *scheduler_; }
    ActionManager& actionManager() { return *actions_; }
    TextureCache& textureCache() { return textures_; }
    ParticleDefinitions& particleDefinitions() { return *particleDefinitions_; }
    SpriteFrameCache& spriteFrameCache() { return frameCache_; }
    Audio& audio() { return audio_; }
    Random& random() { return random_; }
    NotificationCenter& notifications() { return notifications_; }
    Host& host() { return host_; }

    // --- observers ------------------------------------------------------------------------
    void addObserver(EngineObserver* observer);
    void removeObserver(EngineObserver* observer);
    /// Calls `fn(observer)` for each observer in registration order.
    template <class F> void notify(F&& fn) const {
        const std::vector<EngineObserver*> copy = observers_;
        for (EngineObserver* o : copy)
            fn(*o);
    }

    /// Tears everything down and restores the start-up state (tests): no scene, empty caches,
    /// no observers, a 768 x 1024 frame and design, the random source at its default seed.
    /// Only the asset search path is kept.
    void reset();
    /// True while the director is alive (false during static destruction).
    static bool alive();

private:
    Director();
    ~Director();

    void applyPendingScene();
    /// Whether `scene` is on stage: running, on the stack, or either side of the transition.
    bool onStage(const Scene* scene) const;
    /// Forgets the pending scene change; a scene dropped before it ran is cleaned up with it,
    /// unless it is `replacement` or on stage.
    void dropPending(const Scene* replacement);
    void enterScene(Scene* scene);
    void setRunning(Scene* scene);
    void finishTransition();
    void forgetTouches();
    void tearDown();

    RefPtr<Scene> running_;
    std::vector<RefPtr<Scene>> stack_; // bottom first; the top is the running scene
    RefPtr<Scene> next_;               // replacement waiting for the next frame
    bool nextIsPush_ = false;
    bool pendingPop_ = false;
    bool pendingPopToRoot_ = false;
    bool transitionIsPush_ = false; // the running transition keeps its outgoing scene

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<ParticleDefinitions> particleDefinitions_; // read once per run
    TextureCache textures_;
    SpriteFrameCache frameCache_;
    Audio audio_;
    Random random_;
    NotificationCenter notifications_;
    Host host_;
    TouchDispatcher dispatcher_;
    std::vector<class Layer*> backKeyLayers_;
    struct ActiveTouch {
        std::unique_ptr<Touch> touch;
        bool stale; // began before a scene change or during a transition: never delivered
    };
    std::map<int, ActiveTouch> touches_; // by platform id: ordered, deterministic
    std::vector<EngineObserver*> observers_;

    bool paused_ = false;
    bool animating_ = true;
    bool ended_ = false;
    double interval_ = 1.0 / 60;
    std::size_t prefetchBudget_ = kDefaultPrefetchBudget;
    std::uint64_t planSeen_ = 0; // the texture cache's plan serial at the end of the last step
    std::uint64_t frames_ = 0;
    double totalTime_ = 0;
    Size frame_ = kDesignSize;
    Size design_ = kDesignSize;
};

} // namespace eng
