/*
 * Loads a popup from a layout, shows it over a parent node and turns a button press into one of
 * two callbacks. showInNode builds the dialog through create and init, records it in m_pPopDialog,
 * adds it to the parent, stores the callbacks and starts the pop-in. onButtonClick maps the
 * pressed button's name to dialogClose, which shrinks the panel, runs the chosen callback and then
 * takes the dialog off its parent. The shared pointer m_pPopDialog decides whether a new dialog
 * may open, so each way out sets it back to null.
 */
#include "PopDialog.h"

#include "QVAudioUtil.h"
#include "RigResolution.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/ActionTimeline.h"

using namespace engine;

PopDialog* PopDialog::m_pPopDialog = nullptr;

namespace {
const char* const kTag = "PopDialog";
}

PopDialog::PopDialog() = default;

PopDialog::~PopDialog() {
    // A dialog made directly with create is not the recorded one, so its end must not clear the
    // pointer to another that is open.
    if (m_pPopDialog == this) m_pPopDialog = nullptr;
}

void PopDialog::showInNode(Node* parent, const std::string& showAnimation, const Callback& yes, Node* anchor,
                           const Callback& no, const std::string& layout) {
    if (m_pPopDialog != nullptr || parent == nullptr) return;
    PopDialog* dialog = create(layout, anchor);
    if (dialog == nullptr) {
        ENGINE_LOG(Error, kTag, "no dialog from \"%s\": it needs a panel named \"%s\"", layout.c_str(), kContentName);
        return;
    }
    m_pPopDialog = dialog;
    parent->addChild(dialog, kZOrder);
    dialog->setYesBtnCall(yes);
    dialog->setNoBtnCall(no);
    dialog->dialogShow(showAnimation);
}

void PopDialog::clearDialog() {
    if (m_pPopDialog == nullptr) return;
    PopDialog* dialog = m_pPopDialog;
    // Cleared before the removal, which may drop the last reference to the dialog; the local
    // pointer carries it into the call.
    m_pPopDialog = nullptr;
    dialog->removeFromParent();
}

PopDialog* PopDialog::create(const std::string& layout, Node* anchor) {
    auto* dialog = new PopDialog();
    if (dialog->init(layout, anchor)) {
        dialog->autorelease();
        return dialog;
    }
    delete dialog;
    return nullptr;
}

bool PopDialog::init(const std::string& layout, Node* anchor) {
    if (!StudioLayer::initWithCSBFile(layout)) return false;
    if (anchor) {
        const Size size = anchor->getContentSize();
        _shrinkPoint = anchor->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f));
    } else {
        _shrinkPoint = rigFramework::CFVec2(320, 480, false, false);
    }
    // Without its panel the dialog could neither pop in nor shrink away.
    _content = findViewByName<Node>(getRootNode(), kContentName);
    if (_content == nullptr) return false;
    // It pops and shrinks about its centre; the panel stays where it was drawn, its position now
    // naming its centre.
    const Vec2 oldAnchor = _content->getAnchorPoint();
    const Size size = _content->getContentSize();
    // The shift leads from the old anchor to the centre: a panel 400 wide at scale 1, anchored at
    // its left edge at x = 100, moves by 0.5 * 400 to x = 300 and covers the same area as before.
    if (!_content->isIgnoreAnchorPointForPosition())
        _content->setPosition(_content->getPosition() + Vec2((0.5f - oldAnchor.x) * size.width * _content->getScaleX(),
                                                             (0.5f - oldAnchor.y) * size.height * _content->getScaleY()));
    _content->setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void PopDialog::dialogShow(const std::string& animation) {
    if (editor::ActionTimeline* timeline = getActionTimeLine()) timeline->play(animation, false);
    if (_content == nullptr) return;
    // The panel overshoots to 1.2 and settles at 1, 0.3 seconds in all.
    _content->runAction(Sequence::create(ScaleTo::create(0.2f, 1.2f), ScaleTo::create(0.1f, 1.f),
                                         CallFunc::create([] {}), nullptr));
}

void PopDialog::dialogClose(bool yes) {
    if (_content == nullptr || _closing) return;
    // Nothing sets this back, so a closing dialog cannot be used again; a new one has to be
    // created.
    _closing = true;
    // The shrink point is a world point; the panel moves in its parent's space.
    Node* parent = _content->getParent();
    const Vec2 target = parent ? parent->convertToNodeSpace(_shrinkPoint) : _shrinkPoint;
    auto* shrink = Spawn::create(EaseBackIn::create(MoveTo::create(0.5f, target)),
                                 EaseBackIn::create(ScaleTo::create(0.5f, 0.f)), nullptr);
    _content->runAction(Sequence::create(shrink, CallFunc::create([this, yes] {
                                             // The callback may change scene or clear the dialog:
                                             // this dialog stays alive until the call is over.
                                             RefPtr<PopDialog> keep(this);
                                             // A copy, so the running function survives if the
                                             // callback sets a new one on this dialog.
                                             Callback chosen = yes ? _yes : _no;
                                             if (chosen) chosen();
                                             // Until here the dialog counts as open, so a
                                             // showInNode made inside the callback is dropped
                                             // unless clearDialog came first. If another dialog
                                             // was opened that way, the comparison leaves its
                                             // pointer alone.
                                             if (m_pPopDialog == this) m_pPopDialog = nullptr;
                                             if (getParent()) removeFromParent();
                                         }),
                                         nullptr));
}

void PopDialog::onButtonClick(Ref* sender, ui::Widget::TouchEventType phase) {
    if (phase != ui::Widget::TouchEventType::ENDED) return;
    auto* node = dynamic_cast<Node*>(sender);
    const std::string name = node ? node->getName() : "";
    if (name == kYesButton) dialogClose(true);
    else if (name == kNoButton || name == kCloseButton) dialogClose(false);
    // The sound goes with the release of whatever widget reports here, also one whose name matches
    // no button.
    QVAudioUtil::getInstance()->playEffect(kClickSound, false);
}

void PopDialog::onExit() {
    StudioLayer::onExit();
    // However the dialog leaves the stage (its scene replaced, its parent removed), it is no
    // longer the open one.
    if (m_pPopDialog == this) m_pPopDialog = nullptr;
}
