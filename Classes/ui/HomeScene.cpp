/*
 * Runs the title screen. init loads the layout and adds the more-games button; the first entry
 * adds the age badge, the health notice and its strip. The play button hears touches only once the
 * logo animation has come in, or at once when there is none to wait for. A tap on it asks for a
 * video, starts the change to the map and stores a flag. The other buttons are told apart by node
 * name in onButtonClick, the OK button of the age tips included.
 */
#include "HomeScene.h"

#include "GameData.h"
#include "IRCManager.h"
#include "NoBannerNode.h"
#include "NodeHelper.h"
#include "QVAdsManager.h"
#include "QVAudioUtil.h"
#include "QVSystemFunction.h"
#include "RigResolution.h"
#include "SceneEnter.h"
#include "ShopLayer.h"
#include "engine/2d/Director.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/effects/ParticleSystemQuad.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/platform/UserDefault.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
const char* const kTag = "HomeScene";
const char* const kMusic = "sounds/background/Modern rock with lead.mp3";
const char* const kPlaySound = "sounds/ui/bt_play.mp3";
// The tips popup's sound lives in "sound/", unlike the others.
const char* const kPopSound = "sound/ui/bt_pop.mp3";
const char* const kNotice =
    "抵制不良游戏,拒绝盗版游戏。注意自我保护,谨防受骗上当。适度游戏益脑,沉迷游戏伤身。合理安排时间,享受健康生活。";
// Both stand above the badge and the notice at 100 and the notice's strip at 99, with the tips on
// top.
constexpr int kMoreGameZ = 150;
constexpr int kTipsZ = 200;
constexpr float kNoticeStripHeight = 70.f;
}  // namespace

Scene* HomeScene::createScene() {
    Scene* scene = Scene::create();
    // When the layer cannot be made, the caller still gets a scene, but an empty one.
    if (HomeScene* layer = create()) scene->addChild(layer);
    return scene;
}

