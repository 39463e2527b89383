package com.kelvra.library.lumo;

import com.bandstyle.host.Recorder;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;

/** Stand-in for the host's store-service object: remote switches, server clock, store pages. */
public class KLLumo {
    static final String NAME = "KLLumo";

    /** Remote switches; a switch not listed is off. */
    public static final Map<String, Boolean> switches = new ConcurrentHashMap<>();
    public static volatile long serverTime = 0;
    public static volatile boolean ratingEntrance = false;

    public static void reset() {
        switches.clear();
        serverTime = 0;
        ratingEntrance = false;
    }

    public boolean bind() { return nativeInit(); }

    private native boolean nativeInit();

    public long getServerTime() {
        Recorder.record(NAME, "getServerTime");
        return serverTime;
    }

    public boolean showRatingentrance() {
        Recorder.record(NAME, "showRatingentrance");
        return ratingEntrance;
    }

    public void showUserCenter() { Recorder.record(NAME, "showUserCenter"); }
    public void showOppoMoreGame() { Recorder.record(NAME, "showOppoMoreGame"); }

    public boolean getSwitchState(String name) {
        Recorder.record(NAME, "getSwitchState", name);
        return name != null && switches.getOrDefault(name, false);
    }
}
