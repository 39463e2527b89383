/*
 * Builds a name-entry popup from a layout and reports the typed text through a callback. init()
 * loads the layout, then updateUI() puts an edit box in place of the layout's field and
 * addCursorSprite() gives the box a cursor. The edit box's delegate calls are translated into text
 * field events, so inputTextfieldCallback() alone moves, shows or hides the cursor. A finished
 * click on the start button leads to closeStep(), at once or after the closing animation. _editBox
 * and _cursor stay null when they could not be made, so later code tests them first.
 */
#include "BandNameLayer.h"

#include <vector>

#include "NoBannerNode.h"
#include "QVAdsManager.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/renderer/Texture2D.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {
const char* const kTag = "BandNameLayer";
// The layout's outline ink: the name and the cursor in it stand out on the white name plate.
const Color3B kInk(59, 29, 46);
}  // namespace

BandNameLayer::~BandNameLayer() {
    // The box keeps a plain pointer to this popup as its delegate and is released only after this
    // body has run, so the link is cut here.
    if (_editBox) _editBox->setDelegate(nullptr);
}

void BandNameLayer::showInNode(Node* parent, const DismissCallback& callback) {
    if (parent == nullptr) {
        ENGINE_LOG(Warn, kTag, "no parent for the band-name popup: nothing shown");
        return;
    }
    BandNameLayer* popup = create();
    if (popup == nullptr) return;
    // Set before the popup joins the tree, so it is in place for whatever the add sets off.
    popup->setDismissCallback(callback);
    parent->addChild(popup, kZOrder);
}

BandNameLayer* BandNameLayer::create() {
    auto* popup = new BandNameLayer();
    if (popup->init()) {
        popup->autorelease();
        return popup;
    }
    // A popup whose init() failed has not been autoreleased yet, so it is deleted directly.
    delete popup;
    return nullptr;
}

// A layout without a root node counts as a failure too, because updateUI() uses the root without
// testing it.
bool BandNameLayer::init() {
    if (!StudioLayer::initWithCSBFile(kLayout) || getRootNode() == nullptr) {
        ENGINE_LOG(Warn, kTag, "the layout %s could not be loaded: no band-name popup", kLayout);
        return false;
    }
    updateUI();
    return true;
}

// The hidden field lends its parent, size and position to the edit box. Without a field, a 400 by
// 50 box goes to the middle of the root node.
void BandNameLayer::updateUI() {
    auto* field = findViewByName<Node>(getRootNode(), "TextField");
    Node* parent = field ? field->getParent() : getRootNode();
    Size size(400.f, 50.f);
    Vec2 at(getRootNode()->getContentSize().width / 2.f, getRootNode()->getContentSize().height / 2.f);
    if (field == nullptr) {
        ENGINE_LOG(Warn, kTag, "the layout %s has no \"TextField\": the name box sits in the middle", kLayout);
    } else {
        field->setVisible(false);
        size = field->getContentSize();
        at = field->getPosition();
    }
    // The box is 5 units taller than the field: the fallback height of 50 becomes 55.
    _editBox = ui::EditBox::create(Size(size.width, size.height + 5.f), "");
    if (_editBox == nullptr) {
        ENGINE_LOG(Warn, kTag, "the name box could not be made");
        return;
    }
    _editBox->setMaxLength(kMaxLength);
    _editBox->setFontSize(kFontSize);
    _editBox->setFontName(kFont);
    _editBox->setFontColor(Color4B(kInk.r, kInk.g, kInk.b, 255));
    parent->addChild(_editBox, 800);
    _editBox->setPosition(at);
    _editBox->setDelegate(this);
    // Comes after the box is placed, because the cursor's height is worked out from the box's
    // position.
    addCursorSprite();
}

// Fills a 5 by 50 picture with 0xff in memory: 5 * 50 * 4 = 1000 bytes of opaque white. On any
// failure _cursor stays null and the popup works without one.
void BandNameLayer::addCursorSprite() {
    constexpr int kWide = 5, kHigh = 50;
    const std::vector<unsigned char> white(size_t(kWide) * kHigh * 4, 0xff);
    RefPtr<Texture2D> texture = Texture2D::create();
    if (!texture->initWithData(white.data(), white.size(), Texture2D::PixelFormat::RGBA8888, kWide, kHigh,
                               Size(float(kWide), float(kHigh)))) {
        ENGINE_LOG(Warn, kTag, "the cursor's texture could not be made: no cursor");
        return;
    }
    _cursor = Sprite::createWithTexture(texture.get());
    if (_cursor == nullptr) return;
    // The place is worked out beside the box (its parent's space) but the cursor is the box's child.
    _cursor->setPositionY(_editBox->getPositionY() + 2.f - boxOrigin().y);
    // The tint multiplies the texture's colour, so on pure white it gives exactly the ink colour.
    _cursor->setColor(kInk);
    _editBox->addChild(_cursor);
    // Hidden until the first editing event. The blink, 0.7 s out and 0.7 s in, is started once
    // here; later events change only visibility and x.
    _cursor->setVisible(false);
    _cursor->runAction(RepeatForever::create(Sequence::create(FadeOut::create(0.7f), FadeIn::create(0.7f), nullptr)));
}

