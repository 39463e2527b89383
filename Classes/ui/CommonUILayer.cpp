/*
 * Runs a HUD layer whose photo work is delegated to a HudPhoto owned by the layer. init() loads
 * the layout, creates the HudPhoto and lets initPreview() place the photos button out of view;
 * showPreview() and hidePreview() then slide it. Button events, including those HudPhoto passes
 * back, meet in onButtonClick(), which does the HUD's own part first and then calls the delegate.
 * The capture and photo frame calls go straight to _photo, so they need an init() that succeeded.
 */
#include "CommonUILayer.h"

#include "HudPhoto.h"
#include "QVAudioUtil.h"
#include "RigResolution.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/ui/Button.h"

using namespace engine;

// Constructor and destructor are defined here because the header only forward-declares HudPhoto,
// and unique_ptr needs the complete type to destroy it.
CommonUILayer::CommonUILayer() = default;
CommonUILayer::~CommonUILayer() = default;

CommonUILayer* CommonUILayer::create(const std::string& layout) {
    auto* layer = new CommonUILayer();
    if (layer->init(layout)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

// An empty layout name makes a plain layer without loading a layout. A failed load returns before
// _photo exists, which is why some methods test _photo for null.
bool CommonUILayer::init(const std::string& layout) {
    const bool made = layout.empty() ? CFLayer::init() : StudioLayer::initWithCSBFile(layout);
    if (!made) return false;
    // Must come before initPreview(), which asks _photo for the button.
    _photo = std::make_unique<HudPhoto>(this, HudPhoto::SaveNotice::Alert,
                                        [this](Ref* sender, ui::Widget::TouchEventType phase) { onButtonClick(sender, phase); });
    initPreview();
    if (Node* root = getRootNode())
        if (auto* next = dynamic_cast<ui::Button*>(root->seekByName("btn_next")))
            next->loadTextures(kNextImage, "", "", ui::Widget::TextureResType::LOCAL);
    HudPhoto::switchOffWidgets(getRootNode());
    return true;
}

std::vector<Node*> CommonUILayer::getCaptureLayers() const { return _photo->getCaptureLayers(); }
void CommonUILayer::setCaptureLayers(std::vector<Node*> layers) { _photo->setCaptureLayers(std::move(layers)); }
ui::Button* CommonUILayer::getPhotosButton() const { return _photo ? _photo->getPhotosButton() : nullptr; }

// A button 80 high gives a y of -80 to CFVec2; with no button the height counts as 0.
Vec2 CommonUILayer::lowPoint() const {
    ui::Button* photos = getPhotosButton();
    const float h = photos ? photos->getContentSize().height : 0.f;
    return rigFramework::CFVec2(rigFramework::SCREEN_SIZE.width * 0.5f, -h, false, false);
}

Vec2 CommonUILayer::highPoint() const {
    return rigFramework::CFVec2(rigFramework::SCREEN_SIZE.width * 0.5f, kPreviewY, false, false);
}

void CommonUILayer::initPreview() {
    if (getRootNode() == nullptr) return;
    ui::Button* photos = _photo->makePhotosButton();
    // Registered before it is placed, because lowPoint() reads the height through
    // getPhotosButton().
    _photo->setPhotosButton(photos);
    photos->setPosition(lowPoint());
    addToUILayer(photos, 0);
}

void CommonUILayer::playUIAction(const std::string& name, bool loop) {
    if (editor::ActionTimeline* timeline = getActionTimeLine()) timeline->play(name, loop);
}

// Stops the actions run on the named node; the layout's timeline is not touched.
void CommonUILayer::stopUIAction(const std::string& nodeName) {
    Node* root = getRootNode();
    if (Node* node = root ? root->seekByName(nodeName) : nullptr) node->stopAllActions();
}

// Slides between two fixed points: a slide cut short by the next one cannot shift the places.
void CommonUILayer::showPreview() {
    ui::Button* photos = getPhotosButton();
    if (photos == nullptr) return;
    // Also drops the Hide queued by a hidePreview() cut short, which would otherwise hide the
    // button after it had come back. The button is made visible again because a completed hide
    // leaves it invisible.
    photos->stopAllActions();
    photos->setVisible(true);
    photos->runAction(MoveTo::create(0.3f, highPoint()));
}

void CommonUILayer::hidePreview() {
    ui::Button* photos = getPhotosButton();
    if (photos == nullptr) return;
    photos->stopAllActions();
    photos->runAction(Sequence::create(MoveTo::create(0.3f, lowPoint()), Hide::create(), nullptr));
}

void CommonUILayer::startCapture() { _photo->startCapture(); }
void CommonUILayer::showPhotoFrame() { _photo->showPhotoFrame(); }
void CommonUILayer::hidePhotoFrame() { _photo->hidePhotoFrame(); }
void CommonUILayer::onSocialNeworkResult(int code) { _photo->onSocialNeworkResult(code); }

void CommonUILayer::onButtonClick(Ref* sender, ui::Widget::TouchEventType phase) {
    if (phase != ui::Widget::TouchEventType::ENDED) return;
    // A handler or the delegate may remove this layer, so it is held until the method returns.
    RefPtr<CommonUILayer> keep(this);
    if (auto* node = dynamic_cast<Node*>(sender)) {
        // A copy, so the name stays valid for the comparisons whatever a handler does to the node.
        const std::string name = node->getName();
        QVAudioUtil* audio = QVAudioUtil::getInstance();
        if (name == HudPhoto::kPhotosButton) {
            _photo->photosPressed();
        } else if (name == "btn_pre") {
            hidePreview();
            audio->playEffect(kClickSound, false);
        } else if (name == "btn_done") {
            node->stopAllActions();
            HudPhoto::addFinishBurst(this);
            audio->playEffect(kClickSound, false);
        } else if (name == HudPhoto::kSaveButton) {
            _photo->save();
        } else if (name == HudPhoto::kShareButton) {
            _photo->share();
        } else if (!HudPhoto::runSharedButton(name, this, kRateUsLayout)) {
            // Navigation ("btn_home", "btn_map", "btn_next") and "btn_Restart", "btn_close": the
            // click only; the scene's delegate acts.
            if (name == "btn_home" || name == "btn_map" || name == "btn_next" || name == "btn_Restart" ||
                name == "btn_close")
                audio->playEffect(kClickSound, false);
        }
    }
    // Called for each finished click whatever the name, after the HUD's own handling; other touch
    // phases do not reach it.
    if (_delegate) _delegate(sender, phase);
}

void CommonUILayer::onCheckBoxClick(Ref* sender, ui::CheckBox::EventType event) {
    HudPhoto::runSharedCheckBox(sender, event, this);
}

// The key is taken only while the photo frame is open; otherwise it is passed on.
bool CommonUILayer::onBackKeyDown() { return _photo && _photo->isFrameOpen(); }

void CommonUILayer::onEnter() { StudioLayer::onEnter(); }

void CommonUILayer::onExit() {
    // _photo is told before the base class runs its own exit.
    if (_photo) _photo->onHudExit();
    StudioLayer::onExit();
}
