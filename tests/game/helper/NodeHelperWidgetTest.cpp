#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NodeHelper.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/events/TouchInput.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "tests/engine/renderer/GLTestSupport.h"

using engine::Node;
using engine::Vec2;
namespace ui = engine::ui;

namespace {

// root ─ panel (layout) ─ ok (button) ─ inner (button)
//      ├ group (node) ─ deep (button)
//      ├ twin (sprite), then twin (button): the first one met decides
//      └ title (text)
class NodeHelperWidgetTest : public enginetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::log::setEcho(false);
        helper = NodeHelper::getInstance();
        scene = runScene();
        root = Node::create();
        root->setName("root");
        panel = named(ui::Layout::create(), "panel", root);
        ok = named(ui::Button::create(), "ok", panel);
        inner = named(ui::Button::create(), "inner", ok);
        group = named(Node::create(), "group", root);
        deep = named(ui::Button::create(), "deep", group);
        named(engine::Sprite::create(), "twin", root);
        named(ui::Button::create(), "twin", root);
        title = named(ui::Text::create(), "title", root);
        scene->addChild(root);
    }
    void TearDown() override {
        engine::log::setEcho(true);
        SceneTest::TearDown();
    }
    template <typename T>
    static T* named(T* node, const char* name, Node* parent) {
        node->setName(name);
        parent->addChild(node);
        return node;
    }
    // The widgets holding a callback, by name, in tree order.
    std::vector<std::string> hooked() const {
        std::vector<std::string> names;
        for (ui::Widget* w : {static_cast<ui::Widget*>(panel), static_cast<ui::Widget*>(ok),
                              static_cast<ui::Widget*>(inner), static_cast<ui::Widget*>(deep),
                              static_cast<ui::Widget*>(title)})
            if (w->hasTouchEventListener()) names.push_back(w->getName());
        return names;
    }

    NodeHelper* helper = nullptr;
    engine::Scene* scene = nullptr;
    Node* root = nullptr;
    ui::Layout* panel = nullptr;
    ui::Button *ok = nullptr, *inner = nullptr, *deep = nullptr;
    Node* group = nullptr;
    ui::Text* title = nullptr;
};

const NodeHelper::WidgetTouchCallback kCallback = [](engine::Ref*, ui::Widget::TouchEventType) {};

}  // namespace

TEST_F(NodeHelperWidgetTest, LookupsCastTheFirstNodeOfTheName) {
    EXPECT_EQ(helper->findViewByName<ui::Button>(root, "ok"), ok);
    EXPECT_EQ(helper->findViewByName<ui::Text>(root, "ok"), nullptr);  // wrong type
    EXPECT_EQ(helper->findViewByName<Node>(root, "root"), root);       // the root itself
    EXPECT_EQ(helper->findViewByName<ui::Button>(root, "twin"), nullptr);  // the sprite comes first
    EXPECT_NE(helper->findViewByName<engine::Sprite>(root, "twin"), nullptr);
    EXPECT_EQ(helper->findViewByName<Node>(root, "absent"), nullptr);
    EXPECT_EQ(helper->findViewByName<Node>(nullptr, "ok"), nullptr);  // no root
    EXPECT_EQ(helper->findViewByName(root, "group"), nullptr);         // a plain node is no widget
    EXPECT_EQ(helper->findViewByName(root, "deep"), deep);

    // A handler attaches to what is found, when it is a widget.
    EXPECT_EQ(helper->findViewByName<Node>(root, "group", kCallback), group);
    EXPECT_EQ(helper->findViewByName<Node>(root, "title", kCallback), title);
    EXPECT_EQ(hooked(), std::vector<std::string>{"title"});
}

TEST_F(NodeHelperWidgetTest, TreeCallbacksStopAtTheFirstWidgetOfTheirKind) {
    helper->setButtonsEvent(root, kCallback);
    // panel is no button: its button gets it; a button inside a button does not.
    EXPECT_EQ(hooked(), (std::vector<std::string>{"ok", "deep"}));

    ui::Widget* fresh[] = {panel, ok, inner, deep, title};
    for (ui::Widget* w : fresh) w->addTouchEventListener(nullptr);
    helper->setWidgetsEvent(root, kCallback);
    EXPECT_EQ(hooked(), (std::vector<std::string>{"panel", "deep", "title"}));
    helper->setWidgetsEvent(nullptr, kCallback);  // nothing happens
}

TEST_F(NodeHelperWidgetTest, LayoutEventsOnNamedWidgets) {
    int phases = 0;
    deep->setTouchEnabled(false);  // a widget that takes no touches of its own, like a layout's picture
    deep->ignoreContentAdaptWithSize(false);
    deep->setContentSize(engine::Size(20, 20));
    deep->setPosition(Vec2(30, 30));
    EXPECT_EQ(helper->addCSBEvent(root, "group", [&](NodeHelper::_EventParams) { ++phases; }), nullptr);
    ASSERT_NE(helper->addCSBEvent(root, "deep", [&](NodeHelper::_EventParams) { ++phases; }), nullptr);
    engine::TouchInput* input = engine::Director::getInstance()->getTouchInput();
    input->touchBegan(1, Vec2(30, 30));
    input->touchEnded(1, Vec2(30, 30));
    EXPECT_EQ(phases, 2);

    helper->addWidgetEvent(panel, "inner", kCallback);
    helper->addWidgetEvent(panel, "absent", kCallback);
    EXPECT_TRUE(inner->hasTouchEventListener());
}
