/*
 * Sends key events through the engine and checks which layers are asked about the back key, and in
 * what order. Three layers stand for a screen with two popups over it, and each notes its name
 * when asked and gives a preset answer. Layers register when they enter the stage and drop out
 * when they leave it. The release of the back key then walks from the latest layer to the oldest
 * until one answers true.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CFLayer.h"
#include "KeypadDispatchCenter.h"
#include "engine/2d/Director.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/2d/Scene.h"
#include "engine/base/Ref.h"

namespace {

class Layer : public CFLayer {
public:
    // The new layer belongs to the autorelease pool, so a caller that wants to keep it must hold
    // it.
    static Layer* create() {
        auto* l = new Layer();
        l->init();
        l->autorelease();
        return l;
    }
};

class BackKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        director = engine::Director::getInstance();
        director->reset();
        scene = engine::Scene::create();
        director->runWithScene(scene);
        // This step makes the scene the running one. Layers added to it later enter at once,
        // without another step in the tests.
        director->step(0);
        for (int i = 0; i < 3; ++i) layers.pushBack(Layer::create());
    }
    void TearDown() override {
        // The director lets go of the scene first, and draining the pool then frees what is left.
        director->reset();
        engine::AutoreleasePool::getInstance()->clear();
    }
    // Layer i answers answer[i] and records that it was asked.
    void answer(const std::vector<bool>& answers) {
        // Reads one answer for each layer, so the list needs at least three entries. Index and
        // answer are copied into the function, since the list may be gone when the key comes.
        for (size_t i = 0; i < layers.size(); ++i)
            layers.at(i)->setBackFunc([this, i, a = answers[i]] {
                asked.push_back(names[i]);
                return a;
            });
    }
    void key(engine::EventKeyboard::KeyCode code, bool pressed) {
        // The event lives on the stack, so the dispatch must be done with it before this returns.
        engine::EventKeyboard event(code, pressed);
        director->getEventDispatcher()->dispatchEvent(&event);
    }
    // A full key stroke. Only its second half starts a walk, so each layer is asked once at most.
    void back() {
        key(engine::EventKeyboard::KeyCode::KEY_BACK, true);
        key(engine::EventKeyboard::KeyCode::KEY_BACK, false);
    }

    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
    engine::Vector<Layer*> layers;  // a screen, then two popups over it
    const char* names[3] = {"screen", "popup1", "popup2"};
    std::vector<std::string> asked;
};

}  // namespace

TEST_F(BackKeyTest, TheLatestLayerIsAskedFirstAndTheFirstTrueEndsTheWalk) {
    struct Case {
        const char* what;
        std::vector<bool> answers;  // screen, popup1, popup2
        bool popup2OnStage;
        std::vector<std::string> asked;
    } cases[] = {
        {"top popup handles it", {true, true, true}, true, {"popup2"}},
        {"top popup lets it through", {true, true, false}, true, {"popup2", "popup1"}},
        {"nobody handles it", {false, false, false}, true, {"popup2", "popup1", "screen"}},
        {"a popup that left the stage is not asked", {false, false, true}, false, {"popup1", "screen"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes the layers of the previous case off the stage. Adding them again from screen to
        // popup2 renews the order, with popup2 as the latest.
        scene->removeAllChildren();
        for (Layer* l : layers) scene->addChild(l);
        // In this case popup2 would answer true and end the walk, so popup1 and screen are reached
        // only if popup2 is really left out.
        if (!c.popup2OnStage) layers.at(2)->removeFromParent();  // still alive: the test holds it
        answer(c.answers);
        asked.clear();
        back();
        EXPECT_EQ(asked, c.asked);
    }
}

// The layer would answer any call with true, so an empty list shows that neither a back key press
// nor another key reached it.
TEST_F(BackKeyTest, OnlyTheBackKeyReleaseCounts) {
    scene->addChild(layers.at(0));
    answer({true, true, true});
    key(engine::EventKeyboard::KeyCode::KEY_BACK, true);
    key(engine::EventKeyboard::KeyCode::KEY_MENU, true);
    key(engine::EventKeyboard::KeyCode::KEY_MENU, false);
    key(engine::EventKeyboard::KeyCode::KEY_ENTER, false);
    EXPECT_TRUE(asked.empty());
    key(engine::EventKeyboard::KeyCode::KEY_BACK, false);
    EXPECT_EQ(asked, std::vector<std::string>{"screen"});
}

TEST_F(BackKeyTest, AHandlerThatClosesTheLayerBelowSkipsIt) {
    for (Layer* l : layers) scene->addChild(l);
    // popup1 is set to answer true. If the walk still reached it after its removal, it would be
    // noted and screen would not be asked.
    answer({true, true, false});
    Layer* popup1 = layers.at(1);
    // Replaces the function that answer gave to popup2. It changes the set of layers in the middle
    // of the walk, and the walk has to notice.
    layers.at(2)->setBackFunc([&] {
        asked.push_back("popup2");
        popup1->removeFromParent();
        return false;
    });
    back();
    EXPECT_EQ(asked, (std::vector<std::string>{"popup2", "screen"}));
}

TEST_F(BackKeyTest, ALayerIsRegisteredOnceHoweverOftenItEnters) {
    auto* center = KeypadDispatchCenter::getInstance();
    // The centre is shared by the whole process, so the test compares with the count before and
    // does not expect a fixed number.
    const size_t before = center->getDelegateCount();
    Layer* screen = layers.at(0);
    scene->addChild(screen);
    screen->onEnter();  // entered a second time without leaving
    EXPECT_EQ(center->getDelegateCount(), before + 1);
    // One exit must undo both entries. A layer listed twice would still be there and could be
    // called after it is gone.
    screen->onExit();
    EXPECT_FALSE(center->hasDelegate(screen));
    EXPECT_EQ(center->getDelegateCount(), before);
    // Without a back function a layer lets the key through.
    EXPECT_FALSE(Layer::create()->onBackKeyDown());
}
