/*
 * Keeps a touch's world and view locations in step as it starts and moves. The shorter overloads
 * work out the missing location through the director's GL view and pass both to the full overload,
 * which alone writes the fields.
 */
#include "engine/events/Touch.h"

#include "engine/2d/Director.h"
#include "engine/platform/GLView.h"

namespace engine {

namespace {
Vec2 viewToWorld(const Vec2& view) {
    GLView* glView = Director::getInstance()->getOpenGLView();
    return glView ? glView->convertViewToWorld(view) : view;
}
Vec2 worldToView(const Vec2& world) {
    GLView* glView = Director::getInstance()->getOpenGLView();
    return glView ? glView->convertWorldToView(world) : world;
}
}  // namespace

void Touch::setTouchInfo(int id, float viewX, float viewY) {
    const Vec2 view(viewX, viewY);
    setTouchInfo(id, viewToWorld(view), view);
}

void Touch::setTouchInfo(int id, const Vec2& location) { setTouchInfo(id, location, worldToView(location)); }

void Touch::setTouchInfo(int id, const Vec2& location, const Vec2& viewLocation) {
    _id = id;
    // All three start equal, so getDelta is zero until the first move.
    _startLocation = _previousLocation = _location = location;
    _startViewLocation = _previousViewLocation = _viewLocation = viewLocation;
}

void Touch::moveTo(const Vec2& location) { moveTo(location, worldToView(location)); }

void Touch::moveTo(const Vec2& location, const Vec2& viewLocation) {
    // The old location must be saved before it is overwritten. Moving from (10, 10) to (14, 10)
    // gives a delta of (4, 0); the start location stays as it was.
    _previousLocation = _location;
    _location = location;
    _previousViewLocation = _viewLocation;
    _viewLocation = viewLocation;
}

}  // namespace engine
