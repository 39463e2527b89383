// The desktop program: the game (or the demo scene) in a window or headless, with scripted
// input and screenshots. See usageText() for the options.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "DesktopHost.h"
#include "DesktopOptions.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    desktop::DesktopOptions options;
    std::string error;
    if (!desktop::parseOptions(args, &options, &error)) {
        std::fprintf(stderr, "bandstyle: %s\n%s", error.c_str(), desktop::usageText("bandstyle").c_str());
        return desktop::DesktopHost::kExitUsage;
    }
    if (options.help) {
        std::fputs(desktop::usageText("bandstyle").c_str(), stdout);
        return 0;
    }

    // --log: the engine log (written to stderr) goes to the file; messages for the user still
    // reach the terminal through a copy of the original stderr.
    FILE* terminal = stderr;
    if (!options.logFile.empty()) {
        int copy = dup(fileno(stderr));
        terminal = copy >= 0 ? fdopen(copy, "w") : nullptr;
        if (!std::freopen(options.logFile.c_str(), "w", stderr)) {
            if (terminal) std::fprintf(terminal, "bandstyle: the log file %s cannot be written\n", options.logFile.c_str());
            return desktop::DesktopHost::kExitUsage;
        }
        setvbuf(stderr, nullptr, _IOLBF, 0);
    }

    int code;
    {
        desktop::DesktopHost host(options);
        host.setMessageStream(terminal);
        code = host.run();
    }
    if (terminal && terminal != stderr) std::fclose(terminal);
    return code;
}
