/*
 * Plays resolved sound files through SDL_mixer. Decoded chunks and music are cached by path, and a
 * failed load is cached as null so that it stays silent. Effects run on a pool of mixer channels:
 * channels_ maps an id to its channel and owners_ maps a channel to the id last started on it. The
 * mixer reuses a channel once its sound ends, so an id is valid only while both agree, which
 * channelOf() checks for the methods that take an id. open() must succeed before anything else is
 * used, and the destructor undoes it.
 */
#include "engine/desktop/sdl_audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "engine/log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng::desktop {

namespace {

constexpr int kInitialChannels = 16;
constexpr int kMaxChannels = 128;

int mixerVolume(float v) {
    // Scales 0..1 to the mixer's 0..128 with rounding: 0.7 gives 89.6, hence 90.
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::open(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        why = std::string("no audio device: ") + Mix_GetError();
        // No object exists yet, so its destructor will not run; what was initialised above has to
        // be undone by hand here.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerAudio> a(new SdlMixerAudio());
    // Sized by the number of channels the mixer really allocated. 0 marks a channel without an
    // owner, which works because the front end's ids start at 1.
    a->owners_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
    return a;
}

SdlMixerAudio::~SdlMixerAudio() {
    // Playback stops before any data is freed, and the device closes only after that. Null entries
    // in the two maps are remembered load failures.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, c] : chunks_) {
        if (c != nullptr) {
            Mix_FreeChunk(c);
        }
    }
    for (auto& [path, m] : musics_) {
        if (m != nullptr) {
            Mix_FreeMusic(m);
        }
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudio::report(const std::string& path) {
    // Copied at once, because the mixer's error text can be overwritten by later calls.
    const std::string why = Mix_GetError();
    error_ = path + ": " + why;
    eng::log("sound: %s", error_.c_str());
    // The player (or whoever broke the pack) sees it too, not only the game's log.
    std::fprintf(stderr, "earclinic: sound %s cannot be played (%s); the game goes on without it\n",
                 path.c_str(), why.c_str());
}

Mix_Chunk* SdlMixerAudio::chunk(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) {
        return it->second;
    }
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (c == nullptr) {
        // A sound the mixer cannot decode stays silent; the game goes on. Remembered, so it is
        // reported once and the file is not read again on every play.
        report(path);
    }
    chunks_.emplace(path, c);
    return c;
}

_Mix_Music* SdlMixerAudio::music(const std::string& path) {
    auto it = musics_.find(path);
    if (it != musics_.end()) {
        return it->second;
    }
    Mix_Music* m = Mix_LoadMUS(path.c_str());
    if (m == nullptr) {
        report(path);
    }
    musics_.emplace(path, m);
    return m;
}

void SdlMixerAudio::preloadMusic(const std::string& path) {
    music(path);
}

void SdlMixerAudio::playMusic(const std::string& path, bool loop) {
    Mix_Music* m = music(path);
    if (m == nullptr) {
        return;
    }
    playing_ = m;
    musicLoop_ = loop;
    // Music counts plays, so 1 means once; for channels in playEffect() the number counts repeats,
    // so once is 0. In both, -1 loops without end.
    Mix_PlayMusic(m, loop ? -1 : 1);
}

void SdlMixerAudio::stopMusic(bool releaseData) {
    Mix_HaltMusic();
    if (releaseData && playing_ != nullptr) {
        // playing_ does not carry its path, so the cache entry is found by pointer. It must be
        // erased along with the data, or music() would return a freed pointer on the next play.
        for (auto it = musics_.begin(); it != musics_.end(); ++it) {
            if (it->second == playing_) {
                Mix_FreeMusic(it->second); // playing_ is never null here
                musics_.erase(it);
                break;
            }
        }
    }
    playing_ = nullptr;
}

void SdlMixerAudio::pauseMusic() {
    Mix_PauseMusic();
}
void SdlMixerAudio::resumeMusic() {
    Mix_ResumeMusic();
}

void SdlMixerAudio::rewindMusic() {
    if (playing_ != nullptr) {
        // Starting again, rather than seeking, also works when the music has already run out.
        Mix_PlayMusic(playing_, musicLoop_ ? -1 : 1);
    }
}

void SdlMixerAudio::setMusicVolume(float volume) {
    Mix_VolumeMusic(mixerVolume(volume));
}

void SdlMixerAudio::playEffect(unsigned id, const std::string& path, bool loop) {
    Mix_Chunk* c = chunk(path);
    if (c == nullptr) {
        return;
    }
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    // The pool doubles from 16 through 32 and 64 to 128. At 128 busy channels the new effect is
    // dropped silently.
    if (channel < 0 && static_cast<int>(owners_.size()) < kMaxChannels) {
        // Every channel busy: grow the pool rather than drop the sound.
        const int n = std::min(kMaxChannels, static_cast<int>(owners_.size()) * 2);
        owners_.resize(static_cast<std::size_t>(Mix_AllocateChannels(n)), 0);
        channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    }
    if (channel < 0) {
        return;
    }
    // Volume belongs to the channel, and one added by growing the pool starts at the mixer's
    // default, so it is set on each start.
    Mix_Volume(channel, effectsVolume_);
    owners_[static_cast<std::size_t>(channel)] = id;
    channels_[id] = channel;
    // Forget ids whose channel has since been taken over.
    std::erase_if(channels_, [this](const auto& e) {
        // If id 5 ended on channel 3 and id 9 now plays there, owners_[3] is 9 and the entry for 5
        // goes. The new owner must be recorded first for this to work.
        return owners_[static_cast<std::size_t>(e.second)] != e.first;
    });
}

int SdlMixerAudio::channelOf(unsigned id) const {
    auto it = channels_.find(id);
    if (it == channels_.end() || owners_[static_cast<std::size_t>(it->second)] != id) {
        return -1; // never started, or its channel now plays another effect
    }
    return it->second;
}

void SdlMixerAudio::pauseEffect(unsigned id) {
    if (const int ch = channelOf(id); ch >= 0) {
        Mix_Pause(ch);
    }
}

void SdlMixerAudio::resumeEffect(unsigned id) {
    if (const int ch = channelOf(id); ch >= 0) {
        Mix_Resume(ch);
    }
}

void SdlMixerAudio::stopEffect(unsigned id) {
    if (const int ch = channelOf(id); ch >= 0) {
        Mix_HaltChannel(ch);
        // Clearing both sides keeps the maps in step; the channel is free for the next effect.
        owners_[static_cast<std::size_t>(ch)] = 0;
        channels_.erase(id);
    }
}

void SdlMixerAudio::setEffectsVolume(float volume) {
    effectsVolume_ = mixerVolume(volume);
    Mix_Volume(-1, effectsVolume_);
}

void SdlMixerAudio::preloadEffect(const std::string& path) {
    chunk(path);
}

void SdlMixerAudio::unloadEffect(const std::string& path) {
    auto it = chunks_.find(path);
    if (it == chunks_.end()) {
        return;
    }
    // A chunk must not be freed while a channel still reads it.
    for (std::size_t ch = 0; ch < owners_.size(); ++ch) {
        // Asks the mixer which chunk each channel holds, since owners_ knows ids but not chunks.
        if (Mix_GetChunk(static_cast<int>(ch)) == it->second) {
            Mix_HaltChannel(static_cast<int>(ch));
        }
    }
    if (it->second != nullptr) {
        Mix_FreeChunk(it->second);
    }
    // Erasing a remembered failure too means the next play tries the file again.
    chunks_.erase(it);
}

void SdlMixerAudio::allEffectsStopped() {
    // Halts channels whatever their owner, so sounds whose ids the caller has forgotten end too.
    // The pool keeps its size and the cached chunks stay loaded.
    Mix_HaltChannel(-1);
    std::fill(owners_.begin(), owners_.end(), 0u);
    channels_.clear();
}

bool SdlMixerAudio::isSounding(unsigned id) const {
    const int ch = channelOf(id);
    // Unlike the front end's state, this turns false when the sound runs out. A paused effect
    // still counts as playing to the mixer.
    return ch >= 0 && Mix_Playing(ch) != 0;
}

} // namespace eng::desktop
