// The Android entry points: what the host's Java code calls in the native library.
//
// The host loads "earclinic_jni" (JNI_OnLoad), registers its EarClinicHost, and its
// GLSurfaceView.Renderer calls the natives of com.brimble.earclinic.EarClinicRenderer: nativeInit
// when the surface is created, nativeSurfaceChanged, nativeRender once a frame, the touches and
// the back key as they come, nativeOnPause / nativeOnResume around a stay in the background.
// Everything goes through the same start-up as the other hosts (scenes/Application.h).
//
// One thread: the game runs on the GL thread, the thread of the latest nativeInit (a new
// GLSurfaceView brings a new one). A call from any other thread is logged and refused, never run
// beside a frame; before the first init only the asset folder and the host may be set, from any
// thread, since nothing runs yet. While nativeInit runs, the calls a host callback makes into the
// natives (nativeInit among them) are refused too. Refused calls are counted in nativeDescribe's
// "refused".
//
// No C++ exception may cross into the JVM (that would abort the process), so every entry turns
// one into a Java RuntimeException whose message names the missing file or the failure.

#include "app/host/hosts.h"
#include "app/host/links.h"
#include "app/jni/game_view.h"
#include "app/jni/java_host.h"
#include "engine/asset_path.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/touch.h"
#include "scenes/Application.h"
#include "scenes/Settings.h"

#include <jni.h>

#include <atomic>
#include <exception>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using earclinic::jni::GameView;
using earclinic::jni::JavaHost;
using earclinic::jni::report;

// The thread of the latest nativeInit; read by calls from any thread, hence atomic.
std::atomic<std::thread::id> gGlThread{};
// Calls refused so far; counted on any thread.
std::atomic<int> gRefused{0};
// The title's back key ended the game and the host was told.
bool gEndTold = false;
// nativeInit is running on the GL thread: a host callback it calls (the music starting) may call
// back into the natives, and must find the start-up unfinished, not failed, nor start it again.
std::atomic<bool> gInitRunning{false};
// The most touches one call may carry: ten fingers, and as many again for the palms and pens
// some screens report. More is no screen's; the director's checks would take time to the
// square of the number.
constexpr jsize kMaxTouchesPerCall = 20;

void throwJava(JNIEnv* env, const char* message) {
    if (env->ExceptionCheck())
        return; // one pending already: it is the one Java sees
    if (jclass error = env->FindClass("java/lang/RuntimeException")) {
        env->ThrowNew(error, message);
        env->DeleteLocalRef(error);
    }
}

// Runs `body`, turning any C++ exception into a pending Java exception.
template <class F> void guarded(JNIEnv* env, const char* entry, F&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        report("%s: %s", entry, e.what());
        throwJava(env, e.what());
    } catch (...) {
        report("%s: unknown native failure", entry);
        throwJava(env, "earclinic: unknown native failure");
    }
}

void refuse(const char* entry, const char* why) {
    ++gRefused;
    report("%s: %s; refused", entry, why);
}

// A refusal off the GL thread: the engine, busy with a frame there, is not touched.
void refuseOffThread(const char* entry, const char* why) {
    ++gRefused;
    earclinic::jni::reportToHost("%s: %s; refused", entry, why);
}

// Whether `entry` may run now: on the GL thread, and (unless `beforeStart`) once the game runs.
bool mayRun(const char* entry, bool needsStart = true) {
    const std::thread::id gl = gGlThread.load();
    if (gl == std::thread::id()) {
        refuseOffThread(entry, "called before nativeInit");
        return false;
    }
    if (gl != std::this_thread::get_id()) {
        refuseOffThread(entry, "called on a thread other than the GL thread");
        return false;
    }
    if (gInitRunning) {
        refuse(entry, "called from a host callback while nativeInit runs");
        return false;
    }
    if (needsStart && !earclinic::viewAttached()) {
        refuse(entry, "the game has not started (nativeInit failed)");
        return false;
    }
    return true;
}

// Setters of the start (asset folder, host) and nativeDescribe: any thread before the first
// init, then the GL thread.
bool maySet(const char* entry) {
    const std::thread::id gl = gGlThread.load();
    if (gl != std::thread::id() && gl != std::this_thread::get_id()) {
        refuseOffThread(entry, "called on a thread other than the GL thread");
        return false;
    }
    return true;
}

// Tells the host once that the game is over (the title's back key).
void tellEnd() {
    if (eng::Director::instance().ended() && !gEndTold) {
        gEndTold = true;
        JavaHost::instance().endApplication();
    }
}

