package com.kelvra.library.lumo.ads;

import com.bandstyle.host.HostLog;
import com.bandstyle.host.Recorder;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;

/** Stand-in for the host's ads manager: scriptable answers, every call recorded. */
public class KLAdsManager {
    static final String NAME = "KLAdsManager";
    static final int REWARDED = 3571;

    /** Rewarded-video readiness per placement; a placement not listed answers allReady. */
    public static final Map<String, Boolean> ready = new ConcurrentHashMap<>();
    public static volatile boolean allReady = false;
    /** Whether showRewardedAds starts the video, per placement; not listed: when it is ready. */
    public static final Map<String, Boolean> starts = new ConcurrentHashMap<>();
    /** Whether showRewardedAds starts a placement not listed in starts; null: when it is ready. */
    public static volatile Boolean startsAll = null;
    /** Simulated host: how a played video ends: "reward", "skip" (skipped) or "silent" (no reward event). */
    public static volatile String outcome = "reward";
    public static volatile boolean adsTips = false;
    public static volatile boolean adsVersionPack = true;
    /** Simulated host: a started video plays this long and then rewards; negative: tests fire events. */
    public static volatile long playMillis = -1;

    public static void reset() {
        ready.clear();
        starts.clear();
        startsAll = null;
        outcome = "reward";
        allReady = false;
        adsTips = false;
        adsVersionPack = true;
        playMillis = -1;
    }

    /** Registers this object with the native library. */
    public boolean bind() {
        return navtiveInit();
    }

    private native boolean navtiveInit();
    private native void onAdsLoaded(int type);
    private native void onAdsFailed(int type, String error);
    private native void onAdsClicked(int type);
    private native void onAdsExpanded(int type);
    private native void onAdsCollapsed(int type);
    private native void onAdsRewarded(String placement, int value, boolean skip);

    public void preloadAllAds() { Recorder.record(NAME, "preloadAllAds"); }
    public void showBannerAds(String placement) { Recorder.record(NAME, "showBannerAds", placement); }
    public void showNative(int x, int y, int width, int height, String placement) {
        Recorder.record(NAME, "showNative", x, y, width, height, placement);
    }
    public void hideNative() { Recorder.record(NAME, "hideNative"); }
    public void showInterstitialAds(String placement) {
        Recorder.record(NAME, "showInterstitialAds", placement);
        HostLog.write("full-screen ad " + placement);
    }
    public void showFullScreenVideoAd(String placement) {
        Recorder.record(NAME, "showFullScreenVideoAd", placement);
        HostLog.write("full-screen video " + placement);
    }
    public void showLoadingPageInterstitialAds() { Recorder.record(NAME, "showLoadingPageInterstitialAds"); }
    public void showCrosspromoAds() { Recorder.record(NAME, "showCrosspromoAds"); }

    public boolean showRewardedAds(String placement) {
        Recorder.record(NAME, "showRewardedAds", placement);
        Boolean all = startsAll;
        boolean started = placement != null && starts.getOrDefault(placement, all != null ? all : isReady(placement));
        long play = playMillis;
        HostLog.write("rewarded request " + placement + (started ? " started" : " not started"));
        if (started && play >= 0) {
            String end = outcome;
            Recorder.later(0, () -> {
                onAdsExpanded(REWARDED);
                HostLog.sleep(play);
                HostLog.write("rewarded outcome " + placement + " " + end);
                if (end.equals("reward")) onAdsRewarded(placement, 1, false);
                else if (end.equals("skip")) onAdsRewarded(placement, 0, true);
                onAdsCollapsed(REWARDED);
            });
        }
        return started;
    }

    public void setBannerAdsVisibility(boolean visible) { Recorder.record(NAME, "setBannerAdsVisibility", visible); }
    public void removeBannerAds() { Recorder.record(NAME, "removeBannerAds"); }
    public void setLayout(int layout) { Recorder.record(NAME, "setLayout", layout); }
    public void setDebugMode(boolean on) { Recorder.record(NAME, "setDebugMode", on); }
    public void setAdsActive(boolean active) { Recorder.record(NAME, "setAdsActive", active); }

    public boolean isRewardAdsAvailable(String placement) {
        Recorder.record(NAME, "isRewardAdsAvailable", placement);
        return isReady(placement);
    }

    public boolean needShowAdsTips() {
        Recorder.record(NAME, "needShowAdsTips");
        return adsTips;
    }

    public boolean isAdsVersionPack() {
        Recorder.record(NAME, "isAdsVersionPack");
        return adsVersionPack;
    }

    private static boolean isReady(String placement) {
        return placement != null && ready.getOrDefault(placement, allReady);
    }

    // Test hooks: each fires its event the given number of times from a Java thread of its own.
    public void fireLoaded(int type, int times) { Recorder.fire(times, () -> onAdsLoaded(type)); }
    public void fireFailed(int type, String error, int times) { Recorder.fire(times, () -> onAdsFailed(type, error)); }
    public void fireClicked(int type, int times) { Recorder.fire(times, () -> onAdsClicked(type)); }
    public void fireExpanded(int type, int times) { Recorder.fire(times, () -> onAdsExpanded(type)); }
    public void fireCollapsed(int type, int times) { Recorder.fire(times, () -> onAdsCollapsed(type)); }
    public void fireRewarded(String placement, int value, boolean skip, int times) {
        Recorder.fire(times, () -> onAdsRewarded(placement, value, skip));
    }
}
