#pragma once
#include <functional>
#include <string>

#include "engine/2d/Sprite.h"
#include "engine/base/Geometry.h"
#include "engine/base/Vector.h"
#include "engine/events/EventListener.h"

// A sticker the player places on the guitar: dragged with one finger, pinched and turned with
// two. Only one sticker at a time can be held (isHasDecoSelect). Letting go of a sticker whose box
// lies wholly outside its active rectangle calls _deleteCallback, through which the owner
// removes it. Touch handling is off until the owner calls setTouchEnable(true).
class DecoSprite : public engine::Sprite {
public:
    // True while some sticker holds at least one touch; makes the selection exclusive across
    // all stickers. Cleared whenever the holder lets go, loses its touches (cancel, touch off,
    // leaving the stage, pause) or is destroyed.
    static bool isHasDecoSelect;
    // Forgets any selection left over (a new screen of stickers starts with none held).
    static void resetDecoSelect() { isHasDecoSelect = false; }

    // Null when the picture cannot be loaded.
    static DecoSprite* create(const std::string& path);

    virtual bool init(const std::string& path);
    virtual float getMinScale() const { return _minScale; }
    virtual void setMinScale(float scale) { _minScale = scale; }
    virtual float getMaxScale() const { return _maxScale; }
    virtual void setMaxScale(float scale) { _maxScale = scale; }
    virtual bool touchBegan(engine::Touch* touch, engine::Event* event);
    virtual void touchMoved(engine::Touch* touch, engine::Event* event);
    virtual void touchEnded(engine::Touch* touch, engine::Event* event);
    virtual void touchcancel(engine::Touch* touch, engine::Event* event);
    // Drops every listener the dispatcher holds for this sticker (not its children's); when
    // enabled, listens again with scene-graph priority, swallowing the touches it takes.
    // Switching off while held lets go of the touches and the selection.
    virtual void setTouchEnable(bool enabled);

    // A held sticker that leaves the stage or is paused never hears its touches end: it lets go
    // of them (and of the selection) there.
    void onEnter() override;
    void onExit() override;
    void pause() override;

    // Where the sticker may stay, in world coordinates (all zero until set).
    void setactiveRect(const engine::Rect& rect) { _activeRect = rect; }
    const engine::Rect& getActiveRect() const { return _activeRect; }
    // The sticker's rectangle on screen: its world origin and its content size times the scales
    // of it and every ancestor (a negative scale flips the origin to the other side).
    engine::Rect getViewRect();
    // Puts the anchor point under a world point without moving the picture, so scaling and
    // turning happen about the finger.
    void achorMagic(const engine::Vec2& point);

    // What taking hold tests and releasing checks against the active rectangle: the bounding box
    // in world space.
    engine::Rect getTouchBox() const;
    size_t getHeldTouchCount() const { return _touches.size(); }
    engine::Sprite* getSelectSprite() const { return _selectSprite; }
    engine::EventListenerTouchOneByOne* getTouchListener() const { return _touchListener; }

    // Called with the sticker when it is released wholly outside _activeRect; empty: it stays.
    std::function<void(engine::Ref*)> _deleteCallback;

protected:
    DecoSprite() = default;
    ~DecoSprite() override;
    void initData(const std::string& path);

private:
    // Two held touches closer than this give no usable distance or angle: the pinch waits until
    // they part.
    static constexpr float kMinPinchDistance = 1.f;

    bool hasInvisibleAncestor() const;
    void takePinchStart();
    // Forgets the held touches without the release's deletion check.
    void dropHeldTouches();

    float _minScale = 0.3f;
    float _maxScale = 1.2f;
    engine::EventListenerTouchOneByOne* _touchListener = nullptr;  // held by the dispatcher
    engine::Vector<engine::Touch*> _touches;
    float _startDistance = 0.f;
    float _startScale = 1.f;
    float _startAngle = 0.f;     // radians
    float _startRotation = 0.f;  // degrees
    engine::Sprite* _selectSprite = nullptr;  // a child
    engine::Rect _activeRect;
};
