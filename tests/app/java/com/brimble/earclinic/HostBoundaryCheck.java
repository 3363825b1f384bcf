package com.brimble.earclinic;

import java.io.File;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.List;

/**
 * The Android boundary in a real JVM, as an activity would drive it: a recording host, a GL
 * surface of 1080 x 1920 (not the design's 768 x 1024) in Mesa's EGL, a start-up that fails on a
 * missing title image and then succeeds, the title's more button and Play tapped through the
 * touch natives, frames rendered until the shelf shows, its pixels against the SDL backend's,
 * pause and resume, the back key twice (to the title, then the end), and the bad calls a host
 * can make. Prints what happened; exits non-zero with "FAILED: ..." on the first wrong answer,
 * 77 when there is no asset pack or no GLES2 surface.
 * Usage: java -Djava.library.path=LIBDIR -cp CLASSES com.brimble.earclinic.HostBoundaryCheck ASSETS
 */
public final class HostBoundaryCheck {
    private static final int SKIPPED = 77;
    // A phone's surface: 9:16, not the design's 3:4, so the stretch and the touch mapping are
    // tested. (Surfaces smaller than the design are drawn right too, but there SDL's software
    // scaler filters far enough from GL's for the mean difference to pass 2.5 all over.)
    private static final int WIDTH = 1080, HEIGHT = 1920;

    static native String makeSurface(int width, int height);
    static native void releaseSurface();
    static native void advanceClock(double seconds);
    static native double[] compareWithSdl();

    /** Every call the game made, as a line: the method, then its arguments (files by stem). */
    static final class RecordingHost implements EarClinicHost {
        final List<String> calls = new ArrayList<>();
        int nextStream = 100;
        boolean throwOnEffect = false;
        Runnable onPlayMusic = null; // called back into the natives from inside the callback

        /** The file's stem: the pack ships each sound as .ogg or .wav. */
        private static String name(String path) {
            String file = new File(path).getName();
            int dot = file.lastIndexOf('.');
            return dot > 0 ? file.substring(0, dot) : file;
        }

        public void openLink(String link) { calls.add("openLink " + link); }
        public void endApplication() { calls.add("endApplication"); }
        public void playMusic(String path, boolean loop) {
            calls.add("playMusic " + name(path) + (loop ? " loop" : ""));
            if (onPlayMusic != null) {
                Runnable call = onPlayMusic;
                onPlayMusic = null;
                call.run();
            }
        }
        public void pauseMusic() { calls.add("pauseMusic"); }
        public void resumeMusic() { calls.add("resumeMusic"); }
        public void stopMusic() { calls.add("stopMusic"); }
        public void setMusicVolume(float v) { calls.add(String.format("setMusicVolume %.2f", v)); }
        public int playEffect(String path, boolean loop) {
            calls.add("playEffect " + name(path) + (loop ? " loop" : "") + " -> " + nextStream);
            if (throwOnEffect) {
                throwOnEffect = false;
                throw new IllegalStateException("SoundPool not ready");
            }
            return nextStream++;
        }
        public void stopEffect(int id) { calls.add("stopEffect " + id); }
        public void pauseEffect(int id) { calls.add("pauseEffect " + id); }
        public void resumeEffect(int id) { calls.add("resumeEffect " + id); }
        public void preloadEffect(String path) { calls.add("preloadEffect " + name(path)); }
        public void unloadEffect(String path) { calls.add("unloadEffect " + name(path)); }
        public void setEffectsVolume(float v) {
            calls.add(String.format("setEffectsVolume %.2f", v));
        }

        int count(String prefix) {
            int n = 0;
            for (String c : calls) {
                if (c.startsWith(prefix)) {
                    ++n;
                }
            }
            return n;
        }
        List<String> since(int from) { return new ArrayList<>(calls.subList(from, calls.size())); }
    }

    private static String field(String key) {
        String state = EarClinicRenderer.nativeDescribe();
        for (String pair : state.split(" ")) {
            if (pair.startsWith(key + "=")) {
                return pair.substring(key.length() + 1);
            }
        }
        return "";
    }

    private static int number(String key) { return Integer.parseInt(field(key)); }

    private static void expect(boolean ok, String what) {
        if (!ok) {
            System.out.println("FAILED: " + what + " (" + EarClinicRenderer.nativeDescribe() + ")");
            releaseSurface();
            System.exit(1);
        }
    }

    private static void expectRefused(Runnable call, String what) {
        int before = number("refused");
        call.run(); // must neither throw nor crash
        expect(number("refused") == before + 1, what + " is refused");
    }

    private static void frames(int n) {
        for (int i = 0; i < n; ++i) {
            advanceClock(1.0 / 60);
            EarClinicRenderer.nativeRender();
        }
    }

