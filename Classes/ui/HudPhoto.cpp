/*
 * Photographs the scene behind a HUD layer and shows the result in a frame that can be saved,
 * shared or turned away like a page. photosPressed starts a flash, its end opens showPhotoFrame,
 * which calls takePhoto before building the frame, and turnPageAndClose or showReward takes the
 * frame down again. The _turning flag pairs one screen lock with one unlock, whichever path ends
 * the turn. Deferred steps that use this object first test a weak pointer to the layer, since the
 * two share a lifetime. Shared button, check box and finish effect helpers for the HUD classes are
 * here too.
 */
#include "HudPhoto.h"

#include <algorithm>

#include "GameData.h"
#include "IRCManager.h"
#include "NodeHelper.h"
#include "QVAdsManager.h"
#include "PopDialog.h"
#include "QVAudioUtil.h"
#include "QVSocialNetwork.h"
#include "QVSystemFunction.h"
#include "RigResolution.h"
#include "SettingLayer.h"
#include "ShopLayer.h"
#include "VirtualCurrencyLayer.h"
#include "engine/2d/Director.h"
#include "engine/2d/Layer.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/effects/NodeGrid.h"
#include "engine/effects/PageTurn3D.h"
#include "engine/effects/ParticleSystemQuad.h"
#include "engine/ui/CheckBox.h"
#include "engine/renderer/Image.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
const char* const kTag = "HudPhoto";
// Cells of the page-turn mesh, 10 across and 15 down; the photo bends along these cells.
const Size kTurnGrid(10, 15);

Size visibleSize() { return Director::getInstance()->getVisibleSize(); }

// The +1000 popup of a paid share; it collects once, and a popup that leaves before its collect
// (the scene changed under it) pays the reward straight to the balance.
class GiftPopup : public Node {
public:
    static GiftPopup* create() {
        auto* popup = new GiftPopup();
        popup->autorelease();
        return popup;
    }
    // Pays the reward through the scene's currency counter, with its animation, or straight to the
    // balance when the running scene has no counter. _owed drops before the payment, so a repeated
    // call, or the onExit that follows removal, pays nothing more.
    void collect() {
        if (!_owed) return;
        _owed = false;
        Scene* scene = Director::getInstance()->getRunningScene();
        auto* counter = NodeHelper::getInstance()->findViewByName<VirtualCurrencyLayer>(scene, VirtualCurrencyLayer::kCommonName);
        if (counter) {
            counter->addVirtualCurrencyWithAction(
                HudPhoto::kShareReward,
                Vec2(rigFramework::SCREEN_SIZE.width * 0.5f, rigFramework::SCREEN_SIZE.height * 0.5f), true);
        } else {
            IRCManager::getInstance()->addVGC(HudPhoto::kShareReward);
        }
    }
    // Must run before Node::onExit and must not assume a press: a popup already collected passes
    // through silently, one still owed is paid here.
    void onExit() override {
        if (_owed) {
            ENGINE_LOG(Info, kTag, "the share reward left before its collect: %d fans paid", HudPhoto::kShareReward);
            collect();
        }
        Node::onExit();
    }
    RefPtr<editor::ActionTimeline> timeline;
    // Set by the first release of the collect button, so further releases during the closing
    // animation are ignored. It is separate from _owed because the payment waits for that
    // animation to end.
    bool collecting = false;

private:
    bool _owed = true;
};
}  // namespace

// The layer is kept as a bare pointer, so this object must not outlive it. The handler is stored
// because the photos, save and share buttons are created later and are bound to it then.
HudPhoto::HudPhoto(CFLayer* hud, SaveNotice notice, StudioLayer::TouchHandler buttonHandler)
    : _hud(hud), _notice(notice), _handler(std::move(buttonHandler)) {}

// Defined here rather than in the header because releasing the held capture needs the full
// RenderTexture type, which the header only forward-declares.
HudPhoto::~HudPhoto() = default;

// Finds the largest area with the mount's proportions that fits the visible area. The larger of
// the two ratios is the binding one: a 600 x 800 mount on 720 x 1280 gives 0.833 and 0.625, so s
// is 0.833 and the result 720 x 960. Any size that is zero or negative returns the visible size
// unchanged, which avoids a division by zero.
Size HudPhoto::captureSize(const Size& mount, const Size& visible) {
    if (visible.width <= 0.f || visible.height <= 0.f || mount.width <= 0.f || mount.height <= 0.f) return visible;
    const float s = std::max(mount.width / visible.width, mount.height / visible.height);
    return Size(mount.width / s, mount.height / s);
}

