package com.brimble.earclinic;

/**
 * The natives the game's GLSurfaceView.Renderer calls (docs/android.md shows the whole host).
 *
 * Threads: nativeSetAssetDir and nativeSetHost may be called from any thread before the first
 * nativeInit (onCreate, before the GL thread draws). Every other native, and those two after the
 * first init, must run on the GL thread: the thread of the latest nativeInit. Touches, the back
 * key and the lifecycle go there through GLSurfaceView.queueEvent. A call from another thread is
 * logged and refused.
 *
 * Bad calls (touch arrays of unequal length or null, touches or a render before the game
 * started) are logged and refused; the game goes on. A failure inside the game (a missing asset
 * file) comes back as a RuntimeException naming the file.
 */
public final class EarClinicRenderer {
    static {
        System.loadLibrary("earclinic_jni");
    }

    private EarClinicRenderer() {}

    /** Where the unpacked asset pack lives; before the first nativeInit. */
    public static native void nativeSetAssetDir(String path);

    /**
     * The host the game's sound, links and end go to; before the first nativeInit. A second
     * registration replaces the first (logged); the music playing moves to the new host.
     */
    public static native void nativeSetHost(EarClinicHost host);

    /**
     * onSurfaceCreated: the GL context is new, with a surface of this size in pixels. The first
     * successful call starts the game; later ones rebuild the graphics state. A start-up that
     * failed (RuntimeException) is tried again by the next call.
     */
    public static native void nativeInit(int width, int height);

    /** onSurfaceChanged: the surface has a new size in pixels. */
    public static native void nativeSurfaceChanged(int width, int height);

    /**
     * onDrawFrame: steps the game by the time elapsed since the last frame, in fixed 1/60 s
     * steps, and draws the frame into the current GL context.
     */
    public static native void nativeRender();

    /**
     * Touches of one phase: ids (MotionEvent pointer ids) and positions in view pixels, origin
     * top-left, one entry per pointer; the three arrays are of equal length.
     */
    public static native void nativeTouchesBegan(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchesMoved(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchesEnded(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchesCancelled(int[] ids, float[] xs, float[] ys);

    /** The back key was released. */
    public static native void nativeBackKey();

    /** The activity went to the background / came back (onPause / onResume). */
    public static native void nativeOnPause();
    public static native void nativeOnResume();

    /**
     * What the native side has done so far, as "key=value" pairs separated by spaces:
     * applications, titleRuns, contextRestores, foregroundEvents, scene, transition, loopRunning,
     * frames, refused (calls logged and refused), ended.
     */
    public static native String nativeDescribe();
}