    /** A tap at a design point (768 x 1024, y up), sent as the surface's view pixels. */
    private static void tap(int id, float designX, float designY) {
        int[] ids = {id};
        float[] xs = {designX * WIDTH / 768f};
        float[] ys = {(1024f - designY) * HEIGHT / 1024f};
        EarClinicRenderer.nativeTouchesBegan(ids, xs, ys);
        frames(1);
        EarClinicRenderer.nativeTouchesEnded(ids, xs, ys);
        frames(1);
    }

    private static void onOtherThread(Runnable call) throws InterruptedException {
        Thread t = new Thread(call, "not-the-gl-thread");
        t.start();
        t.join();
    }

    public static void main(String[] args) throws Exception {
        File pack = new File(args.length > 0 ? args[0] : "");
        if (!new File(pack, "manifest.tsv").exists()) {
            System.out.println("no asset pack in " + pack + ": skipped");
            System.exit(SKIPPED);
        }
        int[] one = {1};
        float[] at = {10f};

        // Before anything: touches and frames have no game to go to.
        expectRefused(EarClinicRenderer::nativeRender, "render before init");
        expectRefused(() -> EarClinicRenderer.nativeTouchesBegan(one, at, at), "touch before init");
        expectRefused(EarClinicRenderer::nativeBackKey, "back key before init");

        String noSurface = makeSurface(WIDTH, HEIGHT);
        if (noSurface != null) {
            System.out.println("no GLES2 surface (" + noSurface + "): skipped");
            System.exit(SKIPPED);
        }

        // A second registration replaces the first, which hears nothing more.
        RecordingHost first = new RecordingHost();
        RecordingHost host = new RecordingHost();
        EarClinicRenderer.nativeSetHost(first);
        EarClinicRenderer.nativeSetHost(host);
        expectRefused(() -> EarClinicRenderer.nativeSetHost(null), "a null host");

        // The pack is not there yet (say, still being unpacked): start-up fails on the title.
        File empty = Files.createTempDirectory("earclinic-empty").toFile();
        empty.deleteOnExit();
        EarClinicRenderer.nativeSetAssetDir(empty.getPath());
        String failure = null;
        try {
            EarClinicRenderer.nativeInit(WIDTH, HEIGHT);
        } catch (RuntimeException e) {
            failure = e.getMessage();
        }
        System.out.println("first init: " + failure);
        expect(failure != null && failure.contains(".png"), "the failed init names the image");
        expect(field("titleRuns").equals("0") && field("scene").equals("none"), "no title yet");
        expectRefused(EarClinicRenderer::nativeRender, "render after a failed init");

        // With the pack in place the next init starts the game, on the same application. The
        // host, hearing the music start, calls back in: a touch, a frame, and the init itself.
        // None may run inside the start-up, nor start the title a second time.
        EarClinicRenderer.nativeSetAssetDir(pack.getPath());
        int refusedBeforeInit = number("refused");
        host.onPlayMusic = () -> {
            EarClinicRenderer.nativeTouchesBegan(one, at, at);
            EarClinicRenderer.nativeRender();
            EarClinicRenderer.nativeInit(WIDTH, HEIGHT);
        };
        EarClinicRenderer.nativeInit(WIDTH, HEIGHT);
        expect(number("refused") == refusedBeforeInit + 3,
               "the calls from inside the init were refused");
        expect(field("applications").equals("1"), "the retry reuses the application object");
        expect(field("titleRuns").equals("1") && field("contextRestores").equals("0"),
               "the retry is a start-up");
        expect(field("scene").equals("MainScreen"), "the title runs");
        expect(host.calls.indexOf("setEffectsVolume 1.00") >= 0
                   && host.calls.indexOf("setMusicVolume 0.70") > host.calls.indexOf("setEffectsVolume 1.00")
                   && host.calls.indexOf("playMusic BG loop") > host.calls.indexOf("setMusicVolume 0.70"),
               "start-up set the volumes, then started the music looping: " + host.calls);
        expect(first.calls.isEmpty(), "the replaced host heard nothing: " + first.calls);

        // Frames follow the clock: one step per 1/60 s, a long gap is not raced through.
        frames(1);
        int frame0 = number("frames");
        expect(frame0 == 0, "the first frame after start-up only starts the clock");
        frames(1);
        expect(number("frames") == frame0 + 1, "1/60 s is one step");
        advanceClock(2.0 / 60);
        EarClinicRenderer.nativeRender();
        expect(number("frames") == frame0 + 3, "2/60 s are two steps");
        advanceClock(5.0);
        EarClinicRenderer.nativeRender();
        expect(number("frames") == frame0 + 7, "a 5 s stall is four steps and no more");
        frames(83); // the buttons have jumped in

        // Bad calls during the game: refused, and the game goes on as before.
        int frameBefore = number("frames");
        expectRefused(() -> EarClinicRenderer.nativeTouchesBegan(new int[] {1, 2}, at, at),
                      "arrays of unequal length");
        expectRefused(() -> EarClinicRenderer.nativeTouchesMoved(one, null, at), "a null array");
        expectRefused(() -> EarClinicRenderer.nativeSurfaceChanged(0, HEIGHT), "a surface of 0");
        int[] many = new int[100000];
        float[] manyAt = new float[many.length];
        for (int i = 0; i < many.length; ++i) {
            many[i] = i;
        }
        expectRefused(() -> EarClinicRenderer.nativeTouchesEnded(many, manyAt, manyAt),
                      "a hundred thousand touches in one call");
        int refused = number("refused");
        onOtherThread(EarClinicRenderer::nativeRender);
        onOtherThread(() -> EarClinicRenderer.nativeTouchesBegan(one, at, at));
        onOtherThread(() -> EarClinicRenderer.nativeSetHost(new RecordingHost()));
        onOtherThread(EarClinicRenderer::nativeDescribe);
        expect(number("refused") == refused + 4, "calls off the GL thread are refused");
        expect(number("frames") == frameBefore && field("scene").equals("MainScreen"),
               "the refused calls changed nothing");

        // The more button: its click (the host's SoundPool throws this once), and the parental
        // gate before the store link: nothing reaches the host until a grown-up answers it, and
        // the back key closes it without ending the game, as the title's own back key would.
        int mark = host.calls.size();
        host.throwOnEffect = true;
        tap(3, 163, 131);
        List<String> more = host.since(mark);
        System.out.println("more button: " + more);
        expect(more.size() > 0 && more.get(0).startsWith("playEffect Button"),
               "the more button clicks, though the host threw");
        expect(more.stream().noneMatch(c -> c.startsWith("openLink")),
               "the store link waits behind the parental gate");
        EarClinicRenderer.nativeBackKey();
        frames(2);
        expect(host.since(mark).stream().noneMatch(c -> c.startsWith("openLink"))
                   && field("ended").equals("0") && field("scene").equals("MainScreen"),
               "the back key closes the gate, and nothing opens");

        // Play: its click, then the shelf after the cross fade.
        mark = host.calls.size();
        tap(4, 356, 373);
        int waited = 0;
        while (!(field("scene").equals("CharacterSelection") && field("transition").equals("0"))
               && waited < 600) {
            frames(1);
            ++waited;
        }
        expect(waited < 600, "the shelf showed");
        frames(60);
        List<String> play = host.since(mark);
        System.out.println("play button and shelf: " + play);
        expect(play.size() > 0 && play.get(0).startsWith("playEffect Button"), "Play clicks");

        double[] d = compareWithSdl();
        System.out.printf("shelf at %dx%d against the SDL backend: mean difference %.3f, "
                              + "%.4f%% of pixels far off%n",
                          WIDTH, HEIGHT, d[0], d[1] * 100);
        expect(d[0] < d[2] && d[1] < d[3], "the shelf drawn is the SDL backend's shelf");

        // The surface recreated (a new context): the backend builds its objects anew and the
        // same shelf is drawn.
        EarClinicRenderer.nativeInit(WIDTH, HEIGHT);
        frames(2);
        expect(field("contextRestores").equals("1") && field("applications").equals("1")
                   && field("scene").equals("CharacterSelection"),
               "a second init restores the context");
        d = compareWithSdl();
        expect(d[0] < d[2] && d[1] < d[3], "the shelf is drawn after the restore");

        // Background and back: muted, then both volumes at 1.
        mark = host.calls.size();
        EarClinicRenderer.nativeOnPause();
        EarClinicRenderer.nativeOnResume();
        List<String> away = host.since(mark);
        expect(away.equals(List.of("setMusicVolume 0.00", "setEffectsVolume 0.00",
                                   "setMusicVolume 1.00", "setEffectsVolume 1.00")),
               "pause and resume volumes: " + away);

        // The back key: the shelf goes to the title (its loops stopped), the title ends the game.
        mark = host.calls.size();
        EarClinicRenderer.nativeBackKey();
        frames(2);
        expect(field("scene").equals("MainScreen"), "back from the shelf shows the title");
        EarClinicRenderer.nativeBackKey();
        frames(2);
        List<String> back = host.since(mark);
        System.out.println("back twice: " + back);
        expect(host.count("endApplication") == 1 && field("ended").equals("1"),
               "the title's back key ends the application, told once");
        expect(host.count("stopMusic") == 0, "the music plays for the life of the process");
        expect(host.count("playMusic") == 1, "the music was started once");

        // A host registered while the game runs takes the music over where it is.
        RecordingHost next = new RecordingHost();
        EarClinicRenderer.nativeSetHost(next);
        expect(next.calls.equals(List.of("setEffectsVolume 1.00", "setMusicVolume 1.00",
                                         "playMusic BG loop")),
               "the new host plays the music on: " + next.calls);

        releaseSurface();
        System.out.println("the host boundary played the title and the shelf");
    }
}
