#pragma once
#include <functional>
#include <string>

#include "StudioLayer.h"

namespace engine::ui {
class CheckBox;
class Slider;
}  // namespace engine::ui

// The settings popup ("res/setting.csb"): music and effect switches (a selected box means that
// sound is off), one volume for both, the version text and the user centre. Every change goes
// straight to the audio manager; leaving saves the audio settings once more.
class SettingLayer : public StudioLayer {
public:
    using DismissCallback = std::function<void(const std::string&)>;

    static constexpr const char* kLayout = "res/setting.csb";
    static constexpr const char* kClickSound = "sounds/ui/bt_common.mp3";
    static constexpr int kZOrder = 200;

    static SettingLayer* showInNode(engine::Node* parent, const DismissCallback& callback);
    static SettingLayer* create();

    bool init() override;
    // Stored; nothing calls it.
    void setDismissCallback(const DismissCallback& callback) { _dismiss = callback; }
    void updateUI();

    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    // The back key goes on to the layers below.
    bool onBackKeyDown() override { return false; }
    void onButtonClick(engine::Ref* sender, engine::ui::Widget::TouchEventType phase) override;
    void onCheckBoxClick(engine::Ref* sender, engine::ui::CheckBox::EventType event) override;

    // The slider's position for a stored volume: the nearest whole percent.
    static int volumeToPercent(float volume);

protected:
    SettingLayer() = default;

private:
    DismissCallback _dismiss;
    engine::ui::CheckBox* _music = nullptr;
    engine::ui::CheckBox* _effect = nullptr;
    engine::ui::Slider* _volume = nullptr;
    bool _closing = false;
};
