#pragma once
#include "StudioLayer.h"

namespace engine {
class Event;
class Scene;
class Touch;
namespace ui {
class Button;
}
}  // namespace engine

// The title screen: the title layout with its logo animation, the play button that leads to the
// map hub, the more-games button, the age badge with its tips popup and the health notice on its
// strip along the bottom. Every entry asks for the "home" interstitial.
class HomeScene : public StudioLayer {
public:
    static constexpr const char* kLayoutFile = "res/home.csb";
    static constexpr const char* kMoreGameFile = "res/btn_moregame.csb";
    static constexpr const char* kTipsFile = "res/app_tips.csb";
    static constexpr const char* kPlayName = "play";
    static constexpr const char* kAgeName = "_Age";
    static constexpr const char* kAgePicture = "bg/8.png";
    static constexpr const char* kMusicOn = "ui/home/e_btn_music_d.png";
    static constexpr const char* kMusicOff = "ui/home/e_btn_music_s.png";
    static constexpr const char* kPlayParticle = "particle/play.plist";
    static constexpr const char* kMapToHomeKey = "mapToHome";
    static constexpr const char* kMoreGameSwitch = "MutualPush";
    static constexpr const char* kNoticeFont = "fonts/zhankugaoduanhei.ttf";
    static constexpr const char* kNoticeName = "health_notice";
    static constexpr const char* kNoticeStripName = "health_strip";
    // A press that moves this far from where it began is no tap.
    static constexpr float kTapDistance = 10.f;
    static constexpr float kPressedScale = 1.2f;

    // A scene holding a new HomeScene layer as its only child (the router's factory for the
    // title, also the logo scene's).
    static engine::Scene* createScene();
    static HomeScene* create();
    bool init() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;

    // The host's alert asking whether to quit; the key goes no further.
    bool onBackKeyDown() override;
    void onButtonClick(engine::Ref* sender, engine::ui::Widget::TouchEventType phase) override;

    // The play button's touches, installed once the logo has come in.
    void initEventListener();
    bool onPlayTouchBegan(engine::Touch* touch, engine::Event* event);
    void onPlayTouchMoved(engine::Touch* touch, engine::Event* event);
    void onPlayTouchEnded(engine::Touch* touch, engine::Event* event);
    void onPlayTouchCancelled(engine::Touch* touch, engine::Event* event);
    // Leaves for the map hub, once: a second trigger before the change does nothing.
    void triggerPlayButton();
    // Opens the age tips popup; nothing while one is open.
    void ageCSB();

    engine::Node* getPlayNode() const;
    bool isPlayListening() const { return _playListening; }
    bool hasTriggeredPlay() const { return _playTriggered; }
    engine::ui::Button* getAgeButton() const { return _ageButton; }
    engine::Node* getAgeTips() const { return _ageTips; }

protected:
    HomeScene() = default;

private:
    void addMoreGameButton();
    void addAgeButtonAndNotice();
    void onLogoIn();
    void closeAgeTips();
    // The play node's box: its lower-left corner in world space, its unscaled content size.
    bool isInPlayBox(engine::Touch* touch) const;
    void showMusicState(engine::ui::Button* button) const;

    engine::ui::Button* _ageButton = nullptr;
    engine::Node* _ageTips = nullptr;
    engine::editor::ActionTimeline* _ageTimeline = nullptr;
    bool _ageClosing = false;
    bool _playListening = false;
    bool _playTriggered = false;
};
