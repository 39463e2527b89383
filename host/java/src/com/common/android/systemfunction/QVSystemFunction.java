package com.common.android.systemfunction;

import com.bandstyle.host.DesktopHost;
import com.bandstyle.host.HostLog;
import com.bandstyle.host.Recorder;
import java.io.IOException;
import java.nio.file.DirectoryStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;

/** Stand-in for the host's system-function object. */
public class QVSystemFunction {
    static final String NAME = "QVSystemFunction";

    public static volatile boolean network = true;
    public static volatile boolean tablet = false;
    public static volatile boolean multipleTouch = false;
    public static volatile float density = 2.0f;
    public static volatile String sdCardPath = null;
    public static volatile String versionText = "1.0.0";
    /** Files per asset folder, answered first; a folder not listed is counted in assetRoot. */
    public static final Map<String, Integer> assetCounts = new ConcurrentHashMap<>();
    /** The program's asset directory; null: only the scripted counts answer. */
    public static volatile String assetRoot = null;
    /** The album-permission answer given right after each request; null: tests answer themselves. */
    public static volatile Boolean albumAnswer = null;
    /** Simulated host: the store page reports a rating this long after it opened; negative: never. */
    public static volatile long ratingMillis = -1;

    public static void reset() {
        network = true;
        tablet = false;
        multipleTouch = false;
        density = 2.0f;
        sdCardPath = null;
        versionText = "1.0.0";
        assetCounts.clear();
        assetRoot = null;
        albumAnswer = null;
        ratingMillis = -1;
    }

    public boolean bind() { return nativeInit(); }

    private native boolean nativeInit();
    private native void nativeDestroy();
    private native void nativeOnRatingResult();
    private native void nativeOnCheckAlbumPermissionResult(boolean granted);

    public void sendMailByIntent(String subject, String body) { Recorder.record(NAME, "sendMailByIntent", subject, body); }
    public void popAlertDialog(String title, String message) {
        Recorder.record(NAME, "popAlertDialog", title, message);
        HostLog.write("alert " + title + ": " + message);
    }
    public void makeToast(String text) { Recorder.record(NAME, "makeToast", text); }
    public void showMoreGame() { Recorder.record(NAME, "showMoreGame"); }
    public void showPrivacy() { Recorder.record(NAME, "showPrivacy"); }

    public void go2MarketDetail() {
        Recorder.record(NAME, "go2MarketDetail");
        long after = ratingMillis;
        HostLog.write("store page" + (after >= 0 ? " (rating reported)" : " (no rating)"));
        if (after >= 0) Recorder.later(after, this::nativeOnRatingResult);
    }

    public void rating() {
        Recorder.record(NAME, "rating");
        HostLog.write("store page (rating)");
    }
    public void contactUs() { Recorder.record(NAME, "contactUs"); }
    public void sendEmailAndAssetPic(String subject, String body, String asset) {
        Recorder.record(NAME, "sendEmailAndAssetPic", subject, body, asset);
    }
    public void sendEmailAndFilePic(String subject, String body, String file) {
        Recorder.record(NAME, "sendEmailAndFilePic", subject, body, file);
    }

    public String getSdCardPath() {
        Recorder.record(NAME, "getSdCardPath");
        return sdCardPath;
    }

    public boolean checkNetworkAvailable() {
        Recorder.record(NAME, "checkNetworkAvailable");
        return network;
    }

    public boolean isTabletAvailable() {
        Recorder.record(NAME, "isTabletAvailable");
        return tablet;
    }

    public float densityScale() {
        Recorder.record(NAME, "densityScale");
        return density;
    }

    public void newsBlast() { Recorder.record(NAME, "newsBlast"); }
    public void refreshDCIM(String path) { Recorder.record(NAME, "refreshDCIM", path); }

    public int listAssetFiles(String folder) {
        Recorder.record(NAME, "listAssetFiles", folder);
        Integer scripted = folder == null ? null : assetCounts.get(folder);
        if (scripted != null) return scripted;
        return countFiles(assetRoot, folder);
    }

    /** The regular, non-hidden files of root/folder (as the phone's asset list counts them). */
    static int countFiles(String root, String folder) {
        if (root == null || folder == null) return 0;
        Path dir = Paths.get(root).resolve(folder);
        if (!Files.isDirectory(dir)) return 0;
        int count = 0;
        try (DirectoryStream<Path> entries = Files.newDirectoryStream(dir)) {
            for (Path entry : entries) {
                if (!entry.getFileName().toString().startsWith(".") && Files.isRegularFile(entry)) ++count;
            }
        } catch (IOException | SecurityException e) {
            HostLog.write("cannot list " + dir + ": " + e.getMessage());
            return 0;
        }
        return count;
    }

    public void setMultipleTouchEnabled(boolean enabled) {
        Recorder.record(NAME, "setMultipleTouchEnabled", enabled);
        multipleTouch = enabled;
        // The phone's host sets its GL view; here the desktop program's view takes it.
        DesktopHost.viewMultipleTouch(enabled);
    }

    public void checkAlbumPermission() {
        Recorder.record(NAME, "checkAlbumPermission");
        Boolean answer = albumAnswer;
        if (answer != null) Recorder.later(0, () -> nativeOnCheckAlbumPermissionResult(answer));
    }

    public boolean isMultipleTouchEnabled() {
        Recorder.record(NAME, "isMultipleTouchEnabled");
        return multipleTouch;
    }

    public String getAppVersionString() {
        Recorder.record(NAME, "getAppVersionString");
        return versionText;
    }

    // Test hooks, fired from a Java thread of their own.
    public void fireRatingResult(int times) { Recorder.fire(times, this::nativeOnRatingResult); }
    public void fireAlbumResult(boolean granted, int times) {
        Recorder.fire(times, () -> nativeOnCheckAlbumPermissionResult(granted));
    }
    public void fireDestroy() { Recorder.fire(1, this::nativeDestroy); }
}
