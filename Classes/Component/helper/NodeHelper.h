#pragma once
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/text/TextLayout.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/ui/Widget.h"

namespace engine {
class Armature;
class Bone;
class Event;
class EventListenerTouchOneByOne;
class LayerColor;
class Node;
class Ref;
class RenderTexture;
class Sprite;
class Touch;
class Action;
namespace editor {
class ActionTimeline;
}
}  // namespace engine

// The node utility singleton every scene reaches through NodeHelper::getInstance().
// Scene operations: touch callbacks on plain nodes, the screen lock, the pulsing pointer, the text
// tip, delayed calls, debug overlays and captures into render textures. Operations that need no
// scene: random numbers, the wall clock, calendar dates, day checks, one-shot flags and texts.
// Randomness comes from the C library's rand() (seeded by the engine) unless a test installs its
// own source; the wall clock is the engine's (engine::Clock). Engine thread only.
class NodeHelper {
public:
    // What a node touch callback receives, once per phase.
    struct _EventParams {
        engine::Ref* ref = nullptr;  // the node the listener belongs to
        int32_t phase = 0;           // 0 began, 1 moved, 2 ended, 3 cancelled
        engine::Touch* touch = nullptr;
        engine::Event* event = nullptr;

        bool isTouchBegan() const { return phase == 0; }
        bool isTouchMoved() const { return phase == 1; }
        bool isTouchEnded() const { return phase == 2; }  // a cancelled touch is not ended
        // The touch's current location lies in the target's bounding box (edges included).
        bool isTouchInSide() const;
        bool isTouchEndedInSide() const { return isTouchEnded() && isTouchInSide(); }
        template <typename T>
        T* getRef() const {
            return dynamic_cast<T*>(ref);
        }
    };
    using NodeTouchCallback = std::function<void(_EventParams)>;
    using WidgetTouchCallback = engine::ui::Widget::TouchCallback;

    static constexpr int kLockScreenTag = 34817;
    static constexpr int kTopZOrder = 65534;  // the screen lock and the debug rectangles
    static constexpr int kGuidanceTag = 33333;
    static constexpr int kGuidanceZOrder = 100;
    static constexpr const char* kGuidanceFile = "ui/public/guidance.png";
    static constexpr const char* kTextTipFont = "fonts/zhankugaoduanhei.ttf";
    static constexpr int kTextTipZOrder = 2147483647;
    static constexpr float kTextTipSeconds = 2.f;
    // A calendar date; timeMillis is the time it was made from, before any zone shift.
    struct kDate {
        int32_t year = 0;
        int32_t month = 0;
        int32_t day = 0;
        int32_t hour = 0;
        int32_t minute = 0;
        int32_t second = 0;
        int64_t timeMillis = 0;
    };

    static NodeHelper* getInstance();

    // --- touch callbacks on nodes ---------------------------------------------------------
    // A one-by-one listener at the node's scene-graph priority. It claims a touch that begins
    // inside the node's bounding box while the node and its ancestors are visible (also without a
    // callback); with the move flag the node follows the finger. Returns the listener.
    engine::EventListenerTouchOneByOne* setNodeEvent(engine::Node* node, bool move, const NodeTouchCallback& callback,
                                                     bool swallow);
    engine::EventListenerTouchOneByOne* addNodeEvent(engine::Node* node, const NodeTouchCallback& callback,
                                                     bool swallow = true);
    // Dragging and swallowing.
    engine::EventListenerTouchOneByOne* addNodeMoveEvent(engine::Node* node, const NodeTouchCallback& callback);
    // A swallowing listener on the widget of that name under the root; null when there is none.
    engine::EventListenerTouchOneByOne* addCSBEvent(engine::Node* root, const std::string& name,
                                                    const NodeTouchCallback& callback);
    // The widget of that name under the root gets the widget callback (nothing when missing).
    void addWidgetEvent(engine::ui::Widget* root, const std::string& name, const WidgetTouchCallback& callback);
    // A touch proxy for the bone (a snapshot of its display's place and size) added to the parent,
    // which is expected at the world origin without scaling. Null when the bone is missing.
    engine::EventListenerTouchOneByOne* addBoneEvent(engine::Node* parent, engine::Armature* armature,
                                                     const std::string& boneName, const NodeTouchCallback& callback);