// A 400 by 55 box at (320, 200) with its anchor at (0.5, 0.5) has its corner at (120, 172.5).
Vec2 BandNameLayer::boxOrigin() const {
    const Size& size = _editBox->getContentSize();
    const Vec2& anchor = _editBox->getAnchorPoint();
    return _editBox->getPosition() - Vec2(size.width * anchor.x, size.height * anchor.y);
}

// Measures the text with a throwaway label of the same font and size, then adds it to the box's
// left edge plus a gap of 5. With the box at x 320, 400 wide, and 90 of text: 320 - 200 + 90 + 5 =
// 215. Empty text gives 125.
int BandNameLayer::getContentWidth() {
    if (_editBox == nullptr) return 0;
    float textWidth = 0.f;
    if (!_editBox->getText().empty())
        if (Label* label = Label::createWithTTF(_editBox->getText(), kFont, float(kFontSize)))
            textWidth = label->getContentSize().width;
    return int(_editBox->getPositionX() - _editBox->getContentSize().width / 2.f + textWidth + 5.f);
}

void BandNameLayer::inputTextfieldCallback(Ref*, ui::TextField::EventType event) {
    if (_cursor == nullptr) return;
    switch (event) {
        case ui::TextField::EventType::DETACH_WITH_IME:
            _cursor->setVisible(false);
            break;
        case ui::TextField::EventType::ATTACH_WITH_IME:
        case ui::TextField::EventType::INSERT_TEXT:
        case ui::TextField::EventType::DELETE_BACKWARD:
            _cursor->setVisible(true);
            // Turns the parent-space x into the box's own space: 215 less an origin of 120 puts
            // the cursor at 95.
            _cursor->setPositionX(float(getContentWidth()) - boxOrigin().x);
            break;
    }
}

void BandNameLayer::editBoxEditingDidBegin(ui::EditBox*) {
    inputTextfieldCallback(this, ui::TextField::EventType::ATTACH_WITH_IME);
}
void BandNameLayer::editBoxEditingDidEnd(ui::EditBox*) {
    inputTextfieldCallback(this, ui::TextField::EventType::DETACH_WITH_IME);
}
void BandNameLayer::editBoxTextChanged(ui::EditBox*, const std::string&) {
    inputTextfieldCallback(this, ui::TextField::EventType::INSERT_TEXT);
}
// The return key does not close the popup; that is left to "btn_start".
void BandNameLayer::editBoxReturn(ui::EditBox*) {}

void BandNameLayer::onButtonClick(Ref* sender, ui::Widget::TouchEventType phase) {
    if (phase != ui::Widget::TouchEventType::ENDED) return;
    auto* node = dynamic_cast<Node*>(sender);
    if (node == nullptr || node->getName() != "btn_start" || _closing) return;
    // Stays set for good, so more clicks during the closing animation cannot start a second close.
    _closing = true;
    editor::ActionTimeline* timeline = getActionTimeLine();
    if (timeline == nullptr) {
        closeStep();
        return;
    }
    timeline->setLastFrameCallFunc([this] { closeStep(); });
    timeline->play("bandname_out", false);
}

void BandNameLayer::closeStep() {
    if (editor::ActionTimeline* timeline = getActionTimeLine()) timeline->clearLastFrameCallFunc();
    // Read before the removal, since the box may go with the popup. The callback takes a non-const
    // reference, so it gets this local copy.
    std::string name = _editBox ? _editBox->getText() : std::string();
    if (name.empty()) name = kDefaultName;
    // The removal may free the popup: the callback is taken out and the popup held for the call.
    DismissCallback dismiss = std::move(_dismiss);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    _dismiss = nullptr;
    RefPtr<BandNameLayer> keep(this);
    if (getParent()) removeFromParent();
    if (dismiss) dismiss(name);
}

bool BandNameLayer::onBackKeyDown() { return false; }

void BandNameLayer::onEnter() {
    StudioLayer::onEnter();
    QVAdsManager::getInstance()->showBannerAds();
}

void BandNameLayer::onEnterTransitionDidFinish() {
    StudioLayer::onEnterTransitionDidFinish();
    if (editor::ActionTimeline* timeline = getActionTimeLine()) timeline->play("bandname_in", false);
}

void BandNameLayer::onExit() {
    // The banner stays visible after the popup only while the count is below 1.
    QVAdsManager::getInstance()->setBannerVisibility(NoBannerNode::_iBannerCount < 1);
    StudioLayer::onExit();
}

void BandNameLayer::onExitTransitionDidStart() { StudioLayer::onExitTransitionDidStart(); }