// The button is neither added to a parent nor remembered here: the caller places it and passes it
// to setPhotosButton, without which the frame cannot hide and show it.
ui::Button* HudPhoto::makePhotosButton() const {
    ui::Button* button = ui::Button::create(kPhotosImage, "", "");
    button->setName(kPhotosButton);
    button->setAnchorPoint(Vec2(0.5f, 0.f));
    button->addTouchEventListener(_handler);
    button->setVisible(false);
    return button;
}

// Null entries are dropped and the rest held weakly, so this list keeps no layer alive. Order
// matters: takePhoto hangs the watermark on the last surviving one.
void HudPhoto::setCaptureLayers(std::vector<Node*> layers) {
    _captureLayers.clear();
    for (Node* n : layers)
        if (n) _captureLayers.emplace_back(n);
}

// If all the layers have gone the result is empty, and takePhoto then treats the HUD as one
// without layers of its own.
std::vector<Node*> HudPhoto::getCaptureLayers() const {
    std::vector<Node*> out;
    for (const auto& n : _captureLayers)
        if (Node* node = n.get()) out.push_back(node);
    return out;
}

// Looks the frame up by name in the UI layer, so it stays true while the page turn is running and
// becomes false once hidePhotoFrame has removed the node.
bool HudPhoto::isFrameOpen() const { return _hud->getUILayer() && _hud->getUILayer()->getChildByName(kFrameName); }

Node* HudPhoto::getFrameLayer() const { return _frame.get(); }

void HudPhoto::startCapture() {
    const Size v = visibleSize();
    LayerColor* flash = LayerColor::create(Color4B(255, 255, 255, 180), v.width, v.height);
    flash->setIgnoreAnchorPointForPosition(false);
    flash->setAnchorPoint(Vec2(0.5f, 0.5f));
    flash->setPosition(Vec2(v.width * 0.5f, v.height * 0.5f));
    // Starts hidden, so that what appears is the blinking and not a steady white sheet before it.
    flash->setVisible(false);
    flash->setName("photo_flash");
    _hud->addToUILayer(flash, 0);
    // The callback uses this, which is valid only while the layer lives; the weak pointer is
    // tested first for that reason.
    WeakPtr<CFLayer> hud(_hud);
    flash->runAction(Sequence::create(Blink::create(0.35f, 2), CallFunc::create([hud, this] {
                                          if (hud.get()) showPhotoFrame();
                                      }),
                                      RemoveSelf::create(), nullptr));
}

// Returns null when there is nothing to draw. The watermark and the HUD's visibility are changed
// just for the duration of the capture and put back before returning, so an early return added in
// between would leave them altered on screen.
RenderTexture* HudPhoto::takePhoto(const Size& size) {
    std::vector<Node*> layers = getCaptureLayers();
    // Without layers of its own (the achievement tower) the photo is what the layer lies on,
    // without the HUD itself.
    const bool ownParent = layers.empty();
    Node* parent = _hud->getParent();
    if (ownParent && parent) layers.push_back(parent);
    if (layers.empty()) {
        ENGINE_LOG(Warn, kTag, "nothing to photograph: no capture layers and no parent");
        return nullptr;
    }
    // The earlier visibility is remembered rather than assumed, so a HUD that was already hidden
    // stays hidden afterwards.
    const bool hudVisible = _hud->isVisible();
    if (ownParent) _hud->setVisible(false);

    // The capture draws the layers moved by (size - visible) / 2; the watermark is placed against
    // that so it lands in the photo's bottom-right corner whatever the proportions.
    const Size v = visibleSize();
    // For a 720 x 960 photo of a 720 x 1280 view the offset is (0, -160). A corner point of (704,
    // 96) in the photo therefore becomes (704, 256) in the layer, and the capture's shift of -160
    // brings it back to 96.
    const Vec2 offset((size.width - v.width) * 0.5f, (size.height - v.height) * 0.5f);
    Node* last = layers.back();
    Sprite* mark = Sprite::create(kWatermark);
    if (mark) {
        mark->setAnchorPoint(Vec2(1.f, 0.f));
        mark->setPosition(rigFramework::CFVec2(size.width - 16.f, size.height * 0.1f, false, false) - offset);
        mark->setName("photo_watermark");
        last->addChild(mark, kWatermarkZOrder);
    } else {
        ENGINE_LOG(Warn, kTag, "no watermark \"%s\": the photo goes without", kWatermark);
    }
    RenderTexture* photo = NodeHelper::getInstance()->captureScreenWithSize(layers, size);
    // Drawn into the photo only: it never shows on screen.
    if (mark) mark->removeFromParent();
    if (ownParent) _hud->setVisible(hudVisible);
    return photo;
}

