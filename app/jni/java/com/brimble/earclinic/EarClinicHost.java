package com.brimble.earclinic;

/**
 * What the game asks of the Android activity: links, the end of the application, music and
 * sound effects. The activity implements it (MediaPlayer for the music, SoundPool for the
 * effects, an intent for links: docs/android.md) and registers it with
 * EarClinicRenderer.nativeSetHost before the first nativeInit.
 *
 * Every call comes on the GL thread, inside one of the renderer's natives. A method should return
 * quickly and must not call back into the natives. An exception it throws is logged and dropped
 * by the native side: the game goes on as if the call had done nothing.
 *
 * Paths are full paths of files in the unpacked asset pack.
 */
public interface EarClinicHost {
    /**
     * The game hands over a link that the link policy lets out (docs/hosts.md): a web link
     * (http, https), the store search ("market://search?q=pub:Brimble") or the ad request
     * ("admob" followed by the unit, which is not a URL and must not start an intent).
     */
    void openLink(String link);

    /** The title's back key: the game is over; finish the activity. */
    void endApplication();

    /** Starts the music file, replacing what played; loops when asked to. */
    void playMusic(String path, boolean loop);
    void pauseMusic();
    void resumeMusic();
    void stopMusic();
    /** 0 (silent) to 1. */
    void setMusicVolume(float volume);

    /** Starts an effect; returns the host's id for it (a SoundPool stream id; 0 if none). */
    int playEffect(String path, boolean loop);
    void stopEffect(int id);
    void pauseEffect(int id);
    void resumeEffect(int id);
    /** Loads an effect ahead of its first use / drops it. */
    void preloadEffect(String path);
    void unloadEffect(String path);
    /** 0 (silent) to 1, for every effect, playing or not. */
    void setEffectsVolume(float volume);

    /**
     * The parent's settings, as the game last put them (a short text, at most 4096 bytes), or
     * null when it never did. Called at start-up. A host without a store of its own keeps this
     * default: nothing is remembered, and the game starts with its compiled-in settings.
     */
    default String getSettings() {
        return null;
    }

    /**
     * Keep this text for the next getSettings, replacing the last one whole (SharedPreferences'
     * commit, or apply, does: docs/android.md). Called when a setting changes.
     */
    default void putSettings(String text) {}
}
