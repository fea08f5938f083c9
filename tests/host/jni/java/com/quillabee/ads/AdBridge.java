// The ad service bridge a test plays: the ad methods record their calls; the three reward
// call-backs are the game's natives.
package com.quillabee.ads;

import com.quillabee.app.TestHost;

public final class AdBridge {
    private AdBridge() {}

    public static void interstitialAd() { TestHost.record("interstitialAd"); }
    public static void hideBanner() { TestHost.record("hideBanner"); }
    public static void bannerAdTop() { TestHost.record("bannerAdTop"); }
    public static void rectangleBannerHide() { TestHost.record("rectangleBannerHide"); }
    public static void showRectangleBanner(int which) { TestHost.record("showRectangleBanner", which); }
    public static void showIconAd(int x, int y, int width, int height) {
        TestHost.record("showIconAd", x, y, width, height);
    }
    public static String isLoadinterstitialAd() {
        TestHost.record("isLoadinterstitialAd");
        return TestHost.interstitialLoaded();
    }

    public static native void onRewardLoaded();
    public static native void onRewardFailedToLoad();
    public static native void onUserEarnedReward();

    /** What the ad service does when a reward ad loads, fails and is watched. */
    public static void fireRewards() {
        onRewardLoaded();
        onRewardFailedToLoad();
        onUserEarnedReward();
    }
}
