package com.bandstyle.host;

import java.util.ArrayList;
import java.util.List;

/**
 * The stand-in host's memory: every call the native library makes on a stand-in is recorded as
 * "Class.method(arg,arg)", and test hooks fire native callbacks from a Java thread of their own.
 */
public final class Recorder {
    private static final List<String> calls = new ArrayList<>();
    private static final List<String> threads = new ArrayList<>();
    private static final List<Thread> background = new ArrayList<>();
    private static volatile String throwing = null;

    private Recorder() {}

    /**
     * Records the call. When the call is the one set by throwOn, it then throws, as a host method
     * that fails would: the native side sees a pending Java exception.
     */
    public static synchronized void record(String owner, String method, Object... args) {
        StringBuilder line = new StringBuilder(owner).append('.').append(method).append('(');
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) line.append(',');
            line.append(args[i]);
        }
        calls.add(line.append(')').toString());
        threads.add(Thread.currentThread().getName());
        String failing = throwing;
        if (failing != null && failing.equals(owner + "." + method)) {
            throw new IllegalStateException("scripted failure of " + failing);
        }
    }

    /** Test hook: every later call of "Owner.method" throws once recorded; null stops it. */
    public static void throwOn(String call) {
        throwing = call;
    }

    /** Every call recorded since the last take, oldest first; the record is emptied. */
    public static synchronized String[] take() {
        String[] out = calls.toArray(new String[0]);
        calls.clear();
        threads.clear();
        return out;
    }

    /** The names of the threads the calls came from, as take() would return them (not emptied). */
    public static synchronized String[] threadNames() {
        return threads.toArray(new String[0]);
    }

    /** How many live threads carry the name (native threads attached to the VM among them). */
    public static int liveThreads(String name) {
        int count = 0;
        for (Thread thread : Thread.getAllStackTraces().keySet()) {
            if (thread.getName().equals(name)) ++count;
        }
        return count;
    }

    /**
     * Runs the callback the given number of times (0, 1, 2...) on a new Java thread and waits
     * for it, so that a test sees every callback made when the hook returns.
     */
    public static void fire(int times, Runnable callback) {
        Thread thread = new Thread(() -> {
            for (int i = 0; i < times; ++i) callback.run();
        }, "JavaCallbackThread");
        thread.start();
        join(thread);
    }

    /** Runs the callback later on a Java thread of its own (the simulated host's answers). */
    public static void later(long delayMillis, Runnable callback) {
        Thread thread = new Thread(() -> {
            if (delayMillis > 0) {
                try {
                    Thread.sleep(delayMillis);
                } catch (InterruptedException e) {
                    return;
                }
            }
            callback.run();
        }, "JavaHostThread");
        thread.setDaemon(true);
        synchronized (Recorder.class) {
            background.add(thread);
        }
        thread.start();
    }

    /** Waits until every callback started by later() has run. */
    public static void awaitIdle() {
        while (true) {
            Thread next;
            synchronized (Recorder.class) {
                if (background.isEmpty()) return;
                next = background.remove(0);
            }
            join(next);
        }
    }

    private static void join(Thread thread) {
        boolean interrupted = false;
        while (true) {
            try {
                thread.join();
                break;
            } catch (InterruptedException e) {
                interrupted = true;
            }
        }
        if (interrupted) Thread.currentThread().interrupt();
    }
}
