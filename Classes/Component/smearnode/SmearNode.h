#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/renderer/GLProgramState.h"

namespace smearMath {
// Stamp points from `from` towards `to`: at whole distances 0, step, 2·step, ... below the
// segment's length truncated to a whole number, so `to` itself is never stamped (the next
// segment of a stroke starts there). A step below 1 counts as 1.
std::vector<engine::Vec2> interpolate(const engine::Vec2& from, const engine::Vec2& to, float step);
}  // namespace smearMath

// A canvas the size of a target picture, transparent at first, on which a brush picture is
// stamped along the player's strokes: each stamp copies the target's pixels under the brush into
// the canvas (paint) or takes canvas pixels away (erase). It can count which cells of a 5 × 5 grid
// over a rectangle have been touched. Every stamp is rendered into the texture at once, with the
// canvas's own program (and program state): the uniform values of one canvas never reach another.
// Points given to the draw operations are world points.
class SmearNode : public engine::RenderTexture {
public:
    enum PaintType : int32_t { PAINT = 0, ERASE = 1 };
    using PercentDelegate = std::function<void(float)>;

    // The sprites are only read (content size and texture). Null, with a log line, for a missing
    // sprite, a target without a picture or a canvas that cannot be made.
    static SmearNode* create(engine::Sprite* target, engine::Sprite* paint);
    // Target first, brush second; null (logged) when either file is missing or undecodable.
    static SmearNode* create(const std::string& targetPath, const std::string& paintPath);
    ~SmearNode() override;

    void onEnter() override;
    void onExit() override;

    using engine::RenderTexture::init;
    virtual bool init(engine::Sprite* target, engine::Sprite* paint);

    using engine::Node::draw;
    virtual void draw(const engine::Vec2& point);
    virtual void draw(const engine::Vec2& from, const engine::Vec2& to);
    virtual void draw(const std::vector<engine::Vec2>& points);
    // The whole target at once (paint, hardness 1), then the brush, type and hardness as before.
    virtual void drawSelf();
    // Opaque white display, transparent canvas; the coverage stays.
    virtual void clearSelf();

    // A picture that cannot be loaded (or a null texture) changes nothing, the type included.
    virtual void setPaint(const std::string& path, PaintType type);
    virtual void setPaint(engine::Texture2D* texture, PaintType type);
    virtual engine::Sprite* getPaint();
    // The whole picture becomes the target, centred; flat-colour mode ends. The same texture
    // again (or null) changes nothing. What is painted already stays.
    virtual void setTarget(const std::string& path);
    // Flat-colour mode: stamps lay down this colour (premultiplied by its alpha).
    virtual void setTarget(const engine::Color4B& color);
    virtual void setTarget(engine::Texture2D* texture);
    // Ends flat-colour mode: stamps copy the target picture the canvas has again.
    void useTargetPicture();
    virtual engine::Sprite* getTarget();
    // Sets the brush's blend function (paint: over when the brush is anti-aliased, else copy;
    // erase: multiply by the stamp's alpha) and the solid switch.
    virtual void setPaintType(PaintType type);
    virtual PaintType getPaintType();
    // 0..1 (out of range is logged and used): in erase mode each stamp keeps 1 − h of the canvas.
    virtual void setPaintHardness(float hardness);
    virtual float getPaintHardness();
    // Linear filtering or point sampling of the canvas texture.
    virtual void antiAliasing();
    virtual void disAntiAliasing();
    // Soft brush edges; the blend follows at the next setPaintType.
    virtual void setAntiAliasingPaint(bool enabled);
    virtual void initShader();
    // Binds the brush position of one stamp (p in canvas coordinates).
    virtual void bindPaintPosition(const engine::Vec2& point);

    virtual bool getPrecentEnable();
    virtual void setPrecentEnable(bool enabled);
    virtual int getPrecentCount();
    virtual void setPrecentCount(int count);
    virtual engine::Size getPerCellSize();
    virtual void setPerCellSize(const engine::Size& size);
    virtual PercentDelegate getPercentDelegate();
    virtual void setPercentDelegate(const PercentDelegate& delegate);
    virtual engine::Size getCanvaSize();
    virtual void setCanvaSize(const engine::Size& size);

    // Re-arms the 5 × 5 grid over r (canvas coordinates); the count is kept.
    void setPercentRect(const engine::Rect& r);
    const engine::Rect& getPercentRect() const { return _percentRect; }
    // Marks the cell under p (canvas coordinates) and reports count / 25 (at most 1) when it is new.
    void updateDrawStatus(const engine::Vec2& point);

    void bindPaintAlphaValue(float value);
    void bindTargetAlphaValue(float value);
    void bindAntiAliasingPaint(bool enabled);
    void bindPaintTexture();
    void bindTargetTexture();
    bool isAntiAliasingPaint() const { return _antiAliasingPaint; }
    // The program (its shared state) on the node and every descendant.
    static void setGLProgram(engine::Node* node, engine::GLProgram* program);

    // The key this canvas's program is cached under (empty until initShader built one).
    const std::string& getProgramKey() const { return _programKey; }

protected:
    SmearNode();
    // Builds this canvas's program under name + address and puts it on the brush with a state of
    // the canvas's own; false (logged) when it does not build.
    bool applyProgram(const char* name, const char* fragmentSource);
    // The canvas's stamping: world points, clipped, counted, bound and rendered one by one.
    void stampPoints(const std::vector<engine::Vec2>& points);
    int strokeSpacing() const;
    // "b_solid_enable" follows the paint type alone.
    void bindSolidEnable();
    static bool loadSprite(const std::string& path, const char* role, engine::RefPtr<engine::Sprite>* out);

    engine::RefPtr<engine::Sprite> _target;
    engine::RefPtr<engine::Sprite> _paint;
    PaintType _paintType = PAINT;
    bool _antiAliasingPaint = false;
    float _hardness = 1.f;
    engine::Rect _percentRect;
    std::vector<bool> _cellFlags;
    bool _percentEnable = false;
    int _percentCount = 0;
    engine::Size _perCellSize;
    PercentDelegate _percentDelegate;
    engine::Size _canvaSize;

    std::string _programKey;
    engine::RefPtr<engine::GLProgramState> _programState;
    bool _reportedNoBrush = false;
};
