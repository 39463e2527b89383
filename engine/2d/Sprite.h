#pragma once
#include <string>

#include "engine/2d/GLProgramProtocol.h"
#include "engine/2d/Node.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/base/RefPtr.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/Types.h"

namespace engine {

// A textured quad: a rectangle of a texture (or a white rectangle when the sprite has no
// texture), the node's content size being the untrimmed size. Drawn with the displayed colour
// and opacity premultiplied, (r·o, g·o, b·o, o), and the sprite's blend function as given.
class Sprite : public Node, public GLProgramProtocol {
public:
    static Sprite* create();
    // Null when the file is missing or cannot be decoded.
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithFile(const std::string& filename, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);

    // The whole picture of the file becomes the rect. A file that cannot be loaded leaves the
    // sprite as it was.
    virtual void setTexture(const std::string& filename);
    // A texture of another size than the current one resets the rect to the whole texture; null
    // keeps the rect, drawn in the sprite's colour.
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture.get(); }

    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }
    // Where the rect's bottom-left corner lies in the content (trimmed frames are offset).
    const Vec2& getOffsetPosition() const { return _offsetPosition; }

    virtual void setSpriteFrame(SpriteFrame* frame);
    virtual void setSpriteFrame(const std::string& frameName);
    // A new frame describing what the sprite shows now.
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }

    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    // The quad in local coordinates (colours as last drawn).
    const V3F_C4B_T2F_Quad& getQuad() const { return _quad; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    Sprite();
    template <typename F>
    static Sprite* build(F&& init) {
        auto* s = new Sprite();
        if (init(s)) {
            s->autorelease();
            return s;
        }
        delete s;
        return nullptr;
    }
    void updatePositions();
    void updateTexCoords();

    RefPtr<Texture2D> _texture;
    Rect _rect;
    bool _rectRotated = false;
    Vec2 _unflippedOffsetFromCenter;
    Vec2 _offsetPosition;
    bool _flippedX = false;
    bool _flippedY = false;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    V3F_C4B_T2F_Quad _quad;
};

}  // namespace engine
