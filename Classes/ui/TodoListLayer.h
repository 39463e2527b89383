#pragma once
#include <map>
#include <string>

#include "StudioLayer.h"

// The map's backlog panel ("res/backlog.csb"): one row per to-do task, its text and either a go
// button to the task's module or, once done, a finished background and mark; with every task done
// a pulsing contest button leads to the live concert. Any button closes the panel with
// "backlog_out", and only the first press counts. Engine thread only.
class TodoListLayer : public StudioLayer {
public:
    static constexpr const char* kLayout = "res/backlog.csb";
    static constexpr const char* kRowFormat = "backlog_%d";
    static constexpr const char* kFont = "fonts/zhankugaoduanhei.ttf";
    static constexpr const char* kPopSound = "sounds/ui/bt_pop.mp3";
    static constexpr const char* kClickSound = "sounds/ui/bt_common.mp3";
    static constexpr const char* kContestScene = "LiveScene";
    static constexpr int kZOrder = 200;
    static constexpr int kGoTagBase = 1000;

    // The panel on the parent at z 200; null when the layout cannot be set up or no parent.
    static TodoListLayer* showInNode(engine::Node* parent);
    static TodoListLayer* create();

    bool init() override;
    void updateUI();

    void onButtonClick(engine::Ref* sender, engine::ui::Widget::TouchEventType phase) override;
    void onCheckBoxClick(engine::Ref* sender, engine::ui::CheckBox::EventType event) override;
    // Never taken: the key goes on to the map beneath.
    bool onBackKeyDown() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onExitTransitionDidStart() override;

    // Go-button tag -> the task's scene class name.
    const std::map<int, std::string>& getGoTargets() const { return _goTargets; }
    bool isClosing() const { return _closing; }

protected:
    TodoListLayer() = default;
    ~TodoListLayer() override;

private:
    std::map<int, std::string> _goTargets;
    bool _closing = false;
};
