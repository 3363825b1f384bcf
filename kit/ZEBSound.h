#pragma once
// ZEBSound: music and sound effects by asset name, a static facade over the engine's audio.
//
// One music stream loops for the whole game; effects are fire-and-forget and overlap freely:
//
//     ZEBSound::playEffect("Button.m4a");              // once
//     ZEBSound::playEffect("Spray.m4a", true);         // loops until the next stopAllEffects()
//     ZEBSound::stopAllEffects();                      // ends tool loops and voice lines
//
// Sound off is volume 0, never stopped audio: the facade does not look at Sound_Flag, so sounds
// keep being started at volume 0 while the player has switched sound off. Volumes are 0.0..1.0.
//
// Errors: with an asset folder set, a sound file that is not there throws eng::AssetError naming
// it, like a missing image.

#include <string>

class ZEBSound {
public:
    ZEBSound() = delete;

    // --- music ----------------------------------------------------------------------------
    /// Starts the music stream, replacing what played; the one-argument form does not loop.
    static void playMusic(const std::string& file, bool loop);
    static void playMusic(const std::string& file);
    static void applyPreloadMusic(const std::string& file);
    /// Stops the music; with releaseData the loaded file is dropped too.
    static void stopMusic(bool releaseData);
    static void stopMusic();
    static void pauseMusic();
    static void resumeMusic();
    /// Restarts the music from its beginning.
    static void rewindMusic();
    /// Whether music was started and not stopped (it may be paused).
    static bool checkPlayMusic();
    /// Whether music is playing now (started, not stopped, not paused).
    static bool checkMusicPlaying();
    static void applyMusicVolume(float volume);
    static float fetchMusicVolume();

    // --- effects --------------------------------------------------------------------------
    /// Plays an effect and returns its id; the one-argument form plays once.
    static unsigned playEffect(const std::string& file, bool loop);
    static unsigned playEffect(const std::string& file);
    /// Stops every effect, looping ones included.
    static void stopAllEffects();
    static void pauseEffect(unsigned id);
    static void resumeEffect(unsigned id);
    static void stopEffect(unsigned id);
    static void pauseAllEffects();
    static void resumeAllEffects();
    static void preloadEffect(const std::string& file);
    static void unloadEffect(const std::string& file);
    /// One volume for all effects.
    static void applyEffectsVolume(float volume);
    static float fetchEffectsVolume();
};
