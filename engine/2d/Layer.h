#pragma once
#include "engine/2d/Node.h"

namespace engine {

// A full-window node positioned by its bottom-left corner.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    Layer();
};

// A layer filled with one colour. The colour and opacity are the node's own; the renderer
// draws the rectangle of the content size.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);
    // The colour with the displayed opacity, as drawn.
    Color4B getDisplayedColor4B() const;

    // The content rectangle in the displayed colour, premultiplied by the displayed opacity.
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    LayerColor();
};

}  // namespace engine
