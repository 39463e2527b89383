#pragma once
#include <string>

#include "SmearBone.h"

// A bone canvas whose stamps only reach the pixels where a stencil picture's alpha is above a
// threshold (at most the threshold when inverted). Stencil and target are both centred on the
// canvas, so the stencil cuts the same place of the picture whatever their sizes; beyond the
// stencil picture nothing is inside. It has no brush until setPaint; strokes before that are
// skipped (drawSelf works, stamping with the target).
class SmearClippingBone : public SmearBone {
public:
    // Null (logged) for a null bone, a missing picture or a canvas that cannot be made.
    static SmearClippingBone* create(engine::Bone* bone, engine::Sprite* target, engine::Sprite* stencil);
    static SmearClippingBone* create(engine::Bone* bone, const std::string& targetPath, const std::string& stencilPath);
    ~SmearClippingBone() override;

    void onEnter() override;
    void onExit() override;
    void initShader() override;
    void bindPaintPosition(const engine::Vec2& point) override;

    virtual bool initWithStencil(engine::Bone* bone, engine::Sprite* target, engine::Sprite* stencil);
    // The sprite's whole picture becomes the stencil, centred; the same picture (or none) changes
    // nothing.
    virtual void setStencil(engine::Sprite* stencil);
    virtual void setAlphaThreshold(float threshold);
    virtual void setInverted(bool inverted);
    virtual bool isInverted();

    engine::Sprite* getStencil() const { return _stencil; }
    float getAlphaThreshold() const { return _alphaThreshold; }

protected:
    SmearClippingBone() = default;

    bool _inverted = false;
    engine::RefPtr<engine::Sprite> _stencil;
    float _alphaThreshold = 0.f;
};
