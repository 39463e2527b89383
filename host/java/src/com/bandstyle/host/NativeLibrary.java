package com.bandstyle.host;

/**
 * Loads the game library for the host's classes. System.load ties a library to its caller's class
 * loader, and a call straight from native code has no caller: loading it from here makes its
 * native entries visible to the stand-ins, which share this class's loader.
 */
public final class NativeLibrary {
    private NativeLibrary() {}

    public static void load(String path) {
        System.load(path);
    }
}
