/*
 * Keeps a list of toggles, answers a click on one by resetting the others and calling the
 * selection callback, and places them one after another. Adding, removing and clicking only mark
 * the strip dirty; the scheduled update does the placing, so positions are stale until it has run.
 * The list and each toggle's back pointer to its strip must change together.
 */
#include "TapControlView.h"

#include <cmath>

#include "TapToggle.h"
#include "engine/base/RefPtr.h"

TapControlView* TapControlView::create(Direction direction) {
    auto* strip = new TapControlView(direction);
    if (strip->init()) {
        strip->autorelease();
        return strip;
    }
    delete strip;
    return nullptr;
}

TapControlView::TapControlView(Direction direction) : _direction(direction) {}

TapControlView::~TapControlView() {
    // A toggle retained elsewhere can outlive the strip. Its back pointer is a plain one, so
    // without this its next click would call into a destroyed strip.
    for (TapToggle* toggle : _toggles)
        if (toggle->_strip == this) toggle->_strip = nullptr;
}

bool TapControlView::init() {
    if (!engine::Node::init()) return false;
    _dirty = true;
    scheduleUpdate();
    return true;
}

void TapControlView::appendTapToggle(TapToggle* toggle, bool selected) {
    if (!toggle || _toggles.contains(toggle)) return;
    // Leaving the old strip or parent can drop the last reference, so this one holds the toggle
    // until it has been added here.
    engine::RefPtr<TapToggle> keep(toggle);
    // A toggle belongs to one strip at a time.
    if (toggle->_strip && toggle->_strip != this) toggle->_strip->removeTapToggle(toggle);
    if (toggle->getParent()) toggle->removeFromParent();
    _toggles.pushBack(toggle);
    addChild(toggle);
    toggle->_strip = this;
    _dirty = true;
    if (selected) {
        // This changes only the toggle's own look; the call after it resets the others and reports
        // the choice, the same steps a real click takes.
        toggle->setStatusClicked();
        onToggleClick(toggle);
    }
}

void TapControlView::takeOut(TapToggle* toggle) {
    engine::RefPtr<TapToggle> keep(toggle);
    if (toggle->getParent()) toggle->removeFromParent();
    _toggles.eraseObject(toggle);
    if (toggle->_strip == this) toggle->_strip = nullptr;
    _dirty = true;
}

void TapControlView::removeTapToggle(TapToggle* toggle) {
    if (!toggle || !_toggles.contains(toggle)) return;
    takeOut(toggle);
}

void TapControlView::removeTapToggle(const std::string& name) {
    for (TapToggle* toggle : _toggles) {
        if (toggle->getName() == name) {
            // The loop must end here, because takeOut erases from the very list being walked. Only
            // the first toggle of that name goes.
            takeOut(toggle);
            return;
        }
    }
}

void TapControlView::onToggleClick(TapToggle* toggle) {
    // The callback may take the strip off its parent; this reference keeps it alive until the loop
    // is done.
    engine::RefPtr<TapControlView> keep(this);
    _dirty = true;
    const engine::Vector<TapToggle*> toggles = _toggles;  // the callback may change the list
    for (TapToggle* t : toggles) {
        if (t->getIsDisabled()) continue;
        if (t == toggle) {
            if (_selectionCallback) {
                // The copy lets the callback install a different one without destroying the
                // function that is still running.
                SelectionCallback callback = _selectionCallback;
                callback(t);
            }
        } else {
            t->setStatusNormal();
        }
    }
}

void TapControlView::update(float) {
    if (!_dirty) return;
    float at = 0.f;
    for (TapToggle* toggle : _toggles) {
        const engine::Size size = toggle->getContentSize();
        if (_direction == ROW) {
            toggle->setAnchorPoint(engine::Vec2(0.f, 0.f));
            toggle->setPosition(at, 0.f);
            // Truncating keeps positions whole: widths 80.5 and 60 put the first three toggles at
            // 0, 80 and 140.
            at = std::trunc(at + size.width);
        } else {
            toggle->setAnchorPoint(engine::Vec2(1.f, 1.f));
            toggle->setPosition(-size.width, at);
            // The column grows downward, and truncation goes towards zero: heights 40.5 and 30
            // give 0, -40 and -70.
            at = std::trunc(at - size.height);
        }
    }
    setContentSize(engine::Size(100.f, 100.f));
    _dirty = false;
}
