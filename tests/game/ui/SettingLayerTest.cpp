/*
 * Opens the settings panel from a small layout and checks by taps that its two check boxes, its
 * volume slider and its close button reach the audio singleton and the user defaults. The tests
 * run one frame after showing the panel, look widgets up by name, and tap at the world point of
 * their anchor. QVAudioUtil outlives each panel, so a state set before one opens is what that
 * panel must show.
 */
#include <gtest/gtest.h>

#include <string>

#include "QVSystemFunction.h"
#include "SettingLayer.h"
#include "UiFixture.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using engine::Vec2;

namespace {

// The touchable widgets stand at least 100 points apart in height and none is taller than 60, so a
// tap on one anchor cannot land on a neighbour.
const char* kSetting = R"({
  "format": "bandstyle-layout",
  "root": {"kind": "Node", "name": "setting_root", "size": [640, 960], "children": [
    {"kind": "Text", "name": "versioncode", "position": [320, 200], "text": "?"},
    {"kind": "CheckBox", "name": "btn_music", "position": [400, 600], "size": [60, 60], "background": "box.png", "cross": "box.png"},
    {"kind": "CheckBox", "name": "btn_effect", "position": [400, 500], "size": [60, 60], "background": "box.png", "cross": "box.png"},
    {"kind": "Slider", "name": "volume", "position": [320, 400], "size": [300, 30], "bar": "box.png", "ball": "box.png"},
    {"kind": "Button", "name": "btn_regard", "position": [320, 300], "size": [200, 60]},
    {"kind": "Button", "name": "privacy_policy", "position": [100, 100], "size": [60, 60]},
    {"kind": "Button", "name": "btn_close", "position": [560, 800], "size": [60, 60]}
  ]},
  "timeline": {"duration": 40, "animations": [{"name": "in", "start": 0, "end": 20}, {"name": "out", "start": 21, "end": 40}],
               "tracks": []}
})";

class SettingTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        writeText("res/setting.csb", kSetting);
    }
    SettingLayer* open() {
        SettingLayer* layer = SettingLayer::showInNode(scene, nullptr);
        frame();
        return layer;
    }
    template <typename T>
    T* find(SettingLayer* layer, const char* name) {
        return layer->findViewByName<T>(layer->getRootNode(), name);
    }
    // Zero in anchor-relative space is the node's own anchor point, so this gives the world point
    // that tap() takes.
    Vec2 at(engine::Node* n) { return n->convertToWorldSpaceAR(Vec2::ZERO); }
};

}  // namespace

// The boxes work inverted: selected means the sound is off. The first tap selects and silences,
// the second brings the sound back, and a panel opened while the sound is off must start out
// selected.
TEST_F(SettingTest, TheBoxesShowAndDriveTheSwitchesBothWays) {
    QVAudioUtil* audio = QVAudioUtil::getInstance();
    struct Case {
        const char* box;
        std::function<bool()> state;
        std::function<void()> switchOff;
    } cases[] = {
        {"btn_music", [&] { return audio->getBgMusicState(); }, [&] { audio->closeBgMusic(); }},
        {"btn_effect", [&] { return audio->getEffectState(); }, [&] { audio->closeAllEffect(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        SettingLayer* layer = open();
        auto* box = find<engine::ui::CheckBox>(layer, c.box);
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isSelected()) << "sound on: not selected";
        tap(at(box));
        EXPECT_TRUE(box->isSelected());
        EXPECT_FALSE(c.state());
        tap(at(box));
        EXPECT_TRUE(c.state());
        layer->removeFromParent();
        // Off when opened: the box shows selected.
        c.switchOff();
        layer = open();
        EXPECT_TRUE(find<engine::ui::CheckBox>(layer, c.box)->isSelected());
        tap(at(find<engine::ui::CheckBox>(layer, c.box)));
        EXPECT_TRUE(c.state());
        layer->removeFromParent();
    }
}

// Guards the round trip from percent to float and back. 0.53f is stored slightly below 0.53, so
// times 100 it is about 52.999997 and a plain cast to int would give 52; 0.59f would drop to 58 in
// the same way. A volume above 1 is capped, as 1.5 gives 100.
TEST_F(SettingTest, TheSliderShowsEveryStoredVolumeAsItWasLeft) {
    QVAudioUtil* audio = QVAudioUtil::getInstance();
    for (int percent = 0; percent <= 100; ++percent) {
        audio->setBgMusicVolume(static_cast<float>(percent) / 100.f);
        SettingLayer* layer = open();
        EXPECT_EQ(find<engine::ui::Slider>(layer, "volume")->getPercent(), percent);
        layer->removeFromParent();
    }
    EXPECT_EQ(SettingLayer::volumeToPercent(0.53f), 53);
    EXPECT_EQ(SettingLayer::volumeToPercent(0.59f), 59);
    EXPECT_EQ(SettingLayer::volumeToPercent(1.5f), 100);
}

TEST_F(SettingTest, MovingTheSliderSetsBothVolumesAndClosingSavesThem) {
    SettingLayer* layer = open();
    // Closing takes the panel off the scene, so this reference keeps it alive for the getParent()
    // check at the end.
    engine::RefPtr<SettingLayer> keep(layer);
    EXPECT_EQ(find<engine::ui::Text>(layer, "versioncode")->getString(), "v" + QVSystemFunction().getAppVersionString());
    EXPECT_FALSE(find<engine::Node>(layer, "privacy_policy")->isVisible());
    EXPECT_FALSE(layer->onBackKeyDown());
    auto* slider = find<engine::ui::Slider>(layer, "volume");
    tap(at(slider));  // the middle of the bar
    const int percent = slider->getPercent();
    EXPECT_NEAR(percent, 50, 1);
    QVAudioUtil* audio = QVAudioUtil::getInstance();
    EXPECT_FLOAT_EQ(audio->getBgVolume(), percent / 100.f);
    // Empties the record of sounds, so the click found below can only come from the close button.
    played();
    tap(at(find<engine::Node>(layer, "btn_close")));
    EXPECT_TRUE(playedSound(SettingLayer::kClickSound));
    frames(30);
    EXPECT_EQ(layer->getParent(), nullptr) << "gone after \"out\"";
    // Saved on the way out: a fresh store reads the volume back.
    engine::UserDefault::destroyInstance();
    // The fallback of -1 is no possible slider value, so a key that was never saved fails the
    // comparison.
    EXPECT_FLOAT_EQ(engine::UserDefault::getInstance()->getFloatForKey("BgVolume", -1.f), percent / 100.f);
    EXPECT_FLOAT_EQ(engine::UserDefault::getInstance()->getFloatForKey("EffectVolume", -1.f), percent / 100.f);
}
