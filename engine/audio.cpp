/*
 * Keeps a record of what the game has started and not stopped, and passes the work on to a
 * backend. Starting a sound resolves its name to a file, writes the record, calls the backend and
 * then tells the engine's observers; pause, resume and rewind go to the backend but not to the
 * observers. Because resolving comes first and may throw, a missing sound leaves the record and
 * the backend as they were. Queries are answered from the record alone.
 */
#include "engine/audio.h"

#include "engine/asset_error.h"
#include "engine/asset_path.h"
#include "engine/director.h"
#include "engine/observer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// std::clamp alone would let NaN through, since every ordered comparison with it is false;
// infinities do clamp, to 0 or 1.
float clampVolume(float v) {
    if (!(v == v)) // NaN: keep silence rather than an undefined level
        return 0;
    return std::clamp(v, 0.0f, 1.0f);
}

template <class F> void tell(F&& fn) {
    // Without a live Director there is nobody to tell, so the event is dropped and Audio still
    // works by itself.
    if (Director::alive())
        Director::instance().notify(fn);
}
} // namespace

Audio::Audio() : backend_(std::make_unique<AudioBackend>()) {}

Audio::~Audio() = default;

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    // A null argument becomes the base class, whose methods do nothing, so backend_ is never null
    // and the other methods call it unchecked.
    backend_ = backend ? std::move(backend) : std::make_unique<AudioBackend>();
}

std::string Audio::resolve(const std::string& name) {
    if (!AssetPath::isSet())
        return name;
    std::string path = AssetPath::find(name);
    if (!path.empty())
        return path;
    const std::size_t dot = name.find_last_of('.');
    const std::size_t slash = name.find_last_of('/');
    // A dot counts as an extension only after the last slash: Spray.m4a gives the stem Spray and
    // tries Spray.ogg, then Spray.wav, while a.b/Spray is its own stem.
    const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string stem = hasExt ? name.substr(0, dot) : name;
    for (const char* ext : {".ogg", ".wav"}) {
        path = AssetPath::find(stem + ext);
        if (!path.empty())
            return path;
    }
    throw AssetError(name, "no sound file of that name (nor .ogg, .wav) in the asset search path");
}

// --- music ---------------------------------------------------------------------------------

void Audio::preloadMusic(const std::string& file) {
    backend_->preloadMusic(resolve(file));
}

void Audio::playMusic(const std::string& file, bool loop) {
    const std::string path = resolve(file);
    musicFile_ = file;
    musicLoop_ = loop;
    musicPaused_ = false;
    backend_->playMusic(path, loop);
    tell([&](EngineObserver& o) { o.musicStarted(file, loop); });
}

void Audio::stopMusic(bool releaseData) {
    // Noted before the name is cleared, since an empty name is what marks stopped music. The
    // backend gets the stop even when nothing plays, but observers hear only of a real one.
    const bool wasPlaying = !musicFile_.empty();
    musicFile_.clear();
    musicPaused_ = false;
    backend_->stopMusic(releaseData);
    if (wasPlaying)
        tell([](EngineObserver& o) { o.musicStopped(); });
}

void Audio::pauseMusic() {
    if (musicFile_.empty() || musicPaused_)
        return;
    musicPaused_ = true;
    backend_->pauseMusic();
}

void Audio::resumeMusic() {
    if (musicFile_.empty() || !musicPaused_)
        return;
    musicPaused_ = false;
    backend_->resumeMusic();
}

void Audio::rewindMusic() {
    if (musicFile_.empty())
        return;
    // Rewinding also ends a pause, so isMusicPlaying() is true afterwards.
    musicPaused_ = false;
    backend_->rewindMusic();
}

void Audio::setMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    // The backend gets the product, not the scene's own value: 0.8 under a factor of 0.5 is sent
    // as 0.4.
    backend_->setMusicVolume(musicVolume());
    notifyVolume();
}

void Audio::setMusicFactor(float factor) {
    // Taken before the factor changes, to compare the two products. At volume 0, for instance, a
    // new factor is stored but nothing is sent until a later setMusicVolume().
    const float heard = musicVolume();
    musicFactor_ = clampVolume(factor);
    if (musicVolume() == heard)
        return; // nothing heard changes: no volume event, so a factor of 1 leaves traces alone
    backend_->setMusicVolume(musicVolume());
    notifyVolume();
}

// --- effects -------------------------------------------------------------------------------

unsigned Audio::playEffect(const std::string& file, bool loop) {
    const std::string path = resolve(file);
    // Pruning comes before the insertion, so a new effect cannot be forgotten by its own start;
    // the record may then stand one above the bound.
    prune();
    const unsigned id = nextId_++;
    effects_[id] = Effect{file, loop, false};
    backend_->playEffect(id, path, loop);
    tell([&](EngineObserver& o) { o.effectStarted(file, loop, id); });
    return id;
}

