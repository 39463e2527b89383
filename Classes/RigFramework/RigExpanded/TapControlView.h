#pragma once
#include <functional>
#include <string>

#include "engine/2d/Node.h"
#include "engine/base/Vector.h"

class TapToggle;

// Lines toggles up in a row or a column and keeps exactly one of them clicked, like a tab bar:
// clicking a toggle makes it the clicked one, returns the others to normal and reports the
// choice through the selection callback. Placing happens in the frame after a change.
class TapControlView : public engine::Node {
public:
    enum Direction : int32_t { ROW = 0, COLUMN = 1 };
    using SelectionCallback = std::function<void(TapToggle*)>;

    static TapControlView* create(Direction direction);
    explicit TapControlView(Direction direction);
    ~TapControlView() override;
    bool init() override;

    void appendTapToggle(TapToggle* toggle, bool selected);
    // Both forms take the toggle out of the strip and off its parent.
    void removeTapToggle(TapToggle* toggle);
    void removeTapToggle(const std::string& name);
    void onToggleClick(TapToggle* toggle);
    void update(float dt) override;
    // The strip keeps the engine's default anchor.
    void setAnchorPoint(const engine::Vec2& anchor) override {}

    void setSelectionCallback(const SelectionCallback& callback) { _selectionCallback = callback; }
    const engine::Vector<TapToggle*>& getToggles() const { return _toggles; }
    Direction getDirection() const { return _direction; }

private:
    void takeOut(TapToggle* toggle);

    Direction _direction;
    engine::Vector<TapToggle*> _toggles;
    bool _dirty = false;
    SelectionCallback _selectionCallback;
};
