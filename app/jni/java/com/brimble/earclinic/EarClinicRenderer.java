package com.brimble.earclinic;

/**
 * The host's renderer: the natives the Android GLSurfaceView.Renderer of the game calls.
 * onSurfaceCreated calls nativeInit with the surface size each time the surface is (re)created;
 * the first call starts the game, later ones only rebuild the graphics state.
 */
public final class EarClinicRenderer {
    static {
        System.loadLibrary("earclinic_jni");
    }

    private EarClinicRenderer() {}

    /** Where the asset pack lives; call before the first nativeInit. */
    public static native void nativeSetAssetDir(String path);

    /** The drawing surface was created with this size in pixels. */
    public static native void nativeInit(int width, int height);

    /** The activity went to the background / came back. */
    public static native void nativeOnPause();
    public static native void nativeOnResume();

    /** Runs one frame of the game (a no-op while the frame loop is stopped). */
    public static native void nativeRender();

    /**
     * What the native side has done so far, as "key=value" pairs separated by spaces:
     * applications, titleRuns, contextRestores, foregroundEvents, scene, loopRunning.
     */
    public static native String nativeDescribe();
}
