#pragma once
#include <string>

#include "engine/2d/Node.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine::ui {

// Distances from the parent's edges, in the parent's units.
struct Margin {
    float left = 0.f, top = 0.f, right = 0.f, bottom = 0.f;

    Margin() = default;
    Margin(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
    bool operator==(const Margin& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const Margin& o) const { return !(*this == o); }
};

// How a node sits in its parent when the layout pass (Helper::doLayout) runs:
// - size: absolute, or a fraction of the parent's size per axis;
// - position: absolute, or a fraction of the parent's size per axis;
// - edges: an edge pins the node's box to that side of the parent at the margin (left, right,
//   top, bottom), STRETCH pins both sides and sizes the node between them. Pins come after the
//   percent position and win on their axis. The box is the content size times the scale,
//   placed by the anchor (rotation is not taken into account).
class LayoutParameter : public Ref {
public:
    enum class PositionType { ABSOLUTE, PERCENT };
    enum class SizeType { ABSOLUTE, PERCENT };
    enum class Horizontal { NONE, LEFT, RIGHT, STRETCH };
    enum class Vertical { NONE, TOP, BOTTOM, STRETCH };

    static LayoutParameter* create();
    bool init() { return true; }
    LayoutParameter* clone() const;

    void setMargin(const Margin& margin) { _margin = margin; }
    const Margin& getMargin() const { return _margin; }

    void setPositionType(PositionType type) { _positionType = type; }
    PositionType getPositionType() const { return _positionType; }
    void setPositionPercent(const Vec2& percent) { _positionPercent = percent; }
    const Vec2& getPositionPercent() const { return _positionPercent; }

    void setSizeType(SizeType type) { _sizeType = type; }
    SizeType getSizeType() const { return _sizeType; }
    void setSizePercent(const Vec2& percent) { _sizePercent = percent; }
    const Vec2& getSizePercent() const { return _sizePercent; }

    void setHorizontalEdge(Horizontal edge) { _horizontal = edge; }
    Horizontal getHorizontalEdge() const { return _horizontal; }
    void setVerticalEdge(Vertical edge) { _vertical = edge; }
    Vertical getVerticalEdge() const { return _vertical; }

    // Whether the pass changes anything for a node carrying this parameter.
    bool isActive() const {
        return _positionType == PositionType::PERCENT || _sizeType == SizeType::PERCENT ||
               _horizontal != Horizontal::NONE || _vertical != Vertical::NONE;
    }

    // Places (and sizes) the node in a parent of the given size.
    void apply(Node* node, const Size& parentSize) const;

private:
    Margin _margin;
    PositionType _positionType = PositionType::ABSOLUTE;
    Vec2 _positionPercent;
    SizeType _sizeType = SizeType::ABSOLUTE;
    Vec2 _sizePercent;
    Horizontal _horizontal = Horizontal::NONE;
    Vertical _vertical = Vertical::NONE;
};

// Carries a layout parameter on a node that is not a widget (plain nodes, sprites).
class LayoutComponent : public Component {
public:
    static constexpr const char* NAME = "__ui_layout";

    static LayoutComponent* create();
    bool init() override;
    // The node's component, made and added when it has none.
    static LayoutComponent* bind(Node* node);

    LayoutParameter* getParameter() const { return _parameter.get(); }
    void setParameter(LayoutParameter* parameter) {
        if (parameter) _parameter = parameter;
    }

private:
    RefPtr<LayoutParameter> _parameter;
};

}  // namespace engine::ui
