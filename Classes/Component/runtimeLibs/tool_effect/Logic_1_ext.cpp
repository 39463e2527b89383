/*
 * Makes bubbles directly from tool moves. The refresh captures the bone's picture, and each move
 * tests its previous point against that capture before asking for a bubble. The results list
 * doubles as the count that limits how many exist.
 */
#include "Logic_1_ext.h"

#include "ToolBean.h"
#include "engine/2d/Sprite.h"
#include "engine/editor/Armature.h"

Logic_1_ext* Logic_1_ext::createRuntime() { return makeRuntime<Logic_1_ext>(); }

bool Logic_1_ext::init() { return Logic_3::init(); }

void Logic_1_ext::dataRefresh() {
    OperateLogic::dataRefresh();
    if (!_data) return;
    engine::Sprite* sprite = refreshPicture(false);
    if (!sprite) return;
    const engine::BoneData* bone = _armature->getBone(_data->boneName)->getBoneData();
    // A bone without data counts as unscaled.
    readSpritePixels(sprite, bone ? bone->scaleX : 1.f, bone ? bone->scaleY : 1.f);
}

void Logic_1_ext::readSpritePixels(engine::Sprite* sprite, float scaleX, float scaleY) {
    captureFrame(sprite, scaleX, scaleY);
}

void Logic_1_ext::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    if (isInRect(previous)) createBubbles(previous);
}

void Logic_1_ext::createBubbles(const engine::Vec2& point) {
    // With 151 held, erasing one bubble that has lost its parent leaves 150, so this point still
    // gets a new one; with none to erase, the call ends.
    if (_results.size() > kMostHeld) {
        // Bubbles a sweeper took away no longer count: foam washed off can be made again.
        for (size_t i = _results.size(); i-- > 0;) {
            if (!_results.at(i)->getParent()) _results.erase(i);
        }
        if (_results.size() > kMostHeld) return;
    }
    makeBubble(point, -1, randomBubbleScale(), 0.1f);
}
