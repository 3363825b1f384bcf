/*
 * Offers music and sound-effect control as plain calls that need no audio object from the caller.
 * Each one fetches the director's audio engine through audio() and forwards its arguments
 * unchanged, so no playback state is kept here and volumes, files and ids are not checked at this
 * level. The shorter overloads only fill in a default.
 */
#include "kit/ZEBSound.h"

#include "engine/director.h"

#include <string>

namespace {

eng::Audio& audio() {
    return eng::Director::instance().audio();
}

} // namespace

void ZEBSound::playMusic(const std::string& file, bool loop) {
    audio().playMusic(file, loop);
}
// Without a loop argument the music is not looped.
void ZEBSound::playMusic(const std::string& file) {
    audio().playMusic(file, false);
}
void ZEBSound::applyPreloadMusic(const std::string& file) {
    audio().preloadMusic(file);
}
void ZEBSound::stopMusic(bool releaseData) {
    audio().stopMusic(releaseData);
}
// Keeps the music data loaded; pass true to the other overload to have it released.
void ZEBSound::stopMusic() {
    audio().stopMusic(false);
}
void ZEBSound::pauseMusic() {
    audio().pauseMusic();
}
void ZEBSound::resumeMusic() {
    audio().resumeMusic();
}
void ZEBSound::rewindMusic() {
    audio().rewindMusic();
}
// Asks willPlayMusic, a different engine query from the isMusicPlaying behind checkMusicPlaying,
// so the two are not interchangeable.
bool ZEBSound::checkPlayMusic() {
    return audio().willPlayMusic();
}
bool ZEBSound::checkMusicPlaying() {
    return audio().isMusicPlaying();
}
void ZEBSound::applyMusicVolume(float volume) {
    audio().setMusicVolume(volume);
}
float ZEBSound::fetchMusicVolume() {
    return audio().musicVolume();
}

// The caller has to keep the returned id to pause, resume or stop this one effect later; without
// it only the calls that act on all effects remain.
unsigned ZEBSound::playEffect(const std::string& file, bool loop) {
    return audio().playEffect(file, loop);
}
unsigned ZEBSound::playEffect(const std::string& file) {
    return audio().playEffect(file, false);
}
void ZEBSound::stopAllEffects() {
    audio().stopAllEffects();
}
void ZEBSound::pauseEffect(unsigned id) {
    audio().pauseEffect(id);
}
void ZEBSound::resumeEffect(unsigned id) {
    audio().resumeEffect(id);
}
void ZEBSound::stopEffect(unsigned id) {
    audio().stopEffect(id);
}
void ZEBSound::pauseAllEffects() {
    audio().pauseAllEffects();
}
void ZEBSound::resumeAllEffects() {
    audio().resumeAllEffects();
}
void ZEBSound::preloadEffect(const std::string& file) {
    audio().preloadEffect(file);
}
void ZEBSound::unloadEffect(const std::string& file) {
    audio().unloadEffect(file);
}
void ZEBSound::applyEffectsVolume(float volume) {
    audio().setEffectsVolume(volume);
}
float ZEBSound::fetchEffectsVolume() {
    return audio().effectsVolume();
}
