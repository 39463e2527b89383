package com.bandstyle.host;

import java.io.FileOutputStream;
import java.io.IOException;
import java.io.OutputStreamWriter;
import java.io.Writer;
import java.nio.charset.StandardCharsets;

/** The simulated host's log file: one line per share and per analytics event. */
public final class HostLog {
    private static Writer out;

    private HostLog() {}

    public static synchronized boolean open(String path) {
        close();
        if (path == null || path.isEmpty()) return false;
        try {
            out = new OutputStreamWriter(new FileOutputStream(path, true), StandardCharsets.UTF_8);
            return true;
        } catch (IOException e) {
            System.err.println("host log " + path + ": " + e.getMessage());
            return false;
        }
    }

    public static synchronized void write(String line) {
        if (out == null) return;
        try {
            out.write(line);
            out.write('\n');
            out.flush();
        } catch (IOException e) {
            System.err.println("host log: " + e.getMessage());
        }
    }

    public static synchronized void close() {
        if (out == null) return;
        try {
            out.close();
        } catch (IOException ignored) {
            // Nothing more can be written to it either way.
        }
        out = null;
    }

    public static void sleep(long millis) {
        if (millis <= 0) return;
        try {
            Thread.sleep(millis);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }
}
