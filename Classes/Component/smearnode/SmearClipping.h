#pragma once
#include <string>

#include "SmearNode.h"

// A plain canvas whose stamps only reach the pixels where a stencil picture's alpha is above a
// threshold (at most the threshold when inverted); the stencil offset is bound for every stamp.
// Stencil and target are both centred on the canvas; beyond the stencil picture nothing is
// inside. It has no brush until setPaint; strokes before that are skipped.
class SmearClipping : public SmearNode {
public:
    // Null (logged) for a missing picture or a canvas that cannot be made.
    static SmearClipping* create(engine::Sprite* target, engine::Sprite* stencil);
    static SmearClipping* create(const std::string& targetPath, const std::string& stencilPath);
    ~SmearClipping() override;

    void onEnter() override;
    void onExit() override;
    void initShader() override;
    void bindPaintPosition(const engine::Vec2& point) override;

    virtual bool initWithStencil(engine::Sprite* target, engine::Sprite* stencil);
    virtual void setStencil(engine::Sprite* stencil);
    virtual void setAlphaThreshold(float threshold);
    virtual void setInverted(bool inverted);
    virtual bool isInverted();

    engine::Sprite* getStencil() const { return _stencil; }
    float getAlphaThreshold() const { return _alphaThreshold; }

protected:
    SmearClipping() = default;

    bool _inverted = false;
    engine::RefPtr<engine::Sprite> _stencil;
    float _alphaThreshold = 0.f;
};
