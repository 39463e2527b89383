/*
 * Turns one bone's picture into a pixel mask and drops bubble sprites where the tool passes over
 * it. dataRefresh finds the armature, bone and sprite through refreshPicture, then captureFrame
 * draws the sprite's frame off-screen and keeps the pixels. touchMove asks isInRect about the
 * point the move started from and hands it to createBubbles, which a gate reopened by a timer
 * holds back. isInRect needs a successful refresh first, because the pixels, the inverse matrix
 * and the content size it combines are all set there.
 */
#include "Logic_3.h"

#include <algorithm>

#include "LogicEvents.h"
#include "LogicNodes.h"
#include "LogicTarget.h"
#include "NodeHelper.h"
#include "ToolBean.h"
#include "engine/2d/Director.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Scheduler.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/editor/Armature.h"
#include "engine/editor/Skin.h"

using engine::Vec2;

namespace {
constexpr const char* kGateKey = "canCreateBubbles";
}

Logic_3* Logic_3::createRuntime() { return makeRuntime<Logic_3>(); }

bool Logic_3::init() {
    if (!OperateLogic::init()) return false;
    _bubbleGate = true;
    return true;
}

// The old capture is dropped before the first early return, so a refresh that fails halfway leaves
// no pixels and isInRect answers false instead of testing the previous picture. The caller must
// have checked _data.
engine::Sprite* Logic_3::refreshPicture(bool skinOnly) {
    _bubbleImage = _data->targetPath;
    _armature = LogicTarget::resolveArmature(_data, false);
    _skinPixels.reset();
    _pixelWidth = _pixelHeight = 0;
    _skinRect = engine::Rect::ZERO;
    if (!_armature) return nullptr;
    engine::Bone* bone = LogicTarget::findBone(_armature.get(), _data->boneName, false, _data->boneName);
    if (!bone) {
        LogicTarget::reportBadBoneName();
        return nullptr;
    }
    engine::Node* display = bone->getDisplayRenderNode();
    // A bone without a display ends at the null check as well, since dynamic_cast of null gives
    // null.
    engine::Sprite* sprite =
        skinOnly ? dynamic_cast<engine::Skin*>(display) : dynamic_cast<engine::Sprite*>(display);
    if (!sprite) return nullptr;
    _skinRect = LogicNodes::worldBox(sprite);
    // Inverted once here, so each touch test costs one transform instead of an inversion.
    _worldToSkin = sprite->getNodeToWorldAffineTransform().invert();
    _skinSize = sprite->getContentSize();
    return sprite;
}

void Logic_3::dataRefresh() {
    OperateLogic::dataRefresh();
    if (!_data) return;
    if (engine::Sprite* skin = refreshPicture(true)) readSpritePixels(skin);
}

void Logic_3::readSpritePixels(engine::Sprite* sprite) { captureFrame(sprite, 1.f, 1.f); }

// Draws a fresh copy with an identity parent transform and its lower left corner at the origin, so
// the sprite's own position, rotation and scale in the scene don't reach the pixels. On an early
// return _skinPixels keeps what it held, which is null right after refreshPicture.
void Logic_3::captureFrame(engine::Sprite* sprite, float scaleX, float scaleY) {
    const int width = static_cast<int>(sprite->getContentSize().width * scaleX);
    const int height = static_cast<int>(sprite->getContentSize().height * scaleY);
    if (width <= 0 || height <= 0) return;
    engine::RefPtr<engine::SpriteFrame> frame(sprite->getSpriteFrame());
    engine::Sprite* copy = engine::Sprite::createWithSpriteFrame(frame.get());
    engine::RenderTexture* target = engine::RenderTexture::create(width, height);
    if (!copy || !target) return;
    copy->setAnchorPoint(Vec2::ZERO);
    copy->setPosition(Vec2::ZERO);
    copy->setScale(scaleX, scaleY);
    target->beginWithClear(0, 0, 0, 0);
    copy->visit(engine::Director::getInstance()->getRenderer(), engine::Mat4::IDENTITY, engine::FLAGS_DIRTY_MASK);
    target->end();
    engine::Image* image = target->newImage(true);
    if (!image) return;
    // Adopted: the RefPtr takes over the reference that newImage hands out instead of adding a
    // second one.
    _skinPixels = engine::RefPtr<engine::Image>(image, engine::adoptRef);
    // Read back from the image, so that isInRect indexes by the size the buffer really has.
    _pixelWidth = image->getWidth();
    _pixelHeight = image->getHeight();
}

