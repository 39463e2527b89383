package com.bandstyle.host;

import com.common.android.social_network.SocialNetworkCenter;
import com.common.android.systemfunction.QVSystemFunction;
import com.kelvra.library.analyticssdk.QVAnalytics;
import com.kelvra.library.lumo.KLLumo;
import com.kelvra.library.lumo.ads.KLAdsManager;
import com.kelvra.privacy.KLPrivacyManager;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.List;

/**
 * The desktop program's simulated host: every rewarded video is ready, plays for a while and then
 * rewards; the network is up; the album permission is granted and saves go to the writable
 * directory; shares and analytics events go to a log file; settings and remote switches come from
 * a settings file ("name=value" lines, see setting()).
 */
public final class DesktopHost {
    private static KLAdsManager ads;
    private static KLPrivacyManager privacy;
    private static QVSystemFunction system;
    private static KLLumo store;
    private static SocialNetworkCenter social;
    private static QVAnalytics analytics;

    /** Set by the desktop program once it has registered viewMultipleTouchNative. */
    private static volatile boolean viewLinked = false;

    private DesktopHost() {}

    private static native void viewMultipleTouchNative(boolean enabled);

    /** Hands the multi-touch switch to the desktop program's view, when a program has one. */
    public static void viewMultipleTouch(boolean enabled) {
        if (viewLinked) viewMultipleTouchNative(enabled);
    }

    /** Configures the stand-ins, registers them with the native library; true when all bound. */
    public static synchronized boolean start(String writableDir, String assetDir, String logFile, String settingsFile,
                                             long playMillis) {
        HostLog.open(logFile);

        KLAdsManager.allReady = true;
        KLAdsManager.playMillis = Math.max(0, playMillis);
        KLAdsManager.outcome = "reward";
        KLAdsManager.startsAll = null;
        QVSystemFunction.network = true;
        QVSystemFunction.albumAnswer = Boolean.TRUE;
        QVSystemFunction.sdCardPath = trimSlash(writableDir);
        QVSystemFunction.assetRoot = assetDir == null || assetDir.isEmpty() ? null : trimSlash(assetDir);
        QVSystemFunction.ratingMillis = 0;
        SocialNetworkCenter.simulatedResult = 0;
        QVAnalytics.logEvents = true;
        loadSettings(settingsFile);

        ads = new KLAdsManager();
        privacy = new KLPrivacyManager();
        system = new QVSystemFunction();
        store = new KLLumo();
        social = new SocialNetworkCenter();
        analytics = new QVAnalytics();
        boolean bound = ads.bind();
        bound &= privacy.bind();
        bound &= system.bind();
        bound &= store.bind();
        bound &= social.bind();
        bound &= analytics.bind();
        return bound;
    }

    /**
     * Changes one setting of the simulated host; null when taken, else why it is refused (the
     * setting is then left as it was). Names: ads.ready and ads.ready.PLACEMENT, ads.starts,
     * ads.edition, rating.entrance (true|false); ads.outcome (reward|skip|silent); rating.result
     * (reported|never); share.result (a code 0 or more|never); album (grant|refuse); any other
     * name is a remote switch (true|false).
     */
    public static String setting(String name, String value) {
        if (name == null || value == null || name.isEmpty() || name.matches(".*[=:\\s].*")) {
            return "\"" + name + "\" is not a setting name";
        }
        switch (name) {
            case "ads.outcome":
                if (!value.equals("reward") && !value.equals("skip") && !value.equals("silent")) {
                    return refusal(name, "reward|skip|silent", value);
                }
                KLAdsManager.outcome = value;
                return null;
            case "rating.result":
                if (!value.equals("reported") && !value.equals("never")) return refusal(name, "reported|never", value);
                QVSystemFunction.ratingMillis = value.equals("reported") ? 0 : -1;
                return null;
            case "album":
                if (!value.equals("grant") && !value.equals("refuse")) return refusal(name, "grant|refuse", value);
                QVSystemFunction.albumAnswer = value.equals("grant");
                return null;
            case "share.result":
                if (value.equals("never")) {
                    SocialNetworkCenter.simulatedResult = -1;
                    return null;
                }
                if (!value.matches("[0-9]{1,9}")) {
                    return "share.result takes a code (0 or more) or never, not \"" + value + "\"";
                }
                SocialNetworkCenter.simulatedResult = Integer.parseInt(value);
                return null;
            default:
                break;
        }
        if (!value.equals("true") && !value.equals("false")) return refusal(name, "true|false", value);
        boolean on = value.equals("true");
        if (name.equals("ads.ready")) {
            KLAdsManager.allReady = on;
            KLAdsManager.ready.clear();
        } else if (name.startsWith("ads.ready.")) {
            if (name.length() == "ads.ready.".length()) return "ads.ready. needs a placement";
            KLAdsManager.ready.put(name.substring("ads.ready.".length()), on);
        } else if (name.equals("ads.starts")) {
            KLAdsManager.startsAll = on;
        } else if (name.equals("ads.edition")) {
            KLAdsManager.adsVersionPack = on;
        } else if (name.equals("rating.entrance")) {
            KLLumo.ratingEntrance = on;
        } else {
            KLLumo.switches.put(name, on);
        }
        return null;
    }

    private static String refusal(String name, String allowed, String value) {
        return name + " takes " + allowed + ", not \"" + value + "\"";
    }

    /** Reads "name=value" lines ('#' and '!' start comments); a refused line is reported and skipped. */
    static void loadSettings(String settingsFile) {
        if (settingsFile == null || settingsFile.isEmpty()) return;
        List<String> lines;
        try {
            lines = Files.readAllLines(Paths.get(settingsFile), StandardCharsets.UTF_8);
        } catch (IOException e) {
            // A missing settings file leaves every switch off and the defaults in place.
            return;
        }
        for (int i = 0; i < lines.size(); ++i) {
            String line = lines.get(i).trim();
            if (line.isEmpty() || line.startsWith("#") || line.startsWith("!")) continue;
            int split = line.indexOf('=');
            String why = split < 0 ? "not a name=value line"
                                   : setting(line.substring(0, split).trim(), line.substring(split + 1).trim());
            if (why != null) {
                String message = settingsFile + ":" + (i + 1) + ": " + why + " (\"" + line + "\")";
                System.err.println(message);
                HostLog.write("refused " + message);
            }
        }
    }

    private static String trimSlash(String dir) {
        if (dir == null) return null;
        String out = dir;
        while (out.length() > 1 && out.endsWith("/")) out = out.substring(0, out.length() - 1);
        return out;
    }
}
