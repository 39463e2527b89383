#pragma once
#include <string>

#include "ClassBootLoader.h"
#include "OperateLogic.h"
#include "engine/base/Geometry.h"
#include "engine/base/WeakPtr.h"

namespace engine {
class Armature;
class Bone;
class EventCustom;
class EventListenerCustom;
class Node;
}  // namespace engine

// The eye-mask tools' logic. Dragging a tool that still shows its mask over a bare eye puts the
// mask on: the eye's skin takes the tool's picture and name, the tool's use sprite goes blank.
// Tapping a masked eye takes the mask off again: the picture goes back to that tool's use
// sprite, placed over the eye, and the tool runs its after effect. All instances share one record
// of the two eyes (their bones, hit rectangles and hit nodes, and the tool on each); taps are
// caught by two invisible hit nodes under the tool manager and reported as "MaskClickListener".
//
// The record belongs to the scene it was built in: when its hit nodes leave the stage (the scene
// goes, or the tool manager is taken off it) the record is reset and the hit nodes removed, so
// the next scene's first eye-mask logic builds it again from that scene's model.
class LogicEyeMask_1 : public OperateLogic {
public:
    static constexpr const char* kMaskClickEvent = "MaskClickListener";
    static constexpr const char* kNoRect = "no_rect";
    static constexpr int kHitZOrder = 65534;

    static LogicEyeMask_1* createRuntime();
    ~LogicEyeMask_1() override;
    bool init() override;
    void dataRefresh() override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;

    // The eye under a world point: the first eye's bone name when its rectangle holds the point
    // (edges included; the first eye wins where both overlap), else the second's, else "no_rect".
    static std::string isInRect(const engine::Vec2& worldPoint);
    // Makes the invisible hit node of one eye under the tool manager and gives its rectangle in
    // the tool manager's space.
    static engine::Rect getBoundingBox(engine::Bone* bone, bool isLeft);
    // The hit node's touch listener: claims a touch that begins inside the rectangle (in the
    // node's parent space) and posts "MaskClickListener" when it also ends inside.
    static void registerEvent(engine::Node* node, const engine::Rect& rect, bool isLeft);

    // Which eye is which and which tool's mask sits on it; one record shared by every instance.
    struct EyeRecord {
        std::string _leftBoneName;
        std::string _rightBoneName;
        engine::Rect _leftBoundingBox;  // in the tool manager node's space
        engine::Rect _rightBoundingBox;
        engine::WeakPtr<Tool> _leftTool;  // cleared when its mask comes off or the tool goes
        engine::WeakPtr<Tool> _rightTool;
        engine::WeakPtr<engine::Node> _leftHitNode;
        engine::WeakPtr<engine::Node> _rightHitNode;
    };
    // Made on first use, so the load-time reset never meets it unbuilt.
    static EyeRecord& eyeRecord();
    // Both eyes unset: hit nodes removed, empty rectangles at the origin, no names, no tools.
    static void resetEyeRecord();

    engine::Armature* getArmature() const { return _armature; }

    static ClassBootLoader<LogicEyeMask_1>* LogicEyeMask_1gd;

protected:
    // The mask listener: the logic of the tool recorded on the tapped eye takes its mask off.
    void maskClicked(engine::EventCustom* event);
    void removeMaskListener();

    engine::Armature* _armature = nullptr;  // the bean's target; the scene owns it
    engine::EventListenerCustom* _maskListener = nullptr;  // held by the dispatcher, removed with the logic
};