bool Logic_3::isInRect(const Vec2& point) const {
    if (!_skinPixels || _pixelWidth <= 0 || _pixelHeight <= 0) return false;
    const float w = _skinSize.width;
    const float h = _skinSize.height;
    // Also keeps the divisions by w and h below from dividing by zero.
    if (!(w > 0.f && h > 0.f)) return false;
    const Vec2 local = _worldToSkin.apply(point);
    // Written so that NaN answers false too.
    if (!(local.x >= 0.f && local.x <= w && local.y >= 0.f && local.y <= h)) return false;
    // Rows run from the top; the far edges belong to the last column and row.
    const int column = std::min(static_cast<int>(local.x * _pixelWidth / w), _pixelWidth - 1);
    // With a content size of 100 x 50 captured at 100 x 50 pixels, the top right corner (100, 50)
    // gives column min(100, 99) = 99 and row 0, while (0, 0) gives row min(50, 49) = 49.
    const int row = std::min(static_cast<int>((h - local.y) * _pixelHeight / h), _pixelHeight - 1);
    // Four bytes a pixel with alpha last: column 99 of row 0 reads byte 99 * 4 + 3 = 399.
    const size_t index = (static_cast<size_t>(row) * _pixelWidth + column) * 4 + 3;
    if (index >= _skinPixels->getDataLen()) return false;
    return _skinPixels->getData()[index] != 0;
}

void Logic_3::touchMove(const Vec2& previous, const Vec2& current) {
    OperateLogic::touchMove(previous, current);
    if (isInRect(previous)) createBubbles(previous);
}

// Ten even steps: a draw of 3 gives 0.5 + 0.3 = 0.8.
float Logic_3::randomBubbleScale() { return 0.5f + static_cast<float>(NodeHelper::getInstance()->randomI(0, 9)) / 10.f; }

engine::Sprite* Logic_3::makeBubble(const Vec2& point, int zOrder, float scale, float seconds) {
    if (!_container || _bubbleImage.empty()) return nullptr;
    engine::Sprite* bubble = engine::Sprite::create(_bubbleImage);
    if (!bubble) return nullptr;
    // The touch point is in world space, but a child's position is read in its parent's space.
    bubble->setPosition(_container->convertToNodeSpace(point));
    _container->addChild(bubble, zOrder);
    bubble->setScale(0.1f);
    bubble->runAction(engine::ScaleTo::create(seconds, scale));
    // A new sprite is never held yet: no search through the results.
    _results.pushBack(bubble);
    return bubble;
}

void Logic_3::createBubbles(const Vec2& point) {
    if (!_bubbleGate) return;
    if (!makeBubble(point, 0, 1.f, 0.3f)) return;
    // Closed only once a bubble exists, so a failed creation leaves the gate open for the next
    // move.
    _bubbleGate = false;
    // No repeats after a delay of kGateSeconds: the callback runs once and reopens the gate.
    engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { canCreateBubbles(dt); }, this, 0.f,
                                                              0, kGateSeconds, false, kGateKey);
}

void Logic_3::canCreateBubbles(float) { _bubbleGate = true; }

void Logic_3::touchEnd(const Vec2& point) {
    OperateLogic::touchEnd(point);
    LogicEvents::postBeanName(LogicEvents::kDone, _tool, _data);
}

void Logic_3::clearResults() { LogicNodes::fadeAway(_results, 0.3f); }
