#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Map.h"
#include "engine/base/Mat4.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "engine/2d/Scheduler.h"

namespace engine {

class Action;
class ActionManager;
class Component;
class EventDispatcher;
class Renderer;
class Scene;
class Touch;

// Flags passed down a visit: which inherited state changed since the last frame.
enum NodeFlags : uint32_t { FLAGS_TRANSFORM_DIRTY = 1u, FLAGS_CONTENT_SIZE_DIRTY = 2u, FLAGS_DIRTY_MASK = 3u };

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- children ----------------------------------------------------------------------
    // Children are kept by local z-order, then by arrival order (equal z keeps insertion order).
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    // Setting a child's z again moves it behind its equals.
    virtual void reorderChild(Node* child, int localZOrder);
    virtual void sortAllChildren();

    Node* getChildByTag(int tag) const;             // direct children only
    Node* getChildByName(const std::string& name) const;  // direct children only
    template <typename T>
    T getChildByName(const std::string& name) const { return dynamic_cast<T>(getChildByName(name)); }
    const Vector<Node*>& getChildren() const { return _children; }
    size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }
    virtual void setParent(Node* parent) { _parent = parent; }

    // Pre-order depth-first search by name, this node included; the first match wins.
    Node* seekByName(const std::string& name);
    template <typename T>
    T* seekByName(const std::string& name) { return dynamic_cast<T*>(seekByName(name)); }
    // The scene this node is in, or null.
    Scene* getScene() const;

    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    unsigned int getOrderOfArrival() const { return _orderOfArrival; }

    // Draw order across the tree, within one render: a node with a higher global z draws after
    // every node with a lower one, wherever the two sit; equal values keep the tree's order. It
    // is the node's own (children keep theirs, 0 unless set). Inside a draw-order group (a
    // scene, a clipping node, a render target) it orders only among the group's nodes. Touches
    // follow the same order. Back to 0 restores the plain tree order. Not a number is refused.
    virtual void setGlobalZOrder(float globalZOrder);
    float getGlobalZOrder() const { return _globalZOrder; }
    // True for nodes whose descendants are ordered by global z among themselves only and drawn,
    // as a whole, at the node's own global z (scenes, clipping nodes, clipping panels).
    virtual bool isDrawOrderGroup() const { return false; }

    virtual void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    virtual void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }

    // --- geometry ----------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    // On for layers and scenes: the position is the bottom-left corner whatever the anchor.
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }

    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScale() const { return _scaleX; }  // meaningful when x and y agree
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotationSkewX; }
    virtual void setRotationSkewX(float degrees);
    virtual void setRotationSkewY(float degrees);
    float getRotationSkewX() const { return _rotationSkewX; }
    float getRotationSkewY() const { return _rotationSkewY; }
    // Degrees.
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return _skewX; }
    float getSkewY() const { return _skewY; }

    virtual void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }

    // Bounding box of the content rectangle in the parent's space.
    virtual Rect getBoundingBox() const;

    // Node-to-parent transform; an explicit one set by setNodeToParentTransform sticks until
    // replaced (or cleared with clearNodeToParentTransform).
    virtual const AffineTransform& getNodeToParentAffineTransform() const;
    AffineTransform getNodeToWorldAffineTransform() const;
    AffineTransform getWorldToNodeAffineTransform() const;
    AffineTransform getParentToNodeAffineTransform() const;
    Mat4 getNodeToParentTransform() const { return Mat4::fromAffine(getNodeToParentAffineTransform()); }
    Mat4 getNodeToWorldTransform() const { return Mat4::fromAffine(getNodeToWorldAffineTransform()); }
    Mat4 getWorldToNodeTransform() const { return Mat4::fromAffine(getWorldToNodeAffineTransform()); }
    virtual void setNodeToParentTransform(const AffineTransform& transform);
    void clearNodeToParentTransform();
    // A transform between the node and its parent: the node-to-parent transform becomes the
    // node's own one followed by this (the own one applies first). Armature bones place their
    // displays this way; a display may override the hook and place itself. Null removes it.
    virtual void setAdditionalTransform(const Mat4* additional);
    virtual void setAdditionalTransform(const AffineTransform& additional);
    // Hook for nodes that keep derived state in step with their transform; nothing here.
    virtual void updateTransform() {}

    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    // Relative to the anchor point instead of the bottom-left corner.
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;

    // --- colour and opacity -----------------------------------------------------------
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _realOpacity; }
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacityEnabled; }

    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _realColor; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColorEnabled; }

    // --- life cycle -------------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions, timers and listeners of this node and its descendants.
    virtual void cleanup();
    bool isRunning() const { return _running; }
    // True once onEnterTransitionDidFinish ran (and until onExitTransitionDidStart).
    bool isTransitionFinished() const { return _transitionFinished; }

    // --- drawing ----------------------------------------------------------------------
    virtual void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);
    virtual void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {}
    // Visits with the node's own parent chain (or identity when parentless).
    void visit();

    // --- actions ----------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag);
    size_t getNumberOfRunningActions() const;

    // --- scheduler --------------------------------------------------------------------
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt) {}

    void schedule(const std::function<void(float)>& callback, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat, float delay,
                  const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;

    void schedule(SEL_SCHEDULE selector);
    void schedule(SEL_SCHEDULE selector, float interval);
    void schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    bool isScheduled(SEL_SCHEDULE selector) const;

    void unscheduleAllCallbacks();

    // Pauses or resumes this node's actions, timers and listeners (done by onExit/onEnter).
    virtual void pause();
    virtual void resume();

    EventDispatcher* getEventDispatcher() const;
    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;

    // --- components and user data ----------------------------------------------------
    bool addComponent(Component* component);  // false when one of that name is there
    Component* getComponent(const std::string& name) const;
    bool removeComponent(const std::string& name);

    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return _userObject; }

