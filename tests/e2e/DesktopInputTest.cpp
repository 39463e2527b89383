// Window input as the desktop host maps it, with SDL events made by hand (no window needed).
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DesktopHost.h"
#include "engine/2d/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/platform/Application.h"
#include "engine/platform/TextInput.h"

using namespace engine;

namespace {

// Writes the life-cycle callbacks into a journal it does not own. The pointer starts null and the
// callbacks use it unchecked, so it must be set before the host sends any event.
class RecordingApp : public Application {
public:
    std::vector<std::string>* journal = nullptr;
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { journal->push_back("background"); }
    void applicationWillEnterForeground() override { journal->push_back("foreground"); }
};

// The app, the key listener and the text handlers of the step table all append to one journal, so
// a comparison checks both what arrived and in which order.
class DesktopInput : public ::testing::Test {
protected:
    void SetUp() override {
        app.journal = &journal;
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this](EventKeyboard::KeyCode c, Event*) { journal.push_back("press " + std::to_string(int(c))); };
        keys->onKeyReleased = [this](EventKeyboard::KeyCode c, Event*) {
            journal.push_back("release " + std::to_string(int(c)));
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(keys, 1);
    }
    // The text handlers capture the fixture or a test's local by reference but are held outside
    // both, so they must not stay set for the next test.
    void TearDown() override {
        TextInput::clearHandlers();
        Director::getInstance()->reset();
    }

    static SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        // SDL marks the key-downs of a held key with a nonzero repeat; the host has to tell them
        // from the first press.
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    static SDL_Event window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    static SDL_Event typed(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event holds the text in a fixed array, so the copy is bounded by its size and ends
        // in a zero; longer text would be cut.
        SDL_strlcpy(e.text.text, text, sizeof e.text.text);
        return e;
    }

    RecordingApp app;
    std::vector<std::string> journal;
    desktop::DesktopHost host{desktop::DesktopOptions()};
};

}  // namespace

// The steps run in order on one host and its state carries over: the second minimise expects
// nothing because the first already sent "background". Reordering rows can change what they should
// expect.
TEST_F(DesktopInput, KeysTextAndMinimisingReachTheGame) {
    struct Step {
        SDL_Event event;
        bool editing;  // an edit field has the focus
        std::vector<std::string> expected;
    } steps[] = {
        {key(SDL_KEYDOWN, SDLK_ESCAPE), false, {"press 6"}},
        {key(SDL_KEYDOWN, SDLK_ESCAPE, true), false, {}},  // held down: no second press
        {key(SDL_KEYUP, SDLK_ESCAPE), false, {"release 6"}},
        {key(SDL_KEYDOWN, SDLK_BACKSPACE), false, {"press 6"}},
        {key(SDL_KEYUP, SDLK_BACKSPACE), false, {"release 6"}},
        {key(SDL_KEYDOWN, SDLK_BACKSPACE), true, {"delete"}},
        {key(SDL_KEYUP, SDLK_BACKSPACE), true, {}},
        {key(SDL_KEYDOWN, SDLK_a), true, {}},
        {key(SDL_KEYDOWN, SDLK_RETURN), true, {"text \n"}},  // the field's return key
        {key(SDL_KEYDOWN, SDLK_RETURN), false, {}},
        {typed("R\xE4\xB9\x90"), true, {"text R\xE4\xB9\x90"}},
        {typed("x"), false, {}},  // nobody listens
        {window(SDL_WINDOWEVENT_MINIMIZED), false, {"background"}},
        {window(SDL_WINDOWEVENT_MINIMIZED), false, {}},  // already there
        {window(SDL_WINDOWEVENT_RESTORED), false, {"foreground"}},
        {window(SDL_WINDOWEVENT_RESTORED), false, {}},
    };
    int i = 0;
    for (const Step& s : steps) {
        // Set or cleared before each event, so focus belongs to the row: Backspace gives "delete"
        // with handlers and "press 6" without.
        if (s.editing)
            TextInput::setHandlers([this](const std::string& t) { journal.push_back("text " + t); },
                                   [this] { journal.push_back("delete"); });
        else
            TextInput::clearHandlers();
        // Each row lists its own entries only, and an unexpected extra one fails it too.
        journal.clear();
        host.handleWindowEvent(s.event);
        EXPECT_EQ(journal, s.expected) << "step " << i;
        ++i;
    }
}

TEST_F(DesktopInput, ScriptedKeyTextAndLifeCycle) {
    host.keyBack();
    host.background();
    // The repeated call must add nothing: the journal below holds a single "background".
    host.background();
    host.foreground();
    std::vector<std::string> typed;
    // Text goes to a local list here, so the journal keeps only keys and life cycle.
    TextInput::setHandlers([&](const std::string& t) { typed.push_back(t); });
    host.text("Rockers");
    EXPECT_EQ(journal, (std::vector<std::string>{"press 6", "release 6", "background", "foreground"}));
    EXPECT_EQ(typed, std::vector<std::string>{"Rockers"});
}
