#pragma once
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// One finger on the screen. Each location is kept twice: in world coordinates (design units from
// the bottom-left, y up), which the scene works in, and in view coordinates (pixels from the
// top-left corner of the frame), where the finger was on the screen. The director's GL view
// converts between the two; without a view both are the same point.
class Touch : public Ref {
public:
    Touch() = default;

    // Starts the touch at a point of the view: its world location is that point through the
    // director's view (convertViewToWorld). Start, previous and current location are all it.
    void setTouchInfo(int id, float viewX, float viewY);
    // Starts the touch at a world location; its view location comes through the director's view
    // (convertWorldToView).
    void setTouchInfo(int id, const Vec2& location);
    // Starts the touch with both locations given (as the view delivers them).
    void setTouchInfo(int id, const Vec2& location, const Vec2& viewLocation);
    // The finger moved: the current locations become the previous ones. The first form converts
    // the world location to the view's as setTouchInfo does.
    void moveTo(const Vec2& location);
    void moveTo(const Vec2& location, const Vec2& viewLocation);

    int getId() const { return _id; }
    Vec2 getLocation() const { return _location; }
    Vec2 getPreviousLocation() const { return _previousLocation; }
    Vec2 getStartLocation() const { return _startLocation; }
    // This move against the previous one.
    Vec2 getDelta() const { return _location - _previousLocation; }

    Vec2 getLocationInView() const { return _viewLocation; }
    Vec2 getPreviousLocationInView() const { return _previousViewLocation; }
    Vec2 getStartLocationInView() const { return _startViewLocation; }

private:
    int _id = 0;
    Vec2 _location;
    Vec2 _previousLocation;
    Vec2 _startLocation;
    Vec2 _viewLocation;
    Vec2 _previousViewLocation;
    Vec2 _startViewLocation;
};

}  // namespace engine
