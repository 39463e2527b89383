package com.common.android.social_network;

import com.bandstyle.host.HostLog;
import com.bandstyle.host.Recorder;

/** Stand-in for the host's social-network centre. */
public class SocialNetworkCenter {
    static final String NAME = "SocialNetworkCenter";

    /** Simulated host: every share is written to the host log and answered with this code; negative: not answered. */
    public static volatile int simulatedResult = -1;

    public static void reset() { simulatedResult = -1; }

    public boolean bind() { return nativeInit(); }

    private native boolean nativeInit();
    private native void nativeNetworkResult(int code);

    public void shareWithImage(String path) {
        Recorder.record(NAME, "shareWithImage", path);
        HostLog.write("share " + path);
        int code = simulatedResult;
        if (code >= 0) Recorder.later(0, () -> nativeNetworkResult(code));
    }

    /** Test hook: the share result, reported the given number of times from a Java thread. */
    public void fireNetworkResult(int code, int times) { Recorder.fire(times, () -> nativeNetworkResult(code)); }
}
