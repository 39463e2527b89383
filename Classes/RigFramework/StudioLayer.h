#pragma once
#include <functional>
#include <string>

#include "CFLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
namespace editor {
class ActionTimeline;
}
}  // namespace engine

// A screen or popup built from an editor layout: the layout sized and laid out over the visible
// area on the UI layer, every button and check box hooked to the click handlers, a button's own
// click sound, the layout's timeline, an optional background picture and named-node lookup.
class StudioLayer : public CFLayer {
public:
    using TouchHandler = std::function<void(engine::Ref* sender, engine::ui::Widget::TouchEventType phase)>;
    using CheckBoxHandler = std::function<void(engine::Ref* sender, engine::ui::CheckBox::EventType event)>;

    static constexpr const char* kAudioSuffix = "_Audio";
    static constexpr float kBackgroundScale = 1.05f;

    // Null when the layer cannot be initialised; a missing layout still gives a layer.
    static StudioLayer* createWithCSB(const std::string& path);
    static StudioLayer* create(const std::string& jsonPath);

    // True without a layout too (callers rely on it); the path is logged and the layer has no root.
    virtual bool initWithCSBFile(const std::string& path);
    // The widget tree of a JSON UI file on the UI layer, nothing hooked or laid out.
    virtual bool initWithFile(const std::string& path);

    engine::Node* getRootNode() const { return _root; }
    engine::editor::ActionTimeline* getActionTimeLine() const { return _timeline.get(); }

    // First call: a sprite at the centre of the visible area, scaled 1.05; later calls swap its picture.
    void setBackground(const std::string& path);

    // Every button of the tree (the node included) gets the handler, or the layer's onClick.
    void setClickForBtns(engine::Node* node, const TouchHandler& handler);
    // Every check box of the tree gets the handler, or the layer's onCBClick.
    void setClickForCheckBoxs(engine::Node* node, const CheckBoxHandler& handler);
    // Only the node's direct children that are buttons.
    void setBtnClickCall(engine::Node* node, const TouchHandler& handler);
    // The sound switch: the check box switches all audio, then plays its own click sound (or the
    // effect); selected means sound off.
    void setMusicClick(const std::string& checkBoxName);
    void setMusicClick(const std::string& checkBoxName, const std::string& effectPath);

    // Every phase goes to onButtonClick; an ended one then plays the sender's click sound.
    virtual void onClick(engine::Ref* sender, engine::ui::Widget::TouchEventType phase);
    // Every event goes to onCheckBoxClick, then the click sound plays.
    virtual void onCBClick(engine::Ref* sender, engine::ui::CheckBox::EventType event);
    virtual void onButtonClick(engine::Ref* sender, engine::ui::Widget::TouchEventType phase);
    virtual void onCheckBoxClick(engine::Ref* sender, engine::ui::CheckBox::EventType event);

    // The node's click sound: a node named after it with "_Audio" appended, below it, carrying
    // an audio component of that name; played only while sound and effects are on.
    void playEffectByNode(engine::Node* node);

    // The node of that name under the root (the root included) as a T, or null (no root, no such
    // name, or the first node of that name is no T). A widget found gets the handler as its
    // touch listener when one is given.
    template <typename T>
    T* findViewByName(engine::Node* root, const std::string& name, const TouchHandler& handler = nullptr) const {
        if (root == nullptr) return nullptr;
        engine::Node* found = root->seekByName(name);
        T* result = dynamic_cast<T*>(found);
        if (result && handler)
            if (auto* widget = dynamic_cast<engine::ui::Widget*>(found)) widget->addTouchEventListener(handler);
        return result;
    }

    // A popup's exit: the animation plays once and the layer leaves its parent at its last frame
    // (at once without a timeline; a missing animation ends at once too).
    void playAndRemove(const std::string& animation);

    void onEnter() override;
    void onExit() override;

protected:
    StudioLayer();
    ~StudioLayer() override;

    engine::Node* _root = nullptr;
    engine::Sprite* _background = nullptr;
    engine::RefPtr<engine::editor::ActionTimeline> _timeline;
};
