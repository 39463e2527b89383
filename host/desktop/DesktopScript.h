#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

// One line of a script. Coordinates are frame pixels from the top-left corner.
struct ScriptCommand {
    enum class Kind { Wait, Tap, Down, Move, Up, Drag, Pinch, KeyBack, Text, Background, Foreground, Shot, Quit, Clock, Host };
    Kind kind = Kind::Wait;
    int line = 0;                 // 1-based line in the file
    std::vector<double> numbers;  // in the order written
    std::string text;             // Text: the string; Shot: the file; Host: the setting's name
    std::string value;            // Host: the setting's value
};

struct Script {
    std::string name;  // for messages: the file name
    std::vector<ScriptCommand> commands;
};

// Blank lines and lines starting with '#' are skipped. False with a message "NAME:LINE: ..." for
// the first malformed line: an unknown command, a wrong number of arguments, a value that is
// not a number, a negative time or distance, a key other than back, an empty text, a
// screenshot whose name does not end in ".png", a host setting checkHostSetting refuses.
bool parseScript(std::string_view source, const std::string& name, Script* out, std::string* error);
bool loadScript(const std::string& path, Script* out, std::string* error);

// The simulated host's settings, as "host NAME VALUE" lines and the data folder's
// host-settings.properties take them: "ads.ready" and "ads.ready.PLACEMENT", "ads.starts",
// "ads.edition", "rating.entrance" (true|false); "ads.outcome" (reward|skip|silent);
// "rating.result" (reported|never); "share.result" (a code 0 or more|never); "album"
// (grant|refuse); any other name is a remote switch (true|false). False with the reason otherwise.
bool checkHostSetting(const std::string& name, const std::string& value, std::string* why);

struct ScriptTouch {
    int id = 0;
    float x = 0.f, y = 0.f;
};

// What a script drives.
class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;
    virtual void touchesBegan(const std::vector<ScriptTouch>& touches) = 0;
    virtual void touchesMoved(const std::vector<ScriptTouch>& touches) = 0;
    virtual void touchesEnded(const std::vector<ScriptTouch>& touches) = 0;
    virtual void keyBack() = 0;
    virtual void text(const std::string& utf8) = 0;
    virtual void background() = 0;
    virtual void foreground() = 0;
    // The frame as it is now into a PNG file; false with a message on failure.
    virtual bool screenshot(const std::string& path, std::string* error) = 0;
    // "clock S": the wall clock jumps S seconds ahead; frames and steady time are untouched.
    virtual void clock(double seconds) = 0;
    // "host NAME VALUE": a setting of the simulated host changes at once (already checked).
    virtual void host(const std::string& name, const std::string& value) = 0;
};

// Plays a script against frames. The host calls advance after every frame with the time that
// frame stepped. Commands run one after another at that point until one that takes time:
// "wait S" lets S seconds of frames pass; "clock S" moves the wall clock and "host" changes a setting at once; "tap" presses and lifts one frame later; "shot" asks
// for the next frame's picture and lets that frame pass; "drag" and "pinch" press, move on
// every frame along a straight line for S seconds, and lift at the end point. "pinch CX CY D1 D2
// S [A1 A2]" keeps two fingers D apart about the centre, the line between them turning from A1
// to A2 degrees (counter-clockwise on the screen, 0 by default: side by side). A screenshot the
// target refuses, or "quit", stops the script.
class ScriptPlayer {
public:
    ScriptPlayer(Script script, ScriptTarget* target);

    void advance(double dt);
    bool isFinished() const { return _next >= _script.commands.size() && !_active; }
    bool quitRequested() const { return _quit; }
    bool hasFailed() const { return !_error.empty(); }
    const std::string& error() const { return _error; }
    // The script's name and the line of the command started last (for messages of the target).
    const std::string& name() const { return _script.name; }
    int currentLine() const { return _line; }

private:
    void start(const ScriptCommand& c);
    // Moves the timed command on; true when it is done.
    bool progress(double dt);
    void fail(const ScriptCommand& c, const std::string& message);

    Script _script;
    ScriptTarget* _target;
    size_t _next = 0;
    const ScriptCommand* _active = nullptr;
    double _elapsed = 0.0;
    bool _quit = false;
    int _line = 0;
    std::string _error;
};

}  // namespace desktop