// Any open frame is closed first, which also ends a turn in progress and its screen lock. The
// photo is taken before the new frame joins the tree, otherwise the frame could appear in its own
// picture.
void HudPhoto::showPhotoFrame() {
    Layer* ui = _hud->getUILayer();
    if (ui == nullptr) return;
    if (ui->getChildByName(kFrameName)) hidePhotoFrame();
    if (ui::Button* photos = _photosButton.get()) photos->setVisible(false);

    Sprite* bg = Sprite::create(kFrameBg);
    Sprite* mount = Sprite::create(kMount);
    if (bg == nullptr) bg = Sprite::create();
    if (mount == nullptr) {
        ENGINE_LOG(Warn, kTag, "no photo mount \"%s\": the photo fills the screen", kMount);
        mount = Sprite::create();
        // With the visible size as the mount's size, captureSize returns the full view and the
        // photo's scale becomes 1.
        mount->setContentSize(visibleSize());
    }
    const Size v = visibleSize();
    const Size m = mount->getContentSize();
    const Size c = captureSize(m, v);
    // Scale that brings the photo back to the mount: 720 wide shown on a 600 wide mount gives
    // 0.833. Since the proportions match, the width alone is enough.
    const float s = c.width > 0.f ? m.width / c.width : 1.f;

    // Held strongly because save and share read the pixels later. Closing the frame does not
    // release it; a newer photo or a save does.
    _capture = takePhoto(c);
    Sprite* photo = nullptr;
    if (RenderTexture* capture = _capture.get()) {
        photo = Sprite::createWithTexture(capture->getSprite()->getTexture());
        // A render texture is stored bottom row first, so the picture is flipped to stand upright.
        photo->setFlippedY(true);
        photo->setScale(s);
    }

    LayerColor* frame = LayerColor::create(Color4B(0, 0, 0, 160));
    frame->setName(kFrameName);
    NodeHelper::getInstance()->setLayerColorCenterOfScreen(frame);
    ui->addChild(frame, kFrameZOrder);
    _frame = frame;

    bg->setName(kFrameBgName);
    bg->setPosition(Vec2(rigFramework::SCREEN_SIZE.width * 0.5f, rigFramework::SCREEN_SIZE.height * 0.5f + 50.f));
    const Size b = bg->getContentSize();
    mount->setPosition(Vec2(b.width * 0.5f, b.height * 0.5f + 50.f));
    bg->addChild(mount, 100);
    if (photo) {
        photo->setAnchorPoint(Vec2(0.5f, 0.5f));
        photo->setPosition(Vec2(m.width * 0.5f, m.height * 0.5f));
        photo->setName("photo");
        mount->addChild(photo);
    }

    // The grid wraps the whole picture with its buttons, so the page turn bends them together
    // while the dark layer behind stays flat.
    NodeGrid* grid = NodeGrid::create(Rect(0, 0, v.width, v.height));
    grid->setContentSize(v);
    grid->setPosition(Vec2::ZERO);
    frame->addChild(grid, kFrameZOrder);
    grid->addChild(bg);
    grid->setTarget(bg);
    _grid = grid;

    ui::Button* saveButton = ui::Button::create(kSaveImage, "", "");
    saveButton->setName(kSaveButton);
    // Save sits 80 to the right of the background's middle and share 80 to the left: with a width
    // of 600 they are at 380 and 220.
    saveButton->setPosition(Vec2(b.width * 0.5f + 80.f, 85.f));
    saveButton->addTouchEventListener(_handler);
    bg->addChild(saveButton, kFrameZOrder);
    _saveButton = saveButton;
    ui::Button* shareButton = ui::Button::create(kShareImage, "", "");
    shareButton->setName(kShareButton);
    shareButton->setPosition(Vec2(b.width * 0.5f - 80.f, 85.f));
    shareButton->addTouchEventListener(_handler);
    bg->addChild(shareButton, kFrameZOrder);
    _shareButton = shareButton;

    WeakPtr<CFLayer> hud(_hud);
    NodeHelper::getInstance()->addNodeEvent(
        frame,
        [hud, this](NodeHelper::_EventParams params) {
            // Closing needs a touch that ends inside the frame; other phases fall through without
            // sound or effect.
            if (!hud.get() || !params.isTouchEndedInSide()) return;
            QVAudioUtil::getInstance()->playEffect(kClickSound, false);
            turnPageAndClose();
        },
        true);

    // The hint is shown just while a share can earn the reward. It hangs at the button's top-right
    // corner and loops; a layout that fails to load leaves the button without it.
    if (GameData::getInstance()->shareEnabled) {
        if (Node* hint = NodeHelper::getInstance()->loadCSB(kShareHint)) {
            const Size sb = shareButton->getContentSize();
            hint->setPosition(Vec2(sb.width, sb.height));
            hint->setName("share_hint");
            shareButton->addChild(hint, 100);
            if (editor::ActionTimeline* timeline = NodeHelper::getInstance()->getActionTimeLine(kShareHint, hint))
                timeline->play("standby", true);
        }
    }
    _turning = false;
}

