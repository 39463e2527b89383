/*
 * Drives StudioLayer through a small layout written to the temporary asset root, with real touch
 * input on its widgets and a recording audio backend to hear the result. Screen is the layer under
 * test with its callbacks logged, and the fixture writes the files and supplies show() and
 * played(). A typical case calls show(), touches a widget at its world position, then compares the
 * logged phases or events and the effects from played(). That call empties the recording as it
 * reads, so each comparison covers just what happened since the one before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NodeHelper.h"
#include "QVAudioUtil.h"
#include "StartupFixture.h"
#include "StudioLayer.h"
#include "VirtualCurrencyLayer.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/events/TouchInput.h"
#include "engine/audio/AudioBackendRecording.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Text.h"

using engine::Vec2;
using Phase = engine::ui::Widget::TouchEventType;
namespace ui = engine::ui;

namespace {

// A screen: a button "ok" with its click sound, a check box "sound" with its own, a text
// "title" and a second node named "ok" further down.
const char* kScreen = R"({
  "format": "bandstyle-layout",
  "root": {"kind": "Node", "name": "screen", "size": [640, 960], "children": [
    {"kind": "Button", "name": "ok", "position": [100, 100], "size": [80, 40], "children": [
      {"kind": "Node", "name": "ok_Audio", "components": [{"kind": "Audio", "file": "click.mp3"}]}]},
    {"kind": "CheckBox", "name": "sound", "position": [300, 100], "size": [40, 40], "background": "box.png",
     "cross": "box.png", "children": [
      {"kind": "Node", "name": "sound_Audio", "components": [{"kind": "Audio", "file": "tick.mp3"}]}]},
    {"kind": "Text", "name": "title", "position": [320, 800], "text": "hello"},
    {"kind": "Node", "name": "deep", "children": [{"kind": "Sprite", "name": "ok"}]}
  ]},
  "timeline": {"duration": 10, "animations": [{"name": "in", "start": 0, "end": 10}], "tracks": []}
})";

// The layer under test with its two callbacks logged. The button override still passes the call on
// to StudioLayer, so the base behaviour stays in play. The check box override does not, which
// means the tick sound the tests hear comes by another way than the base callback.
class Screen : public StudioLayer {
public:
    // Gives back an autoreleased layer whatever came of the layout, so a caller who wants to keep
    // it has to add it to a parent, as show() does.
    static Screen* create(const std::string& path) {
        auto* s = new Screen();
        s->initWithCSBFile(path);
        s->autorelease();
        return s;
    }
    void onButtonClick(engine::Ref* sender, Phase phase) override {
        phases.push_back(int(phase));
        StudioLayer::onButtonClick(sender, phase);
    }
    void onCheckBoxClick(engine::Ref* sender, ui::CheckBox::EventType event) override { events.push_back(int(event)); }
    // Stored as plain ints so they compare with literal lists. In phases 0 is began, 1 moved, 2
    // ended and 3 cancelled; in events the first toggle of a fresh box gives 0 and the next one 1.
    std::vector<int> phases, events;
};

class StudioLayerTest : public StartupFixture {
protected:
    // Sets up a 640 x 960 view, the size of the layout's root, in place of the base fixture's 320
    // x 480. The pictures differ in size, a.png 8 x 8 and b.png 16 x 4, so a sprite's content size
    // tells which one it shows. The audio singleton is dropped after the user defaults were
    // renewed, so the next getInstance() starts from those.
    void SetUp() override {
        SetUpView(640, 960);
        writeText("res/screen.csb", kScreen);
        writeText("click.mp3", "sound");
        writeText("tick.mp3", "sound");
        writeSolidPng("box.png", 40, 40, engine::Color4B(0, 0, 255, 255));
        writeSolidPng("a.png", 8, 8, engine::Color4B(255, 0, 0, 255));
        writeSolidPng("b.png", 16, 4, engine::Color4B(0, 255, 0, 255));
        QVAudioUtil::destroyInstance();
        scene = runScene();
    }
    // The audio singleton goes before the base ends the audio engine and drops the user defaults.
    void TearDown() override {
        QVAudioUtil::destroyInstance();
        StartupFixture::TearDown();
    }
    // Effects played since the last call.
    std::vector<std::string> played() {
        std::vector<std::string> paths;
        auto* rec = engine::SimpleAudioEngine::getInstance()->getRecordingBackend();
        for (const auto& c : rec->calls())
            if (c.kind == engine::AudioCallKind::PlayEffect) paths.push_back(c.path);
        // Clears every recorded call, not just the effects, so a test that wants to see music
        // calls must read them before this runs.
        rec->clearCalls();
        return paths;
    }
    Screen* show() {
        Screen* s = Screen::create("res/screen.csb");
        scene->addChild(s);
        // The result is thrown away on purpose: it drops effects recorded while the audio was
        // being switched or the layer was being built, so the test hears its own touches alone.
        played();
        return s;
    }
    engine::TouchInput* input() { return engine::Director::getInstance()->getTouchInput(); }
    engine::Scene* scene = nullptr;
};

}  // namespace

// With no root to search, both lookups are handed a null node and must answer null. The log has to
// name the missing path.
TEST_F(StudioLayerTest, AMissingLayoutStillGivesALayerWithoutRoot) {
    StudioLayer* layer = StudioLayer::createWithCSB("res/absent.csb");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getRootNode(), nullptr);
    EXPECT_EQ(layer->getActionTimeLine(), nullptr);
    EXPECT_TRUE(engine::log::capturedContains("res/absent.csb"));
    EXPECT_EQ(layer->findViewByName<engine::Node>(layer->getRootNode(), "ok"), nullptr);
    EXPECT_EQ(NodeHelper::getInstance()->findViewByName<engine::Node>(layer->getRootNode(), "ok"), nullptr);
}

TEST_F(StudioLayerTest, TheLayoutFillsTheVisibleAreaOnTheUILayerWithItsTimeline) {
    Screen* s = show();
    engine::Node* root = s->getRootNode();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getParent(), s->getUILayer());
    EXPECT_EQ(root->getContentSize(), director->getVisibleSize());
    ASSERT_NE(s->getActionTimeLine(), nullptr);
    // The single action on the root is the layout's timeline; a second one would mean that
    // something else was started on it.
    EXPECT_EQ(root->getNumberOfRunningActions(), 1u);
}

// The lookup settles on the first node with the name and then checks its type; it does not go on
// to a later namesake. The layout has a button "ok" and, under "deep", a sprite "ok", so asking
// for a sprite finds the button and gives null.
TEST_F(StudioLayerTest, LookupsByNameAndType) {
    Screen* s = show();
    engine::Node* root = s->getRootNode();
    EXPECT_NE(s->findViewByName<ui::Button>(root, "ok"), nullptr);
    EXPECT_EQ(s->findViewByName<ui::Text>(root, "ok"), nullptr);             // wrong type
    EXPECT_EQ(s->findViewByName<engine::Sprite>(root, "ok"), nullptr);       // the button comes first
    EXPECT_EQ(s->findViewByName<engine::Node>(root, "screen"), root);
    int touched = 0;
    // Asked for as a plain node, yet the handler is still attached, because the node found is a
    // widget underneath.
    auto* title = s->findViewByName<engine::Node>(root, "title", [&](engine::Ref*, Phase) { ++touched; });
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(static_cast<ui::Widget*>(title)->hasTouchEventListener());
    // findViewByName<node> with a handler on a plain node attaches nothing and still answers it.
    EXPECT_NE(s->findViewByName<engine::Node>(root, "deep", [&](engine::Ref*, Phase) { ++touched; }), nullptr);

    // The fans counter is found as its own type, and only as that.
    VirtualCurrencyLayer* counter = VirtualCurrencyLayer::create();
    // The counter is found under kCommonName without the test naming it. Renaming it afterwards
    // leaves the plain node as the sole bearer of that name, and the typed lookup must refuse it.
    scene->addChild(counter);
    auto* helper = NodeHelper::getInstance();
    EXPECT_EQ(helper->findViewByName<VirtualCurrencyLayer>(scene, VirtualCurrencyLayer::kCommonName), counter);
    counter->setName("elsewhere");
    engine::Node* impostor = engine::Node::create();
    impostor->setName(VirtualCurrencyLayer::kCommonName);
    scene->addChild(impostor);
    EXPECT_EQ(helper->findViewByName<VirtualCurrencyLayer>(scene, VirtualCurrencyLayer::kCommonName), nullptr);
}

TEST_F(StudioLayerTest, ButtonsReportEveryPhaseAndSoundOnceOnRelease) {
    struct Case {
        const char* what;
        bool allAudio, effects;
        bool releaseInside;
        std::vector<int> phases;
        std::vector<std::string> sounds;
    } cases[] = {
        {"released on the button", true, true, true, {0, 1, 2}, {"click.mp3"}},
        {"slid off and cancelled", true, true, false, {0, 1, 3}, {}},
        {"all audio off", false, true, true, {0, 1, 2}, {}},
        {"effects off", true, false, true, {0, 1, 2}, {}},
    };
    // Each row starts from an empty stage, so the previous row's button no longer lies under the
    // same touch point, and sets both audio switches itself.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->removeAllChildren();
        QVAudioUtil* audio = QVAudioUtil::getInstance();
        // switchAllAudio() is a toggle, so it is called just when the state differs from the
        // wanted one. Switching off plays a click of its own, which show() discards further down.
        if (audio->getAudioState() != c.allAudio) audio->switchAllAudio();
        if (c.effects) audio->openAllEffect();
        else audio->closeAllEffect();
        Screen* s = show();
        ui::Button* ok = s->findViewByName<ui::Button>(s->getRootNode(), "ok");
        const Vec2 at = ok->convertToWorldSpaceAR(Vec2::ZERO);
        input()->touchBegan(1, at);
        input()->touchMoved(1, at + Vec2(2, 0));
        // The button is 80 x 40 at (100, 100), so (600, 900) is far outside it: the touch then
        // ends as phase 3 instead of 2, and no sound is due.
        input()->touchEnded(1, c.releaseInside ? at : Vec2(600, 900));
        EXPECT_EQ(s->phases, c.phases);
        EXPECT_EQ(played(), c.sounds);
    }
}

TEST_F(StudioLayerTest, ACheckBoxSoundsOnEveryToggleAndTheSoundSwitchFollowsTheAudioState) {
    Screen* s = show();
    ui::CheckBox* box = s->findViewByName<ui::CheckBox>(s->getRootNode(), "sound");
    const Vec2 at = box->convertToWorldSpaceAR(Vec2::ZERO);
    // Two taps tick and untick the box, so it is unselected again when the second half begins.
    for (int i = 0; i < 2; ++i) {
        input()->touchBegan(1, at);
        input()->touchEnded(1, at);
    }
    EXPECT_EQ(s->events, (std::vector<int>{0, 1}));
    EXPECT_EQ(played(), (std::vector<std::string>{"tick.mp3", "tick.mp3"}));

    // As the sound switch: selected means sound off; a toggle switches all audio.
    QVAudioUtil* audio = QVAudioUtil::getInstance();
    ASSERT_TRUE(audio->getAudioState());
    // From here the box's own tick.mp3 is no longer heard; the effect named here takes its place.
    s->setMusicClick("sound", "click.mp3");
    EXPECT_FALSE(box->isSelected());
    input()->touchBegan(1, at);
    input()->touchEnded(1, at);
    EXPECT_FALSE(audio->getAudioState());
    // Only the audio manager's own switching-off click: the effect asked for is not heard.
    EXPECT_EQ(played(), std::vector<std::string>{"sound/ui/bt_common.mp3"});
    // This tap unticks the box. Audio is on again by the time the effect is due, so click.mp3 is
    // heard this time.
    input()->touchBegan(1, at);
    input()->touchEnded(1, at);
    EXPECT_TRUE(audio->getAudioState());
    EXPECT_EQ(played(), std::vector<std::string>{"click.mp3"});
    s->setMusicClick("absent");  // nothing happens
}

// The sprite is expected at the middle of SCREEN_SIZE, 640 / 2 = 320 and 1136 / 2 = 568, so the
// size is set before the background is made. The base teardown puts the global back to zero.
TEST_F(StudioLayerTest, OneBackgroundSpriteWhosePictureIsSwapped) {
    rigFramework::SCREEN_SIZE = engine::Size(640, 1136);
    Screen* s = show();
    s->setBackground("a.png");
    s->setBackground("b.png");
    ASSERT_EQ(s->getBgLayer()->getChildrenCount(), 1u);
    auto* bg = dynamic_cast<engine::Sprite*>(s->getBgLayer()->getChildren().at(0));
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getContentSize(), engine::Size(16, 4));
    EXPECT_FLOAT_EQ(bg->getScale(), 1.05f);
    EXPECT_EQ(bg->getPosition(), Vec2(320, 568));
}

// The child's own visible flag is never touched; hiding the parent alone must turn the answer to
// false.
TEST_F(StudioLayerTest, VisibilityCountsEveryAncestor) {
    Screen* s = show();
    engine::Node* parent = engine::Node::create();
    engine::Node* child = engine::Node::create();
    parent->addChild(child);
    s->addToContentLayer(parent);
    EXPECT_TRUE(s->isNodeVisiable(child));
    parent->setVisible(false);
    EXPECT_FALSE(s->isNodeVisiable(child));
}