void touches(JNIEnv* env, const char* entry, eng::TouchPhase phase, jintArray ids, jfloatArray xs,
             jfloatArray ys) {
    if (!mayRun(entry))
        return;
    if (ids == nullptr || xs == nullptr || ys == nullptr) {
        refuse(entry, "a null array");
        return;
    }
    const jsize n = env->GetArrayLength(ids);
    if (env->GetArrayLength(xs) != n || env->GetArrayLength(ys) != n) {
        refuse(entry, ("arrays of unequal length (" + std::to_string(n) + " ids, " +
                       std::to_string(env->GetArrayLength(xs)) + " x, " +
                       std::to_string(env->GetArrayLength(ys)) + " y)")
                          .c_str());
        return;
    }
    if (n == 0)
        return;
    if (n > kMaxTouchesPerCall) {
        refuse(entry, (std::to_string(n) + " touches in one call; a screen reports at most " +
                       std::to_string(kMaxTouchesPerCall))
                          .c_str());
        return;
    }
    std::vector<jint> id(static_cast<std::size_t>(n));
    std::vector<jfloat> x(id.size()), y(id.size());
    env->GetIntArrayRegion(ids, 0, n, id.data());
    env->GetFloatArrayRegion(xs, 0, n, x.data());
    env->GetFloatArrayRegion(ys, 0, n, y.data());
    std::vector<eng::RawTouch> raw;
    raw.reserve(id.size());
    for (std::size_t i = 0; i < id.size(); ++i)
        raw.push_back({id[i], {x[i], y[i]}});
    // Unknown or repeated ids and NaN positions: the director logs and skips those touches.
    guarded(env, entry, [&] { eng::Director::instance().handleTouches(phase, raw); });
}

// Class name of the running scene's screen layer (the scene's first child), or of the scene.
std::string runningScreen() {
    eng::Scene* scene = eng::Director::instance().runningScene();
    if (scene == nullptr)
        return "none";
    if (!scene->getChildren().empty())
        return scene->getChildren().front()->className();
    return scene->className();
}

} // namespace

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    JavaHost::setVm(vm);
    eng::Director& director = eng::Director::instance();
    // The front end owns the speaker; it hears stop-alls as an observer, for the process's life.
    auto speaker = std::make_unique<earclinic::jni::JniAudio>();
    director.addObserver(speaker.get());
    director.audio().setBackend(std::move(speaker));
    // The store link and the ad request go on to Java; nothing the policy refuses does.
    earclinic::host::LinkPolicy(
        earclinic::host::profile(earclinic::host::Host::Android),
        [](const std::string& link) { JavaHost::instance().openLink(link); })
        .install();
    // The parent's settings go through the host registered at start-up (none yet: defaults).
    Settings::setStore(std::make_unique<earclinic::jni::JavaSettings>());
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL
Java_com_brimble_earclinic_EarClinicRenderer_nativeSetAssetDir(JNIEnv* env, jclass, jstring path) {
    if (!maySet("nativeSetAssetDir"))
        return;
    if (path == nullptr) {
        refuse("nativeSetAssetDir", "a null path");
        return;
    }
    const char* chars = env->GetStringUTFChars(path, nullptr);
    if (chars == nullptr)
        return; // out of memory: the JVM has an exception pending
    const std::string folder = chars;
    env->ReleaseStringUTFChars(path, chars);
    guarded(env, "nativeSetAssetDir", [&] { eng::AssetPath::set({folder}); });
}

JNIEXPORT void JNICALL Java_com_brimble_earclinic_EarClinicRenderer_nativeSetHost(JNIEnv* env,
                                                                                  jclass,
                                                                                  jobject host) {
    if (!maySet("nativeSetHost"))
        return;
    const bool replacing = JavaHost::instance().attached();
    if (!JavaHost::instance().attach(env, host)) {
        ++gRefused;
        return;
    }
    // A host taking over a running game gets the music where it is, and the volumes.
    if (replacing && earclinic::viewAttached()) {
        eng::Audio& audio = eng::Director::instance().audio();
        if (auto* speaker = dynamic_cast<earclinic::jni::JniAudio*>(&audio.backend()))
            speaker->replayInto(audio);
    }
}

JNIEXPORT void JNICALL Java_com_brimble_earclinic_EarClinicRenderer_nativeInit(JNIEnv* env, jclass,
                                                                               jint width,
                                                                               jint height) {
    if (gInitRunning && gGlThread.load() == std::this_thread::get_id()) {
        refuse("nativeInit", "called from a host callback while nativeInit runs");
        return;
    }
    // A new surface, and with it maybe a new GL thread: from now on the game runs there.
    gGlThread.store(std::this_thread::get_id());
    struct Running {
        Running() { gInitRunning = true; }
        ~Running() { gInitRunning = false; }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
    } running;
    guarded(env, "nativeInit", [&] {
        GameView& view = GameView::instance();
        if (width > 0 && height > 0)
            view.setSurfaceSize(width, height);
        earclinic::setGraphicsRestoreHandler([] { GameView::instance().contextLost(); });
        earclinic::rendererInit(width, height);
        const eng::Size frame = eng::Director::instance().frameSize();
        view.setSurfaceSize(static_cast<int>(frame.width), static_cast<int>(frame.height));
        view.restartClock();
    });
}

