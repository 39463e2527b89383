#pragma once
#include <string>
#include <vector>

namespace desktop {

// The desktop program's command line.
struct DesktopOptions {
    bool headless = false;      // EGL without a window, fixed 1/60 s steps
    int width = 640;            // frame size in pixels
    int height = 960;
    std::string scriptFile;     // scripted input, one command a line
    double seconds = 0.0;       // above 0: stop after this much (simulated) time
    long frames = 0;            // above 0: stop after this many frames
    std::string dataDir;        // the writable directory; empty: the user's data folder
    std::string assetsDir;      // the asset tree; empty: "assets" beside the program
    std::string logFile;        // engine log goes here as well as to the terminal
    std::string assetRecordFile;  // at exit: every asset opened, with its reader's verdict
    bool demo = false;          // a demo page even when the game's start-up is linked in
    std::string demoPage;       // which one (with demo): "engine" unless named
    bool noJava = false;        // no Java host (read by the Java host's own start-up)
    bool seeded = false;        // --seed given: the random generators start from seed
    unsigned long seed = 0;
    bool help = false;
};

// False with a message for an unknown option, a missing or malformed value, or options that
// exclude each other. "--name value" and "--name=value" are both accepted.
bool parseOptions(const std::vector<std::string>& args, DesktopOptions* out, std::string* error);

std::string usageText(const std::string& programName);

// The pages --demo can show; "engine" is the engine's own demo scene.
const std::vector<std::string>& demoPages();

}  // namespace desktop