// Leaves the photos button alone: callers that want it back show it themselves. Calling this with
// no frame open is harmless, and the unlock happens only if a turn still holds the lock.
void HudPhoto::hidePhotoFrame() {
    if (Layer* ui = _hud->getUILayer()) ui->removeChildByName(kFrameName);
    // A turn cut short (the reward closed the frame under it) gives the screen back.
    if (_turning) NodeHelper::getInstance()->unlockScreen();
    _turning = false;
}

// The flag is set before the lock, so a second call during the turn returns early and cannot lock
// twice. The unlock comes from hidePhotoFrame at the end of the turn, or from onHudExit if the
// layer leaves first.
void HudPhoto::turnPageAndClose() {
    NodeGrid* grid = _grid.get();
    if (grid == nullptr || _turning) return;
    _turning = true;
    NodeHelper::getInstance()->lockScreen();
    WeakPtr<CFLayer> hud(_hud);
    grid->runAction(Sequence::create(PageTurn3D::create(kTurnSeconds, kTurnGrid), CallFunc::create([hud, this] {
                                         if (!hud.get()) {
                                             // With the layer gone this object's members may not
                                             // be touched, so the lock is released directly
                                             // through the singleton.
                                             NodeHelper::getInstance()->unlockScreen();
                                             return;
                                         }
                                         if (ui::Button* photos = _photosButton.get()) photos->setVisible(true);
                                         hidePhotoFrame();
                                     }),
                                     nullptr));
}

// The click sounds even when nothing is saved. The pixels are copied into an image before the
// capture is dropped, and dropping it makes a second press return at the null check.
void HudPhoto::save() {
    QVAudioUtil::getInstance()->playEffect(kClickSound, false);
    RenderTexture* capture = _capture.get();
    if (capture == nullptr || _turning) return;
    Image* image = capture->newImage();
    // Copied to a local so that the callback captures the value and not this object.
    const SaveNotice notice = _notice;
    // The answer may come after the layer has gone: it touches only the running scene.
    QVSystemFunction().saveToAlbum(
        image,
        [notice](bool saved) {
            if (!saved) return;
            if (notice == SaveNotice::Alert) {
                QVSystemFunction().popAlertDialog(kSaved, "");
                return;
            }
            Scene* scene = Director::getInstance()->getRunningScene();
            if (scene == nullptr) return;
            Label* label = Label::createWithTTF(kSaved, kSavedFont, 30);
            if (label == nullptr) return;
            label->setName("photo_saved");
            label->setAnchorPoint(Vec2(1.f, 0.5f));
            label->setAlignment(TextHAlignment::CENTER);
            const Size v = visibleSize();
            label->setPosition(Vec2(v.width * 0.5f, v.height * 0.5f));
            scene->addChild(label, kPopupZOrder);
            // The label rises 150 over two seconds, then the ad is requested, then the label
            // removes itself. The ad thus waits for the message to be seen.
            label->runAction(Sequence::create(EaseOut::create(MoveBy::create(2.f, Vec2(0, 150)), 0.6f),
                                              CallFunc::create([] { QVAdsManager::getInstance()->showFullScreenVideoAd(kSaveAd); }),
                                              RemoveSelf::create(), nullptr));
        },
        kSaveFolder);
    _capture.reset();
    turnPageAndClose();
}

