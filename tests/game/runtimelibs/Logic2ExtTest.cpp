// The sweeping eraser on a real canvas: it wipes like Logic_2, sweeps the nodes handed to it
// every 0.1 s while held, and clearing fades both the nodes and the canvas away.
#include "CanvasFixture.h"
#include "LogicCanvas.h"
#include "Logic_2_ext.h"

using namespace canvastest;

class Logic2ExtTest : public CanvasFixture {
protected:
    engine::Node* node(Vec2 at) {
        engine::Node* n = engine::Node::create();
        n->setContentSize(engine::Size(20, 20));
        n->setAnchorPoint(Vec2(0.5f, 0.5f));
        n->setPosition(at);
        scene->addChild(n);
        return n;
    }
};

TEST_F(Logic2ExtTest, WipesSweepsAndClears) {
    auto* sponge = logic<Logic_2_ext>("Logic_2_ext", bean("a"));
    SmearBone* canvas = canvasOf("a");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(sponge->getCanvas(), canvas);
    EXPECT_EQ(at(canvas, 32, 32), kRed);  // the whole target shown at the refresh

    engine::Vector<engine::Node*> under;
    for (int i = 0; i < 12; ++i) under.pushBack(node(onA(32, 32)));
    under.pushBack(node(Vec2(300, 450)));  // far from the rays
    sponge->addNode(under);
    const size_t inScene = scene->getChildrenCount();

    sponge->touchDown(onA(32, 32));
    wait(0.11f);
    EXPECT_EQ(sponge->getLogicResults().size(), 3u);  // ten a step
    wait(0.1f);
    EXPECT_EQ(sponge->getLogicResults().size(), 1u);
    EXPECT_LT(at(canvas, 32, 32).a, kRed.a);  // wiping while it rests
    sponge->touchEnd(onA(32, 32));
    EXPECT_EQ(events, (std::vector<std::string>{"logic_begin a", "logic_done a"}));
    wait(0.25f);
    EXPECT_EQ(scene->getChildrenCount(), inScene - 12);

    sponge->clearResults();
    EXPECT_TRUE(sponge->getLogicResults().empty());
    EXPECT_TRUE(LogicCanvas::isFading(canvas));
    wait(0.35f);
    EXPECT_EQ(at(canvas, 10, 10), kClear);
    EXPECT_EQ(canvas->getSprite()->getOpacity(), 255);
    EXPECT_EQ(scene->getChildrenCount(), inScene - 12);  // the last node still fading
    wait(0.2f);
    EXPECT_EQ(scene->getChildrenCount(), inScene - 13);
}