protected:
    Node();
    // For the length of a visit: what the renderer queues carries the node's global z, inside a
    // group of its own when the node is a draw-order group; the outer state comes back at the end.
    // Overrides of visit() that queue commands themselves open one first.
    class DrawOrderScope {
    public:
        DrawOrderScope(Renderer* renderer, const Node* node);
        ~DrawOrderScope();
        DrawOrderScope(const DrawOrderScope&) = delete;
        DrawOrderScope& operator=(const DrawOrderScope&) = delete;

    private:
        Renderer* _renderer;
        float _outer = 0.f;
        bool _group = false;
    };
    void insertChild(Node* child, int z);
    // Where a child of that z goes among the sorted children: behind all its equals.
    size_t placeForZ(int z) const;
    void detachChild(Node* child, size_t index, bool cleanup);
    // A node that just lost its parent: no inherited colour or opacity, transform recomputed.
    void afterDetach();
    void markTransformDirty();
    uint32_t processParentFlags(const Mat4& parentTransform, uint32_t parentFlags);

    Node* _parent = nullptr;
    Vector<Node*> _children;
    bool _reorderChildDirty = false;
    int _localZOrder = 0;
    float _globalZOrder = 0.f;
    unsigned int _orderOfArrival = 0;
    std::string _name;
    int _tag = INVALID_TAG;

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    bool _ignoreAnchorPointForPosition = false;
    float _scaleX = 1.f, _scaleY = 1.f;
    float _rotationSkewX = 0.f, _rotationSkewY = 0.f;
    float _skewX = 0.f, _skewY = 0.f;
    bool _visible = true;

    mutable AffineTransform _transform;
    mutable bool _transformDirty = true;
    bool _transformExplicit = false;
    AffineTransform _explicitTransform;
    bool _hasAdditionalTransform = false;
    AffineTransform _additionalTransform;
    Mat4 _modelViewTransform;  // world transform of the last visit
    bool _transformUpdated = true;
    bool _contentSizeDirty = true;

    uint8_t _realOpacity = 255, _displayedOpacity = 255;
    Color3B _realColor, _displayedColor;
    bool _cascadeOpacityEnabled = false, _cascadeColorEnabled = false;

    bool _running = false;
    bool _transitionFinished = false;

    Map<std::string, Component*> _components;
    void* _userData = nullptr;
    Ref* _userObject = nullptr;
};

// A named piece of behaviour attached to a node (an editor audio component, say).
class Component : public Ref {
public:
    static Component* create();
    virtual bool init() { return true; }
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    Node* getOwner() const { return _owner; }
    void setOwner(Node* owner) { _owner = owner; }
    virtual void onAdd() {}
    virtual void onRemove() {}
    virtual void onEnter() {}
    virtual void onExit() {}

protected:
    std::string _name;
    Node* _owner = nullptr;
};

}  // namespace engine
