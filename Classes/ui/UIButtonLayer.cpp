/*
 * Runs a button layer that switches between its ordinary buttons and a photo preview by changing
 * the names and images of the same buttons. dispatch() picks the action from a button's current
 * name, so rename() changes what a press does as well as how it looks. showPreview() and
 * hidePreview() play "btn_out", swap the buttons on its last frame and play "btn_in". Photo work
 * goes to the owned HudPhoto, which init() creates before the preview setup needs it. A released
 * press also goes to _delegate when one is set.
 */
#include "UIButtonLayer.h"

#include "HudPhoto.h"
#include "QVAudioUtil.h"
#include "RigResolution.h"
#include "SceneEnter.h"
#include "engine/2d/Layer.h"
#include "engine/actions/ActionInterval.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {
const char* const kPhotosLowName = "btn_photos";

// Keeps the photos button in the middle of the width; callers pass -100 for its parked place and
// 100 for its shown one.
Vec2 photosPoint(float y) { return rigFramework::CFVec2(rigFramework::SCREEN_SIZE.width * 0.5f, y, false, false); }
}  // namespace

UIButtonLayer::UIButtonLayer() = default;
UIButtonLayer::~UIButtonLayer() = default;

UIButtonLayer* UIButtonLayer::create(const std::string& layout, bool preview) {
    auto* layer = new UIButtonLayer();
    if (layer->init(layout, preview)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool UIButtonLayer::init(const std::string& layout, bool preview) {
    // An empty layout gives a plain layer without a root; the button and node lookups below then
    // find nothing and their callers do nothing.
    const bool made = layout.empty() ? CFLayer::init() : StudioLayer::initWithCSBFile(layout);
    if (!made) return false;
    // Must come before initPreview(), which uses _photo unchecked. Touches on the helper's widgets
    // return through onButtonClick(), like those of the layout.
    _photo = std::make_unique<HudPhoto>(this, HudPhoto::SaveNotice::LabelThenAd,
                                        [this](Ref* sender, ui::Widget::TouchEventType phase) { onButtonClick(sender, phase); });
    setPreviewEnable(preview);
    initPreview();
    if (editor::ActionTimeline* timeline = getActionTimeLine())
        if (_lastFrameDelegate) timeline->setLastFrameCallFunc(_lastFrameDelegate);
    HudPhoto::switchOffWidgets(getRootNode());
    return true;
}

// The helper exists only once the base init has succeeded; before that the list is empty.
std::vector<Node*> UIButtonLayer::getCaptureLayers() const { return _photo ? _photo->getCaptureLayers() : std::vector<Node*>(); }

void UIButtonLayer::setCaptureLayers(std::vector<Node*> layers) {
    if (_photo) _photo->setCaptureLayers(std::move(layers));
}

ui::Button* UIButtonLayer::getPhotosButton() const { return _photo ? _photo->getPhotosButton() : nullptr; }

// The first button of that name, depth first: a plain name search would stop at the first node
// of the name, and the empty name is also that of widgets' inner parts.
static ui::Button* firstButton(Node* node, const std::string& name) {
    if (node == nullptr) return nullptr;
    // A node with the right name that is no button is passed over, but its children are still
    // searched.
    if (auto* button = dynamic_cast<ui::Button*>(node))
        if (button->getName() == name) return button;
    for (Node* child : node->getChildren())
        if (ui::Button* found = firstButton(child, name)) return found;
    return nullptr;
}

ui::Button* UIButtonLayer::findButton(const std::string& name) const { return firstButton(getRootNode(), name); }

// Later lookups must use the new name, and the next press takes the branch of that name in
// dispatch(). Only the normal image is given. If no button has the old name, nothing changes.
void UIButtonLayer::rename(const std::string& from, const std::string& to, const std::string& image) const {
    if (ui::Button* button = findButton(from)) {
        button->loadTextures(image, "", "", ui::Widget::TextureResType::LOCAL);
        button->setName(to);
    }
}

void UIButtonLayer::initPreview() {
    if (!getPreviewEnable() || getRootNode() == nullptr) return;
    // A layer with preview starts outside it, so its next button begins as "btn_done", whose press
    // leads to showPreview().
    rename("btn_next", "btn_done", kDoneImage);
    ui::Button* photos = _photo->makePhotosButton();
    photos->setPosition(photosPoint(-100.f));
    addToUILayer(photos, 0);
    // From here on getPhotosButton() returns this button, which is how showPreview() and
    // hidePreview() reach it to slide it in and out.
    _photo->setPhotosButton(photos);
}

void UIButtonLayer::playUIAction(const std::string& name, bool loop) {
    if (editor::ActionTimeline* timeline = getActionTimeLine()) timeline->play(name, loop);
}

void UIButtonLayer::playUIAction(const std::string& nodeName, Action* action) {
    Node* root = getRootNode();
    Node* node = root ? root->seekByName(nodeName) : nullptr;
    // With no such node the action is not run, and a null action is ignored.
    if (node && action) node->runAction(action);
}

void UIButtonLayer::stopUIAction(const std::string& nodeName) {
    Node* root = getRootNode();
    // Stops everything running on the node, including actions that playUIAction() did not start.
    if (Node* node = root ? root->seekByName(nodeName) : nullptr) node->stopAllActions();
}

void UIButtonLayer::setButtonVisable(const std::string& name, bool visible) {
    if (ui::Button* button = findButton(name)) button->setVisible(visible);
}

void UIButtonLayer::playRewardBtnAnimate() {
    // The empty name finds the first unnamed button in the layout.
    ui::Button* button = findButton("");
    if (button == nullptr) return;
    // One swing takes 0.3 + 0.5 + 0.2 = 1 second and ends upright at 0 degrees, so the second
    // starts from the same angle and the whole lasts 2 seconds.
    button->runAction(Repeat::create(
        Sequence::create(RotateTo::create(0.3f, 10.f), RotateTo::create(0.5f, -10.f), RotateTo::create(0.2f, 0.f), nullptr), 2));
}

void UIButtonLayer::showPreview() {
    editor::ActionTimeline* timeline = getActionTimeLine();
    if (timeline) {
        // The swap waits for the end of "btn_out", so the buttons do not change while they are
        // still leaving. The callback clears itself first, or the end of "btn_in" could run the
        // swap again.
        timeline->setLastFrameCallFunc([this, timeline] {
            timeline->clearLastFrameCallFunc();
            rename("btn_map", "btn_pre", kBackImage);
            rename("btn_done", "btn_next", kNextImage);
            timeline->play("btn_in", false);
            if (ui::Button* photos = getPhotosButton()) {
                photos->setVisible(true);
                photos->runAction(MoveTo::create(0.3f, photosPoint(100.f)));
            }
        });
    }
    // Reported before "btn_out" starts, whereas hidePreview() reports false only after the buttons
    // have changed back.
    if (_previewCallback) _previewCallback(true);
    if (timeline) timeline->play("btn_out", false);
}

void UIButtonLayer::hidePreview() {
    editor::ActionTimeline* timeline = getActionTimeLine();
    if (timeline) {
        timeline->setLastFrameCallFunc([this, timeline] {
            timeline->clearLastFrameCallFunc();
            // The reverse of the swap in showPreview(). Both pairs must stay mirrored, or a later
            // lookup by name would miss its button.
            rename("btn_pre", "btn_map", kMapImage);
            rename("btn_next", "btn_done", kDoneImage);
            timeline->play("btn_in", false);
            if (_previewCallback) _previewCallback(false);
            if (Layer* bg = getBgLayer())
                if (Node* banner = bg->getChildByName("remove_banner")) banner->removeFromParent();
        });
        timeline->play("btn_out", false);
    }
    if (ui::Button* photos = getPhotosButton()) {
        photos->setVisible(true);
        // Ends a slide-in that may still be running, so two moves do not pull the button to
        // different places. This slide runs alongside "btn_out" and does not wait for it.
        photos->stopAllActions();
        photos->runAction(MoveTo::create(0.3f, photosPoint(-100.f)));
    }
}

// These four calls use the helper unchecked, so they need a layer whose init() succeeded, as
// create() returns.
void UIButtonLayer::startCapture() { _photo->startCapture(); }
void UIButtonLayer::showPhotoFrame() { _photo->showPhotoFrame(); }
void UIButtonLayer::hidePhotoFrame() { _photo->hidePhotoFrame(); }
void UIButtonLayer::onSocialNeworkResult(int code) { _photo->onSocialNeworkResult(code); }

void UIButtonLayer::onButtonClick(Ref* sender, ui::Widget::TouchEventType phase) {
    if (phase != ui::Widget::TouchEventType::ENDED) return;
    // The delegate may replace the scene: the layer stays alive through its own handling.
    RefPtr<UIButtonLayer> keep(this);
    if (auto* node = dynamic_cast<Node*>(sender)) dispatch(node);
    // Called after the layer's own handling. The renames of the preview switch come later, on a
    // last frame, so the delegate still sees the name that was pressed.
    if (_delegate) _delegate(sender, phase);
}

void UIButtonLayer::dispatch(Node* sender) {
    // A copy, because a branch may lead to the button being renamed or released while the name is
    // still in use.
    const std::string name = sender->getName();
    QVAudioUtil* audio = QVAudioUtil::getInstance();
    const bool preview = getPreviewEnable();
    if (name == "btn_home") {
        SceneEnter::getInstance()->enterScene(SceneEnter::HOME, ADS_TYPE_FULLSCREEN);
        audio->playEffect(kClickSound, false);
    } else if (name == "btn_rateus") {
        HudPhoto::runSharedButton(name, this, kRateUsLayout);
    } else if (name == "btn_map" || name == "btn_next") {
        // Only the click sound happens here; anything more for these two names is up to _delegate.
        audio->playEffect(kClickSound, false);
    } else if (name == kPhotosLowName && preview) {
        _photo->photosPressed();
    } else if (name == "btn_pre" && preview) {
        hidePreview();
        audio->playEffect(kClickSound, false);
    } else if (name == "btn_done" && preview) {
        // An action started through playUIAction(), perhaps an endless one, would otherwise go on
        // after the button is renamed.
        sender->stopAllActions();
        HudPhoto::addFinishBurst(this);
        showPreview();
        audio->playEffect(kClickSound, false);
    } else if (name == "btn_Restart" && preview) {
        // Restart closes the photo frame and leaves the preview, while "btn_close" below closes
        // only the frame.
        hidePhotoFrame();
        hidePreview();
        audio->playEffect(kClickSound, false);
    } else if (name == "btn_close" && preview) {
        hidePhotoFrame();
        audio->playEffect(kClickSound, false);
    } else if (name == HudPhoto::kSaveButton) {
        _photo->save();
    } else if (name == HudPhoto::kShareButton) {
        _photo->share();
    } else {
        HudPhoto::runSharedButton(name, this, kRateUsLayout);
    }
}

void UIButtonLayer::onCheckBoxClick(Ref* sender, ui::CheckBox::EventType event) {
    HudPhoto::runSharedCheckBox(sender, event, this);
}

// Takes the back key only while the photo frame is open; otherwise the key is left to others.
bool UIButtonLayer::onBackKeyDown() { return _photo && _photo->isFrameOpen(); }

void UIButtonLayer::onEnter() { StudioLayer::onEnter(); }

void UIButtonLayer::onExit() {
    if (_photo) _photo->onHudExit();
    StudioLayer::onExit();
}
