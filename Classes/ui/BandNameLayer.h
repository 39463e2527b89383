#pragma once
#include <functional>
#include <string>

#include "StudioLayer.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TextField.h"

namespace engine {
class Sprite;
}

// The popup in which the player names the band ("res/bandname.csb"): the layout's "TextField"
// gives way to an edit box of at most 50 characters with a blinking cursor after the text;
// "btn_start" plays "bandname_out", removes the popup and hands the name (a default when left
// empty) to the dismiss callback. Engine thread only.
class BandNameLayer : public StudioLayer, public engine::ui::EditBoxDelegate {
public:
    using DismissCallback = std::function<void(std::string&)>;

    static constexpr const char* kLayout = "res/bandname.csb";
    static constexpr const char* kFont = "fonts/zhankugaoduanhei.ttf";
    static constexpr const char* kDefaultName = "The Rock Stars";
    static constexpr int kFontSize = 23;
    static constexpr int kMaxLength = 50;
    static constexpr int kZOrder = 200;

    // Nothing is added when the popup cannot be built.
    static void showInNode(engine::Node* parent, const DismissCallback& callback);
    static BandNameLayer* create();

    bool init() override;
    void setDismissCallback(const DismissCallback& callback) { _dismiss = callback; }

    void onButtonClick(engine::Ref* sender, engine::ui::Widget::TouchEventType phase) override;
    // Moves and shows the cursor for a visible text field's events.
    void inputTextfieldCallback(engine::Ref* sender, engine::ui::TextField::EventType event);
    // The x just after the typed text, in the edit box's parent.
    int getContentWidth();
    // Never taken: the key goes on to the layer beneath.
    bool onBackKeyDown() override;

    engine::ui::EditBox* getEditBox() const { return _editBox; }
    engine::Sprite* getCursor() const { return _cursor; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onExitTransitionDidStart() override;

    // The edit box's calls move the cursor as the text field's events would.
    void editBoxEditingDidBegin(engine::ui::EditBox* editBox) override;
    void editBoxEditingDidEnd(engine::ui::EditBox* editBox) override;
    void editBoxTextChanged(engine::ui::EditBox* editBox, const std::string& text) override;
    void editBoxReturn(engine::ui::EditBox* editBox) override;

protected:
    BandNameLayer() = default;
    ~BandNameLayer() override;

private:
    // The box's bottom-left corner in its parent's space.
    engine::Vec2 boxOrigin() const;
    void updateUI();
    void addCursorSprite();
    void closeStep();

    DismissCallback _dismiss;
    engine::Sprite* _cursor = nullptr;
    engine::ui::EditBox* _editBox = nullptr;
    bool _closing = false;
};
