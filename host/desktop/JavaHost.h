#pragma once
#include <jni.h>

#include <string>

namespace desktop {

struct JavaHostOptions {
    std::string jarPath;       // the stand-in host's jar; empty: the one built with the program
    std::string libraryPath;   // the game library the VM loads; empty: the one this process runs
    std::string writableDir;   // album and share saves go here
    std::string assetsDir;     // the program's asset tree, whose folders the host's asset list counts
    std::string logFile;       // shares and analytics events; empty: <writableDir>/host.log
    std::string settingsFile;  // settings and remote switches, "name=value" lines; empty: <writableDir>/host-settings.properties
    long playMillis = 1000;    // how long a rewarded video plays before it rewards
};

// The desktop program's Java side: a JVM running the simulated host, whose stand-in service
// objects register with the game library as the phone's would. Without it (--no-java) every
// bridge answers its "no Java object" default. The host's multi-touch switch reaches the
// director's view, as the phone's host sets its GL view.
class JavaHost {
public:
    // False when the arguments ask for no JVM ("--no-java").
    static bool wantsJava(int argc, char** argv);
    // Starts the JVM (or joins the one already running in this process), loads the game library
    // into it and starts the simulated host. False, logged, when any step fails; the game then
    // runs without Java (bridges that were bound stay bound).
    static bool start(const JavaHostOptions& options);
    static bool isRunning();
    // Changes one setting of the running simulated host (the names host-settings.properties
    // takes); false with the host's reason when it is refused or no host runs.
    static bool setting(const std::string& name, const std::string& value, std::string* why);
    static JavaVM* vm();
};

}  // namespace desktop
