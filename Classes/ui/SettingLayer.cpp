/*
 * Fills the settings widgets from the audio manager's current state and sends switch and slider
 * changes back to it. init() loads the layout and runs updateUI(), which caches the widget
 * pointers that the handlers later compare with or read. Entering shows the banner and plays "in";
 * the close button plays "out", whose last frame removes the layer. Leaving saves the audio
 * settings and sets the banner by the NoBannerNode count.
 */
#include "SettingLayer.h"

#include <cmath>

#include "IRCManager.h"
#include "NoBannerNode.h"
#include "QVAdsManager.h"
#include "QVAudioUtil.h"
#include "QVSystemFunction.h"
#include "engine/base/Log.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
const char* const kTag = "SettingLayer";
}

// Without a parent the layer is still returned, held only by the autorelease pool, so the caller
// must add or retain it before the pool drains.
SettingLayer* SettingLayer::showInNode(Node* parent, const DismissCallback& callback) {
    SettingLayer* layer = create();
    if (layer == nullptr) return nullptr;
    layer->setDismissCallback(callback);
    if (parent) parent->addChild(layer, kZOrder);
    else ENGINE_LOG(Warn, kTag, "no parent to show the settings in");
    return layer;
}

SettingLayer* SettingLayer::create() {
    auto* layer = new SettingLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool SettingLayer::init() {
    if (!StudioLayer::initWithCSBFile(kLayout)) return false;
    updateUI();
    return true;
}

int SettingLayer::volumeToPercent(float volume) {
    // Rounded, not truncated: 0.53 is 52.999996 in float and must come back as 53.
    const long percent = std::lround(static_cast<double>(volume) * 100.0);
    // Held to 0..100: a volume of 1.2 gives 120 and returns 100, and -0.1 gives -10 and returns 0.
    return static_cast<int>(percent < 0 ? 0 : percent > 100 ? 100 : percent);
}

void SettingLayer::updateUI() {
    Node* root = getRootNode();
    QVAudioUtil* audio = QVAudioUtil::getInstance();
    if (auto* version = findViewByName<ui::Text>(root, "versioncode")) {
        std::string text("v");
        text.append(QVSystemFunction().getAppVersionString());
        version->setString(text);
    }
    _music = findViewByName<ui::CheckBox>(root, "btn_music");
    _effect = findViewByName<ui::CheckBox>(root, "btn_effect");
    if (_music) _music->setSelected(!audio->getBgMusicState());
    if (_effect) _effect->setSelected(!audio->getEffectState());
    for (const char* name : {"user_protocol", "privacy_policy", "kids_user_protocol", "kids_privacy_policy"})
        if (Node* button = findViewByName<Node>(root, name)) button->setVisible(false);
    _volume = findViewByName<ui::Slider>(root, "volume");
    if (_volume) {
        // The maximum of 100 matches volumeToPercent() and the division by 100 in the listener;
        // another scale has to change all three.
        _volume->setMaxPercent(100);
        _volume->setPercent(volumeToPercent(audio->getBgVolume()));
        // Attached after the starting position is set, so that first fill cannot come back as a
        // player's change. Position 53 sends 0.53 to both volumes.
        _volume->addEventListener([this](Ref*, ui::Slider::EventType type) {
            if (type != ui::Slider::EventType::ON_PERCENTAGE_CHANGED || _volume == nullptr) return;
            const float v = static_cast<float>(_volume->getPercent()) / 100.f;
            ENGINE_LOG(Debug, kTag, "_pAudioSlider------->  slide %f", v);
            QVAudioUtil::getInstance()->setBgMusicVolume(v);
            QVAudioUtil::getInstance()->setEffectMusicVolume(v);
        });
    }
}

void SettingLayer::onCheckBoxClick(Ref* sender, ui::CheckBox::EventType event) {
    QVAudioUtil* audio = QVAudioUtil::getInstance();
    const bool selected = event == ui::CheckBox::EventType::SELECTED;
    if (sender == _music) {
        // Mirrors the negation in updateUI(): selecting a box closes its sound. The two places
        // have to change together.
        if (selected) audio->closeBgMusic();
        else audio->openBgMusic();
    } else if (sender == _effect) {
        if (selected) audio->closeAllEffect();
        else audio->openAllEffect();
    }
}

void SettingLayer::onButtonClick(Ref* sender, ui::Widget::TouchEventType phase) {
    if (phase != ui::Widget::TouchEventType::ENDED) return;
    auto* node = dynamic_cast<Node*>(sender);
    const std::string name = node ? node->getName() : "";
    if (name == "btn_close" && !_closing) {
        // Never reset, so a second press while "out" plays does not start the closing again.
        _closing = true;
        editor::ActionTimeline* timeline = getActionTimeLine();
        if (timeline) {
            timeline->setLastFrameCallFunc([this] {
                // removeFromParent() may drop the last reference; this one keeps the layer alive
                // until the callback ends.
                RefPtr<SettingLayer> keep(this);
                getActionTimeLine()->clearLastFrameCallFunc();
                removeFromParent();
            });
            timeline->play("out", false);
        } else {
            removeFromParent();
        }
    } else if (name == "btn_regard") {
        IRCManager::getInstance()->showUserCenter();
    }
    // The branch above may already have removed the layer, so this line uses only a singleton and
    // a constant, no member.
    QVAudioUtil::getInstance()->playEffect(kClickSound, false);
}

void SettingLayer::onEnter() {
    StudioLayer::onEnter();
    QVAdsManager::getInstance()->showBannerAds();
    if (editor::ActionTimeline* timeline = getActionTimeLine()) timeline->play("in", false);
}

void SettingLayer::onExit() {
    QVAudioUtil::getInstance()->saveAudioConfig();
    // A count of 0 shows the banner again; 1 or more keeps it hidden.
    QVAdsManager::getInstance()->setBannerVisibility(NoBannerNode::_iBannerCount < 1);
    StudioLayer::onExit();
}

void SettingLayer::onEnterTransitionDidFinish() { StudioLayer::onEnterTransitionDidFinish(); }

void SettingLayer::onExitTransitionDidStart() { StudioLayer::onExitTransitionDidStart(); }
