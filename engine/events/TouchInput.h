#pragma once
#include <optional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Vector.h"

namespace engine {

class EventDispatcher;
class Touch;

// Where the GL view hands in pointer events, already converted to world coordinates (y up).
// Keeps one Touch per pointer id (start, previous and current location) and dispatches them
// as EventTouch. With multi-touch off only the first pointer is delivered: a new pointer is
// taken only while no other is down.
class TouchInput {
public:
    struct Point {
        int id;
        Vec2 location;
        // Where the view saw it (pixels from the top-left); absent: converted from the world
        // location through the director's view.
        std::optional<Vec2> viewLocation = std::nullopt;
    };

    // Null: the director's dispatcher at the time of each delivery.
    explicit TouchInput(EventDispatcher* dispatcher = nullptr);
    ~TouchInput();
    TouchInput(const TouchInput&) = delete;
    TouchInput& operator=(const TouchInput&) = delete;

    void touchesBegan(const std::vector<Point>& points);
    void touchesMoved(const std::vector<Point>& points);
    void touchesEnded(const std::vector<Point>& points);
    void touchesCancelled(const std::vector<Point>& points);
    // One pointer at a time, for hosts with a mouse.
    void touchBegan(int id, const Vec2& location) { touchesBegan({{id, location}}); }
    void touchMoved(int id, const Vec2& location) { touchesMoved({{id, location}}); }
    void touchEnded(int id, const Vec2& location) { touchesEnded({{id, location}}); }
    void touchCancelled(int id, const Vec2& location) { touchesCancelled({{id, location}}); }

    void setMultipleTouchEnabled(bool enabled) { _multipleTouch = enabled; }
    bool isMultipleTouchEnabled() const { return _multipleTouch; }

    // Pointers currently down.
    size_t getTouchCount() const { return _touches.size(); }

private:
    enum class Phase { MOVED, ENDED, CANCELLED };
    void finishOrMove(const std::vector<Point>& points, Phase phase);
    void deliver(int code, const std::vector<Touch*>& touches);
    Touch* find(int id) const;

    EventDispatcher* _dispatcher;
    bool _multipleTouch = true;
    Vector<Touch*> _touches;
};

}  // namespace engine
