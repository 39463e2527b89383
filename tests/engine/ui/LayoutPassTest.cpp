/*
 * Checks how the layout pass turns percents, margins and pinned edges into positions and sizes.
 * Helper::doLayout starts at a node whose size is already set and works down the tree, reading the
 * parameter a widget owns or the one a LayoutComponent holds for a plain node. The order matters:
 * a parent needs its final size before its children are computed from it. Percent setters also
 * take effect without a pass once the widget has a parent.
 */
#include <functional>

#include "UITestSupport.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Layout.h"

using namespace engine;
using engine::ui::Helper;
using engine::ui::Layout;
using engine::ui::LayoutComponent;
using engine::ui::LayoutParameter;
using engine::ui::Margin;
using engine::ui::Widget;
using H = LayoutParameter::Horizontal;
using V = LayoutParameter::Vertical;

using LayoutPassTest = uitest::UITest;

TEST_F(LayoutPassTest, ParametersPlaceAndSizeAChildInItsParent) {
    struct Case {
        const char* name;
        // Receives the child and the child's own layout parameter, so a case can set up either
        // one.
        std::function<void(Widget*, LayoutParameter*)> setup;
        Vec2 position;
        Size size;
    };
    // The parent is 400 x 300; the child starts 40 x 20 at (7, 9), anchored in the middle.
    const Case cases[] = {
        {"absolute: untouched", [](Widget*, LayoutParameter*) {}, {7, 9}, {40, 20}},
        {"percent position",
         [](Widget* w, LayoutParameter*) {
             // Percents are fractions of the parent: 0.5 * 400 = 200 and 0.25 * 300 = 75.
             w->setPositionType(Widget::PositionType::PERCENT);
             w->setPositionPercent(Vec2(0.5f, 0.25f));
         },
         {200, 75}, {40, 20}},
        {"percent size",
         [](Widget* w, LayoutParameter*) {
             w->setSizeType(Widget::SizeType::PERCENT);
             w->setSizePercent(Vec2(0.5f, 0.1f));
         },
         {7, 9}, {200, 30}},
        {"pinned left and top",
         [](Widget*, LayoutParameter* p) {
             // Margins run left, top, right, bottom, and are measured to the child's edge, not its
             // anchor. With the middle anchor x = 10 + 40 / 2 = 30, and as y grows upwards y = 300
             // - 20 - 20 / 2 = 270.
             p->setMargin(Margin(10, 20, 0, 0));
             p->setHorizontalEdge(H::LEFT);
             p->setVerticalEdge(V::TOP);
         },
         {30, 270}, {40, 20}},
        {"pinned right and bottom, scaled",
         [](Widget* w, LayoutParameter* p) {
             // The pin uses the scaled width, 2 * 40 = 80, so x = 400 - 15 - 80 = 305. The content
             // size itself stays 40 x 20.
             w->setScale(2.f);
             w->setAnchorPoint(Vec2::ZERO);
             p->setMargin(Margin(0, 0, 15, 5));
             p->setHorizontalEdge(H::RIGHT);
             p->setVerticalEdge(V::BOTTOM);
         },
         {305, 5}, {40, 20}},
        {"stretched between the margins",
         [](Widget* w, LayoutParameter* p) {
             w->setAnchorPoint(Vec2::ZERO);
             // The size is what the margins leave: 400 - 10 - 30 = 360 wide and 300 - 20 - 40 =
             // 240 high. The bottom margin gives y = 40.
             p->setMargin(Margin(10, 20, 30, 40));
             p->setHorizontalEdge(H::STRETCH);
             p->setVerticalEdge(V::STRETCH);
         },
         {10, 40}, {360, 240}},
        {"a pin wins over the percent on its axis",
         [](Widget* w, LayoutParameter* p) {
             w->setPositionType(Widget::PositionType::PERCENT);
             w->setPositionPercent(Vec2(0.5f, 0.5f));
             p->setMargin(Margin(0, 0, 0, 0));
             // Just the horizontal axis is pinned, so x = 400 - 40 / 2 = 380 while y keeps its
             // percent, 0.5 * 300 = 150.
             p->setHorizontalEdge(H::RIGHT);
         },
         {380, 150}, {40, 20}},
    };
    for (const Case& c : cases) {
        Layout* parent = Layout::create();
        scene->addChild(parent);
        Widget* w = placed(Widget::create(), Vec2(7, 9), Size(40, 20));
        // placed() anchors at the bottom-left corner. Changing the anchor afterwards leaves the
        // position alone, so (7, 9) is now the child's centre.
        w->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        parent->addChild(w);
        // The setup runs before the parent has its 400 x 300, so the expected numbers can only
        // come from what happens after the resize.
        c.setup(w, w->getLayoutParameter());
        parent->setContentSize(Size(400, 300));
        Helper::doLayout(parent);
        EXPECT_EQ(w->getPosition(), c.position) << c.name;
        EXPECT_EQ(w->getContentSize(), c.size) << c.name;
        parent->removeFromParent();
    }
}

