// The Android entry points: what the host's Java code calls in the native library.
//
// The host loads "earclinic_jni" (JNI_OnLoad), and its renderer class
// com.brimble.earclinic.EarClinicRenderer calls nativeInit each time it creates its drawing
// surface, nativeOnPause / nativeOnResume around a stay in the background, and nativeRender once
// a frame. Everything goes through the same start-up as the other hosts (scenes/Application.h).
//
// No C++ exception may cross into the JVM (that would abort the process), so every entry turns
// one into a Java RuntimeException whose message names the missing file or the failure.

#include "engine/asset_path.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "scenes/Application.h"

#include <jni.h>

#include <exception>
#include <string>

namespace {

JavaVM* gJavaVM = nullptr; // the VM that loaded us; kept for calls back into Java

void throwJava(JNIEnv* env, const char* message) {
    if (jclass error = env->FindClass("java/lang/RuntimeException"))
        env->ThrowNew(error, message);
}

// Runs `body`, turning any C++ exception into a pending Java exception.
template <class F> void guarded(JNIEnv* env, F&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        throwJava(env, e.what());
    } catch (...) {
        throwJava(env, "earclinic: unknown native failure");
    }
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
    gJavaVM = vm;
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL
Java_com_brimble_earclinic_EarClinicRenderer_nativeSetAssetDir(JNIEnv* env, jclass, jstring path) {
    if (path == nullptr)
        return;
    const char* chars = env->GetStringUTFChars(path, nullptr);
    if (chars == nullptr)
        return; // out of memory: the JVM has an exception pending
    const std::string folder = chars;
    env->ReleaseStringUTFChars(path, chars);
    guarded(env, [&] { eng::AssetPath::set({folder}); });
}

JNIEXPORT void JNICALL Java_com_brimble_earclinic_EarClinicRenderer_nativeInit(JNIEnv* env, jclass,
                                                                               jint width,
                                                                               jint height) {
    guarded(env, [&] { earclinic::rendererInit(width, height); });
}

JNIEXPORT void JNICALL Java_com_brimble_earclinic_EarClinicRenderer_nativeOnPause(JNIEnv* env,
                                                                                  jclass) {
    guarded(env, [] { earclinic::enterBackground(); });
}

JNIEXPORT void JNICALL Java_com_brimble_earclinic_EarClinicRenderer_nativeOnResume(JNIEnv* env,
                                                                                   jclass) {
    guarded(env, [] { earclinic::enterForeground(); });
}

JNIEXPORT void JNICALL Java_com_brimble_earclinic_EarClinicRenderer_nativeRender(JNIEnv* env,
                                                                                 jclass) {
    guarded(env, [] {
        eng::Director& director = eng::Director::instance();
        director.step(static_cast<float>(director.animationInterval()));
    });
}

JNIEXPORT jstring JNICALL Java_com_brimble_earclinic_EarClinicRenderer_nativeDescribe(JNIEnv* env,
                                                                                      jclass) {
    const earclinic::StartupRecord& r = earclinic::startupRecord();
    const std::string text =
        "applications=" + std::to_string(r.applicationsCreated) +
        " titleRuns=" + std::to_string(r.titleRuns) +
        " contextRestores=" + std::to_string(r.contextRestores) +
        " foregroundEvents=" + std::to_string(r.foregroundEvents) + " scene=" + runningScreen() +
        " loopRunning=" + (eng::Director::instance().isAnimating() ? "1" : "0");
    return env->NewStringUTF(text.c_str());
}

} // extern "C"
