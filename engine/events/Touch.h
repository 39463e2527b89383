#pragma once
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// One finger on the screen. Points are in world coordinates (y up), as the view delivers them.
class Touch : public Ref {
public:
    Touch() = default;

    // Starts the touch: start, previous and current location are all the given point.
    void setTouchInfo(int id, const Vec2& location) {
        _id = id;
        _startLocation = _previousLocation = _location = location;
    }
    // The finger moved: the current location becomes the previous one.
    void moveTo(const Vec2& location) {
        _previousLocation = _location;
        _location = location;
    }

    int getId() const { return _id; }
    Vec2 getLocation() const { return _location; }
    Vec2 getPreviousLocation() const { return _previousLocation; }
    Vec2 getStartLocation() const { return _startLocation; }
    // This move against the previous one.
    Vec2 getDelta() const { return _location - _previousLocation; }

private:
    int _id = 0;
    Vec2 _location;
    Vec2 _previousLocation;
    Vec2 _startLocation;
};

}  // namespace engine
