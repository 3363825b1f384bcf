// The audio front end: one music stream and any number of sound effects.
//
// eng::Audio keeps the state the game can ask about (what plays, whether it loops, the two
// volumes), tells the observers of every start, stop, stop-all and volume change, and forwards
// the work to a pluggable AudioBackend: a silent one by default, the SDL2_mixer one on desktop.
//
// Sound names are the game's (".m4a", ".mp3"); the pack ships the same stem in a format the
// backend can play. A name resolves, in the asset search path, to the exact name, else stem +
// ".ogg", else stem + ".wav". When the search path is set and none exists, the call throws
// AssetError naming the sound; with no search path set (pure logic tests) names pass through.
//
//     eng::Audio& a = eng::Director::instance().audio();
//     a.setMusicVolume(0.7f);
//     a.playMusic("BG.m4a", true);
//     unsigned id = a.playEffect("Spray.m4a", true);
//     a.stopAllEffects();
//
// Volumes are floats clamped to 0..1. The music factor is a listener's setting over them: every
// music volume a scene sets is heard, told to the observers and read back as volume x factor,
// so a parent's quieter music holds in every scene without any scene knowing of it. Effect ids
// start at 1 and are never reused within a run; 0 is never a valid id. The front end's state is
// "started and not stopped", whatever the backend says about a sound that ran out, so a trace is
// the same with every backend. Ids that were stopped are ignored by pause, resume and stop.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

/// What actually makes the sound. Paths are resolved full paths; names are the game's.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void preloadMusic(const std::string& path) {}
    virtual void playMusic(const std::string& path, bool loop) {}
    virtual void stopMusic(bool releaseData) {}
    virtual void pauseMusic() {}
    virtual void resumeMusic() {}
    virtual void rewindMusic() {}
    virtual void setMusicVolume(float volume) {}
    /// Starts an effect under the front end's id.
    virtual void playEffect(unsigned id, const std::string& path, bool loop) {}
    virtual void pauseEffect(unsigned id) {}
    virtual void resumeEffect(unsigned id) {}
    virtual void stopEffect(unsigned id) {}
    virtual void setEffectsVolume(float volume) {}
    virtual void preloadEffect(const std::string& path) {}
    virtual void unloadEffect(const std::string& path) {}
};

class Audio {
public:
    Audio();
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    /// Replaces the backend (null: the silent one). The current state is not replayed into it.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    /// The file a sound name plays from (see the resolution rule above); throws AssetError.
    static std::string resolve(const std::string& name);

    // --- music ----------------------------------------------------------------------------
    void preloadMusic(const std::string& file);
    /// Starts the music stream (replacing what played).
    void playMusic(const std::string& file, bool loop = false);
    /// Stops the music; with releaseData the loaded file is dropped too.
    void stopMusic(bool releaseData = false);
    void pauseMusic();
    void resumeMusic();
    /// Restarts the current music from the beginning (it plays, unless stopped).
    void rewindMusic();
    /// True when music was started and not stopped (it may be paused).
    bool willPlayMusic() const { return !musicFile_.empty(); }
    /// True when music plays and is not paused.
    bool isMusicPlaying() const { return !musicFile_.empty() && !musicPaused_; }
    const std::string& musicFile() const { return musicFile_; }
    bool isMusicLooping() const { return musicLoop_; }
    /// The scene's own music volume; heard as volume x musicFactor().
    void setMusicVolume(float volume);
    /// The music volume heard: the last one set times the factor.
    float musicVolume() const { return musicVolume_ * musicFactor_; }
    /// The listener's factor over every music volume (1 at start-up and after reset()).
    void setMusicFactor(float factor);
    float musicFactor() const { return musicFactor_; }

    // --- effects --------------------------------------------------------------------------
    /// Starts an effect and returns its id (1, 2, ...).
    unsigned playEffect(const std::string& file, bool loop = false);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    /// Stops every effect, looping ones included.
    void stopAllEffects();
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    void setEffectsVolume(float volume);
    float effectsVolume() const { return effectsVolume_; }

    /// Effects started and not stopped (at most a few hundred one-shots are remembered).
    std::size_t activeEffectCount() const;
    /// True when the id names an effect started and not stopped.
    bool isEffectActive(unsigned id) const;
    bool isEffectLooping(unsigned id) const;
    bool isEffectPaused(unsigned id) const;
    /// The file an active effect plays, or "".
    std::string effectFile(unsigned id) const;
    /// The ids of the active effects, oldest first.
    std::vector<unsigned> activeEffects() const;

    /// Stops everything and restores the start-up state (volumes and factor 1, ids from 1).
    void reset();

private:
    struct Effect {
        std::string file;
        bool loop;
        bool paused;
    };
    void prune() const;
    void notifyVolume() const;

    std::unique_ptr<AudioBackend> backend_;
    std::string musicFile_;
    bool musicLoop_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1; // as the scene set it, before the factor
    float musicFactor_ = 1;
    float effectsVolume_ = 1;
    unsigned nextId_ = 1;
    mutable std::map<unsigned, Effect> effects_; // by id: ordered, deterministic
};

} // namespace eng
