#include "TodoListLayer.h"

TodoListLayer::~TodoListLayer() = default;
TodoListLayer* TodoListLayer::showInNode(engine::Node*) { return nullptr; }
TodoListLayer* TodoListLayer::create() { return nullptr; }
bool TodoListLayer::init() { return false; }
void TodoListLayer::updateUI() {}
void TodoListLayer::onButtonClick(engine::Ref*, engine::ui::Widget::TouchEventType) {}
void TodoListLayer::onCheckBoxClick(engine::Ref*, engine::ui::CheckBox::EventType) {}
bool TodoListLayer::onBackKeyDown() { return false; }
void TodoListLayer::onEnter() { StudioLayer::onEnter(); }
void TodoListLayer::onEnterTransitionDidFinish() { StudioLayer::onEnterTransitionDidFinish(); }
void TodoListLayer::onExit() { StudioLayer::onExit(); }
void TodoListLayer::onExitTransitionDidStart() { StudioLayer::onExitTransitionDidStart(); }
