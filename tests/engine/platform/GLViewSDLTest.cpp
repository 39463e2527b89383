/*
 * Runs a real SDL window view from creation to end(), checking what it draws and how its mouse
 * events become touches. Hand-made SDL events go in through handleEvent(); the view turns the left
 * button into touches for the director, whose dispatcher calls a listener that writes each one
 * down as text. So the director is given the view, and the listener is added, before the first
 * event.
 */
#include <gtest/gtest.h>
#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/renderer/ScreenCapture.h"
#include "engine/2d/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/GLViewSDL.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Renderer.h"

using namespace engine;

// SDL's offscreen driver gives a real SDL window and GLES context without a display server.
TEST(GLViewSDL, WindowContextDrawsAndTheMouseIsOneTouch) {
    // SDL reads the driver name when its video starts, so it is set before the view is created.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    RefPtr<GLViewSDL> view = GLViewSDL::create("sdl", 48, 32, false);
    ASSERT_NE(view.get(), nullptr);
    EXPECT_TRUE(view->isOpenGLReady());
    EXPECT_EQ(view->getFrameSize(), Size(48, 32));
    EXPECT_EQ(view->getDefaultFramebuffer(), 0u);

    Renderer renderer;
    renderer.setGLView(view);
    renderer.addClear(GL_COLOR_BUFFER_BIT, Color4F(0, 1, 0, 1));
    renderer.render();
    RefPtr<Image> shot = captureScreen(view);
    ASSERT_NE(shot.get(), nullptr);
    EXPECT_EQ(shot->getWidth(), 48);
    EXPECT_EQ(shot->getPixel(3, 3), Color4B(0, 255, 0, 255));

    std::vector<std::string> touches;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* t, Event*) {
        touches.push_back("began " + std::to_string(int(t->getLocation().x)) + "," + std::to_string(int(t->getLocation().y)));
        // True claims the touch, which lets this listener hear of its end.
        return true;
    };
    listener->onTouchEnded = [&](Touch*, Event*) { touches.push_back("ended"); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1);
    Director::getInstance()->setOpenGLView(view.get());  // the director receives the window's touches
    int others = 0;
    view->setEventHandler([&](const SDL_Event& e) { others += e.type == SDL_KEYDOWN; });
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;  // no button held: no touch
    e.motion.x = 1;
    view->handleEvent(e);
    e = SDL_Event{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 2;
    view->handleEvent(e);
    // The release reuses the press's button and position, which are still in e.
    e.type = SDL_MOUSEBUTTONUP;
    view->handleEvent(e);
    e = SDL_Event{};
    e.type = SDL_KEYDOWN;
    view->handleEvent(e);
    e.type = SDL_QUIT;
    view->handleEvent(e);
    // Top-left pixels to bottom-left world.
    EXPECT_EQ(touches, (std::vector<std::string>{"began 10,30", "ended"}));
    // The callbacks refer to touches, a local, while the dispatcher belongs to the director
    // singleton, so they come off before touches is gone.
    Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
    EXPECT_EQ(others, 1);
    EXPECT_TRUE(view->windowShouldClose());
    view->end();
    EXPECT_FALSE(view->isOpenGLReady());
    AutoreleasePool::getInstance()->clear();
}

// The mouse pressed with Ctrl held is two fingers, the second mirrored about the press point.
TEST(GLViewSDL, CtrlAddsAMirroredSecondFinger) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    RefPtr<GLViewSDL> view = GLViewSDL::create("sdl", 100, 100, false);
    ASSERT_NE(view.get(), nullptr);
    Director::getInstance()->setOpenGLView(view.get());
    std::vector<std::string> seen;
    auto* listener = EventListenerTouchOneByOne::create();
    auto note = [&seen](const char* what, Touch* t) {
        seen.push_back(std::string(what) + " " + std::to_string(t->getId()) + " " +
                       std::to_string(int(t->getLocation().x)) + "," + std::to_string(int(t->getLocation().y)));
    };
    listener->onTouchBegan = [&](Touch* t, Event*) {
        note("began", t);
        return true;
    };
    listener->onTouchMoved = [&](Touch* t, Event*) { note("moved", t); };
    listener->onTouchEnded = [&](Touch* t, Event*) { note("ended", t); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1);
    // SDL_Event is a union: motion and button events keep x and y in different places, so the
    // position goes into the member that matches the type.
    auto mouse = [&](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        view->handleEvent(e);
    };
    // Pressed at (50, 50) of the window (world (50, 50)), moved 10 right and 20 down.
    SDL_SetModState(KMOD_LCTRL);
    // A mouse event carries no modifier keys, so Ctrl has to be in SDL's own key state before the
    // press.
    mouse(SDL_MOUSEBUTTONDOWN, 50, 50);
    mouse(SDL_MOUSEMOTION, 60, 70);
    // Letting Ctrl go during the press keeps the twin until the button comes up.
    SDL_SetModState(KMOD_NONE);
    mouse(SDL_MOUSEBUTTONUP, 60, 70);
    // Without Ctrl, one finger again.
    mouse(SDL_MOUSEBUTTONDOWN, 20, 20);
    mouse(SDL_MOUSEBUTTONUP, 20, 20);
    // The twin is at twice the press point less the pointer: (2*50-60, 2*50-70) = (40, 30) in the
    // window, and with y flipped in a height of 100 that is world (40, 70). The finger itself at
    // (60, 70) becomes (60, 30). Both begin at the press point, and id 0 is used again for the
    // later press.
    EXPECT_EQ(seen, (std::vector<std::string>{"began 0 50,50", "began 1 50,50", "moved 0 60,30", "moved 1 40,70",
                                              "ended 0 60,30", "ended 1 40,70", "began 0 20,80", "ended 0 20,80"}));
    Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
    Director::getInstance()->reset();
    view->end();
    AutoreleasePool::getInstance()->clear();
}
