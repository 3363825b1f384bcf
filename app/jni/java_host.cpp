/*
 * Carries the game's calls out to Java through JNI: sound, links, the end of the game, settings
 * and log lines. JavaHost::attach() resolves the method table against the host object and keeps a
 * global reference; later calls pick their method ID by the same index and hand a Java exception
 * to dropException(), so that it does not stay pending. JniAudio sits above it, mapping the game's
 * effect ids to the host's stream ids and remembering the music for a host that takes over.
 * JavaSettings turns the settings calls into a store's outcomes.
 */
#include "app/jni/java_host.h"

#include "engine/log.h"

#ifdef __ANDROID__
#include <android/log.h>
#endif

#include <cstdarg>
#include <cstdio>

namespace earclinic::jni {
namespace {

JavaVM* gVm = nullptr; // set once by JNI_OnLoad, before any other call

// Name and JNI signature of each host method, in JavaHost::Method order.
struct MethodSpec {
    const char* name;
    const char* signature;
};
constexpr MethodSpec kMethods[] = {
    {"openLink", "(Ljava/lang/String;)V"},
    {"endApplication", "()V"},
    {"playMusic", "(Ljava/lang/String;Z)V"},
    {"pauseMusic", "()V"},
    {"resumeMusic", "()V"},
    {"stopMusic", "()V"},
    {"setMusicVolume", "(F)V"},
    {"playEffect", "(Ljava/lang/String;Z)I"},
    {"stopEffect", "(I)V"},
    {"pauseEffect", "(I)V"},
    {"resumeEffect", "(I)V"},
    {"preloadEffect", "(Ljava/lang/String;)V"},
    {"unloadEffect", "(Ljava/lang/String;)V"},
    {"setEffectsVolume", "(F)V"},
    {"getSettings", "()Ljava/lang/String;"},
    {"putSettings", "(Ljava/lang/String;)V"},
};

// Bounds the id map when the game never stops its one-shots (the front end forgets them too).
constexpr std::size_t kMostStreams = 512;

} // namespace

namespace {

void platformLog(const char* line) {
#ifdef __ANDROID__
    __android_log_write(ANDROID_LOG_WARN, "earclinic", line);
#else
    std::fprintf(stderr, "earclinic: %s\n", line);
#endif
}

// The line of a report, cut at the buffer's end. The arguments are read from a copy, so the
// caller's list stays as it was.
void formatLine(char* line, std::size_t size, const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    // vsnprintf writes the terminator even when it cuts, so a 512-byte buffer carries at most 511
    // characters.
    std::vsnprintf(line, size, format, copy);
    va_end(copy);
}

} // namespace

void report(const char* format, ...) {
    char line[512] = "";
    va_list args;
    va_start(args, format);
    formatLine(line, sizeof line, format, args);
    va_end(args);
    platformLog(line);
    // The finished text goes in as an argument, so a percent sign in an exception's message is not
    // read as a format.
    eng::log("%s", line);
}

// Leaves out eng::log, which report() calls, so it can be used off the GL thread without touching
// the engine.
void reportToHost(const char* format, ...) {
    char line[512] = "";
    va_list args;
    va_start(args, format);
    formatLine(line, sizeof line, format, args);
    va_end(args);
    platformLog(line);
}

JavaHost& JavaHost::instance() {
    static JavaHost host;
    return host;
}

void JavaHost::setVm(JavaVM* vm) {
    gVm = vm;
}

// A JNIEnv belongs to one thread, so it is asked for at each call and not stored. The result is
// null before setVm(), when the VM gives an error other than "detached", or when attaching fails;
// callers must check it.
JNIEnv* JavaHost::env() {
    if (gVm == nullptr)
        return nullptr;
    void* env = nullptr;
    const jint got = gVm->GetEnv(&env, JNI_VERSION_1_4);
    if (got == JNI_OK)
        return static_cast<JNIEnv*>(env);
    if (got != JNI_EDETACHED)
        return nullptr;
    // A daemon stays attached for the thread's life and never holds the VM's exit up. The game
    // calls from the GL thread, which Java made; this covers a caller Java does not know.
    JNIEnv* attached = nullptr;
    if (gVm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK) {
        report("host: cannot attach this thread to the JVM");
        return nullptr;
    }
    return attached;
}

// Replaces the host all or nothing: the IDs are collected in a local array and the global
// reference is made before host_ or methods_ changes, so a failure leaves the registered host
// working. `host` is a local reference that ends with the native call, hence the global one.
// Holding that also keeps the class loaded, which the method IDs depend on.
bool JavaHost::attach(JNIEnv* env, jobject host) {
    if (host == nullptr) {
        report("host: a null host cannot be registered; the host registered stays");
        return false;
    }
    jclass type = env->GetObjectClass(host);
    jmethodID found[MethodCount]{};
    for (int m = 0; m < MethodCount; ++m) {
        found[m] = env->GetMethodID(type, kMethods[m].name, kMethods[m].signature);
        if (found[m] == nullptr) {
            // Must come before the calls below: most JNI functions may not be called with an
            // exception pending.
            env->ExceptionClear(); // NoSuchMethodError
            env->DeleteLocalRef(type);
            report("host: the host has no method %s%s; the host registered stays", kMethods[m].name,
                   kMethods[m].signature);
            return false;
        }
    }
    env->DeleteLocalRef(type);
    jobject global = env->NewGlobalRef(host);
    if (global == nullptr) {
        env->ExceptionClear();
        report("host: out of memory registering the host");
        return false;
    }
    if (host_ != nullptr) {
        report("host: a second host registered; it replaces the first");
        env->DeleteGlobalRef(host_);
    }
    host_ = global;
    for (int m = 0; m < MethodCount; ++m)
        methods_[m] = found[m];
    return true;
}

void JavaHost::release() {
    if (host_ == nullptr)
        return;
    if (JNIEnv* e = env())
        e->DeleteGlobalRef(host_);
    host_ = nullptr;
}

// Run after each call into Java; returns whether it threw, in which case the call's result must
// not be used. The exception is cleared first because asking it for its text takes further JNI
// calls.
bool JavaHost::dropException(JNIEnv* env, Method m) {
    if (!env->ExceptionCheck())
        return false;
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    std::string text = "(no message)";
    if (jclass type = env->GetObjectClass(thrown)) {
        jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
        auto message = toString != nullptr
                           ? static_cast<jstring>(env->CallObjectMethod(thrown, toString))
                           : nullptr;
        // toString() may itself throw; the report then keeps "(no message)".
        if (env->ExceptionCheck())
            env->ExceptionClear();
        if (message != nullptr) {
            if (const char* chars = env->GetStringUTFChars(message, nullptr)) {
                text = chars;
                env->ReleaseStringUTFChars(message, chars);
            }
            env->DeleteLocalRef(message);
        }
        env->DeleteLocalRef(type);
    }
    env->DeleteLocalRef(thrown);
    report("host: %s threw %s; ignored", kMethods[m].name, text.c_str());
    return true;
}

// Nothing checks the variable arguments against the signature in kMethods, so callers cast them to
// what JNI reads: jint for I, jdouble for F.
void JavaHost::callVoid(Method m, ...) {
    JNIEnv* e = host_ != nullptr ? env() : nullptr;
    if (e == nullptr)
        return;
    va_list args;
    va_start(args, m);
    e->CallVoidMethodV(host_, methods_[m], args);
    va_end(args);
    dropException(e, m);
}

void JavaHost::callWithPath(Method m, const std::string& path) {
    JNIEnv* e = host_ != nullptr ? env() : nullptr;
    if (e == nullptr)
        return;
    jstring text = e->NewStringUTF(path.c_str());
    if (text == nullptr) {
        dropException(e, m); // OutOfMemoryError
        return;
    }
    e->CallVoidMethod(host_, methods_[m], text);
    dropException(e, m);
    // Local references otherwise last until the native method returns to Java, so one frame with
    // many calls would pile them up.
    e->DeleteLocalRef(text);
}

void JavaHost::openLink(const std::string& link) {
    callWithPath(OpenLink, link);
}

void JavaHost::endApplication() {
    callVoid(EndApplication);
}

void JavaHost::playMusic(const std::string& path, bool loop) {
    JNIEnv* e = host_ != nullptr ? env() : nullptr;
    if (e == nullptr)
        return;
    jstring text = e->NewStringUTF(path.c_str());
    if (text == nullptr) {
        dropException(e, PlayMusic);
        return;
    }
    e->CallVoidMethod(host_, methods_[PlayMusic], text, static_cast<jboolean>(loop));
    dropException(e, PlayMusic);
    e->DeleteLocalRef(text);
}

void JavaHost::pauseMusic() {
    callVoid(PauseMusic);
}

void JavaHost::resumeMusic() {
    callVoid(ResumeMusic);
}

void JavaHost::stopMusic() {
    callVoid(StopMusic);
}

void JavaHost::setMusicVolume(float volume) {
    callVoid(SetMusicVolume, static_cast<jdouble>(volume)); // floats travel as doubles in ...
}

// Returns the host's stream id, or 0 when there is no host, no memory for the string, or the host
// threw. JniAudio takes 0 as "no stream".
int JavaHost::playEffect(const std::string& path, bool loop) {
    JNIEnv* e = host_ != nullptr ? env() : nullptr;
    if (e == nullptr)
        return 0;
    jstring text = e->NewStringUTF(path.c_str());
    if (text == nullptr) {
        dropException(e, PlayEffect);
        return 0;
    }
    const jint id =
        e->CallIntMethod(host_, methods_[PlayEffect], text, static_cast<jboolean>(loop));
    const bool threw = dropException(e, PlayEffect);
    e->DeleteLocalRef(text);
    return threw ? 0 : id;
}

// Has three outcomes: true with the text, false with an empty `error` when there is no host or
// nothing is kept, and false with a reason on failure. `error` must be empty on entry, since the
// last line judges success by it.
bool JavaHost::getSettings(std::string& text, std::string& error) {
    JNIEnv* e = host_ != nullptr ? env() : nullptr;
    if (e == nullptr)
        return false;
    auto kept = static_cast<jstring>(e->CallObjectMethod(host_, methods_[GetSettings]));
    if (dropException(e, GetSettings)) {
        error = "getSettings threw";
        return false;
    }
    if (kept == nullptr)
        return false;
    // Bounded before it is copied: a text longer than the game's limit is refused unread.
    const jsize length = e->GetStringUTFLength(kept);
    // Counts bytes of JNI's UTF-8 form, not characters; a text of exactly kLargestText bytes still
    // passes.
    if (static_cast<std::size_t>(length) > Settings::kLargestText) {
        error = std::to_string(length) + " bytes, more than a settings text's " +
                std::to_string(Settings::kLargestText);
    } else if (const char* chars = e->GetStringUTFChars(kept, nullptr)) {
        text.assign(chars, static_cast<std::size_t>(length));
        e->ReleaseStringUTFChars(kept, chars);
    } else {
        dropException(e, GetSettings); // OutOfMemoryError
        error = "out of memory";
    }
    e->DeleteLocalRef(kept);
    return error.empty();
}

// Unlike getSettings(), a missing host is an error here: reading can fall back on defaults, but a
// text that was not handed over must not count as saved.
bool JavaHost::putSettings(const std::string& text, std::string& error) {
    JNIEnv* e = host_ != nullptr ? env() : nullptr;
    if (e == nullptr) {
        error = "no host registered";
        return false;
    }
    jstring kept = e->NewStringUTF(text.c_str());
    if (kept == nullptr) {
        dropException(e, PutSettings);
        error = "out of memory";
        return false;
    }
    e->CallVoidMethod(host_, methods_[PutSettings], kept);
    const bool threw = dropException(e, PutSettings);
    e->DeleteLocalRef(kept);
    if (threw)
        error = "putSettings threw";
    return !threw;
}

SettingsStore::Read JavaSettings::read(std::string& text, std::string& error) {
    if (JavaHost::instance().getSettings(text, error))
        return Read::Found;
    return error.empty() ? Read::Missing : Read::Failed;
}

bool JavaSettings::write(const std::string& text, std::string& error) {
    return JavaHost::instance().putSettings(text, error);
}

void JavaHost::stopEffect(int id) {
    callVoid(StopEffect, static_cast<jint>(id));
}

void JavaHost::pauseEffect(int id) {
    callVoid(PauseEffect, static_cast<jint>(id));
}

void JavaHost::resumeEffect(int id) {
    callVoid(ResumeEffect, static_cast<jint>(id));
}

void JavaHost::preloadEffect(const std::string& path) {
    callWithPath(PreloadEffect, path);
}

void JavaHost::unloadEffect(const std::string& path) {
    callWithPath(UnloadEffect, path);
}

void JavaHost::setEffectsVolume(float volume) {
    callVoid(SetEffectsVolume, static_cast<jdouble>(volume));
}

// --- JniAudio ------------------------------------------------------------------------------

void JniAudio::playMusic(const std::string& path, bool loop) {
    musicPath_ = path;
    musicLoop_ = loop;
    JavaHost::instance().playMusic(path, loop);
}

void JniAudio::stopMusic(bool /*releaseData*/) {
    // An empty path means no music, so neither rewindMusic() nor replayInto() starts it again.
    musicPath_.clear();
    JavaHost::instance().stopMusic();
}

void JniAudio::pauseMusic() {
    JavaHost::instance().pauseMusic();
}

void JniAudio::resumeMusic() {
    JavaHost::instance().resumeMusic();
}

// The host has no rewind method, so the remembered file is requested again with its loop flag.
void JniAudio::rewindMusic() {
    if (!musicPath_.empty())
        JavaHost::instance().playMusic(musicPath_, musicLoop_);
}

void JniAudio::setMusicVolume(float volume) {
    JavaHost::instance().setMusicVolume(volume);
}

void JniAudio::playEffect(unsigned id, const std::string& path, bool loop) {
    const int stream = JavaHost::instance().playEffect(path, loop);
    if (stream == 0)
        return;
    streams_[id] = stream;
    // With 512 streams held, a new id makes 513 and the lowest id is dropped, leaving 512.
    while (streams_.size() > kMostStreams)
        streams_.erase(streams_.begin()); // ids ascend with age: the oldest one-shot goes
}

void JniAudio::pauseEffect(unsigned id) {
    if (auto it = streams_.find(id); it != streams_.end())
        JavaHost::instance().pauseEffect(it->second);
}

void JniAudio::resumeEffect(unsigned id) {
    if (auto it = streams_.find(id); it != streams_.end())
        JavaHost::instance().resumeEffect(it->second);
}

// The entry goes with the stream, so a second stop of the same id does nothing.
void JniAudio::stopEffect(unsigned id) {
    if (auto it = streams_.find(id); it != streams_.end()) {
        JavaHost::instance().stopEffect(it->second);
        streams_.erase(it);
    }
}

void JniAudio::setEffectsVolume(float volume) {
    JavaHost::instance().setEffectsVolume(volume);
}

void JniAudio::preloadEffect(const std::string& path) {
    JavaHost::instance().preloadEffect(path);
}

void JniAudio::unloadEffect(const std::string& path) {
    JavaHost::instance().unloadEffect(path);
}

// The host has no stop-all either, so each stream still held is stopped by its own id.
void JniAudio::allEffectsStopped() {
    for (const auto& [id, stream] : streams_)
        JavaHost::instance().stopEffect(stream);
    streams_.clear();
}

// Volumes go first so that the music does not start at the new host's own level. Effects are not
// started again.
void JniAudio::replayInto(const eng::Audio& front) {
    JavaHost& host = JavaHost::instance();
    host.setEffectsVolume(front.effectsVolume());
    host.setMusicVolume(front.musicVolume());
    if (!musicPath_.empty()) {
        host.playMusic(musicPath_, musicLoop_);
        // Paused music is started and then paused, so that a later resumeMusic() has something to
        // resume.
        if (!front.isMusicPlaying())
            host.pauseMusic();
    }
    streams_.clear(); // the old host's streams are not the new one's
}

} // namespace earclinic::jni
