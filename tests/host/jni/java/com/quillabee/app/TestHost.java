// The host activity a test plays: every host method the game calls, each recording its call
// (name and arguments) and answering with the texts the test set.
package com.quillabee.app;

import java.util.ArrayList;
import java.util.List;

public final class TestHost {
    private static final List<String> calls = new ArrayList<>();
    private static String consent;
    private static String order;
    private static String adInterval;
    private static String interstitialLoaded;
    private static String throwing = "";

    private TestHost() {}

    // Recorded as "name(arg,arg)"; characters outside printable ASCII as \\uXXXX (UTF-16 units),
    // so the test reads exactly what arrived, independent of any text conversion.
    public static synchronized void record(String method, Object... args) {
        StringBuilder line = new StringBuilder(method).append('(');
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) line.append(',');
            String arg = String.valueOf(args[i]);
            for (int k = 0; k < arg.length(); ++k) {
                char c = arg.charAt(k);
                if (c >= 0x20 && c < 0x7f) line.append(c);
                else line.append(String.format("\\u%04x", (int) c));
            }
        }
        calls.add(line.append(')').toString());
        if (method.equals(throwing)) throw new RuntimeException("thrown by " + method);
    }

    public static synchronized String[] takeCalls() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }

    public static synchronized void reset() {
        calls.clear();
        consent = order = adInterval = interstitialLoaded = null;
        throwing = "";
    }

    public static void setConsent(String text) { consent = text; }
    public static void setOrder(String text) { order = text; }
    public static void setAdInterval(String text) { adInterval = text; }
    public static void setInterstitialLoaded(String text) { interstitialLoaded = text; }
    public static String interstitialLoaded() { return interstitialLoaded; }
    /** The host method (by name) that throws a RuntimeException after recording its call. */
    public static void setThrowing(String method) { throwing = method; }

    /** Loads the game library as a shell does, so that its natives bind to this class loader. */
    public static void loadGame(String path) { System.load(path); }

    // The host methods.
    public static void Screen_View_Name(String name) { record("Screen_View_Name", name); }
    public static void vibrate(int milliseconds) { record("vibrate", milliseconds); }
    public static String Show_Level_call(int which) {
        record("Show_Level_call", which);
        return which == 0 ? order : adInterval;
    }
    public static String CheckConsent() {
        record("CheckConsent");
        return consent;
    }
    public static void AppOpenMethod() { record("AppOpenMethod"); }
    public static void firebaseEvent(String name) { record("firebaseEvent", name); }
}
