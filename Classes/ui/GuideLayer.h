#pragma once
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/2d/Layer.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

namespace engine {
class ClippingNode;
class Event;
class EventListenerTouchOneByOne;
class Sprite;
class Touch;
namespace editor {
class ActionTimeline;
}
namespace ui {
class Widget;
}
}  // namespace engine

// The first-visit tutorial overlay: the screen dimmed except the shape of a mask sprite (an
// inverted clipping node, alpha threshold 0, so fully transparent mask pixels are dimmed), a
// panel of tip words tapped through ("res/map_guide.csb"), then a tapping hand ("res/click.csb")
// on the highlight. Touches outside the highlight are swallowed; one that begins inside reaches
// what lies below, and when it ends inside the overlay closes and the caller's callback runs.
//
// The highlight is the mask's rectangle in world coordinates, taken through the parent, so the
// drawn hole and the touched one agree wherever the parent lies. Engine thread only.
class GuideLayer : public engine::LayerColor {
public:
    using DoneCallback = std::function<void()>;

    static constexpr const char* kPanelLayout = "res/map_guide.csb";
    static constexpr const char* kHandLayout = "res/click.csb";
    static constexpr const char* kTipFont = "fonts/zhankugaoduanhei.ttf";
    static constexpr const char* kSkipSound = "sounds/ui/bt_common.mp3";
    static constexpr const char* kFirstGuideKey = "isFirstGuideword";
    static constexpr const char* kHandName = "hand";
    static constexpr int kClippingZOrder = 32767;
    static constexpr int kTopZOrder = 2147483647;

    // The target's current picture (captured, flipped upright) at its world centre is the mask.
    static GuideLayer* showGuideOnNodeWithTipWords(engine::Node* parent, engine::Node* target,
                                                   const std::vector<std::string>& words);
    static GuideLayer* showGuideOnNodeWithTipConfig(engine::Node* parent, engine::Node* target, const std::string& path);
    // Tip words from the "value" column of the table (an unreadable table gives none).
    static GuideLayer* showGuideWithMaskNodeWithTipConfig(engine::Node* parent, engine::Sprite* mask,
                                                          const std::string& path);
    // The overlay in an inverted clipping node on the parent (z 32767); null when it cannot be made.
    static GuideLayer* showGuideWithMaskNodeWithTipWords(engine::Node* parent, engine::Sprite* mask,
                                                         const std::vector<std::string>& words);
    static void showGuideOnNodes(engine::Node*, const std::vector<engine::Node*>&, const std::string&) {}
    static GuideLayer* createWithGuideNode(engine::Node* parent, engine::Node* mask, const DoneCallback& callback,
                                           const std::vector<std::string>& words);

    bool init() override;
    virtual bool initWithGuideNode(engine::Node* parent, engine::Node* mask, const DoneCallback& callback,
                                   const std::vector<std::string>& words);
    virtual bool touchBegin(engine::Touch* touch, engine::Event* event);
    virtual void touchMove(engine::Touch* touch, engine::Event* event);
    virtual void touchEnd(engine::Touch* touch, engine::Event* event);
    virtual void touchCancel(engine::Touch* touch, engine::Event* event);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onExitTransitionDidStart() override;

    const engine::Rect& getHoleRect() const { return _holeRect; }
    engine::Node* getTipPanel() const { return _tipPanel; }
    int getTipIndex() const { return _tipIndex; }
    bool isSwallowing() const;

protected:
    GuideLayer();
    ~GuideLayer() override;

private:
    void loadTipPanel();
    void showNextTip();
    void showHand();
    void skip();
    // Where the touch hits the skip button (never, without one).
    bool onSkipButton(const engine::Vec2& world) const;
    // The hole touch is over: swallowing comes back once no touch that began in the hole is down.
    void endHoleTouch(engine::Touch* touch);

    engine::Rect _holeRect;
    engine::Node* _mask = nullptr;
    engine::Node* _parent = nullptr;
    DoneCallback _done;
    engine::Node* _tipPanel = nullptr;
    engine::RefPtr<engine::editor::ActionTimeline> _tipTimeline;
    int _tipIndex = 0;
    std::vector<std::string> _words;
    engine::EventListenerTouchOneByOne* _listener = nullptr;
    engine::ui::Widget* _skipButton = nullptr;
    std::set<int> _holeTouches;
};
