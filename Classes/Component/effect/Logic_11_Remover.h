#pragma once
#include <string>
#include <vector>

#include "ClassBootLoader.h"
#include "Logic_11.h"
#include "SmearNode.h"

// The make-up remover: rubs the canvases of a list of bones, erasing or painting by the paint
// type the scene sets (erase at first). The scene hands it the bones of the tool-bar page shown:
// it empties the canvas list and sets the pending names; they become canvases at the next press.
class Logic_11_Remover : public Logic_11 {
public:
    static Logic_11_Remover* createRuntime();
    bool init() override;
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;

    // Stored only; the next press brushes the canvases with it.
    virtual SmearNode::PaintType getPaintType() const { return _paintType; }
    virtual void setPaintType(SmearNode::PaintType type) { _paintType = type; }

    // The scene's page change: no canvas kept, these bones pending.
    void clearScribbleNodes();
    void setPendingBoneNames(const std::vector<std::string>& names);

    static ClassBootLoader<Logic_11_Remover>* Logic_11_Removergd;

protected:
    // The bean's brush with the remover's paint type on every kept canvas.
    void brushWithPaintType();

    SmearNode::PaintType _paintType = SmearNode::ERASE;
};
