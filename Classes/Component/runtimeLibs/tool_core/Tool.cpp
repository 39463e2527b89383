/*
 * Shows one instrument in three images, finds what a touch hits and turns finger positions into
 * points for the tool's logic. The in-use sprite is the source of those points: it is placed with
 * its drag point under the finger, then the response and action points are read off it in world
 * space. refreshLogic binds a logic to the tool, and the executeLogic methods relay presses to it.
 * With coverage enabled, moves also mark grid cells until the press ends.
 */
#include "Tool.h"

#include <algorithm>

#include "OperateLogic.h"
#include "ToolManager.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/events/Touch.h"

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

Tool::Tool() = default;

Tool::~Tool() = default;

Tool* Tool::create(const std::string& normal, const std::string& select, const std::string& use) {
    auto* t = new Tool();
    if (!t->initTool(normal, select, use)) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

bool Tool::initTool(const std::string& normal, const std::string& select, const std::string& use) {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _responsePoint = getAnchorPoint();
    _responseOffset = Vec2::ZERO;
    _normalSprite = Sprite::create();
    _selectSprite = Sprite::create();
    _useSprite = Sprite::create();
    // The resting image is the one required image, since the tool's size and the centre for all
    // three sprites come from it.
    if (normal.empty()) {
        ENGINE_LOGE("normal image shold not be nullptr!");
        return false;
    }
    _normalSprite->setTexture(normal);
    setContentSize(_normalSprite->getContentSize());
    if (!select.empty()) _selectSprite->setTexture(select);
    if (!use.empty()) _useSprite->setTexture(use);
    // With the drag point as anchor, setting this sprite's position to the finger's puts that spot
    // of the image under the finger.
    _useSprite->setAnchorPoint(_dragPoint);
    Vec2 centre(getContentSize().width / 2, getContentSize().height / 2);
    _normalSprite->setPosition(centre);
    _selectSprite->setPosition(centre);
    _useSprite->setPosition(centre);
    addChild(_normalSprite, kNormalZOrder);
    addChild(_selectSprite, kSelectZOrder);
    addChild(_useSprite, kUseZOrder);
    _selectSprite->setVisible(false);
    _useSprite->setVisible(false);
    return true;
}

// --- images ----------------------------------------------------------------------------

void Tool::updateNormalImg(const std::string& path) { _normalSprite->setTexture(path); }

void Tool::updateUseImg(const std::string& path) { _useSprite->setTexture(path); }

void Tool::saveOriginPos() {
    _originDefault = _normalSprite->getPosition();
    _originSelect = _selectSprite->getPosition();
    _originUse = _useSprite->getPosition();
}

void Tool::stopToolAction() {
    stopAllActions();
    _normalSprite->stopAllActions();
    _selectSprite->stopAllActions();
    _useSprite->stopAllActions();
    _actionLock = false;
}

void Tool::onExit() {
    Node::onExit();
    stopToolAction();
}

void Tool::moveUseToTouchPos(bool animated) {
    if (!_currentTouch) return;
    // The touch is in world space and the sprite's position is in the tool's, so the location is
    // converted first.
    Vec2 to = convertToNodeSpace(_currentTouch->getLocation());
    if (animated) {
        _useSprite->runAction(engine::MoveTo::create(kMoveUseDuration, to));
    } else {
        _useSprite->setPosition(to);
    }
}

void Tool::addSlefChild(Node* node, bool hitTestable) {
    if (!node) return;
    // A node already under this tool is not added again, but a later call can still make it
    // hit-testable.
    if (node->getParent() != this) addChild(node);
    if (hitTestable && !_selfChildren.contains(node)) _selfChildren.pushBack(node);
}

void Tool::onPressStateChangedToPressed() {
    _normalSprite->setVisible(false);
    _selectSprite->setVisible(true);
    _useSprite->setVisible(true);
}

void Tool::onPressStateChangedToNormal() {
    _normalSprite->setVisible(true);
    _selectSprite->setVisible(false);
    _useSprite->setVisible(false);
}

// --- points ----------------------------------------------------------------------------

void Tool::setDragPoint(const Vec2& point) {
    _dragPoint = point;
    _useSprite->setAnchorPoint(point);
}

void Tool::setResponsePoint(const Vec2& point) {
    _responsePoint = point;
    // The offset is measured from the anchor of this moment, so the drag point and the in-use
    // image have to be set first.
    _responseOffset = getUseOffset(point);
}

// Distance in pixels from the drag point to the given fraction of the in-use image. With the
// anchor at (0.5, 0), the point (0.5, 1) on a 40 x 100 image gives (0, 100).
Vec2 Tool::getUseOffset(const Vec2& point) const {
    const Vec2& a = _useSprite->getAnchorPoint();
    const Size& s = _useSprite->getContentSize();
    return Vec2((point.x - a.x) * s.width, (point.y - a.y) * s.height);
}

void Tool::setActionPoint(const Vec2& point) { _actionPoint = point; }

// The fraction is scaled to the image's own coordinates, not measured from its anchor, so a
// changed drag point needs no correction here.
Vec2 Tool::useSpritePointToWorld(const Vec2& fraction) const {
    const Size& s = _useSprite->getContentSize();
    return _useSprite->convertToWorldSpace(Vec2(fraction.x * s.width, fraction.y * s.height));
}

Vec2 Tool::getReponsePos() const { return useSpritePointToWorld(_responsePoint); }

Vec2 Tool::getActionPos() const { return useSpritePointToWorld(_actionPoint); }

// --- tag, logic, data ------------------------------------------------------------------

void Tool::setToolTag(const std::string& tag) { _toolTag = tag.empty() ? "tag" : tag; }

void Tool::setCurrentTouch(engine::Touch* touch) { _currentTouch = touch; }

void Tool::refreshLogic(int32_t index) {
    ToolManager* manager = ToolManager::getInstance();
    OperateLogic* logic = manager->getLogic(index);
    // An index without a logic leaves the current one bound.
    if (!logic) return;
    _logic = logic;
    // Tool and node go first: setData refreshes the logic at once, and the particle it builds is
    // added to that node.
    logic->setToolAndNode(this, manager->getParent());
    logic->setData(&_bean);
}

void Tool::setLogicData(const ToolBean& bean) {
    _bean = bean;
    // The logic points at _bean, whose address never changes, but it has to be told again so that
    // it rebuilds what it made from the old values.
    if (_logic) _logic->setData(&_bean);
}

std::string Tool::getConfigData(const std::string& name) const {
    auto it = _config.find(name);
    return it == _config.end() ? std::string() : it->second;
}

// --- touches ---------------------------------------------------------------------------

bool Tool::toolTouchBegin(engine::Touch* touch, engine::Event*) {
    if (_actionLock) return false;
    if (!_enabled || !isVisible()) return false;
    // A hidden ancestor hides the tool although its own flag still says visible, so the whole
    // chain is checked.
    for (Node* n = getParent(); n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    if (isTouchTool(touch)) return true;
    _currentTouch.reset();
    return false;
}

void Tool::placeUseAt(const Vec2& worldLocation) { _useSprite->setPosition(convertToNodeSpace(worldLocation)); }

void Tool::toolTouchMove(engine::Touch* touch, engine::Event*) {
    _currentTouch = touch;
    if (touch) placeUseAt(touch->getLocation());
}

void Tool::toolTouchEnd(engine::Touch* touch, engine::Event*) {
    _currentTouch = touch;
    // The touch stays stored as the last one, while the hit node is valid for one press only.
    _hitNode.reset();
}

bool Tool::isInNode(const Node* node, const Vec2& point) {
    if (!node) return false;
    // The content size as drawn before scale and rotation: the hit area of the tables' art.
    Rect r(node->convertToWorldSpace(Vec2::ZERO), node->getContentSize());
    return r.containsPoint(point);
}

Node* Tool::isTouchSelfChildren(const Vec2& point, int lowZ, int highZ) const {
    for (Node* child : _selfChildren) {
        int z = child->getLocalZOrder();
        // Both bounds are exclusive, so a child at exactly 10, 20 or 30 falls in no band and is
        // never hit. Within a band the child added first wins, not the one with the highest z.
        if (z > lowZ && z < highZ && child->isVisible() && isInNode(child, point)) return child;
    }
    return nullptr;
}

// Tests from the lowest z band upwards and stops at the first hit: a child at z 5 beats the
// resting image, and one at z 15 counts only when that image is missed. The node found is kept for
// getHitNode; a miss leaves it null.
bool Tool::isTouchTool(engine::Touch* touch) {
    _hitNode.reset();
    if (!touch) return false;
    Vec2 p = touch->getLocation();
    Node* hit = isTouchSelfChildren(p, -1, kNormalZOrder);
    if (!hit && _normalSprite->isVisible() && isInNode(_normalSprite, p)) hit = _normalSprite;
    if (!hit) hit = isTouchSelfChildren(p, kNormalZOrder, kSelectZOrder);
    if (!hit && _selectSprite->isVisible() && isInNode(_selectSprite, p)) hit = _selectSprite;
    if (!hit) hit = isTouchSelfChildren(p, kSelectZOrder, kUseZOrder);
    // The in-use image of the active tool is left out, so a press on it alone does not count as
    // hitting the tool.
    if (!hit && _useSprite->isVisible() && !ToolManager::getInstance()->isActive(this) && isInNode(_useSprite, p))
        hit = _useSprite;
    if (!hit) hit = isTouchSelfChildren(p, kUseZOrder, kTopZOrder);
    _hitNode = hit;
    return hit != nullptr;
}

void Tool::executeLogicDown() {
    if (_logic) _logic->touchDown(getReponsePos());
    if (_precentEnable) precentDown();
}

void Tool::executeLogicMove(engine::Touch* touch) {
    if (!touch) return;
    // The sprite is placed twice to learn where the response point was and where it is now. The
    // current location must come last, because touchMove and the coverage count read the sprite
    // where it is left.
    placeUseAt(touch->getPreviousLocation());
    Vec2 previous = getReponsePos();
    placeUseAt(touch->getLocation());
    Vec2 current = getReponsePos();
    if (_logic) _logic->touchMove(previous, current);
    if (_precentEnable) precentMove();
}

void Tool::executeLogicUp() {
    // The logic is told first, so it can still read the coverage count that precentEnd sets to
    // zero.
    if (_logic) _logic->touchEnd(getReponsePos());
    if (_precentEnable) precentEnd();
}

void Tool::executeLogicClick() {
    if (_logic) _logic->touchClick(getReponsePos());
}

// --- coverage --------------------------------------------------------------------------

void Tool::setPrecentRect(const Rect& rect) {
    _precentRect = rect;
    // A 200 x 100 rectangle gives cells of 20 x 10.
    setPerCellSize(Size(rect.size.width / kGridSide, rect.size.height / kGridSide));
    _cells.reset();
    _hasCells = true;
}

void Tool::precentMove() {
    if (!_hasCells) return;  // no rectangle yet: nothing to count against
    Size cell = getPerCellSize();
    // Written as negated comparisons so that a NaN size is turned away along with zero and
    // negative ones, before the divisions below.
    if (!(cell.width > 0.f) || !(cell.height > 0.f)) return;  // an empty rectangle counts nothing
    Vec2 p = getReponsePos();
    if (!_precentRect.containsPoint(p)) return;
    // With a 200 x 100 rectangle at (100, 50), the point (145, 72) gives dx 45 and dy 22, so
    // column 2, row 2 and index 22.
    int dx = static_cast<int>(p.x - _precentRect.getMinX());
    int dy = static_cast<int>(p.y - _precentRect.getMinY());
    // The right edge is inside the rectangle: it belongs to the last column, not to the next row.
    int column = std::min(static_cast<int>(static_cast<float>(dx) / cell.width), kGridSide - 1);
    int row = static_cast<int>(static_cast<float>(dy) / cell.height);
    int index = row * kGridSide + column;
    if (index < 0 || index >= kCellCount) return;  // the top edge
    // A cell counts once per press, however often the tool passes over it.
    if (_cells.test(static_cast<size_t>(index))) return;
    _cells.set(static_cast<size_t>(index));
    setPrecentCount(getPrecentCount() + 1);
    PrecentDelegate d = getPrecentDelegate();
    // The count survives a moved rectangle while the cells do not, so it can pass 100; the share
    // reported is capped at 1.
    if (d) d(this, std::min(static_cast<float>(getPrecentCount()) / kCellCount, 1.f));
}

// Count and cells are cleared together, so the next press starts from nothing; the delegate is not
// called for this.
void Tool::precentEnd() {
    setPrecentCount(0);
    _cells.reset();
}
