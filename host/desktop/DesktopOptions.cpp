/*
 * Turns the program's argument words into a DesktopOptions, and holds the usage text and the list
 * of demo pages. parseOptions walks the words once, splits "--name=value", and fetches each value
 * through small lambdas that share the loop's index. Numbers go through strict parsers that accept
 * a word only as a whole, and each option then checks its own range. The caller gets either a
 * complete result or a message saying which option was wrong.
 */
#include "DesktopOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace desktop {
namespace {

bool parseInt(const std::string& text, long* out) {
    // strtol would itself skip a leading space and take a sign, so both are refused first; "-5"
    // fails here, not at a range check.
    if (text.empty() || text[0] == '+' || text[0] == '-' || text[0] == ' ') return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    // errno catches a number too large for long, and the end check catches trailing text: "12x"
    // stops at the x and is refused.
    if (errno != 0 || end != text.c_str() + text.size()) return false;
    *out = v;
    return true;
}

bool parseSeconds(const std::string& text, double* out) {
    if (text.empty() || text[0] == ' ') return false;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // strtod also reads "inf" and "nan", which isfinite turns away. A minus sign does get through,
    // so the caller checks the range.
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

// "640x960": both sides whole pixels from 1 (the GL context decides how many it renders).
bool parseSize(const std::string& text, int* w, int* h) {
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    long a = 0, b = 0;
    // "640x960" splits into "640" and "960". "640x" leaves an empty second half and "640x960x2"
    // leaves "960x2"; parseInt refuses both.
    if (!parseInt(text.substr(0, x), &a) || !parseInt(text.substr(x + 1), &b)) return false;
    // The upper bound keeps both casts to int in range, and the product the caller forms at 10^12
    // or less.
    if (a < 1 || b < 1 || a > 1000000 || b > 1000000) return false;
    *w = int(a);
    *h = int(b);
    return true;
}

// A frame's buffers and a screenshot of it take about 20 bytes a pixel: frames are kept to this
// many pixels (1.3 GB), whatever the GL would allow.
constexpr long kLargestFramePixels = 8192L * 8192L;

}  // namespace

bool parseOptions(const std::vector<std::string>& args, DesktopOptions* out, std::string* error) {
    // Filled in here and copied to *out only at the very end, so a failed parse leaves the
    // caller's options untouched.
    DesktopOptions o;
    bool sawSeconds = false, sawFrames = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        bool inlineValue = false;
        if (name.rfind("--", 0) == 0) {
            // Only the first "=" splits, so "--data=a=b" gives the value "a=b".
            size_t eq = name.find('=');
            if (eq != std::string::npos) {
                value = name.substr(eq + 1);
                name = name.substr(0, eq);
                inlineValue = true;
            }
        }
        // For options without a value: "--headless=1" is an error, not a silent yes.
        auto flag = [&](bool* target) {
            if (inlineValue) {
                *error = "option " + name + " takes no value";
                return false;
            }
            *target = true;
            return true;
        };
        auto takeValue = [&]() {
            if (inlineValue) return true;
            if (i + 1 >= args.size()) {
                *error = "option " + name + " needs a value";
                return false;
            }
            // Moving i on keeps the loop from reading the value as an option. The word is taken
            // whatever it begins with, so "--seconds -1" reaches the range check and gets that
            // option's own message.
            value = args[++i];
            return true;
        };
        if (name == "--headless") {
            if (!flag(&o.headless)) return false;
        } else if (name == "--demo") {
            // An optional page: "--demo=PAGE", or a following word that is no option.
            o.demo = true;
            o.demoPage = "engine";
            if (inlineValue) {
                o.demoPage = value;
            } else if (i + 1 < args.size() && args[i + 1].rfind("-", 0) != 0) {
                // "--demo paint" takes the next word, while "--demo --headless" leaves it for the
                // loop and keeps "engine". A following word that is no page is an error, not
                // skipped.
                o.demoPage = args[++i];
            }
            bool known = false;
            for (const std::string& page : demoPages()) known = known || page == o.demoPage;
            if (!known) {
                *error = "unknown demo page \"" + o.demoPage + "\"; the pages are:";
                for (const std::string& page : demoPages()) *error += " " + page;
                return false;
            }
        } else if (name == "--no-java") {
            if (!flag(&o.noJava)) return false;
        } else if (name == "--help" || name == "-h") {
            // Parsing goes on after help, so a bad option later in the line still fails.
            if (!flag(&o.help)) return false;
        } else if (name == "--size") {
            if (!takeValue()) return false;
            if (!parseSize(value, &o.width, &o.height)) {
                *error = "--size wants WIDTHxHEIGHT in pixels (like 640x960), not \"" + value + "\"";
                return false;
            }
            // The limit is on the product, not on each side: 16384x4096 is exactly 67108864 pixels
            // and passes. The cast comes before the multiplication because two sides of up to
            // 1000000 would overflow int.
            if (long(o.width) * o.height > kLargestFramePixels) {
                *error = "--size " + value + " is too large: at most " + std::to_string(kLargestFramePixels) +
                         " pixels (8192x8192)";
                return false;
            }
        } else if (name == "--seconds") {
            if (!takeValue()) return false;
            if (!parseSeconds(value, &o.seconds) || !(o.seconds > 0.0)) {
                *error = "--seconds wants a number of seconds above 0, not \"" + value + "\"";
                return false;
            }
            sawSeconds = true;
        } else if (name == "--frames") {
            if (!takeValue()) return false;
            if (!parseInt(value, &o.frames) || o.frames < 1) {
                *error = "--frames wants a whole number above 0, not \"" + value + "\"";
                return false;
            }
            sawFrames = true;
        } else if (name == "--seed") {
            if (!takeValue()) return false;
            long seed = -1;
            // The upper bound is the largest 32-bit unsigned value; the host narrows the seed to
            // uint32_t.
            if (!parseInt(value, &seed) || seed < 0 || seed > 4294967295L) {
                *error = "--seed wants a whole number from 0 to 4294967295, not \"" + value + "\"";
                return false;
            }
            // A separate flag, so that a seed of 0 still counts as given.
            o.seeded = true;
            o.seed = static_cast<unsigned long>(seed);
        } else if (name == "--script" || name == "--data" || name == "--assets" || name == "--log" ||
                   name == "--asset-record") {
            if (!takeValue()) return false;
            // Catches "--data=" as well as an empty word after the option.
            if (value.empty()) {
                *error = "option " + name + " needs a value";
                return false;
            }
            // The last branch takes whatever name is left, so a name added to the condition above
            // needs its own case here, or its value lands in assetRecordFile.
            std::string* target = name == "--script"   ? &o.scriptFile
                                  : name == "--data"   ? &o.dataDir
                                  : name == "--assets" ? &o.assetsDir
                                  : name == "--log"    ? &o.logFile
                                                       : &o.assetRecordFile;
            *target = value;
        } else {
            *error = "unknown option \"" + args[i] + "\"";
            return false;
        }
    }
    // Checked after the loop, so the order of the two options does not matter.
    if (sawSeconds && sawFrames) {
        *error = "give --seconds or --frames, not both";
        return false;
    }
    *out = o;
    return true;
}

