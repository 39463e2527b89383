#pragma once
#include <cstdio>
#include <memory>
#include <string>

#include "DesktopOptions.h"
#include "DesktopScript.h"
#include "engine/base/Clock.h"
#include "engine/base/RefPtr.h"

union SDL_Event;

namespace engine {
class Application;
class GLView;
}  // namespace engine

namespace desktop {

// The desktop program's run: files, the GL view (headless EGL or an SDL window), the
// application (the game's when its start-up is linked in, else the demo), the frame loop with
// scripted or window input, and an orderly end. Headless frames step exactly 1/60 s.
//
// A script acts after each frame on the time that frame stepped; "shot" captures the frame
// that follows. The run ends at --frames / --seconds (a picture asked for by then is still
// taken); without them, when the script is done or quits; a window also ends when closed.
class DesktopHost : public ScriptTarget {
public:
    static constexpr int kExitOk = 0;
    // no asset tree, a data folder that cannot be made or written, no view, no launch, a
    // screenshot not written
    static constexpr int kExitFailure = 1;
    static constexpr int kExitUsage = 2;    // bad options or a malformed script
    // The file of an asset tree that lists its files (tools/build_assets.py writes it); a tree
    // without it, or missing a file it lists, is refused before anything starts.
    static constexpr const char* kAssetManifest = "manifest.txt";

    explicit DesktopHost(DesktopOptions options);
    ~DesktopHost() override;

    // Where messages for the user go besides the log (the terminal).
    void setMessageStream(FILE* stream) { _messages = stream; }
    // The process's exit code.
    int run();

    // ScriptTarget
    void touchesBegan(const std::vector<ScriptTouch>& touches) override;
    void touchesMoved(const std::vector<ScriptTouch>& touches) override;
    void touchesEnded(const std::vector<ScriptTouch>& touches) override;
    void keyBack() override;
    void text(const std::string& utf8) override;
    void background() override;
    void foreground() override;
    bool screenshot(const std::string& path, std::string* error) override;
    // Headless only: a window runs on the system's clock, which the script cannot move.
    void clock(double seconds) override;
    void host(const std::string& name, const std::string& value) override;

    // A window's keys, text and minimising (the view handles the mouse itself): Escape and
    // Backspace are the back key (6), except that Backspace deletes while an edit field has the
    // focus; typed text goes to that field; minimising and restoring are background and
    // foreground.
    void handleWindowEvent(const SDL_Event& event);

    // The folder of the running program ("" when unknown).
    static std::string programDirectory();
    static std::string defaultDataDirectory();

private:
    bool setUp(int* exitCode);
    void loop(int* exitCode);
    void tearDown();
    void sendBackKey(bool pressed);
    void message(const std::string& text);

    DesktopOptions _options;
    FILE* _messages = stderr;
    engine::RefPtr<engine::GLView> _view;
    std::unique_ptr<engine::Application> _demo;
    std::unique_ptr<ScriptPlayer> _player;
    // Headless: the process clock moves with the frames, so timings agree with the script's time.
    std::unique_ptr<engine::ManualClock> _frameClock;
    // The most the texture cache held at the end of a frame, and in how many textures.
    size_t _largestTextureBytes = 0, _largestTextureCount = 0;
    bool _inBackground = false;
    bool _backDown = false;
    int _pendingShots = 0;
    std::string _shotError;
};

}  // namespace desktop
