// An ad bridge under another class path: its reward natives are bound by registration.
package com.quillabee.app;

public final class OtherAdBridge {
    private OtherAdBridge() {}

    public static native void onRewardLoaded();
    public static native void onRewardFailedToLoad();
    public static native void onUserEarnedReward();

    public static void fireRewards() {
        onRewardLoaded();
        onRewardFailedToLoad();
        onUserEarnedReward();
    }
}
