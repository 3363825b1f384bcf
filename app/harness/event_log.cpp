/*
 * Turns engine callbacks into trace lines and into ordered lists that can be searched later,
 * stamping both with the runner's current frame. Entries are only appended to the sound list, so
 * playing_ and musicStart_ can refer to a start by its position and fill in its stop frame later.
 * A scene change takes two calls: sceneReplaced() holds the transition until sceneEntered()
 * records it.
 */
#include "app/harness/event_log.h"

#include "app/harness/trace.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace earclinic::harness {

std::string EventLog::sceneName(const eng::Node& scene) {
    const std::vector<eng::Node*>& children = scene.getChildren();
    return children.empty() ? scene.className() : children.front()->className();
}

void EventLog::sceneEntered(eng::Scene& scene) {
    lastScene_ = sceneName(scene);
    trace_.write(TraceLine(frame_, "scene").text("name", lastScene_));
    // The first scene is run without a replacement being asked for: an instant change.
    SceneChange change = replacementPending_ ? pending_ : SceneChange{};
    // The entry frame replaces the one of the request: asked for in frame 10 and entered in 12,
    // the change is kept as 12.
    change.frame = frame_;
    changes_.push_back(change);
    replacementPending_ = false;
}

void EventLog::sceneReplaced(int transitionKind, float duration) {
    if (transitionKind >= 0) {
        trace_.write(TraceLine(frame_, "transition")
                         .integer("kind", transitionKind)
                         .number("duration", duration));
    }
    // A second request before a scene enters overwrites the first, so one entry makes one change.
    replacementPending_ = true;
    pending_ = SceneChange{frame_, transitionKind, transitionKind >= 0 ? duration : 0.0f};
}

void EventLog::effectStarted(const std::string& file, bool loop, unsigned id) {
    trace_.write(
        TraceLine(frame_, "effect").text("file", file).flag("loop", loop).integer("id", id));
    // Taken before the push_back, the size is the new entry's index. An id used again points to
    // its latest start.
    playing_[id] = sounds_.size();
    sounds_.push_back(SoundStart{frame_, file, loop, false, id});
}

void EventLog::effectStopped(unsigned id) {
    trace_.write(TraceLine(frame_, "stop").integer("id", id));
    const auto it = playing_.find(id);
    // An id that is unknown or already stopped is traced but changes no entry.
    if (it != playing_.end()) {
        sounds_[it->second].stopped = frame_;
        playing_.erase(it);
    }
}

void EventLog::allEffectsStopped() {
    trace_.write(TraceLine(frame_, "stopall"));
    for (const auto& [id, index] : playing_) {
        sounds_[index].stopped = frame_;
    }
    playing_.clear();
}

// Closes effects and music at the current frame without writing to the trace; the starts stay
// listed.
void EventLog::forgetPlaying() {
    for (const auto& [id, index] : playing_) {
        sounds_[index].stopped = frame_;
    }
    playing_.clear();
    if (musicStart_ != 0) {
        sounds_[musicStart_ - 1].stopped = frame_;
        musicStart_ = 0;
    }
}

void EventLog::musicStarted(const std::string& file, bool loop) {
    trace_.write(TraceLine(frame_, "music").text("file", file).flag("loop", loop));
    // A new tune replaces the one that played.
    if (musicStart_ != 0) {
        sounds_[musicStart_ - 1].stopped = frame_;
    }
    sounds_.push_back(SoundStart{frame_, file, loop, true, 0});
    // Read after the push_back: music at index 2 gives 3, hence the - 1 wherever it is used.
    musicStart_ = sounds_.size();
}

void EventLog::musicStopped() {
    trace_.write(TraceLine(frame_, "musicstop"));
    if (musicStart_ != 0) {
        sounds_[musicStart_ - 1].stopped = frame_;
        musicStart_ = 0;
    }
}

void EventLog::volumeChanged(float music, float effects) {
    if (volumeKnown_ && music == music_ && effects == effects_) {
        return;
    }
    volumeKnown_ = true;
    music_ = music;
    effects_ = effects;
    trace_.write(TraceLine(frame_, "volume").number("music", music).number("effects", effects));
}

void EventLog::linkOpened(const std::string& text) {
    trace_.write(TraceLine(frame_, "url").text("text", text));
    urls_.push_back(TextEvent{frame_, text});
}

void EventLog::logLine(const std::string& text) {
    trace_.write(TraceLine(frame_, "log").text("text", text));
    logs_.push_back(TextEvent{frame_, text});
}

} // namespace earclinic::harness
