#pragma once
// The browser's speaker behind eng::Audio: Web Audio, driven from host.js.
//
// Sounds are the pack's files in the page's preloaded file system; the browser decodes them
// (decodeAudioData) on first use and keeps the buffers. Music is one looping or one-shot source
// on its own gain, effects each a source of their own on the effects' gain, so they overlap,
// loop, pause (keeping their place) and stop one by one or all at once. Browsers start audio
// only after a gesture: the page resumes the audio context on the first touch, click or key,
// and what was started before that sounds from then on.
//
// A stop-all halts every source, one-shots the front end has already forgotten included: the
// speaker is an engine observer for that (register it with Director::addObserver).

#include "engine/audio.h"
#include "engine/observer.h"

namespace earclinic::web {

class WebAudio final : public eng::AudioBackend, public eng::EngineObserver {
public:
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
};

} // namespace earclinic::web
