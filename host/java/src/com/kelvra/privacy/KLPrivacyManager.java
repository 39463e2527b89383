package com.kelvra.privacy;

import com.bandstyle.host.Recorder;

/** Stand-in for the host's privacy manager. */
public class KLPrivacyManager {
    static final String NAME = "KLPrivacyManager";

    /** What showLoginPrivacyDialog answers. */
    public static volatile boolean dialogAnswer = false;

    public static void reset() { dialogAnswer = false; }

    public boolean bind() { return nativeInit(); }

    private native boolean nativeInit();
    private native void onAcceptPrivacy();

    public boolean showLoginPrivacyDialog() {
        Recorder.record(NAME, "showLoginPrivacyDialog");
        return dialogAnswer;
    }
    public void showPrivacyDetail() { Recorder.record(NAME, "showPrivacyDetail"); }
    public void showUserProtocolDetail() { Recorder.record(NAME, "showUserProtocolDetail"); }
    public void showKidsPrivacyDetail() { Recorder.record(NAME, "showKidsPrivacyDetail"); }
    public void showKidsUserProtocolDetail() { Recorder.record(NAME, "showKidsUserProtocolDetail"); }

    /** Test hook: the user accepts, reported the given number of times from a Java thread. */
    public void fireAccept(int times) { Recorder.fire(times, this::onAcceptPrivacy); }
}