TEST_F(LayoutPassTest, NestedPercentLayoutFollowsTheRootSizeInOnePass) {
    // As a screen does with a loaded layout: size the root to the visible area, then lay out.
    Node* root = Node::create();
    Layout* panel = Layout::create();
    panel->setSizeType(Widget::SizeType::PERCENT);
    panel->setSizePercent(Vec2(0.5f, 0.5f));
    root->addChild(panel);
    Widget* corner = Widget::create();
    corner->setPositionType(Widget::PositionType::PERCENT);
    corner->setPositionPercent(Vec2(1.f, 1.f));
    panel->addChild(corner);
    // A plain sprite carries its layout in a component.
    Sprite* badge = Sprite::create();
    // bind() attaches a component on the first call and returns the same one later, so p stays the
    // parameter that the pass reads.
    LayoutParameter* p = LayoutComponent::bind(badge)->getParameter();
    p->setPositionType(LayoutParameter::PositionType::PERCENT);
    p->setPositionPercent(Vec2(0.25f, 0.5f));
    panel->addChild(badge);
    EXPECT_EQ(Helper::getLayoutParameter(badge), p);
    EXPECT_EQ(LayoutComponent::bind(badge)->getParameter(), p);  // one component per node

    // The second size shows that the percents survive a pass and are applied afresh.
    for (Size screen : {Size(640, 960), Size(720, 1280)}) {
        root->setContentSize(screen);
        Helper::doLayout(root);
        EXPECT_EQ(panel->getContentSize(), Size(screen.width / 2, screen.height / 2));
        EXPECT_EQ(corner->getPosition(), Vec2(screen.width / 2, screen.height / 2));
        // The badge is placed in the panel, which is half the screen: 0.25 of a half is 1/8 across
        // and 0.5 of a half is 1/4 up. For 640 x 960 that is (80, 240).
        EXPECT_EQ(badge->getPosition(), Vec2(screen.width / 8, screen.height / 4));
    }
}

TEST_F(LayoutPassTest, MarginsAreKeptAndPercentSettersApplyAtOnceInAParent) {
    Layout* parent = Layout::create();
    parent->setContentSize(Size(100, 50));
    Widget* w = Widget::create();
    EXPECT_EQ(w->getLayoutParameter()->getMargin(), Margin());
    w->getLayoutParameter()->setMargin(Margin(1, 2, 3, 4));
    EXPECT_EQ(w->getLayoutParameter()->getMargin(), Margin(1, 2, 3, 4));
    w->setLayoutParameter(nullptr);  // refused: a widget always has one
    ASSERT_NE(w->getLayoutParameter(), nullptr);

    w->setPositionType(Widget::PositionType::PERCENT);
    w->setPositionPercent(Vec2(0.5f, 0.5f));  // no parent yet: kept only
    EXPECT_EQ(w->getPosition(), Vec2::ZERO);
    parent->addChild(w);
    // With a parent of 100 x 50 the setter moves the widget straight away, to (0.1 * 100, 1 * 50),
    // with no doLayout call.
    w->setPositionPercent(Vec2(0.1f, 1.f));
    EXPECT_EQ(w->getPosition(), Vec2(10, 50));
    EXPECT_EQ(w->getPositionPercent(), Vec2(0.1f, 1.f));
}
