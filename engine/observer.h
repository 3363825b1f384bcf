// Engine observers: the hooks the scripted harness and the window recorder write traces from.
//
// Every method is a no-op by default; an observer overrides what it needs and registers with
// Director::addObserver. Observers are called in registration order, on the engine's one thread,
// synchronously with the event.
//
//     struct Trace : eng::EngineObserver {
//         void effectStarted(const std::string& file, bool loop, unsigned id) override { ... }
//     };
//     Trace trace;
//     eng::Director::instance().addObserver(&trace);
//
// Lifetime rule: the director does not own observers; remove one before it dies.
#pragma once

#include <string>

namespace eng {

class Scene;

struct EngineObserver {
    virtual ~EngineObserver() = default;

    /// A scene entered the stage (at the start of its transition, if any).
    virtual void sceneEntered(Scene& scene) {}
    /// A scene change was asked for: transition kind 0..33, or -1 for an instant replacement.
    virtual void sceneReplaced(int transitionKind, float duration) {}
    /// An effect started; `id` is what playEffect returned.
    virtual void effectStarted(const std::string& file, bool loop, unsigned id) {}
    virtual void effectStopped(unsigned id) {}
    virtual void allEffectsStopped() {}
    virtual void musicStarted(const std::string& file, bool loop) {}
    virtual void musicStopped() {}
    /// Either volume changed; both are given.
    virtual void volumeChanged(float music, float effects) {}
    /// The game asked the host to open a link.
    virtual void urlOpened(const std::string& text) {}
    /// One line of the engine's log (eng::log), without the newline.
    virtual void logLine(const std::string& text) {}
};

} // namespace eng
