/*
 * Implements the scene tree: ownership and ordering of children, transforms, cascaded colour,
 * life-cycle hooks, drawing and timed callbacks. Setters mostly record a value and mark the
 * transform dirty; the matrix is rebuilt when next asked for, and visit carries the change down to
 * descendants through flags. Children stay sorted by local z, which lets visit draw those below
 * zero, then the node, then the rest. Entering the running tree resumes a node's schedules,
 * actions and listeners, and leaving it pauses them. Since hooks can change the tree at any
 * moment, the code rechecks parents and holds references around them.
 */
#include "engine/2d/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionManager.h"
#include "engine/2d/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/2d/Scene.h"
#include "engine/events/Touch.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/renderer/Renderer.h"

namespace engine {

namespace {
// Shared by every node so that a re-ordered child always counts as the latest arrival.
unsigned int s_globalOrderOfArrival = 0;
}  // namespace

Node::Node() = default;

Node* Node::create() {
    auto* object = new Node();
    if (object->init()) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

bool Node::init() { return true; }

Node::~Node() {
    // Children outlive a parent only through other references; they must not point back at it.
    for (Node* child : _children) child->_parent = nullptr;
    // onRemove runs while the owner is still set, the same order as in removeComponent, so a
    // component can detach itself from this node.
    for (auto& kv : _components) {
        kv.second->onRemove();
        kv.second->setOwner(nullptr);
    }
    if (_userObject) _userObject->release();
    Director* director = Director::getInstance();
    // Scheduled lambdas capture a bare this, so they must be gone before the object is.
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
}

// --- children ------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0); }

// The null test lets a null child travel on to the check with its message instead of being
// dereferenced here.
void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->_tag : INVALID_TAG); }

// The checks come before the first change, so a refused child keeps its tag, z and parent.
void Node::addChild(Node* child, int localZOrder, int tag) {
    ENGINE_CHECK(child, "addChild: null child");
    ENGINE_CHECK(!child->_parent, "addChild: the child already has a parent");
    ENGINE_CHECK(child != this, "addChild: a node cannot be its own child");
    child->_tag = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    ENGINE_CHECK(child, "addChild: null child");
    ENGINE_CHECK(!child->_parent, "addChild: the child already has a parent");
    ENGINE_CHECK(child != this, "addChild: a node cannot be its own child");
    // The tag is left as it was, just as the tag overload leaves the name.
    child->_name = name;
    insertChild(child, localZOrder);
}

// Keeps the children sorted at all times: by z, then by arrival. A new arrival goes behind all
// of its equals: its place is before the first child with a greater z. A binary search, so that
// a node collecting thousands of equals (bubbles, particles) adds each without a scan.
size_t Node::placeForZ(int z) const {
    const std::vector<Node*>& children = _children.data();
    // With children at z 0, 0, 1, 5 a new z of 1 gives index 3, just before the 5. The search
    // relies on the list already being sorted.
    auto it = std::upper_bound(children.begin(), children.end(), z,
                               [](int value, const Node* child) { return value < child->_localZOrder; });
    return static_cast<size_t>(it - children.begin());
}

