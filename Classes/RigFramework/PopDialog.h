#pragma once
#include <functional>
#include <string>

#include "StudioLayer.h"

// The one yes/no popup: a layout with a content panel "rate_abs" and three buttons. It pops in
// when shown and shrinks into a point (the anchor node's centre, or the centre of the design area)
// when closed; the chosen callback runs when the shrink has finished. At most one is open.
class PopDialog : public StudioLayer {
public:
    using Callback = std::function<void()>;

    static constexpr const char* kContentName = "rate_abs";
    static constexpr const char* kYesButton = "btn_rateit";
    static constexpr const char* kNoButton = "btn_rateit_0";
    static constexpr const char* kCloseButton = "btn_cloes";
    static constexpr const char* kClickSound = "sounds/ui/bt_common.mp3";
    static constexpr int kZOrder = 200;

    // Opens a dialog over the parent; a request while one is open is dropped.
    static void showInNode(engine::Node* parent, const std::string& showAnimation, const Callback& yes,
                           engine::Node* anchor, const Callback& no, const std::string& layout);
    // Removes the open dialog at once; no callback runs.
    static void clearDialog();
    // Null when the layout cannot be loaded or has no content panel.
    static PopDialog* create(const std::string& layout, engine::Node* anchor);

    virtual bool init(const std::string& layout, engine::Node* anchor);
    void setYesBtnCall(const Callback& callback) { _yes = callback; }
    void setNoBtnCall(const Callback& callback) { _no = callback; }
    void dialogShow(const std::string& animation);
    // Ignored while the dialog is already closing: one press decides.
    void dialogClose(bool yes);

    void onButtonClick(engine::Ref* sender, engine::ui::Widget::TouchEventType phase) override;
    // The back key goes on to the layers below.
    bool onBackKeyDown() override { return false; }
    void onExit() override;

    engine::Node* getContentNode() const { return _content; }
    // Where the panel goes when the dialog closes, in world coordinates.
    const engine::Vec2& getShrinkPoint() const { return _shrinkPoint; }
    bool isClosing() const { return _closing; }

    // The dialog that is open, null when none (not a counted reference).
    static PopDialog* m_pPopDialog;

protected:
    PopDialog();
    ~PopDialog() override;

private:
    engine::Vec2 _shrinkPoint;
    engine::Node* _content = nullptr;
    Callback _yes;
    Callback _no;
    bool _closing = false;
};
