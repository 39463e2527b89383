/*
 * Wraps a picture button that is thrown away and rebuilt at each change of state, in a node that
 * takes over the button's size. The state picks both the picture and the click listener of the new
 * button. In the normal state a click first turns the toggle to clicked and then informs the
 * strip, which sets the other toggles back through setStatusNormal.
 */
#include "TapToggle.h"

#include "TapControlView.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/Button.h"

TapToggle* TapToggle::create(const std::string& normalPicture, const std::string& clickedPicture,
                             const std::string& disabledPicture) {
    auto* toggle = new TapToggle(normalPicture, clickedPicture, disabledPicture);
    toggle->autorelease();
    return toggle;
}

TapToggle::TapToggle(const std::string& normalPicture, const std::string& clickedPicture,
                     const std::string& disabledPicture)
    : _normalPicture(normalPicture), _clickedPicture(clickedPicture), _disabledPicture(disabledPicture) {
    setStatusNormal();
}

TapToggle::~TapToggle() = default;

void TapToggle::setStatusNormal() { showState(false); }

void TapToggle::setStatusClicked() { showState(true); }

void TapToggle::showState(bool clicked) {
    // _button is a plain pointer that stays valid as long as the button is a child, so the old one
    // is detached before the pointer is overwritten.
    if (_button) _button->removeFromParent();
    _clicked = clicked;
    _button = engine::ui::Button::create(clicked ? _clickedPicture : _normalPicture, "", _disabledPicture,
                                         engine::ui::Widget::TextureResType::LOCAL);
    // Without a new button the clicked flag has changed all the same, while the node keeps its
    // previous size.
    if (!_button) return;
    _button->setPressedActionEnabled(true);
    _button->setAnchorPoint(engine::Vec2::ZERO);
    _button->setPosition(engine::Vec2::ZERO);
    // A fresh widget of a disabled toggle stays disabled.
    if (_disabled) _button->setEnabled(false);
    if (clicked) {
        _button->addClickEventListener([](engine::Ref*) {});  // the current choice again: nothing
    } else {
        _button->addClickEventListener([this](engine::Ref*) {
            engine::RefPtr<TapToggle> keep(this);  // the strip's callback may take it away
            // The state changes before the strip is told, so the selection callback already finds
            // isClicked() true.
            setStatusClicked();
            if (_strip) _strip->onToggleClick(this);
        });
    }
    addChild(_button);
    setContentSize(_button->getContentSize());
}

void TapToggle::setDisabledBtn() {
    // Set even when there is no button, since showState reads the flag when it builds the next
    // one.
    _disabled = true;
    if (!_button) return;
    _button->setEnabled(false);
    setContentSize(_button->getContentSize());
}

void TapToggle::setEnabledBtn() {
    _disabled = false;
    if (!_button) return;
    _button->setEnabled(true);
    setContentSize(_button->getContentSize());
}