void Audio::pauseEffect(unsigned id) {
    auto it = effects_.find(id);
    if (it == effects_.end() || it->second.paused)
        return;
    it->second.paused = true;
    backend_->pauseEffect(id);
}

void Audio::resumeEffect(unsigned id) {
    auto it = effects_.find(id);
    if (it == effects_.end() || !it->second.paused)
        return;
    it->second.paused = false;
    backend_->resumeEffect(id);
}

void Audio::stopEffect(unsigned id) {
    auto it = effects_.find(id);
    if (it == effects_.end())
        return;
    // Erased before the backend and the observers are called, so an observer that asks finds the
    // id already inactive.
    effects_.erase(it);
    backend_->stopEffect(id);
    tell([&](EngineObserver& o) { o.effectStopped(id); });
}

void Audio::pauseAllEffects() {
    for (auto& [id, e] : effects_)
        if (!e.paused) {
            e.paused = true;
            backend_->pauseEffect(id);
        }
}

void Audio::resumeAllEffects() {
    // Effects paused one by one are resumed too, as the flag does not tell how they were paused.
    for (auto& [id, e] : effects_)
        if (e.paused) {
            e.paused = false;
            backend_->resumeEffect(id);
        }
}

void Audio::stopAllEffects() {
    for (const auto& entry : effects_)
        backend_->stopEffect(entry.first);
    effects_.clear();
    // Told even when the record is empty: one-shots dropped by prune() may still sound, and a
    // speaker registered as an observer halts them on this event.
    tell([](EngineObserver& o) { o.allEffectsStopped(); });
}

void Audio::preloadEffect(const std::string& file) {
    backend_->preloadEffect(resolve(file));
}

void Audio::unloadEffect(const std::string& file) {
    // Unloading something never loaded is harmless; a missing file is not an error here.
    const std::string path = AssetPath::isSet() ? AssetPath::find(file) : file;
    if (!path.empty())
        backend_->unloadEffect(path);
}

void Audio::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    backend_->setEffectsVolume(effectsVolume_);
    notifyVolume();
}

void Audio::notifyVolume() const {
    const float m = musicVolume(), e = effectsVolume_;
    tell([&](EngineObserver& o) { o.volumeChanged(m, e); });
}

void Audio::prune() const {
    // The state says "started and not stopped", the same with every backend, so traces do not
    // depend on how long a sound lasts. One-shots still must not pile up between two
    // stopAllEffects(): past a bound the oldest one-shots are forgotten (ids ascend with age).
    constexpr std::size_t kMaxRemembered = 256;
    // Walks up from the lowest id and ends once the size is back at the bound. With 257 entries
    // and a loop at id 1, the loop is stepped over, one-shot 2 is erased and the walk ends. Loops
    // are never dropped, so they alone can keep the map above the bound. The backend is not told.
    for (auto it = effects_.begin(); effects_.size() > kMaxRemembered && it != effects_.end();) {
        if (!it->second.loop)
            it = effects_.erase(it);
        else
            ++it;
    }
}

std::size_t Audio::activeEffectCount() const {
    return effects_.size();
}

std::vector<unsigned> Audio::activeEffects() const {
    std::vector<unsigned> ids;
    ids.reserve(effects_.size());
    for (const auto& entry : effects_)
        ids.push_back(entry.first);
    return ids;
}

bool Audio::isEffectActive(unsigned id) const {
    return effects_.count(id) != 0;
}

bool Audio::isEffectLooping(unsigned id) const {
    auto it = effects_.find(id);
    return it != effects_.end() && it->second.loop;
}

bool Audio::isEffectPaused(unsigned id) const {
    auto it = effects_.find(id);
    return it != effects_.end() && it->second.paused;
}

std::string Audio::effectFile(unsigned id) const {
    auto it = effects_.find(id);
    return it == effects_.end() ? std::string() : it->second.file;
}

// Observers hear nothing of these stops and volumes. Since ids start over, one kept from before
// the reset may later name a different effect.
void Audio::reset() {
    for (const auto& entry : effects_)
        backend_->stopEffect(entry.first);
    effects_.clear();
    if (!musicFile_.empty())
        backend_->stopMusic(true);
    musicFile_.clear();
    musicLoop_ = false;
    musicPaused_ = false;
    musicVolume_ = 1;
    musicFactor_ = 1;
    effectsVolume_ = 1;
    nextId_ = 1;
    backend_->setMusicVolume(1);
    backend_->setEffectsVolume(1);
}

} // namespace eng
