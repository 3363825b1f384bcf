#pragma once
// The Java side the game talks to: the activity's EarClinicHost, reached through JNI.
//
// JavaHost holds a global reference to the registered host object and the method ids of the
// interface, looked up once at registration. Every call gets the calling thread's JNIEnv from the
// JavaVM of JNI_OnLoad (attaching a thread the JVM does not know, as a daemon), deletes the local
// references it made, and clears a Java exception the host threw: it is logged and the call
// counts as done, so nothing Java throws reaches the game.
//
// JniAudio is the engine's audio backend over the host: the front end (eng::Audio) keeps the
// game's state and ids, JniAudio turns its calls into the host's MediaPlayer and SoundPool calls
// and maps the front end's effect ids onto the host's.
//
//     earclinic::jni::JavaHost::setVm(vm);                  // JNI_OnLoad
//     earclinic::jni::JavaHost::instance().attach(env, obj); // nativeSetHost
//     director.audio().setBackend(std::make_unique<earclinic::jni::JniAudio>());
//
// Lifetime: the host object is kept (a global reference) until the next registration or
// release(); with none registered every call does nothing.

#include "engine/audio.h"
#include "engine/observer.h"
#include "scenes/Settings.h"

#include <jni.h>

#include <cstdint>
#include <map>
#include <string>

namespace earclinic::jni {

/// One line for the host's log (logcat on Android, stderr elsewhere) and the engine's. On the GL
/// thread only: the engine's log reaches its observers.
void report(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// One line for the host's log only: safe on any thread.
void reportToHost(const char* format, ...) __attribute__((format(printf, 1, 2)));

class JavaHost {
public:
    static JavaHost& instance();
    /// The VM that loaded the library (JNI_OnLoad).
    static void setVm(JavaVM* vm);
    /// The calling thread's environment, attaching it when needed; null without a VM.
    static JNIEnv* env();

    /// Registers `host` (an EarClinicHost): false, and the old host kept, when it lacks a method
    /// of the interface or is null.
    bool attach(JNIEnv* env, jobject host);
    /// Drops the host; later calls do nothing.
    void release();
    bool attached() const { return host_ != nullptr; }

    void openLink(const std::string& link);
    void endApplication();
    void playMusic(const std::string& path, bool loop);
    void pauseMusic();
    void resumeMusic();
    void stopMusic();
    void setMusicVolume(float volume);
    /// The host's id for the effect (0 when it gave none or failed).
    int playEffect(const std::string& path, bool loop);
    void stopEffect(int id);
    void pauseEffect(int id);
    void resumeEffect(int id);
    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);
    void setEffectsVolume(float volume);
    /// The settings text the host keeps: false when it keeps none (null) or has no host;
    /// `error` set when the call failed.
    bool getSettings(std::string& text, std::string& error);
    /// False with `error` when there is no host or it threw.
    bool putSettings(const std::string& text, std::string& error);

private:
    enum Method {
        OpenLink,
        EndApplication,
        PlayMusic,
        PauseMusic,
        ResumeMusic,
        StopMusic,
        SetMusicVolume,
        PlayEffect,
        StopEffect,
        PauseEffect,
        ResumeEffect,
        PreloadEffect,
        UnloadEffect,
        SetEffectsVolume,
        GetSettings,
        PutSettings,
        MethodCount
    };
    // Calls a void method; `args` as for CallVoidMethod.
    void callVoid(Method m, ...);
    void callWithPath(Method m, const std::string& path);
    // Clears a pending Java exception of `m`; true when there was one.
    bool dropException(JNIEnv* env, Method m);

    jobject host_ = nullptr;           // global reference to the EarClinicHost
    jmethodID methods_[MethodCount]{}; // by Method
};

// The game's settings store over the host's getSettings / putSettings (SharedPreferences on a
// device: docs/android.md).
class JavaSettings final : public SettingsStore {
public:
    std::string where() const override { return "the Android host's settings"; }
    Read read(std::string& text, std::string& error) override;
    bool write(const std::string& text, std::string& error) override;
};

class JniAudio final : public eng::AudioBackend, public eng::EngineObserver {
public:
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

    /// Stops what the front end has already forgotten too (one-shots past its bound).
    void allEffectsStopped() override;

    /// A new host took over: the music playing goes on there, at the volumes set.
    void replayInto(const eng::Audio& front);

private:
    std::string musicPath_;           // what plays, for rewind and a new host
    bool musicLoop_ = false;          //
    std::map<unsigned, int> streams_; // front end id -> host id, oldest first
};

} // namespace earclinic::jni