HomeScene* HomeScene::create() {
    auto* layer = new HomeScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool HomeScene::init() {
    if (!initWithCSBFile(kLayoutFile)) return false;
    setName("HomeScene");
    addChild(NoBannerNode::create());
    if (_timeline) _timeline->play("default", false);
    addMoreGameButton();
    // The music button shows the sound as it is (the layout draws it on).
    if (auto* music = findViewByName<ui::Button>(_root, "btn_music")) showMusicState(music);
    return true;
}

void HomeScene::addMoreGameButton() {
    NodeHelper* helper = NodeHelper::getInstance();
    Node* node = helper->loadCSB(kMoreGameFile);
    if (node == nullptr) {
        ENGINE_LOG(Warn, kTag, "the more-games button \"%s\" cannot be loaded", kMoreGameFile);
        return;
    }
    if (editor::ActionTimeline* timeline = helper->getActionTimeLine(kMoreGameFile, node))
        timeline->play("logo_in", false);
    addToUILayer(node, kMoreGameZ, 0);
    if (auto* button = findViewByName<ui::Button>(node, "btn_moregame")) {
        // The switch decides here whether the button shows; onButtonClick asks it again, as its
        // state may differ by the time of the tap.
        button->setVisible(IRCManager::getInstance()->getSwitchState(kMoreGameSwitch));
        button->addTouchEventListener(
            [this](Ref* sender, ui::Widget::TouchEventType phase) { onClick(sender, phase); });
    }
}

void HomeScene::onEnter() {
    // Pairs with onExit, which sets the flag back to true: it is false while the title is on
    // stage.
    GameData::getInstance()->setHomeBanner(false);
    StudioLayer::onEnter();
    addAgeButtonAndNotice();
    QVAdsManager::getInstance()->showFullAds("home");
}

void HomeScene::addAgeButtonAndNotice() {
    // Made on the first entry; a later entry (a scene pushed over the title and popped) finds them.
    if (_ageButton != nullptr) return;
    if ((_ageButton = ui::Button::create(kAgePicture))) {
        _ageButton->setName(kAgeName);
        _ageButton->setAnchorPoint(Vec2(0.5f, 0.f));
        _ageButton->addTouchEventListener(
            [this](Ref* sender, ui::Widget::TouchEventType phase) { onClick(sender, phase); });
        _ageButton->setScale(0.1f);
        // The anchor is the middle of the bottom edge, so the badge stands on y 200 and is centred
        // on x 55. At scale 0.1 a picture 500 wide would span x 30 to 80.
        _ageButton->setPosition(Vec2(55, 200));
        _ageButton->setVisible(true);
        addToUILayer(_ageButton, 100, 0);
    }
    if (Label* notice = Label::createWithTTF(kNotice, kNoticeFont, 23)) {
        notice->setName(kNoticeName);
        notice->setAlignment(TextHAlignment::LEFT, TextVAlignment::TOP);
        notice->setDimensions(620, 60);
        notice->setSystemFontSize(23);
        // The box is 60 high and centred on y 30, so it takes y 0 to 60 and stays within the
        // strip, which is 70 high.
        notice->setPosition(Vec2(rigFramework::SCREEN_SIZE.width / 2, 30));
        addToUILayer(notice, 100, 0);
    } else {
        ENGINE_LOG(Warn, kTag, "the health notice's font \"%s\" cannot be read", kNoticeFont);
    }
    LayerColor* strip = LayerColor::create(Color4B(255, 0, 0, 100), Director::getInstance()->getVisibleSize().width,
                                           kNoticeStripHeight);
    strip->setName(kNoticeStripName);
    strip->setIgnoreAnchorPointForPosition(false);
    strip->setAnchorPoint(Vec2::ZERO);
    strip->setPosition(Vec2::ZERO);
    addToUILayer(strip, 99, 0);
}

void HomeScene::onEnterTransitionDidFinish() {
    StudioLayer::onEnterTransitionDidFinish();
    QVAudioUtil::getInstance()->playBackGroundMusic(kMusic, true);
    if (_timeline == nullptr || _playListening) {
        // No title animation to wait for (or it has come in before): the button works at once.
        initEventListener();
        return;
    }
    _timeline->setLastFrameCallFunc([this] { onLogoIn(); });
    _timeline->play("logo_in", false);
}

void HomeScene::onLogoIn() {
    initEventListener();
    // Cleared before the loop starts, or the end of each "logo_standby" round would lead back
    // here.
    _timeline->clearLastFrameCallFunc();
    _timeline->play("logo_standby", true);
}

void HomeScene::onExitTransitionDidStart() { StudioLayer::onExitTransitionDidStart(); }

void HomeScene::onExit() {
    StudioLayer::onExit();
    GameData::getInstance()->setHomeBanner(true);
}

// Looked up by name on each call rather than kept, so callers have to deal with null.
Node* HomeScene::getPlayNode() const { return _root ? _root->seekByName(kPlayName) : nullptr; }

void HomeScene::initEventListener() {
    if (_playListening) return;
    Node* play = getPlayNode();
    if (play == nullptr) {
        ENGINE_LOG(Warn, kTag, "the title layout has no \"%s\": nothing leads to the map", kPlayName);
        return;
    }
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onPlayTouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onPlayTouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onPlayTouchEnded(t, e); };
    listener->onTouchCancelled = [this](Touch* t, Event* e) { onPlayTouchCancelled(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, play);
    // Set only when the listener is in place. If the play node was missing, the flag stays false
    // and the next entry plays the logo and tries again.
    _playListening = true;
}

bool HomeScene::isInPlayBox(Touch* touch) const {
    Node* play = getPlayNode();
    if (play == nullptr) return false;
    // The content size does not change with setScale, so the box keeps its size while the button
    // is drawn pressed.
    const Rect box(play->convertToWorldSpace(Vec2::ZERO), play->getContentSize());
    return box.containsPoint(touch->getLocation());
}

bool HomeScene::onPlayTouchBegan(Touch* touch, Event*) {
    // Refusing the touch leaves it to other listeners, and no move or end of it comes here. Past
    // this line the play node exists, since isInPlayBox gives false without one.
    if (!isInPlayBox(touch)) return false;
    getPlayNode()->setScale(kPressedScale);
    return true;
}

void HomeScene::onPlayTouchMoved(Touch* touch, Event*) {
    if (Node* play = getPlayNode()) play->setScale(isInPlayBox(touch) ? kPressedScale : 1.f);
}

void HomeScene::onPlayTouchEnded(Touch* touch, Event*) {
    // Only how far the finger went counts, not where it was lifted.
    if (touch->getStartLocation().distance(touch->getLocation()) < kTapDistance) triggerPlayButton();
    if (Node* play = getPlayNode()) play->setScale(1.f);
}

void HomeScene::onPlayTouchCancelled(Touch*, Event*) {
    if (Node* play = getPlayNode()) play->setScale(1.f);
}

void HomeScene::triggerPlayButton() {
    // The change takes seconds: a second tap meanwhile asks for no second video or change.
    if (_playTriggered) return;
    // No method here sets the flag back, so one layer starts the change at most once.
    _playTriggered = true;
    QVAdsManager::getInstance()->showFullScreenVideoAd("start");
    SceneEnter::getInstance()->enterScene(SceneEnter::MAP, ADS_TYPE_FULLSCREEN);
    QVAudioUtil::getInstance()->playEffect(kPlaySound);
    if (Node* play = getPlayNode()) {
        if (ParticleSystemQuad* burst = ParticleSystemQuad::create(kPlayParticle)) {
            const Size size = play->getContentSize();
            // The burst is a child of the button, so half the button's size is its middle in that
            // space.
            burst->setPosition(Vec2(size.width / 2, size.height / 2));
            play->addChild(burst);
        }
    }
    UserDefault* store = UserDefault::getInstance();
    store->setBoolForKey(kMapToHomeKey, false);
    store->flush();
}

void HomeScene::onButtonClick(Ref* sender, ui::Widget::TouchEventType phase) {
    if (phase != ui::Widget::TouchEventType::ENDED) return;
    auto* node = dynamic_cast<Node*>(sender);
    if (node == nullptr) return;
    const std::string& name = node->getName();
    if (name == "btn_store") {
        ShopLayer::show();
    } else if (name == "btn_moregame") {
        IRCManager* items = IRCManager::getInstance();
        if (items->getSwitchState(kMoreGameSwitch)) items->showOppoMoreGame();
    } else if (name == "btn_music") {
        QVAudioUtil::getInstance()->switchAllAudioByVoice();
        // The picture is chosen from the audio state, so it has to be refreshed after the switch.
        if (auto* button = dynamic_cast<ui::Button*>(node)) showMusicState(button);
    } else if (name == kAgeName) {
        ageCSB();
    } else if (name == "btn_ok") {
        closeAgeTips();
    }
}

void HomeScene::showMusicState(ui::Button* button) const {
    const char* picture = QVAudioUtil::getInstance()->getAudioState() ? kMusicOn : kMusicOff;
    // The normal and the pressed state share one picture, so holding the button down does not
    // change how it looks.
    button->loadTextures(picture, picture, "");
}

void HomeScene::ageCSB() {
    // One popup at a time: the badge does nothing while the tips are up (or going).
    if (_ageTips != nullptr) return;
    QVAudioUtil::getInstance()->playEffect(kPopSound);
    NodeHelper* helper = NodeHelper::getInstance();
    Node* tips = helper->loadCSB(kTipsFile);
    if (tips == nullptr) {
        ENGINE_LOG(Warn, kTag, "the age tips \"%s\" cannot be loaded", kTipsFile);
        return;
    }
    _ageTips = tips;
    _ageTimeline = helper->getActionTimeLine(kTipsFile, tips);
    _ageClosing = false;
    addToUILayer(tips, kTipsZ, 0);
    if (_ageTimeline) {
        editor::ActionTimeline* timeline = _ageTimeline;
        timeline->setLastFrameCallFunc([timeline] { timeline->clearLastFrameCallFunc(); });
        timeline->play("in", false);
    }
    // With this off, the text keeps the box set in the layout and wraps inside it instead of
    // resizing to its content.
    if (auto* text = findViewByName<ui::Text>(tips, "Text")) text->ignoreContentAdaptWithSize(false);
    if (auto* ok = findViewByName<ui::Button>(tips, "btn_ok"))
        ok->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType phase) { onClick(sender, phase); });
}

void HomeScene::closeAgeTips() {
    if (_ageTips == nullptr || _ageClosing) return;
    // Serves both ways out: called directly when there is no timeline, or as the last-frame
    // callback of "out". Until it has run, _ageTips stays set, which keeps ageCSB from opening a
    // second popup over the one that is leaving.
    auto removeTips = [this] {
        if (_ageTimeline) _ageTimeline->clearLastFrameCallFunc();
        RefPtr<Node> keep(_ageTips);  // its timeline is the one calling
        _ageTips->removeFromParent();
        _ageTips = nullptr;
        _ageTimeline = nullptr;
        _ageClosing = false;
    };
    if (_ageTimeline == nullptr) {
        // Nothing to play it out with: it goes at once rather than staying for good.
        removeTips();
        return;
    }
    // From here a second tap on OK returns at the top, so "out" is not started over from its first
    // frame.
    _ageClosing = true;
    _ageTimeline->setLastFrameCallFunc(removeTips);
    _ageTimeline->play("out", false);
}

bool HomeScene::onBackKeyDown() {
    // The back key does not leave the game by itself: it puts up a question, and the result is
    // true whatever the player answers.
    QVSystemFunction().popAlertDialog("确认退出游戏吗？", "取消");
    return true;
}
