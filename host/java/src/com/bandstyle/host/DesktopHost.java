package com.bandstyle.host;

import com.common.android.social_network.SocialNetworkCenter;
import com.common.android.systemfunction.QVSystemFunction;
import com.kelvra.library.analyticssdk.QVAnalytics;
import com.kelvra.library.lumo.KLLumo;
import com.kelvra.library.lumo.ads.KLAdsManager;
import com.kelvra.privacy.KLPrivacyManager;
import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.util.Properties;

/**
 * The desktop program's simulated host: every rewarded video is ready, plays for a while and then
 * rewards; the network is up; the album permission is granted and saves go to the writable
 * directory; shares and analytics events go to a log file; remote switches come from a settings
 * file ("name=true" lines).
 */
public final class DesktopHost {
    private static KLAdsManager ads;
    private static KLPrivacyManager privacy;
    private static QVSystemFunction system;
    private static KLLumo store;
    private static SocialNetworkCenter social;
    private static QVAnalytics analytics;

    private DesktopHost() {}

    /** Configures the stand-ins, registers them with the native library; true when all bound. */
    public static synchronized boolean start(String writableDir, String logFile, String settingsFile, long playMillis) {
        HostLog.open(logFile);

        KLAdsManager.allReady = true;
        KLAdsManager.playMillis = Math.max(0, playMillis);
        QVSystemFunction.network = true;
        QVSystemFunction.albumAnswer = Boolean.TRUE;
        QVSystemFunction.sdCardPath = trimSlash(writableDir);
        QVSystemFunction.ratingMillis = 0;
        SocialNetworkCenter.simulatedResult = 0;
        QVAnalytics.logEvents = true;
        loadSwitches(settingsFile);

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

    static void loadSwitches(String settingsFile) {
        if (settingsFile == null || settingsFile.isEmpty()) return;
        Properties settings = new Properties();
        try (InputStreamReader in = new InputStreamReader(new FileInputStream(settingsFile), StandardCharsets.UTF_8)) {
            settings.load(in);
        } catch (IOException e) {
            // A missing settings file leaves every switch off.
            return;
        }
        for (String name : settings.stringPropertyNames()) {
            KLLumo.switches.put(name, Boolean.parseBoolean(settings.getProperty(name).trim()));
        }
    }

    private static String trimSlash(String dir) {
        if (dir == null) return null;
        String out = dir;
        while (out.length() > 1 && out.endsWith("/")) out = out.substring(0, out.length() - 1);
        return out;
    }
}
