/*
 * Forwards the engine's audio calls to the page's JavaScript and keeps no state of its own. Paths
 * cross as C strings, flags as 0 or 1, and stop, pause, resume and rewind as one operation number.
 */
#include "app/web/web_audio.h"

#include <emscripten.h>

// The calls into host.js's EarAudio (see there for what each does).
EM_JS(void, ear_audio_music, (const char* path, int loop),
      { EarAudio.playMusic(UTF8ToString(path), loop != 0); });
EM_JS(void, ear_audio_music_op, (int op), { EarAudio.musicOp(op); });
// UTF8ToString copies the text during the call, so the JavaScript side never holds a pointer into
// the caller's std::string.
EM_JS(void, ear_audio_effect, (unsigned id, const char* path, int loop),
      { EarAudio.playEffect(id, UTF8ToString(path), loop != 0); });
EM_JS(void, ear_audio_effect_op, (unsigned id, int op), { EarAudio.effectOp(id, op); });
// Nonzero `music` selects the music's volume, 0 the effects'.
EM_JS(void, ear_audio_volume, (int music, double volume), { EarAudio.volume(music != 0, volume); });
EM_JS(void, ear_audio_preload, (const char* path), { EarAudio.preload(UTF8ToString(path)); });
EM_JS(void, ear_audio_unload, (const char* path), { EarAudio.unload(UTF8ToString(path)); });
EM_JS(void, ear_audio_stop_all, (), { EarAudio.stopAllEffects(); });

namespace earclinic::web {

namespace {
// Operations of ear_audio_music_op and ear_audio_effect_op, as host.js numbers them.
enum Op { kStop = 0, kPause = 1, kResume = 2, kRewind = 3 };
} // namespace

void WebAudio::preloadMusic(const std::string& path) {
    ear_audio_preload(path.c_str());
}
void WebAudio::playMusic(const std::string& path, bool loop) {
    ear_audio_music(path.c_str(), loop ? 1 : 0);
}
// The release flag is not passed on: true and false send the same stop.
void WebAudio::stopMusic(bool) {
    ear_audio_music_op(kStop);
}
void WebAudio::pauseMusic() {
    ear_audio_music_op(kPause);
}
void WebAudio::resumeMusic() {
    ear_audio_music_op(kResume);
}
void WebAudio::rewindMusic() {
    ear_audio_music_op(kRewind);
}
void WebAudio::setMusicVolume(float volume) {
    ear_audio_volume(1, volume);
}
// The caller picks the id; pausing, resuming or stopping this sound later must pass the same one.
void WebAudio::playEffect(unsigned id, const std::string& path, bool loop) {
    ear_audio_effect(id, path.c_str(), loop ? 1 : 0);
}
void WebAudio::pauseEffect(unsigned id) {
    ear_audio_effect_op(id, kPause);
}
void WebAudio::resumeEffect(unsigned id) {
    ear_audio_effect_op(id, kResume);
}
void WebAudio::stopEffect(unsigned id) {
    ear_audio_effect_op(id, kStop);
}
void WebAudio::setEffectsVolume(float volume) {
    ear_audio_volume(0, volume);
}
// Shares the music's preload call, so the page is not told which kind of sound the path is for.
void WebAudio::preloadEffect(const std::string& path) {
    ear_audio_preload(path.c_str());
}
void WebAudio::unloadEffect(const std::string& path) {
    ear_audio_unload(path.c_str());
}
// Comes from EngineObserver, not AudioBackend: being set as the backend alone does not bring this
// call.
void WebAudio::allEffectsStopped() {
    ear_audio_stop_all();
}

} // namespace earclinic::web