// The picture is shared whether or not a reward is due; the result callback is installed only
// while shareEnabled is up. It is set before the share starts, so that even an immediate answer
// finds it.
void HudPhoto::share() {
    RenderTexture* capture = _capture.get();
    if (capture != nullptr) {
        Image* image = capture->newImage();
        if (GameData::getInstance()->shareEnabled) {
            WeakPtr<CFLayer> hud(_hud);
            QVSocialNetwork::getInstance()->shareResultCallback = [hud, this](int code) {
                if (hud.get()) onSocialNeworkResult(code);
            };
        }
        QVSocialNetwork::getInstance()->shareWithImage(image);
    } else {
        ENGINE_LOG(Warn, kTag, "no photo to share");
    }
    QVAudioUtil::getInstance()->playEffect(kClickSound, false);
}

// The result code plays no part here; rewardStep decides by the flag. Posting matters because
// showReward clears the very callback that leads to this call.
void HudPhoto::onSocialNeworkResult(int) {
    WeakPtr<CFLayer> hud(_hud);
    HudPhoto* photo = this;
    EngineThread::post([hud, photo] { rewardStep(hud, photo); });
}

// Static because the photo pointer may be stale on arrival: it must not be used until the weak
// layer pointer has been checked. A layer that has gone or left the stage returns before the flag
// is lowered, so the chance to earn is not used up.
void HudPhoto::rewardStep(const WeakPtr<CFLayer>& hud, HudPhoto* photo) {
    CFLayer* layer = hud.get();
    if (layer == nullptr || !layer->isRunning()) return;
    GameData* data = GameData::getInstance();
    // A result that finds the flag down has been paid (or earns nothing): only the first counts.
    if (!data->shareEnabled) return;
    // Lowered before anything is shown, so a second posted result stops at the check above.
    // delayResetShareStatus is called along with it to bring the flag back later.
    data->shareEnabled = false;
    data->delayResetShareStatus();
    photo->showReward();
}

void HudPhoto::showReward() {
    if (ui::Button* photos = _photosButton.get()) photos->setVisible(true);
    hidePhotoFrame();
    QVSocialNetwork::getInstance()->shareResultCallback = nullptr;

    // The popup goes beside the HUD, on its parent, and falls back to the HUD itself when there is
    // none.
    Node* parent = _hud->getParent() ? _hud->getParent() : static_cast<Node*>(_hud);
    GiftPopup* popup = GiftPopup::create();
    popup->setName("share_gift");
    Node* root = NodeHelper::getInstance()->loadCSB(kGiftPopup);
    if (root == nullptr) {
        ENGINE_LOG(Warn, kTag, "no reward popup \"%s\": %d fans paid at once", kGiftPopup, kShareReward);
        // This popup never enters the scene, so its onExit cannot pay; the reward has to be
        // collected explicitly.
        popup->collect();
        return;
    }
    popup->setContentSize(root->getContentSize());
    popup->addChild(root);
    parent->addChild(popup, kPopupZOrder);
    editor::ActionTimeline* timeline = NodeHelper::getInstance()->getActionTimeLine(kGiftPopup, root);
    popup->timeline = timeline;
    if (timeline) {
        // The entry animation hands over to the standby one at its last frame. The press handler
        // below replaces this callback, otherwise standby would start again when gift_click ends.
        timeline->setLastFrameCallFunc([timeline] { timeline->play("gift_standby", false); });
        timeline->play("gift_in", false);
    }
    if (auto* quantity = NodeHelper::getInstance()->findViewByName<ui::Text>(root, "quantity"))
        quantity->setString("+" + std::to_string(kShareReward));
    // Both the press and the delayed finish hold the popup weakly: if it leaves during the closing
    // animation, finish does nothing and onExit has already paid.
    WeakPtr<GiftPopup> weak(popup);
    NodeHelper::getInstance()->findViewByName<ui::Widget>(
        root, "btn_get", [weak](Ref*, ui::Widget::TouchEventType phase) {
            GiftPopup* p = weak.get();
            if (p == nullptr || phase != ui::Widget::TouchEventType::ENDED || p->collecting) return;
            p->collecting = true;
            QVAudioUtil::getInstance()->playEffect(kClickSound, false);
            auto finish = [weak] {
                GiftPopup* q = weak.get();
                if (q == nullptr) return;
                if (q->timeline) q->timeline->clearLastFrameCallFunc();
                // Collect comes before removal, so the onExit caused by removeFromParent finds
                // nothing owed.
                q->collect();
                q->removeFromParent();
            };
            if (editor::ActionTimeline* t = p->timeline.get()) {
                t->setLastFrameCallFunc([t, finish] {
                    t->clearLastFrameCallFunc();
                    finish();
                });
                t->play("gift_click", false);
            } else {
                finish();
            }
        });
}

