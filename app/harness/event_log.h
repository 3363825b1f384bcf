#pragma once
// What the game did, as the harness sees it through the engine's observer hooks (and its host's
// link opener, linkOpened): every event goes to the trace at once, and the ones the checks look
// back on (sounds started, links opened, log lines, scene changes) are kept in order, so that
// `expect sound` and friends can search forward from their marks.
//
//     EventLog log(trace, frame);               // frame: the runner's frame counter
//     eng::Director::instance().addObserver(&log);
//     ...
//     log.sounds();                              // every effect and music start, in order
//
// Lifetime rule: the log keeps references to the trace and the frame counter; both must outlive
// it. It does not register itself; whoever adds it to the director removes it.

#include "engine/observer.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace eng {
class Node;
}

namespace earclinic::harness {

class Trace;

// One start of an effect or of the music.
struct SoundStart {
    std::int64_t frame = 0;
    std::string file;
    bool loop = false;
    bool music = false;
    unsigned id = 0; // effect id, 0 for music
    // Frame in which it was stopped (by id, by a stop of all effects, by the music stopping or
    // being replaced, or by a relaunch); -1 while it was not. A one-shot that ran out on its
    // own is not stopped: its length says when it ended (sound_length.h).
    std::int64_t stopped = -1;
};

// A text event (link or log line) and when it happened.
struct TextEvent {
    std::int64_t frame = 0;
    std::string text;
};

// The last scene change: the transition it used (-1: an instant replacement).
struct SceneChange {
    std::int64_t frame = 0;
    int kind = -1;
    float duration = 0.0f;
};

class EventLog : public eng::EngineObserver {
public:
    EventLog(Trace& trace, const std::int64_t& frame) : trace_(trace), frame_(frame) {}

    const std::vector<SoundStart>& sounds() const { return sounds_; }
    // The frame the runner is in now.
    std::int64_t frame() const { return frame_; }
    const std::vector<TextEvent>& urls() const { return urls_; }
    const std::vector<TextEvent>& logs() const { return logs_; }
    // Scene changes in order; each scene that entered made one.
    const std::vector<SceneChange>& sceneChanges() const { return changes_; }
    // The class name of the scene layer that entered last ("" before any).
    const std::string& lastSceneName() const { return lastScene_; }

    // The volumes as they are before start-up: only changes from these are traced.
    // Every sound stops without a word to the observers, as a relaunch tears the audio down.
    void forgetPlaying();

    void knowVolumes(float music, float effects) {
        volumeKnown_ = true;
        music_ = music;
        effects_ = effects;
    }

    // The name the trace gives a scene: the class of its layer, its only child.
    static std::string sceneName(const eng::Node& scene);

    void sceneEntered(eng::Scene& scene) override;
    void sceneReplaced(int transitionKind, float duration) override;
    void effectStarted(const std::string& file, bool loop, unsigned id) override;
    void effectStopped(unsigned id) override;
    void allEffectsStopped() override;
    void musicStarted(const std::string& file, bool loop) override;
    void musicStopped() override;
    void volumeChanged(float music, float effects) override;
    // A link the harness's host opened: after its link policy and its gate, so a link the
    // gate held back never shows here (the game asking is not the link opening).
    void linkOpened(const std::string& text);
    void logLine(const std::string& text) override;

private:
    Trace& trace_;              // where every event is written
    const std::int64_t& frame_; // the runner's frame counter, stamped on every event
    std::vector<SoundStart> sounds_;
    std::map<unsigned, std::size_t> playing_; // effect id -> its start, until it is stopped
    std::size_t musicStart_ = 0;              // the music's start + 1; 0: no music plays
    std::vector<TextEvent> urls_;
    std::vector<TextEvent> logs_;
    std::vector<SceneChange> changes_;
    bool replacementPending_ = false; // a sceneReplaced() is waiting for its scene to enter
    SceneChange pending_;
    std::string lastScene_;
    bool volumeKnown_ = false; // volumes are traced when they change, not on every set
    float music_ = 0.0f;
    float effects_ = 0.0f;
};

} // namespace earclinic::harness
