#pragma once
// The SDL2_mixer speaker behind eng::Audio.
//
// One music stream (looping or not, pause, resume, rewind, its own volume) and the effects, each
// on a mixer channel of its own, so they overlap, loop, pause and stop one by one or all at once.
// Volumes 0..1 map onto the mixer's 0..128.
//
//     std::string why;
//     if (auto speaker = eng::desktop::SdlMixerAudio::open(why))
//         director.audio().setBackend(std::move(speaker));
//     else
//         eng::log("sound: " + why + "; playing silent");
//
// A stop-all halts every channel, one-shots the front end has already forgotten included: the
// speaker is also an engine observer for that (register it with Director::addObserver).
//
// Lifetime rule: the speaker owns the mixer (opened by open(), closed by the destructor) and the
// decoded sounds; remove it from the observers before it dies.

#include "engine/audio.h"
#include "engine/observer.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct _Mix_Music; // NOLINT(bugprone-reserved-identifier): SDL_mixer names it so
struct Mix_Chunk;

namespace eng::desktop {

class SdlMixerAudio final : public AudioBackend, public EngineObserver {
public:
    // Opens the default audio device; null (and why) when there is none.
    static std::unique_ptr<SdlMixerAudio> open(std::string& why);
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void rewindMusic() override;
    void setMusicVolume(float volume) override;
    void playEffect(unsigned id, const std::string& path, bool loop) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void stopEffect(unsigned id) override;
    void setEffectsVolume(float volume) override;
    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;

    void allEffectsStopped() override;

    // The last load failure (a file the mixer cannot decode), for a log line; empty when none.
    // Each such file is also reported once on stderr, and then stays silent.
    const std::string& lastError() const { return error_; }
    // Whether an effect id is sounding on its channel now (for tests of the speaker itself).
    bool isSounding(unsigned id) const;

private:
    SdlMixerAudio() = default;
    // Remembers, logs and prints (once per file) why `path` cannot be decoded.
    void report(const std::string& path);
    Mix_Chunk* chunk(const std::string& path);
    _Mix_Music* music(const std::string& path);
    // The channel of `id` if it still plays that effect, else -1.
    int channelOf(unsigned id) const;

    std::map<std::string, Mix_Chunk*> chunks_;  // decoded effects by path
    std::map<std::string, _Mix_Music*> musics_; // loaded music by path
    std::map<unsigned, int> channels_;          // effect id -> channel it was started on
    std::vector<unsigned> owners_;              // channel -> id last started on it
    _Mix_Music* playing_ = nullptr;             // current music
    bool musicLoop_ = false;
    int effectsVolume_ = 128; // mixer scale
    std::string error_;
};

} // namespace eng::desktop