    // The node of that name in the root's subtree (depth first, the root included) as a widget, or
    // null; a widget found gets the callback when one is given.
    engine::ui::Widget* findViewByName(engine::Node* root, const std::string& name,
                                       const WidgetTouchCallback& callback = nullptr) const;
    // The same cast to T. The first node of that name decides: one of another type gives null.
    template <typename T>
    T* findViewByName(engine::Node* root, const std::string& name, const WidgetTouchCallback& callback = nullptr) const {
        if (root == nullptr) return nullptr;
        engine::Node* found = root->seekByName(name);
        T* result = dynamic_cast<T*>(found);
        if (result && callback)
            if (auto* widget = dynamic_cast<engine::ui::Widget*>(found)) widget->addTouchEventListener(callback);
        return result;
    }
    // Every widget below the root (not the root, not inside another widget) gets the callback.
    void setWidgetsEvent(engine::Node* root, const WidgetTouchCallback& callback);
    // The same for buttons: a button inside a plain node gets it, one inside another button not.
    void setButtonsEvent(engine::Node* root, const WidgetTouchCallback& callback);

    // True for a null node; else the node and every ancestor are visible.
    bool isAncestorsVisible(engine::Node* node);
    // The world box of the node's content rectangle (its world origin with its content size when
    // nothing above it scales or rotates).
    engine::Rect getNodeRect(engine::Node* node);
    // The point lies on the node's content rectangle as drawn, edges included.
    bool isPointInNode(const engine::Vec2& worldPoint, engine::Node* node);
    void setPositionBy(engine::Node* node, float dx, float dy);

    // --- helper nodes -------------------------------------------------------------------
    // A colour layer centred on the rectangle's origin (anchor 0.5, 0.5) with the rectangle's size.
    engine::LayerColor* createLayerColor(const engine::Rect& rect, const engine::Color4B& color);
    void setLayerColorCenterOfScreen(engine::LayerColor* layer);
    // An invisible full-screen rectangle that swallows every touch; null: the running scene.
    // Locking twice keeps one lock.
    void lockScreen(engine::Node* node = nullptr);
    void unlockScreen(engine::Node* node = nullptr);
    void addGuidanceToNode(engine::Node* node);
    void removeGuidance(engine::Node* node);
    // One white line on top of the running scene for two seconds; dropped while one shows.
    void showTextTip(const std::string& text, const engine::Vec2& position, float fontSize,
                     const engine::Vec2& anchor = engine::Vec2(0.5f, 0.5f),
                     engine::TextHAlignment hAlignment = engine::TextHAlignment::CENTER,
                     engine::TextVAlignment vAlignment = engine::TextVAlignment::CENTER);
    bool isShowingTextTip() const { return _textTip; }
    // Runs the callback once after the delay, from a helper node on the given node (null: the
    // running scene). Returns a fresh identifier that names nothing.
    std::string delayInvoked(float seconds, const std::function<void()>& callback, engine::Node* node = nullptr);

    // --- debug overlays (nothing happens while the debug flag is off) ---------------------
    void setDebugEnable(bool enable) { _debug = enable; }
    bool isDebugEnable() const { return _debug; }
    void debugRect(const engine::Rect& rect, engine::Node* parent = nullptr);
    void debugEnter(const engine::Vec2& position, engine::Node* parent, const std::function<void()>& callback);
    void debugPosition(engine::Node* node, const engine::Vec2& offset);
    void debugScale(engine::Node* node, float step);

    // --- editor layouts and widget margins -------------------------------------------------
    static constexpr float kMarginUnchanged = -32768.f;
    using TimelineCallback = std::function<void(engine::Node* root, engine::editor::ActionTimeline* timeline)>;
    // The layout's root, laid out; with a child name that a node bears, the root takes that
    // node's content size. Null when the file cannot be read.
    engine::Node* loadCSB(const std::string& path, const std::string& childName = "");
    // The layout's timeline, started on the node; null when the file has none.
    engine::editor::ActionTimeline* getActionTimeLine(const std::string& path, engine::Node* node);
    // The root with the named animation playing; the callback runs once, at the first time the
    // animation reaches its last frame (also when looping).
    engine::Node* loadRunCSBAction(const std::string& path, const std::string& animation, bool loop,
                                   const TimelineCallback& callback);
    engine::ui::Widget* loadWidgetFromJson(const std::string& path);
    // Sides given as kMarginUnchanged stay as they are.
    void widgetMarginTo(engine::ui::Widget* widget, float left, float top, float right, float bottom);
    void widgetMarginBy(engine::ui::Widget* widget, float left, float top, float right, float bottom);
    // An action (for the caller to run) that moves the widget by the offset and then fixes its
    // margins to match; with no duration the widget moves at once.
    engine::Action* widgetMoveBy(engine::ui::Widget* widget, float duration, engine::Vec2 offset);