// The page names, the default size and the pixel limit are written out by hand here. A change to
// demoPages() or kLargestFramePixels has to be repeated in this text.
std::string usageText(const std::string& programName) {
    return "usage: " + programName +
           " [options]\n"
           "  --headless        no window: EGL, fixed steps of 1/60 s\n"
           "  --size WxH        frame size in pixels (default 640x960; at most 8192x8192 in all)\n"
           "  --script FILE     scripted input, one command a line\n"
           "  --seconds S       stop after S seconds\n"
           "  --frames N        stop after N frames\n"
           "  --data DIR        the writable directory (store, saved photos)\n"
           "  --assets DIR      the asset tree (default: assets beside the program)\n"
           "  --log FILE        also write the log to FILE\n"
           "  --asset-record FILE  at exit, write every asset opened with its reader's verdict\n"
           "                    (ok, missing, unreadable; one \"verdict<TAB>reader<TAB>path\" a line)\n"
           "  --demo [PAGE]     run a demo page instead of the game: engine (default), tools, paint,\n"
           "                    rewards, hud, hud-twin (these three with the Java host), effects,\n"
           "                    bandname\n"
           "  --no-java         no Java host: the platform services answer their defaults\n"
           "  --seed N          start the random generators (and rand()) from N: scripted runs repeat\n"
           "Script commands (coordinates in frame pixels from the top-left):\n"
           "  wait SECONDS | tap X Y | down X Y | move X Y | up X Y | drag X1 Y1 X2 Y2 SECONDS\n"
           "  pinch CX CY D1 D2 SECONDS | key back | text STRING | background | foreground\n"
           "  clock SECONDS (the wall clock jumps) | host NAME VALUE (a Java host setting)\n"
           "  shot FILE.png | quit          (# starts a comment)\n";
}

// The names parseOptions accepts, listed in this order in its error message. "engine" has to stay
// among them, since a bare "--demo" picks it and then goes through the same check. The list is
// built on the first call and lives until the program ends, so the reference stays valid.
const std::vector<std::string>& demoPages() {
    static const std::vector<std::string> pages = {"engine", "tools", "paint", "rewards", "hud", "hud-twin", "effects", "bandname"};
    return pages;
}

}  // namespace desktop