JNIEXPORT void JNICALL Java_com_brimble_earclinic_EarClinicRenderer_nativeSurfaceChanged(
    JNIEnv* env, jclass, jint width, jint height) {
    if (!mayRun("nativeSurfaceChanged"))
        return;
    if (width <= 0 || height <= 0) {
        refuse("nativeSurfaceChanged",
               ("a surface of " + std::to_string(width) + "x" + std::to_string(height)).c_str());
        return;
    }
    guarded(env, "nativeSurfaceChanged", [&] {
        eng::Director::instance().setFrameSize(static_cast<float>(width),
                                               static_cast<float>(height));
        GameView::instance().setSurfaceSize(width, height);
    });
}

JNIEXPORT void JNICALL Java_com_brimble_earclinic_EarClinicRenderer_nativeRender(JNIEnv* env,
                                                                                 jclass) {
    if (!mayRun("nativeRender"))
        return;
    guarded(env, "nativeRender", [] {
        GameView::instance().frame();
        tellEnd();
    });
}

JNIEXPORT void JNICALL Java_com_brimble_earclinic_EarClinicRenderer_nativeTouchesBegan(
    JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys) {
    touches(env, "nativeTouchesBegan", eng::TouchPhase::Began, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_com_brimble_earclinic_EarClinicRenderer_nativeTouchesMoved(
    JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys) {
    touches(env, "nativeTouchesMoved", eng::TouchPhase::Moved, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_com_brimble_earclinic_EarClinicRenderer_nativeTouchesEnded(
    JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys) {
    touches(env, "nativeTouchesEnded", eng::TouchPhase::Ended, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_com_brimble_earclinic_EarClinicRenderer_nativeTouchesCancelled(
    JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys) {
    touches(env, "nativeTouchesCancelled", eng::TouchPhase::Cancelled, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_com_brimble_earclinic_EarClinicRenderer_nativeBackKey(JNIEnv* env,
                                                                                  jclass) {
    if (!mayRun("nativeBackKey"))
        return;
    guarded(env, "nativeBackKey", [] {
        eng::Director::instance().handleBackKey();
        tellEnd();
    });
}

JNIEXPORT void JNICALL Java_com_brimble_earclinic_EarClinicRenderer_nativeOnPause(JNIEnv* env,
                                                                                  jclass) {
    // Before start-up the lifecycle has nothing to act on (scenes/Application.h); no refusal.
    if (gGlThread.load() != std::thread::id() && !mayRun("nativeOnPause", false))
        return;
    guarded(env, "nativeOnPause", [] { earclinic::enterBackground(); });
}

JNIEXPORT void JNICALL Java_com_brimble_earclinic_EarClinicRenderer_nativeOnResume(JNIEnv* env,
                                                                                   jclass) {
    if (gGlThread.load() != std::thread::id() && !mayRun("nativeOnResume", false))
        return;
    guarded(env, "nativeOnResume", [] {
        earclinic::enterForeground();
        GameView::instance().restartClock(); // the time away is not played
    });
}

JNIEXPORT jstring JNICALL Java_com_brimble_earclinic_EarClinicRenderer_nativeDescribe(JNIEnv* env,
                                                                                      jclass) {
    // Before the first init nothing runs, so any thread may ask; then only the GL thread.
    if (!maySet("nativeDescribe"))
        return env->NewStringUTF(("refused=" + std::to_string(gRefused.load())).c_str());
    const earclinic::StartupRecord& r = earclinic::startupRecord();
    eng::Director& director = eng::Director::instance();
    const std::string text =
        "applications=" + std::to_string(r.applicationsCreated) +
        " titleRuns=" + std::to_string(r.titleRuns) +
        " contextRestores=" + std::to_string(r.contextRestores) +
        " foregroundEvents=" + std::to_string(r.foregroundEvents) + " scene=" + runningScreen() +
        " transition=" + (director.isInTransition() ? "1" : "0") +
        " loopRunning=" + (director.isAnimating() ? "1" : "0") +
        " frames=" + std::to_string(director.frameCount()) +
        " refused=" + std::to_string(gRefused.load()) + " ended=" + (director.ended() ? "1" : "0");
    return env->NewStringUTF(text.c_str());
}

} // extern "C"