    // --- editor armatures (a null armature is reported; a missing bone is ignored) -------------
    static const char* const kSequenceEnd;  // "SequenceEnd", ends the names of sequenceAniamtions
    // The bone shows the picture: a skin keeps its placement and takes the picture's frame,
    // anything else is replaced by the sprite as display 0.
    void changeBoneSkin(engine::Armature* armature, const std::string& boneName, const std::string& picture);
    void changeBoneSkin(engine::Armature* armature, const std::string& boneName, engine::Sprite* sprite);
    // Transparent and no display; showBone brings display 0 back at full opacity.
    void hideBone(engine::Armature* armature, const std::string& boneName);
    void showBone(engine::Armature* armature, const std::string& boneName);
    bool isTouchInBone(engine::Bone* bone, const engine::Vec2& point) { return false; }
    // Premultiplied-alpha blending for every bone's pictures.
    void setBonesBlendFuncAlpha(engine::Armature* armature);
    // The node as display 0, placed at the bone's design position times (1 - scale).
    void changeSkinWithScale(engine::Armature* armature, const std::string& boneName, engine::Node* node, float scale);
    // Plays the movements one after another: C texts after the first, ending with kSequenceEnd
    // (recognised by identity). One sequence at a time for the whole process.
    void sequenceAniamtions(engine::Armature* armature, const char* first, ...);

    // --- captures (drawn at once; the nodes are put back as they were) ---------------------
    // Each node centred in a texture of the target size, scaled to fit (or at 1 with keepScale).
    engine::RenderTexture* captureScreen(const std::vector<engine::Node*>& nodes, const engine::Size& target,
                                         bool keepScale);
    // The centre of what the nodes show on screen, at screen resolution, with the target's
    // aspect ratio.
    engine::RenderTexture* captureScreenWithSize(const std::vector<engine::Node*>& nodes, const engine::Size& target);
    // The node drawn centred in a texture of its content size.
    engine::RenderTexture* captureNodeImage(engine::Node* node);
    // A new sprite showing the sprite drawn at the scale (the sprite keeps that scale).
    engine::Sprite* getScaleSprite(engine::Sprite* sprite, float scale);

    // --- random values ------------------------------------------------------------------
    // min + rand() mod (max - min + 1). min > max is reported and gives min.
    int randomI(int min, int max);
    // A decimal from min up to max + 1 - 10^-digits in steps of 10^-digits, so that its whole number
    // is min .. max with equal chances. An empty range is reported and gives min.
    float randomF(float min, float max, float digits);
    // True with the given probability (0 .. 1), in whole percent.
    bool percentToDo(float probability);
    // 36 random letters with dashes at 8, 13, 18 and 23.
    std::string randomUUID(bool lowerCase);
    // Source of the random values, returning 0 .. RAND_MAX like rand(); null restores rand().
    void setRandomSource(std::function<int()> source);

    // --- clock and calendar -------------------------------------------------------------
    // Wall-clock milliseconds since 1970-01-01 00:00 UTC.
    int64_t currentTimeMillis();
    std::string currentTimeMillisString();
    // Gregorian date of the time shifted by whole hours.
    kDate convertToDate(int64_t timeMillis, int32_t zoneHours);
    // The current date at UTC+8, whatever the device's zone.
    kDate currentTimeDate();
    // printf-style format applied to year, month, day, hour, minute, second; at most 63 characters
    // (longer output is cut).
    std::string convertToDateFormat(const kDate& date, const char* format);
    std::string getCurrentTimeFormat(const char* format);
    // Days from 0001-01-01 to the date.
    int absDay(const kDate& date);
    // True when the local day (of the engine's wall clock) changed since the last call; the first
    // call of an installation gives false. Keeps the day in the user-default store.
    bool isNewDay();

    // --- one-shot flags -------------------------------------------------------------------
    // True the first time it is asked for the key on this installation, false ever after.
    bool isFirstTimeToDo(const std::string& key);

    // --- texts and platform -------------------------------------------------------------
    // Pieces between separators; a trailing separator gives an empty last piece, the empty text one
    // empty piece. An empty separator gives the text as the only piece.
    std::vector<std::string> split(std::string text, std::string separator);
    // Text between the last character of left (a set of characters) and the next right after it.
    std::string splitEdges(const std::string& text, const std::string& left, const std::string& right);
    template <typename T>
    std::string atos(T value) const {
        std::ostringstream out;
        out << value;
        std::istringstream in(out.str());
        std::string word;
        in >> word;
        return word;
    }
    bool isiPhoneSystem();
    bool isAndroidSystem();

private:
    NodeHelper();
    ~NodeHelper();
    NodeHelper(const NodeHelper&) = delete;
    NodeHelper& operator=(const NodeHelper&) = delete;

    int nextRandom();

    static NodeHelper* _pHelper;

    bool _debug = false;    // debug overlays on
    bool _textTip = false;  // a text tip is on screen
    engine::Node* _textTipLabel = nullptr;  // the tip's label while it is on stage (not retained)
    std::function<int()> _random;
};
