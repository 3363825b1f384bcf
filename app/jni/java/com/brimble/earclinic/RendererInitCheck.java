package com.brimble.earclinic;

/**
 * Loads the native library the way the host does and initialises the renderer twice, as after a
 * lost drawing context. Prints what the native side reports after each step and exits non-zero
 * if the second init created a second application or restarted the title screen.
 * Usage: java -Djava.library.path=LIBDIR -cp CLASSES com.brimble.earclinic.RendererInitCheck ASSETS
 */
public final class RendererInitCheck {
    private static String field(String state, String key) {
        for (String pair : state.split(" ")) {
            if (pair.startsWith(key + "=")) {
                return pair.substring(key.length() + 1);
            }
        }
        return "";
    }

    private static void expect(boolean ok, String what, String state) {
        if (!ok) {
            System.out.println("FAILED: " + what + " (" + state + ")");
            System.exit(1);
        }
    }

    /** Exit status for "nothing to check here": the asset pack has not been built. */
    private static final int SKIPPED = 77;

    public static void main(String[] args) {
        if (args.length > 0) {
            java.io.File pack = new java.io.File(args[0]);
            if (!new java.io.File(pack, "BG.m4a").exists() && !new java.io.File(pack, "BG.ogg").exists()
                && !new java.io.File(pack, "BG.wav").exists()) {
                System.out.println("no asset pack in " + pack + ": skipped");
                System.exit(SKIPPED);
            }
            EarClinicRenderer.nativeSetAssetDir(args[0]);
        }
        EarClinicRenderer.nativeInit(768, 1024);
        for (int i = 0; i < 30; ++i) {
            EarClinicRenderer.nativeRender();
        }
        String first = EarClinicRenderer.nativeDescribe();
        System.out.println("after first init: " + first);

        EarClinicRenderer.nativeOnPause();
        EarClinicRenderer.nativeOnResume();
        EarClinicRenderer.nativeInit(1080, 1920);
        EarClinicRenderer.nativeRender();
        String second = EarClinicRenderer.nativeDescribe();
        System.out.println("after second init: " + second);

        expect(field(first, "applications").equals("1"), "first init made one application", first);
        expect(field(first, "titleRuns").equals("1"), "first init ran the title once", first);
        expect(field(second, "applications").equals("1"), "second init made no application",
               second);
        expect(field(second, "titleRuns").equals("1"), "second init kept the title", second);
        expect(field(second, "contextRestores").equals("1"), "second init restored", second);
        expect(field(second, "foregroundEvents").equals("1"), "restore posted its event", second);
        expect(field(second, "scene").equals(field(first, "scene")), "same scene", second);
        System.out.println("second renderer init kept the running game");
    }
}
