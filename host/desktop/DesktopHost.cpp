#include "DesktopHost.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "DemoApplication.h"
#include "GameEntry.h"
#include "JavaHost.h"
#include "engine/renderer/ScreenCapture.h"
#include "engine/2d/Director.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/text/FontAtlas.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/AssetRecord.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLViewHeadless.h"
#include "engine/platform/GLViewSDL.h"
#include "engine/platform/TextInput.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/TextureCache.h"

namespace fs = std::filesystem;
using namespace engine;

namespace desktop {
namespace {

const char* const kTag = "desktop";
constexpr double kFixedStep = 1.0 / 60.0;
// Window frames longer than this (a debugger stop, a dragged window) count as this long.
constexpr double kLongestStep = 0.25;

// Empty when `dir` is an asset tree the build made: a folder holding its manifest and every
// file the manifest lists; else what is missing.
std::string assetTreeProblem(const std::string& dir) {
    std::error_code ec;
    if (!fs::exists(dir, ec)) return "does not exist";
    if (!fs::is_directory(dir, ec)) return "is not a folder";
    const fs::path manifest = fs::path(dir) / DesktopHost::kAssetManifest;
    std::ifstream in(manifest);
    if (!in) return std::string("has no ") + DesktopHost::kAssetManifest + " (it is not an asset tree the build made)";
    std::string line;
    size_t listed = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        ++listed;
        if (!fs::is_regular_file(fs::path(dir) / line, ec))
            return "lacks " + line + " (listed in its " + DesktopHost::kAssetManifest + ")";
    }
    if (listed == 0) return std::string("has an empty ") + DesktopHost::kAssetManifest;
    return "";
}

// Empty when a file can be made and written in the folder, else why not. Made for real:
// permission bits do not stop root, and a folder may be on a read-only file system.
std::string unwritableBecause(const std::string& dir) {
    if (access(dir.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
    const std::string probe = (fs::path(dir) / (".bandstyle-write-check-" + std::to_string(getpid()))).string();
    const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return std::strerror(errno);
    const bool written = write(fd, "x", 1) == 1;
    const int error = errno;
    close(fd);
    unlink(probe.c_str());
    return written ? std::string() : std::string(std::strerror(error));
}

}  // namespace

DesktopHost::DesktopHost(DesktopOptions options) : _options(std::move(options)) {}

DesktopHost::~DesktopHost() = default;

std::string DesktopHost::programDirectory() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

std::string DesktopHost::defaultDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/bandstyle";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/bandstyle";
    return (fs::temp_directory_path() / "bandstyle").string();
}

void DesktopHost::message(const std::string& text) {
    ENGINE_LOG(Error, kTag, "%s", text.c_str());
    // The log may go to a file only; the user sees the message here too.
    if (_messages && _messages != stderr) std::fprintf(_messages, "bandstyle: %s\n", text.c_str());
}

int DesktopHost::run() {
    int exitCode = kExitOk;
    // From the first load on, so the start-up's own files are in the record.
    if (!_options.assetRecordFile.empty()) AssetRecord::setEnabled(true);
    if (setUp(&exitCode)) {
        loop(&exitCode);
        Director* director = Director::getInstance();
        ENGINE_LOG(Info, kTag, "%llu frames, %llu drawn", static_cast<unsigned long long>(director->getTotalFrames()),
                   static_cast<unsigned long long>(director->getDrawnFrames()));
        // What a long run cost in memory, for the figures of a play-through.
        struct rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        ENGINE_LOG(Info, kTag, "peak resident memory %ld KB; largest texture cache %zu KB in %zu textures",
                   usage.ru_maxrss, _largestTextureBytes / 1024, _largestTextureCount);
    }
    tearDown();
    if (!_options.assetRecordFile.empty() && !AssetRecord::writeTo(_options.assetRecordFile)) {
        message("the asset record " + _options.assetRecordFile + " cannot be written");
        if (exitCode == kExitOk) exitCode = kExitFailure;
    }
    return exitCode;
}

bool DesktopHost::setUp(int* exitCode) {
    // The script first: a malformed one stops the run before anything opens.
    if (!_options.scriptFile.empty()) {
        Script script;
        std::string error;
        if (!loadScript(_options.scriptFile, &script, &error)) {
            message(error);
            *exitCode = kExitUsage;
            return false;
        }
        _player = std::make_unique<ScriptPlayer>(std::move(script), this);
    }

    // The files next: without its asset tree the game would show an empty screen, and a data
    // folder it cannot write would lose the player's progress.
    FileUtils* files = FileUtils::getInstance();
    std::string assets = _options.assetsDir.empty() ? programDirectory() + "/assets" : _options.assetsDir;
    if (std::string problem = assetTreeProblem(assets); !problem.empty()) {
        message("the asset tree " + assets + " " + problem);
        *exitCode = kExitFailure;
        return false;
    }
    files->setResourceRoot(assets);
    std::string data = _options.dataDir.empty() ? defaultDataDirectory() : _options.dataDir;
    if (!files->createDirectory(data)) {
        message("the data directory " + data + " cannot be made");
        *exitCode = kExitFailure;
        return false;
    }
    if (std::string why = unwritableBecause(data); !why.empty()) {
        message("the data directory " + data + " cannot be written (" + why + ")");
        *exitCode = kExitFailure;
        return false;
    }
    files->setWritablePath(data);

    // Mesa's software rasterizer starts a thread per core. For phone-sized frames handing the
    // tiles round costs more than it saves: a 640x960 frame of the home screen took 4 ms of CPU
    // on one thread and 7 ms on fifteen, in the same time. One thread per two million pixels,
    // unless the user chose.
    const long threads = std::max(1L, long(_options.width) * _options.height / 2000000L);
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
    // A frame larger than the GL renders would fail only after taking gigabytes.
    int largestWidth = 0, largestHeight = 0;
    if (GLViewHeadless::largestFrame(&largestWidth, &largestHeight) &&
        (_options.width > largestWidth || _options.height > largestHeight)) {
        message("--size " + std::to_string(_options.width) + "x" + std::to_string(_options.height) +
                " is larger than this GL renders (at most " + std::to_string(largestWidth) + "x" +
                std::to_string(largestHeight) + ")");
        *exitCode = kExitUsage;
        return false;
    }

    // The Java side first, so that its service objects are bound before start-up marks the ads
    // bridge ready; without it every bridge answers its defaults. Of the demo pages the rewards
    // and HUD pages ask the services (ads, ratings, the album, sharing).
    const bool pageNeedsJava =
        _options.demoPage == "rewards" || _options.demoPage == "hud" || _options.demoPage == "hud-twin";
    if (!_options.noJava && (!_options.demo || pageNeedsJava)) {
        JavaHostOptions java;
        java.writableDir = data;
        java.assetsDir = assets;
        if (!JavaHost::start(java)) message("no Java host: the platform services answer their defaults");
    }

    if (_options.headless) {
        // Frame time drives the clock, from a whole second, so that timings counted in whole
        // seconds (the loading page) fall on the same frame in every run of a script.
        SystemClock system;
        _frameClock = std::make_unique<ManualClock>(std::floor(system.steadySeconds()), std::floor(system.wallSeconds()));
        Clock::install(_frameClock.get());
        _view = GLViewHeadless::create("rigGL", _options.width, _options.height);
    } else if (GLViewSDL* window = GLViewSDL::create("rigGL", _options.width, _options.height, true)) {
        window->setEventHandler([this](const SDL_Event& e) { handleWindowEvent(e); });
        SDL_StartTextInput();
        _view = window;
    }
    if (!_view || !_view->isOpenGLReady()) {
        message(_options.headless ? "no headless GL context (EGL surfaceless)" : "no window with a GLES 2 context");
        *exitCode = kExitFailure;
        return false;
    }
    // Whoever asks for a view by name (the game's launch does) gets this one.
    GLView* view = _view.get();
    GLView::setFactory([view](const std::string&) { return view; });
    Director::getInstance()->setOpenGLView(view);

    // Before anything draws: a given seed pre-empts the launch's own seeding from the clock.
    if (_options.seeded) Random::seed(static_cast<uint32_t>(_options.seed));
    if (!_options.demo) startGameApplication();
    if (!Application::getInstance()) {
        ENGINE_LOG(Info, kTag, "running the demo scene");
        _demo = std::make_unique<DemoApplication>(_options.demoPage.empty() ? "engine" : _options.demoPage);
    }
    if (!Application::getInstance()->launch()) {
        message("the application did not finish launching");
        *exitCode = kExitFailure;
        return false;
    }
    return true;
}

void DesktopHost::loop(int* exitCode) {
    Director* director = Director::getInstance();
    long frameLimit = _options.frames;
    const double secondsLimit = _options.seconds;
    if (_options.headless && !_player && frameLimit <= 0 && secondsLimit <= 0) {
        ENGINE_LOG(Info, kTag, "headless without --script, --seconds or --frames: one second");
        frameLimit = 60;
    }
    const bool limited = frameLimit > 0 || secondsLimit > 0;

    uint64_t frames = 0;
    double elapsed = 0.0;
    auto clock = std::chrono::steady_clock::now();
    for (;;) {
        if (!_options.headless) {
            _view->pollEvents();
            if (_view->windowShouldClose()) break;
        }
        double dt = kFixedStep;
        if (!_options.headless) {
            auto now = std::chrono::steady_clock::now();
            dt = std::min(kLongestStep, std::chrono::duration<double>(now - clock).count());
            clock = now;
        }
        if (_frameClock) _frameClock->advance(dt);
        director->step(float(dt));
        ++frames;
        TextureCache* textures = TextureCache::getInstance();
        if (size_t bytes = textures->getTotalBytes(); bytes > _largestTextureBytes) {
            _largestTextureBytes = bytes;
            _largestTextureCount = textures->getTextureCount();
        }
        elapsed += dt;
        if (!_shotError.empty()) {
            message(_shotError);
            *exitCode = kExitFailure;
            return;
        }
        // The script acts on the frame just drawn (the first one shows the first scene).
        if (_player) {
            _player->advance(dt);
            if (_player->hasFailed()) {
                message(_player->error());
                *exitCode = kExitFailure;
                return;
            }
            if (_player->quitRequested()) break;
        }

        const bool limitReached = (frameLimit > 0 && long(frames) >= frameLimit) ||
                                  (secondsLimit > 0 && elapsed >= secondsLimit - 1e-9);
        if (limitReached) {
            // A picture asked for by the last command is still taken.
            if (_pendingShots > 0) director->step(float(kFixedStep));
            if (!_shotError.empty()) {
                message(_shotError);
                *exitCode = kExitFailure;
            }
            break;
        }
        if (!limited && _player && _player->isFinished()) break;
        if (director->isEnded()) break;

        if (!_options.headless) {
            // Keep to the director's frame interval (a frame left undrawn does not wait for
            // the display).
            auto next = clock + std::chrono::duration<double>(director->getAnimationInterval());
            std::this_thread::sleep_until(next);
        }
    }
}

void DesktopHost::tearDown() {
    // Everything that holds GL objects goes while the context is still there.
    if (Application* app = Application::getInstance()) app->applicationWillTerminate();
    Director* director = Director::getInstance();
    director->reset();
    if (_frameClock) {
        Clock::install(nullptr);
        _frameClock.reset();
    }
    EngineThread::drain();
    AutoreleasePool::getInstance()->clear();
    SpriteFrameCache::destroyInstance();
    FontAtlasCache::purge();
    TextureCache::destroyInstance();
    GLProgramCache::destroyInstance();
    TextInput::clearHandlers();
    GLView::setFactory(nullptr);
    if (_view) {
        _view->end();
        _view.reset();
    }
    AutoreleasePool::getInstance()->clear();
    _demo.reset();
    if (!_options.headless) SDL_Quit();  // also closes SDL's session-bus connection
}

// --- script input ---------------------------------------------------------------------------

namespace {
void toArrays(const std::vector<ScriptTouch>& touches, std::vector<intptr_t>* ids, std::vector<float>* xs,
              std::vector<float>* ys) {
    for (const auto& t : touches) {
        ids->push_back(t.id);
        xs->push_back(t.x);
        ys->push_back(t.y);
    }
}
}  // namespace

#define DESKTOP_TOUCHES(method)                                                   \
    std::vector<intptr_t> ids;                                                    \
    std::vector<float> xs, ys;                                                    \
    toArrays(touches, &ids, &xs, &ys);                                            \
    if (_view) _view->method(int(ids.size()), ids.data(), xs.data(), ys.data());

void DesktopHost::touchesBegan(const std::vector<ScriptTouch>& touches) { DESKTOP_TOUCHES(handleTouchesBegin) }
void DesktopHost::touchesMoved(const std::vector<ScriptTouch>& touches) { DESKTOP_TOUCHES(handleTouchesMove) }
void DesktopHost::touchesEnded(const std::vector<ScriptTouch>& touches) { DESKTOP_TOUCHES(handleTouchesEnd) }
#undef DESKTOP_TOUCHES

void DesktopHost::sendBackKey(bool pressed) {
    EventKeyboard event(EventKeyboard::KeyCode::KEY_BACK, pressed);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
    Director::getInstance()->redrawNextFrame();  // input the director does not see itself
}

void DesktopHost::keyBack() {
    sendBackKey(true);
    sendBackKey(false);
}

void DesktopHost::text(const std::string& utf8) {
    Director::getInstance()->redrawNextFrame();
    if (!TextInput::insertText(utf8)) ENGINE_LOG(Info, kTag, "typed text with no edit box in focus: %s", utf8.c_str());
}

void DesktopHost::background() {
    if (_inBackground) return;
    _inBackground = true;
    if (Application* app = Application::getInstance()) app->applicationDidEnterBackground();
}

void DesktopHost::foreground() {
    if (!_inBackground) return;
    _inBackground = false;
    Director::getInstance()->redrawNextFrame();
    if (Application* app = Application::getInstance()) app->applicationWillEnterForeground();
}

namespace {
// False with the reason when the picture is missing or cannot be written.
bool savePicture(Image* image, const std::string& file, std::string* why) {
    if (!image) {
        *why = "the screen could not be read";
        return false;
    }
    if (!image->saveToFile(file, false)) {
        *why = file + " could not be written";
        return false;
    }
    ENGINE_LOG(Info, kTag, "screenshot %s (%d x %d)", file.c_str(), image->getWidth(), image->getHeight());
    return true;
}
}  // namespace

void DesktopHost::clock(double seconds) {
    if (!_frameClock) {
        ENGINE_LOG(Warn, kTag, "clock %g: only a headless run has a clock the script can move", seconds);
        return;
    }
    _frameClock->setWall(_frameClock->wallSeconds() + seconds);
}

void DesktopHost::host(const std::string& name, const std::string& value) {
    std::string why;
    if (JavaHost::setting(name, value, &why))
        ENGINE_LOG(Info, kTag, "host %s %s", name.c_str(), value.c_str());
    else
        ENGINE_LOG(Warn, kTag, "host %s %s: %s", name.c_str(), value.c_str(), why.c_str());
}

bool DesktopHost::screenshot(const std::string& path, std::string* error) {
    std::error_code ec;
    const std::string file = fs::absolute(path, ec).string();
    if (ec) {
        *error = "no such place";
        return false;
    }
    Director* director = Director::getInstance();
    if (!director->isAnimating()) {
        // No frame will be drawn (the application is in the background): the screen as it is.
        return savePicture(_view ? engine::captureScreen(_view) : nullptr, file, error);
    }
    // The next frame, read before it is shown (a window's buffer is gone after the swap).
    const std::string where = _player ? _player->name() + ":" + std::to_string(_player->currentLine()) + ": " : "";
    ++_pendingShots;
    director->requestScreenshot([this, file, where, path](Image* image) {
        --_pendingShots;
        std::string why;
        if (!savePicture(image, file, &why)) _shotError = where + "screenshot " + path + " failed: " + why;
    });
    return true;
}

// --- window input ---------------------------------------------------------------------------

void DesktopHost::handleWindowEvent(const SDL_Event& e) {
    // Keys and text may change the screen, and a window uncovered, shown again or resized may
    // have lost its picture: the next frame is drawn.
    Director::getInstance()->redrawNextFrame();
    switch (e.type) {
        case SDL_KEYDOWN: {
            const SDL_Keycode key = e.key.keysym.sym;
            if (key == SDLK_BACKSPACE && TextInput::isActive()) {
                TextInput::deleteBackward();  // editing text, not leaving the screen
            } else if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && TextInput::isActive()) {
                TextInput::insertText("\n");  // the return key of the field in focus
            } else if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) {
                if (!e.key.repeat) {
                    _backDown = true;
                    sendBackKey(true);
                }
            }
            break;
        }
        case SDL_KEYUP: {
            const SDL_Keycode key = e.key.keysym.sym;
            if ((key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) && _backDown) {
                _backDown = false;
                sendBackKey(false);
            }
            break;
        }
        case SDL_TEXTINPUT: text(e.text.text); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) background();
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) foreground();
            break;
        default: break;
    }
}

}  // namespace desktop
