/*
 * Turns script text into a list of checked commands and plays that list against a target, one
 * frame at a time. parseScript holds each line against a table of command shapes, which is why the
 * playing half can index a command's numbers without looking at their count. ScriptPlayer::advance
 * then drives everything: it starts commands in order until one needs time, keeps that one active,
 * and on later calls lets progress() move it on before going further. A failure or a quit ends
 * playing for good, since every later advance returns at once.
 */
#include "DesktopScript.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <sstream>

namespace desktop {
namespace {

// Sums of 1/60 s steps miss exact seconds by rounding; this much short still counts as there.
constexpr double kTimeSlack = 1e-6;

// One row for each script word. start() and progress() read the numbers by fixed index, so a
// changed count here needs the same change there.
struct CommandShape {
    const char* word;
    ScriptCommand::Kind kind;
    int numbers;          // how many numbers follow (-1: free text)
    int nonNegativeFrom;  // numbers from this index up to `numbers` must be 0 or more
    int optional = 0;     // how many more numbers may follow, all of them together
};

// In "drag" only index 4, the seconds, must not be negative. In "pinch" that holds for indexes 2
// to 4, the two distances and the seconds, while the angles at 5 and 6 may be negative. "tap" has
// 2 and 2, an empty range, so its coordinates may lie outside the frame.
const CommandShape kShapes[] = {
    {"wait", ScriptCommand::Kind::Wait, 1, 0},
    {"tap", ScriptCommand::Kind::Tap, 2, 2},
    {"down", ScriptCommand::Kind::Down, 2, 2},
    {"move", ScriptCommand::Kind::Move, 2, 2},
    {"up", ScriptCommand::Kind::Up, 2, 2},
    {"drag", ScriptCommand::Kind::Drag, 5, 4},
    {"pinch", ScriptCommand::Kind::Pinch, 5, 2, 2},  // optional: the start and end angle
    {"key", ScriptCommand::Kind::KeyBack, -1, 0},
    {"text", ScriptCommand::Kind::Text, -1, 0},
    {"background", ScriptCommand::Kind::Background, 0, 0},
    {"foreground", ScriptCommand::Kind::Foreground, 0, 0},
    {"shot", ScriptCommand::Kind::Shot, -1, 0},
    {"quit", ScriptCommand::Kind::Quit, 0, 0},
    {"clock", ScriptCommand::Kind::Clock, 1, 0},
    {"host", ScriptCommand::Kind::Host, -1, 0},
};

// '\r' counts as blank because scripts are read in binary mode: a file with CRLF line ends would
// otherwise keep one at the end of every word that closes a line.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The whole word has to be a finite number: "12px" stops short of the end, "1e999" sets errno, and
// "inf" fails the last test. errno is cleared first because strtod sets it on a range error but
// does not reset it on success.
bool toNumber(const std::string& w, double* out) {
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(w.c_str(), &end);
    if (w.empty() || errno != 0 || end != w.c_str() + w.size() || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

// At least five characters, so a bare ".png" is refused; the case of the ending does not matter,
// so "A.PNG" passes.
bool endsWithPng(const std::string& s) {
    if (s.size() < 5) return false;
    std::string tail = s.substr(s.size() - 4);
    // tolower is undefined for negative values other than EOF, which a plain char above 127 can
    // be; hence the cast.
    for (char& c : tail) c = char(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".png";
}

}  // namespace

// Names with their own set of values are tested first, and whatever is left falls through to true
// or false. *why is written only on refusal.
bool checkHostSetting(const std::string& name, const std::string& value, std::string* why) {
    auto oneOf = [&](std::initializer_list<const char*> allowed) {
        for (const char* a : allowed)
            if (value == a) return true;
        std::string list;
        for (const char* a : allowed) list += std::string(list.empty() ? "" : "|") + a;
        *why = name + " takes " + list + ", not \"" + value + "\"";
        return false;
    };
    // An unescaped '=', ':' or blank ends a key in a properties file, so a name holding one could
    // not be given there.
    if (name.empty() || name.find_first_of("=: \t") != std::string::npos) {
        *why = "\"" + name + "\" is not a setting name";
        return false;
    }
    // Without this test the bare prefix would fall through to the last line and pass as a switch.
    if (name == "ads.ready.") {
        *why = "ads.ready. needs a placement";
        return false;
    }
    if (name == "ads.outcome") return oneOf({"reward", "skip", "silent"});
    if (name == "rating.result") return oneOf({"reported", "never"});
    if (name == "album") return oneOf({"grant", "refuse"});
    if (name == "share.result") {
        if (value == "never") return true;
        // Nine digits at most keep the code within 999999999, which fits a 32-bit int. A sign is
        // not a digit, so "-1" is refused here too.
        const bool digits = !value.empty() && value.size() <= 9 &&
                            value.find_first_not_of("0123456789") == std::string::npos;
        if (!digits) *why = "share.result takes a code (0 or more) or never, not \"" + value + "\"";
        return digits;
    }
    // ads.ready[.PLACEMENT], ads.starts, ads.edition, rating.entrance and the remote switches.
    return oneOf({"true", "false"});
}

// *out is replaced only after the last line has passed, so a failed parse leaves the caller's
// script as it was.
bool parseScript(std::string_view source, const std::string& name, Script* out, std::string* error) {
    Script script;
    script.name = name;
    int lineNo = 0;
    size_t pos = 0;
    // The end position itself is still a line: "quit\n" gives "quit" and then an empty line, which
    // is skipped. Without a newline pos moves to size + 1, and that ends the loop.
    while (pos <= source.size()) {
        size_t nl = source.find('\n', pos);
        std::string_view raw = source.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? source.size() + 1 : nl + 1;
        ++lineNo;
        const std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;

        auto bad = [&](const std::string& why) {
            *error = name + ":" + std::to_string(lineNo) + ": " + why + " (\"" + line + "\")";
            return false;
        };
        const size_t split = line.find_first_of(" \t");
        const std::string word = line.substr(0, split);
        // The npos test is needed because substr throws when its start lies past the end, as it
        // would for a word with nothing after it.
        const std::string rest = split == std::string::npos ? std::string() : trim(line.substr(split));
        const CommandShape* shape = nullptr;
        for (const CommandShape& s : kShapes)
            if (word == s.word) shape = &s;
        if (!shape) return bad("unknown command \"" + word + "\"");

        ScriptCommand c;
        c.kind = shape->kind;
        c.line = lineNo;
        if (shape->numbers >= 0) {
            std::vector<std::string> args = words(rest);
            const int count = int(args.size());
            // Optional numbers come all together or not at all: "pinch" takes 5 or 7, never 6.
            if (count != shape->numbers && (shape->optional == 0 || count != shape->numbers + shape->optional))
                return bad(word + " takes " + std::to_string(shape->numbers) +
                           (shape->optional ? " or " + std::to_string(shape->numbers + shape->optional) : "") +
                           " number" + (shape->numbers == 1 && !shape->optional ? "" : "s") + ", got " +
                           std::to_string(args.size()));
            for (size_t i = 0; i < args.size(); ++i) {
                double v = 0;
                if (!toNumber(args[i], &v)) return bad("\"" + args[i] + "\" is not a number");
                if (int(i) >= shape->nonNegativeFrom && int(i) < shape->numbers && v < 0) return bad("\"" + args[i] + "\" must not be negative");
                c.numbers.push_back(v);
            }
        } else if (c.kind == ScriptCommand::Kind::KeyBack) {
            if (rest != "back") return bad("the only key is \"back\"");
        } else if (c.kind == ScriptCommand::Kind::Text) {
            // The rest of the line as written, inner spaces included.
            if (rest.empty()) return bad("text needs a string");
            c.text = rest;
        } else if (c.kind == ScriptCommand::Kind::Shot) {
            // The name has to be a single word, so a path with a space in it is refused.
            if (rest.empty() || words(rest).size() != 1 || !endsWithPng(rest))
                return bad("shot takes one file name ending in .png");
            c.text = rest;
        } else if (c.kind == ScriptCommand::Kind::Host) {
            std::vector<std::string> args = words(rest);
            if (args.size() != 2) return bad("host takes a name and a value, got " + std::to_string(args.size()) + " words");
            std::string why;
            if (!checkHostSetting(args[0], args[1], &why)) return bad(why);
            c.text = args[0];
            c.value = args[1];
        }
        script.commands.push_back(std::move(c));
    }
    *out = std::move(script);
    return true;
}

bool loadScript(const std::string& path, Script* out, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = path + ": cannot be read";
        return false;
    }
    std::stringstream buffer;
    // An empty file leaves the buffer empty, which parses to a script without commands; its player
    // is finished from the start.
    buffer << in.rdbuf();
    return parseScript(buffer.str(), path, out, error);
}

// --- playing --------------------------------------------------------------------------------

ScriptPlayer::ScriptPlayer(Script script, ScriptTarget* target) : _script(std::move(script)), _target(target) {}

// The message always holds the colons and the line number, so _error cannot be empty after this;
// hasFailed() relies on that.
void ScriptPlayer::fail(const ScriptCommand& c, const std::string& message) {
    _error = _script.name + ":" + std::to_string(c.line) + ": " + message;
}

namespace {
// The two fingers about the centre, the second one at the angle (degrees, counter-clockwise as
// seen on the screen; 0: to the right of the first).
std::vector<ScriptTouch> pinchTouches(const std::vector<double>& n, double t) {
    // For "pinch 320 480 100 300 1" halfway through, d is 200 and the fingers lie at x 220 and
    // 420, both at y 480. At an angle of 90 the second finger would be at y 380, above the first
    // at 580.
    const double cx = n[0], cy = n[1], d = n[2] + (n[3] - n[2]) * t;
    const double degrees = n.size() >= 7 ? n[5] + (n[6] - n[5]) * t : 0.0;
    const double a = degrees * 3.14159265358979323846 / 180.0;
    // Frame pixels grow downwards, so counter-clockwise on the screen is a negative y.
    const double dx = d / 2 * std::cos(a), dy = -d / 2 * std::sin(a);
    return {{0, float(cx - dx), float(cy - dy)}, {1, float(cx + dx), float(cy + dy)}};
}
ScriptTouch dragTouch(const std::vector<double>& n, double t) {
    return {0, float(n[0] + (n[2] - n[0]) * t), float(n[1] + (n[3] - n[1]) * t)};
}
}  // namespace

// Does the part of a command that happens at once. Tap, drag and pinch only press here; the lift
// comes from progress() on a later frame.
void ScriptPlayer::start(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    const auto& n = c.numbers;
    // Set before the target is called, so that messages the target makes during the call name the
    // right line.
    _line = c.line;
    switch (c.kind) {
        case K::Tap:
        case K::Down: _target->touchesBegan({{0, float(n[0]), float(n[1])}}); break;
        case K::Move: _target->touchesMoved({{0, float(n[0]), float(n[1])}}); break;
        case K::Up: _target->touchesEnded({{0, float(n[0]), float(n[1])}}); break;
        case K::Drag: _target->touchesBegan({dragTouch(n, 0)}); break;
        case K::Pinch: _target->touchesBegan(pinchTouches(n, 0)); break;
        case K::KeyBack: _target->keyBack(); break;
        case K::Text: _target->text(c.text); break;
        case K::Background: _target->background(); break;
        case K::Foreground: _target->foreground(); break;
        case K::Shot: {
            std::string why;
            if (!_target->screenshot(c.text, &why)) fail(c, "screenshot " + c.text + " failed: " + why);
            break;
        }
        case K::Quit: _quit = true; break;
        case K::Clock: _target->clock(n[0]); break;
        case K::Host: _target->host(c.text, c.value); break;
        case K::Wait: break;
    }
}

// Needs _active to be set; advance() is the only caller and checks it.
bool ScriptPlayer::progress(double dt) {
    using K = ScriptCommand::Kind;
    const ScriptCommand& c = *_active;
    const auto& n = c.numbers;
    _elapsed += dt;
    switch (c.kind) {
        case K::Wait: return _elapsed >= n[0] - kTimeSlack;
        case K::Tap: _target->touchesEnded({{0, float(n[0]), float(n[1])}}); return true;
        case K::Shot: return true;  // the frame it asked for has been drawn
        case K::Drag:
        case K::Pinch: {
            const double seconds = n[4];
            // With 0 seconds done is true on the first call, so the division below is never
            // reached. A drag of 0.5 s with steps of 0.25 s gives t = 0.5 and then 1.
            const bool done = _elapsed >= seconds - kTimeSlack;
            const double t = done ? 1.0 : _elapsed / seconds;
            if (c.kind == K::Drag) {
                // The last frame also sends a move to the end point before the lift, so the target
                // sees the touch arrive there.
                _target->touchesMoved({dragTouch(n, t)});
                if (done) _target->touchesEnded({dragTouch(n, 1)});
            } else {
                _target->touchesMoved(pinchTouches(n, t));
                if (done) _target->touchesEnded(pinchTouches(n, 1));
            }
            return done;
        }
        default: return true;
    }
}

// A command that finishes lets the next one start in the same call: a tap begun on one frame lifts
// on the next, and the command after it starts right then. Time left over from the finished
// command is not carried on.
void ScriptPlayer::advance(double dt) {
    using K = ScriptCommand::Kind;
    if (_quit || hasFailed()) return;
    if (_active) {
        if (!progress(dt)) return;
        _active = nullptr;
    }
    while (_next < _script.commands.size()) {
        const ScriptCommand& c = _script.commands[_next++];
        start(c);
        if (_quit || hasFailed()) return;
        // "wait 0" does not hold the script up, while a drag or pinch of 0 seconds still lasts
        // until the next call.
        const bool timed = c.kind == K::Tap || c.kind == K::Drag || c.kind == K::Pinch || c.kind == K::Shot ||
                           (c.kind == K::Wait && c.numbers[0] > kTimeSlack);
        if (timed) {
            // Points into _script.commands, so that list must not change while a command is
            // active.
            _active = &c;
            _elapsed = 0.0;
            return;
        }
    }
}

}  // namespace desktop