// The order matters: the child is placed, given its parent and tinted before onEnter runs, so its
// callback sees a complete tree. Under a parent that is not running no hook is called; the
// parent's own onEnter reaches the child later.
void Node::insertChild(Node* child, int z) {
    child->_localZOrder = z;
    child->_orderOfArrival = ++s_globalOrderOfArrival;
    _children.insert(placeForZ(z), child);
    child->setParent(this);
    child->markTransformDirty();
    // Without cascading the child keeps its displayed opacity, which is its own, as if the parent
    // were opaque.
    if (_cascadeOpacityEnabled) child->updateDisplayedOpacity(_displayedOpacity);
    if (_cascadeColorEnabled) child->updateDisplayedColor(_displayedColor);
    getEventDispatcher()->setDirtyForNode(child);

    if (_running) {
        child->onEnter();
        // The child may have left again inside its own onEnter.
        if (_transitionFinished && child->_parent == this && child->_running) child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    long index = _children.getIndex(child);
    // A node that is not a direct child is ignored, so removing it twice does no harm.
    if (index < 0) return;
    detachChild(child, static_cast<size_t>(index), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (tag == INVALID_TAG) return;
    removeChild(getChildByTag(tag), cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) { removeChild(getChildByName(name), cleanup); }

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // The children stay listed while they exit, so their callbacks still see their siblings.
    // A child that a callback removed meanwhile is skipped; one added meanwhile stays.
    Vector<Node*> old = _children;
    // First pass: exit hooks and cleanup for each child, with the list still whole. Unlinking
    // waits for the second pass.
    for (Node* child : old) {
        if (child->_parent != this) continue;
        if (_running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
    }
    for (Node* child : old) {
        // Checked again because callbacks in the first pass may have removed or moved this child
        // since.
        if (child->_parent != this) continue;
        child->setParent(nullptr);
        child->afterDetach();
        _children.eraseObject(child);
    }
}

// The index goes unused because exit callbacks can shift the list; the child is erased by identity
// instead.
void Node::detachChild(Node* child, size_t /*index*/, bool cleanup) {
    RefPtr<Node> keep(child);  // alive through its exit callbacks even if the parent held the last reference
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // Callbacks may have moved children around: find it again.
    if (child->_parent == this) child->setParent(nullptr);
    child->afterDetach();
    _children.eraseObject(child);
}

// Feeding in neutral parent values restores the node's own look. An opacity of 200 shown as 100
// under a parent at 128 returns to 200.
void Node::afterDetach() {
    markTransformDirty();
    // No parent colours it any more.
    updateDisplayedOpacity(255);
    updateDisplayedColor(Color3B::WHITE);
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

// Takes the child out and puts it back as the latest arrival, without exit or enter hooks. Even an
// unchanged z has an effect: with A, B, C all at 0, reordering A to 0 gives B, C, A, so A is now
// drawn last.
void Node::reorderChild(Node* child, int localZOrder) {
    if (!child) return;
    long index = _children.getIndex(child);
    if (index < 0) return;
    // Erasing may drop the last reference, and the child is still needed for the insertion.
    RefPtr<Node> keep(child);
    _children.erase(static_cast<size_t>(index));
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = ++s_globalOrderOfArrival;
    _children.insert(placeForZ(localZOrder), child);
    getEventDispatcher()->setDirtyForNode(child);
}

void Node::sortAllChildren() {
    // Insertion keeps the order; this only repairs it should a subclass have bypassed that.
    if (!_reorderChildDirty) return;
    _children.stableSort([](Node* a, Node* b) {
        return a->_localZOrder < b->_localZOrder ||
               (a->_localZOrder == b->_localZOrder && a->_orderOfArrival < b->_orderOfArrival);
    });
    _reorderChildDirty = false;
}

// A child must move within its parent's sorted list, or placeForZ would search an unsorted one.
// Without a parent the value is just stored, and addChild without a z picks it up later.
void Node::setLocalZOrder(int z) {
    if (_parent) {
        _parent->reorderChild(this, z);
    } else {
        _localZOrder = z;
    }
}

void Node::setGlobalZOrder(float globalZOrder) {
    // NaN compares unequal even to itself and has no place in an ordering, so it is refused before
    // it is stored.
    ENGINE_CHECK(!std::isnan(globalZOrder), "setGlobalZOrder: not a number");
    if (_globalZOrder == globalZOrder) return;
    _globalZOrder = globalZOrder;
    getEventDispatcher()->setDirtyForNode(this);
}

// When several children share a tag, the first in drawing order wins, that is, the one with the
// lowest z or, among equals, the earliest arrival.
Node* Node::getChildByTag(int tag) const {
    if (tag == INVALID_TAG) return nullptr;
    for (Node* child : _children)
        if (child->_tag == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (Node* child : _children)
        if (child->_name == name) return child;
    return nullptr;
}

// Searches depth first and includes this node itself, so a match here hides those further down.
Node* Node::seekByName(const std::string& name) {
    if (_name == name) return this;
    for (Node* child : _children)
        if (Node* found = child->seekByName(name)) return found;
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* top = this;
    while (top->_parent) top = top->_parent;
    // Yields null when the topmost node is not a scene, as in a tree that has not been attached to
    // one.
    return dynamic_cast<Scene*>(const_cast<Node*>(top));
}

// --- geometry ------------------------------------------------------------------------

void Node::markTransformDirty() {
    // Two flags because two readers clear them separately. The first is cleared when the matrix is
    // rebuilt, which can happen before the frame is drawn, for instance for a bounding box; the
    // second lasts until processParentFlags, so the visit still learns of the move.
    _transformDirty = true;
    _transformUpdated = true;
}

void Node::setPosition(const Vec2& position) {
    if (_position == position) return;
    _position = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (_anchorPoint == anchor) return;
    _anchorPoint = anchor;
    markTransformDirty();
}

// A size of 100 by 50 with the anchor (0.5, 0.5) gives (50, 25).
Vec2 Node::getAnchorPointInPoints() const {
    return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (_ignoreAnchorPointForPosition == ignore) return;
    _ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    if (_contentSize == size) return;
    _contentSize = size;
    _contentSizeDirty = true;
    // The anchor in points depends on the size, so a resize shifts the matrix even when position
    // and scale stay put.
    markTransformDirty();
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
    _scaleX = scaleX;
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) {
    _scaleX = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY) {
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    // Equal angles on both axes make a plain rotation; the separate setters below let them differ,
    // which slants the node.
    _rotationSkewX = _rotationSkewY = degrees;
    markTransformDirty();
}

void Node::setRotationSkewX(float degrees) {
    _rotationSkewX = degrees;
    markTransformDirty();
}

void Node::setRotationSkewY(float degrees) {
    _rotationSkewY = degrees;
    markTransformDirty();
}

void Node::setSkewX(float degrees) {
    _skewX = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    _skewY = degrees;
    markTransformDirty();
}

// Covers this node's content rectangle in the parent's space; children that stick out are not
// counted.
Rect Node::getBoundingBox() const {
    return getNodeToParentAffineTransform().applyToRect(Rect(0, 0, _contentSize.width, _contentSize.height));
}

// Rebuilds the matrix only when something marked it dirty. The returned reference points at the
// cached member, so its contents change with the next rebuild; copy it to keep the old value.
const AffineTransform& Node::getNodeToParentAffineTransform() const {
    if (!_transformDirty) return _transform;

    AffineTransform own = _explicitTransform;
    if (!_transformExplicit) {
        // Local point p maps to: position (+ anchor when positioned by the corner) + M * (p - anchor),
        // M = rotation (clockwise, per axis) * scale * skew.
        const Vec2 ap = getAnchorPointInPoints();
        // Negated because positive degrees turn clockwise. At 90 degrees and scale 1 this gives a
        // = 0, b = -1, c = 1, d = 0, so the local point (1,0) maps to (0,-1).
        const float rx = -degreesToRadians(_rotationSkewX), ry = -degreesToRadians(_rotationSkewY);
        // Image of the local x axis rotates by the y rotation, the y axis by the x rotation.
        float a = std::cos(ry) * _scaleX, b = std::sin(ry) * _scaleX;
        float c = -std::sin(rx) * _scaleY, d = std::cos(rx) * _scaleY;
        if (_skewX != 0.f || _skewY != 0.f) {
            // A skewX of 45 degrees on an otherwise plain node gives kx = 1, so (0,1) lands on
            // (1,1).
            const float kx = std::tan(degreesToRadians(_skewX)), ky = std::tan(degreesToRadians(_skewY));
            // M * K with K = [1 kx; ky 1]
            float na = a + c * ky, nb = b + d * ky, nc = a * kx + c, nd = b * kx + d;
            // Assigned after all four products are done, since each of them needs the old values.
            a = na, b = nb, c = nc, d = nd;
        }
        Vec2 origin = _position;
        if (_ignoreAnchorPointForPosition) origin += ap;
        // Subtracting M times the anchor makes the anchor land on origin. With position (200,100),
        // size 100 by 50, middle anchor and scale 2, the translation is (100,50), and the anchor
        // (50,25) maps to (200,100).
        own = {a, b, c, d, origin.x - (a * ap.x + c * ap.y), origin.y - (b * ap.x + d * ap.y)};
    }
    // The extra transform is applied after the node's own, so it acts in the parent's space, and
    // it also follows an explicit transform.
    _transform = _hasAdditionalTransform ? own.concat(_additionalTransform) : own;
    _transformDirty = false;
    return _transform;
}

AffineTransform Node::getNodeToWorldAffineTransform() const {
    AffineTransform t = getNodeToParentAffineTransform();
    // Appends each ancestor's matrix from the nearest up to the root. The product is not cached,
    // so the cost grows with depth, though each clean ancestor returns its stored matrix.
    for (const Node* p = _parent; p; p = p->_parent) t = t.concat(p->getNodeToParentAffineTransform());
    return t;
}

AffineTransform Node::getWorldToNodeAffineTransform() const { return getNodeToWorldAffineTransform().invert(); }

AffineTransform Node::getParentToNodeAffineTransform() const { return getNodeToParentAffineTransform().invert(); }

// Replaces the matrix built from position, scale, rotation and skew. Their setters keep storing
// values meanwhile, and these take effect again after clearNodeToParentTransform.
void Node::setNodeToParentTransform(const AffineTransform& transform) {
    _explicitTransform = transform;
    _transformExplicit = true;
    markTransformDirty();
}

// Null takes the extra transform away again and leaves the node's own matrix untouched.
void Node::setAdditionalTransform(const Mat4* additional) {
    if (additional) {
        setAdditionalTransform(additional->toAffine());
        return;
    }
    if (!_hasAdditionalTransform) return;
    _hasAdditionalTransform = false;
    markTransformDirty();
}

void Node::setAdditionalTransform(const AffineTransform& additional) {
    if (_hasAdditionalTransform && _additionalTransform == additional) return;
    _additionalTransform = additional;
    _hasAdditionalTransform = true;
    markTransformDirty();
}

void Node::clearNodeToParentTransform() {
    _transformExplicit = false;
    markTransformDirty();
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldAffineTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeAffineTransform().apply(worldPoint); }

// The point is measured from the anchor: with size 100 by 50 and a middle anchor, (0,0) stands for
// the local point (50,25).
Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2::ZERO;
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Vec2::ZERO;
}

// --- colour and opacity ---------------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    _realOpacity = opacity;
    // A parent that does not cascade counts as fully opaque, the same neutral value that
    // afterDetach uses.
    uint8_t parentOpacity = (_parent && _parent->_cascadeOpacityEnabled) ? _parent->_displayedOpacity : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is computed as int, so it cannot overflow, and the division truncates: 128 under
    // 128 gives 64. Passing 255 returns the real opacity exactly.
    _displayedOpacity = static_cast<uint8_t>(_realOpacity * parentOpacity / 255);
    if (_cascadeOpacityEnabled)
        for (Node* child : _children) child->updateDisplayedOpacity(_displayedOpacity);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (_cascadeOpacityEnabled == enabled) return;
    _cascadeOpacityEnabled = enabled;
    // Switching off sends the neutral 255, which returns the children to their own opacity; this
    // node's displayed value does not change.
    for (Node* child : _children) child->updateDisplayedOpacity(enabled ? _displayedOpacity : 255);
}

void Node::setColor(const Color3B& color) {
    _realColor = color;
    // White plays the part that 255 plays for opacity: multiplying by it leaves the node's real
    // colour as it is.
    Color3B parentColor = (_parent && _parent->_cascadeColorEnabled) ? _parent->_displayedColor : Color3B::WHITE;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    _displayedColor = Color3B(static_cast<uint8_t>(_realColor.r * parentColor.r / 255),
                              static_cast<uint8_t>(_realColor.g * parentColor.g / 255),
                              static_cast<uint8_t>(_realColor.b * parentColor.b / 255));
    if (_cascadeColorEnabled)
        for (Node* child : _children) child->updateDisplayedColor(_displayedColor);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (_cascadeColorEnabled == enabled) return;
    _cascadeColorEnabled = enabled;
    for (Node* child : _children) child->updateDisplayedColor(enabled ? _displayedColor : Color3B::WHITE);
}

// --- life cycle ----------------------------------------------------------------------
// Each hook walks a copy of the children: a callback may add or remove nodes anywhere. A child
// that left this node meanwhile is skipped; one added meanwhile got its hooks from addChild.

void Node::onEnter() {
    RefPtr<Node> keep(this);
    _transitionFinished = false;
    // Set before any component or child callback, so a child added by one of them is entered at
    // once by insertChild.
    _running = true;
    resume();
    for (auto& kv : _components) kv.second->onEnter();
    Vector<Node*> children = _children;
    // The copy is taken after the components entered, so it may hold a child that one of them
    // added and that is already running; the test keeps it from entering twice.
    for (Node* child : children)
        if (child->_parent == this && !child->_running) child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    RefPtr<Node> keep(this);
    // Set first, so a child added from one of the callbacks below gets this hook from insertChild
    // too.
    _transitionFinished = true;
    Vector<Node*> children = _children;
    for (Node* child : children)
        if (child->_parent == this && child->_running) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    RefPtr<Node> keep(this);
    Vector<Node*> children = _children;
    for (Node* child : children)
        if (child->_parent == this) child->onExitTransitionDidStart();
}

void Node::onExit() {
    RefPtr<Node> keep(this);
    // Cleared before the callbacks, so what they schedule on this node starts out paused, and
    // children they add are not entered.
    _running = false;
    _transitionFinished = false;
    pause();
    for (auto& kv : _components) kv.second->onExit();
    Vector<Node*> children = _children;
    for (Node* child : children)
        if (child->_parent == this && child->_running) child->onExit();
}

// Drops actions, schedules and listeners for the whole subtree, running or not. A node removed
// without cleanup keeps them paused, and onEnter resumes them; after cleanup they must be set up
// again.
void Node::cleanup() {
    RefPtr<Node> keep(this);
    getActionManager()->removeAllActionsFromTarget(this);
    getScheduler()->unscheduleAllForTarget(this);
    getEventDispatcher()->removeEventListenersForTarget(this);
    Vector<Node*> children = _children;
    for (Node* child : children) child->cleanup();
}

// --- drawing -------------------------------------------------------------------------

uint32_t Node::processParentFlags(const Mat4& parentTransform, uint32_t parentFlags) {
    // Starting from the parent's flags carries a move downwards: when an ancestor moved, each
    // visited descendant recomputes its matrix even if its own transform is unchanged.
    uint32_t flags = parentFlags;
    if (_transformUpdated) flags |= FLAGS_TRANSFORM_DIRTY;
    if (_contentSizeDirty) flags |= FLAGS_CONTENT_SIZE_DIRTY;
    // With no change here or above, the model-view matrix from the previous visit is reused.
    if (flags & FLAGS_TRANSFORM_DIRTY) _modelViewTransform = parentTransform * getNodeToParentTransform();
    _transformUpdated = false;
    _contentSizeDirty = false;
    return flags;
}

Node::DrawOrderScope::DrawOrderScope(Renderer* renderer, const Node* node) : _renderer(renderer) {
    if (!_renderer) return;
    // Remembered so the destructor can put it back. The scope spans the whole visit, and each
    // child's visit opens its own, so a global z applies to the node's own drawing and is not
    // inherited.
    _outer = _renderer->getGlobalZOrder();
    _renderer->setGlobalZOrder(node->_globalZOrder);
    _group = node->isDrawOrderGroup();
    if (_group) _renderer->pushGroup();
}

Node::DrawOrderScope::~DrawOrderScope() {
    if (!_renderer) return;
    // Undone in reverse order, so the group closes before the outer z returns.
    if (_group) _renderer->popGroup();
    _renderer->setGlobalZOrder(_outer);
}

void Node::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    // Hides the whole subtree, since children are reached only through this visit.
    if (!_visible) return;
    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    sortAllChildren();
    DrawOrderScope order(renderer, this);
    // Children behind (z < 0), this node, then the rest. Indexes, not iterators: a draw may
    // change the list.
    Director* director = Director::getInstance();
    director->pushMatrix(MatrixStackType::MODELVIEW);
    // DrawPrimitives::drawLine reads this matrix, so lines drawn from within draw land in the
    // node's space.
    director->loadMatrix(MatrixStackType::MODELVIEW, _modelViewTransform);
    // The index carries over between the loops. With children at z -1, 0 and 2, the first loop
    // visits -1 and stops at 0, the node draws, and the second loop visits 0 and 2.
    size_t i = 0;
    for (; i < _children.size(); ++i) {
        Node* child = _children.data()[i];
        if (child->_localZOrder >= 0) break;
        child->visit(renderer, _modelViewTransform, flags);
    }
    if (renderer) draw(renderer, _modelViewTransform, flags);
    for (; i < _children.size(); ++i) _children.data()[i]->visit(renderer, _modelViewTransform, flags);
    director->popMatrix(MatrixStackType::MODELVIEW);
}

void Node::visit() {
    Director* director = Director::getInstance();
    Renderer* renderer = director->getRenderer();
    // Inside a render-texture pass the pass's model-view (identity) is the parent: a node drawn
    // into a texture lands there by its own transform, wherever it sits in the scene.
    Mat4 parentTransform = renderer && renderer->getOpenTargetGroupCount() > 0
                               ? director->getMatrix(MatrixStackType::MODELVIEW)
                               : (_parent ? _parent->getNodeToWorldTransform() : Mat4::IDENTITY);
    // The dirty flag is forced because the stored model-view matrix may come from a visit under a
    // different parent transform.
    visit(renderer, parentTransform, FLAGS_TRANSFORM_DIRTY);
}

// --- actions -------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // On a node that is not running the action is added paused and waits for the resume in
    // onEnter. The scheduling calls below pass the same flag.
    getActionManager()->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() { getActionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
    if (action) getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) { getActionManager()->removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) { return getActionManager()->getActionByTag(tag, this); }

size_t Node::getNumberOfRunningActions() const { return getActionManager()->getNumberOfRunningActionsInTarget(this); }

// --- scheduler -----------------------------------------------------------------------
// Callbacks hold a reference to the node while they run, so a callback that removes its own
// node (the last reference) finishes on a live object.

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
    getScheduler()->scheduleUpdate(
        [this](float dt) {
            RefPtr<Node> keep(this);
            update(dt);
        },
        this, priority, !_running);
}

void Node::unscheduleUpdate() { getScheduler()->unscheduleUpdate(this); }

void Node::schedule(const std::function<void(float)>& callback, const std::string& key) {
    schedule(callback, 0.f, kRepeatForever, 0.f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
    schedule(callback, interval, kRepeatForever, 0.f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat, float delay,
                    const std::string& key) {
    // Calling an empty std::function would throw, so it is refused here instead of failing on a
    // later tick.
    if (!callback) return;
    // The lambda keeps its own copy of the callback, as the caller's object may be gone by the
    // time it fires.
    getScheduler()->schedule(
        [this, callback](float dt) {
            RefPtr<Node> keep(this);
            callback(dt);
        },
        this, interval, repeat, delay, !_running, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
    // A repeat count of 0 means no further calls after the first one.
    schedule(callback, 0.f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { getScheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const { return getScheduler()->isScheduled(key, this); }

void Node::schedule(SEL_SCHEDULE selector) { schedule(selector, 0.f, kRepeatForever, 0.f); }

void Node::schedule(SEL_SCHEDULE selector, float interval) { schedule(selector, interval, kRepeatForever, 0.f); }

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay) {
    getScheduler()->schedule(selector, this, interval, repeat, delay, !_running);
}

void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) { schedule(selector, 0.f, 0, delay); }

void Node::unschedule(SEL_SCHEDULE selector) { getScheduler()->unschedule(selector, this); }

bool Node::isScheduled(SEL_SCHEDULE selector) const { return getScheduler()->isScheduled(selector, this); }

void Node::unscheduleAllCallbacks() { getScheduler()->unscheduleAllForTarget(this); }

// Affects this node alone. Children are paused on exit because onExit walks down to them, not
// because of this call.
void Node::pause() {
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
    getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
    getEventDispatcher()->resumeEventListenersForTarget(this);
}

EventDispatcher* Node::getEventDispatcher() const { return Director::getInstance()->getEventDispatcher(); }

Scheduler* Node::getScheduler() const { return Director::getInstance()->getScheduler(); }

ActionManager* Node::getActionManager() const { return Director::getInstance()->getActionManager(); }

// --- components and user data --------------------------------------------------------

bool Node::addComponent(Component* component) {
    // A component belongs to one node at a time, and names are unique within a node; either
    // conflict returns false and changes nothing.
    if (!component || component->getOwner()) return false;
    if (_components.at(component->getName())) return false;
    _components.insert(component->getName(), component);
    // The owner is set before onAdd so that the hook can reach the node.
    component->setOwner(this);
    component->onAdd();
    // On a node that is not running this waits for Node::onEnter, which walks the components.
    if (_running) component->onEnter();
    return true;
}

Component* Node::getComponent(const std::string& name) const { return _components.at(name); }

bool Node::removeComponent(const std::string& name) {
    Component* component = _components.at(name);
    if (!component) return false;
    // Erasing from the map may drop the last reference while the exit and remove hooks still have
    // to run.
    RefPtr<Component> keep(component);
    _components.erase(name);
    if (_running) component->onExit();
    component->onRemove();
    component->setOwner(nullptr);
    return true;
}

void Node::setUserObject(Ref* object) {
    // Retains the new object before releasing the old one: if both are the same and this is the
    // last reference, the other order would destroy it.
    if (object) object->retain();
    if (_userObject) _userObject->release();
    _userObject = object;
}

Component* Component::create() { return createObject<Component>(); }

}  // namespace engine