// Clearing _turning after the unlock keeps a later hidePhotoFrame from unlocking a second time.
void HudPhoto::onHudExit() {
    QVSocialNetwork::getInstance()->shareResultCallback = nullptr;
    if (_turning) NodeHelper::getInstance()->unlockScreen();
    _turning = false;
}

// Returns false, without a sound, for a name it does not handle, so the caller can go on to its
// own buttons. Branches that reach the end share the common click; rate-us and settings return
// early to avoid sounding twice.
bool HudPhoto::runSharedButton(const std::string& name, StudioLayer* hud, const char* rateUsLayout) {
    QVAudioUtil* audio = QVAudioUtil::getInstance();
    if (name == "btn_shop") {
        ShopLayer::show();
    } else if (name.empty()) {
        QVSystemFunction().showMoreGame();
    } else if (name == "btn_forparrents") {
        QVSystemFunction().showPrivacy();
    } else if (name == "btn_rateus") {
        PopDialog::showInNode(hud, "rateus_in", [] { QVSystemFunction().rateUs(); }, nullptr, [] {}, rateUsLayout);
        audio->playEffect(kPopSound, false);
        return true;
    } else if (name == "btn_setting") {
        // No click of its own: the settings popup sounds as it opens.
        SettingLayer::showInNode(hud, nullptr);
        return true;
    } else {
        return false;
    }
    audio->playEffect(kClickSound, false);
    return true;
}

// A sender that is not a node, or a name other than the two handled, is ignored. Without a
// timeline the fold box stays silent as well.
void HudPhoto::runSharedCheckBox(Ref* sender, ui::CheckBox::EventType event, StudioLayer* hud) {
    auto* node = dynamic_cast<Node*>(sender);
    if (node == nullptr) return;
    const std::string& name = node->getName();
    if (name == "fold") {
        editor::ActionTimeline* timeline = hud->getActionTimeLine();
        if (timeline == nullptr) return;
        timeline->play(event == ui::CheckBox::EventType::SELECTED ? "btn_fold_open" : "btn_fold_unfold", false);
        QVAudioUtil::getInstance()->playEffect(kFolderSound, false);
    } else if (name == "btn_music") {
        // The switch comes before the click, so the click is played under the new audio state.
        QVAudioUtil::getInstance()->switchAllAudio();
        QVAudioUtil::getInstance()->playEffect(kClickSound, false);
    }
}

// Widgets are both hidden and disabled, so they neither draw nor take touches. A name that is
// absent or belongs to another widget type is skipped by the cast.
void HudPhoto::switchOffWidgets(Node* root) {
    if (root == nullptr) return;
    if (auto* music = dynamic_cast<ui::CheckBox*>(root->seekByName("btn_music"))) {
        music->setEnabled(false);
        music->setVisible(false);
    }
    if (auto* parents = dynamic_cast<ui::Button*>(root->seekByName("btn_forparrents"))) {
        parents->setVisible(false);
        parents->setEnabled(false);
    }
    if (auto* shop = dynamic_cast<ui::Button*>(root->seekByName("btn_shop"))) {
        shop->setEnabled(false);
        shop->setVisible(false);
    }
}

void HudPhoto::addFinishBurst(CFLayer* hud) {
    ParticleSystemQuad* burst = ParticleSystemQuad::create(kFinishParticle);
    if (burst == nullptr) {
        ENGINE_LOG(Warn, kTag, "no finish burst \"%s\"", kFinishParticle);
        return;
    }
    // A burst that stayed after playing would be drawn (and kept) for the rest of the scene.
    burst->setAutoRemoveOnFinish(true);
    burst->setName("finish_burst");
    // 50 in from the top-right corner: on a 720 x 1280 screen the burst is at (670, 1230).
    burst->setPosition(Vec2(rigFramework::SCREEN_SIZE.width - 50.f, rigFramework::SCREEN_SIZE.height - 50.f));
    hud->addToUILayer(burst, 100);
}

// The 0.5 s lock outlasts the 0.35 s flash, so the frame opens while touches are still blocked and
// a quick second press cannot start another capture. Lengthening the flash means lengthening this
// delay too.
void HudPhoto::photosPressed() {
    NodeHelper::getInstance()->lockScreen();
    _hud->runAction(Sequence::create(DelayTime::create(0.5f),
                                     CallFunc::create([] { NodeHelper::getInstance()->unlockScreen(); }), nullptr));
    startCapture();
    QVAudioUtil::getInstance()->playEffect(kCameraSound, false);
}
