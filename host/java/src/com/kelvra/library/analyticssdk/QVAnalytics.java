package com.kelvra.library.analyticssdk;

import com.bandstyle.host.HostLog;
import com.bandstyle.host.Recorder;
import java.util.HashMap;

/** Stand-in for the host's analytics object. */
public class QVAnalytics {
    static final String NAME = "QVAnalytics";

    public static volatile boolean debugMode = false;
    /** Simulated host: events are written to the host log. */
    public static volatile boolean logEvents = false;

    public static void reset() {
        debugMode = false;
        logEvents = false;
    }

    public boolean bind() { return nativeInit(); }

    private native boolean nativeInit();

    public void sendEvent(String name, String value, String extra) {
        Recorder.record(NAME, "sendEvent", name, value, extra);
        if (logEvents) HostLog.write("event " + name + " " + value);
    }

    public void sendEvent(String name, String value, HashMap<String, String> params) {
        // In the map's own order: the native side sends an insertion-ordered map, and the record
        // shows the order of its puts.
        String entries = String.valueOf(params);
        Recorder.record(NAME, "sendEvent", name, value, entries);
        if (logEvents) HostLog.write("event " + name + " " + value + " " + entries);
    }

    public void setDebugMode(boolean on) {
        Recorder.record(NAME, "setDebugMode", on);
        debugMode = on;
    }

    public void endSession() { Recorder.record(NAME, "endSession"); }

    public boolean getDebugMode() {
        Recorder.record(NAME, "getDebugMode");
        return debugMode;
    }
}
