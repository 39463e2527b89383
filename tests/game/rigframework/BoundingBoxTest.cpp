/*
 * Checks GameUtils::getNodeTextureBoundingBox on small node trees whose boxes can be worked out by
 * hand. A test builds a tree, asks for the rectangle of one node and compares its four numbers
 * through expectRect. The fixture sets the frame size before each test because one case needs a
 * layer exactly as large as the frame.
 */
#include <gtest/gtest.h>

#include "Polygon.h"
#include "engine/2d/Director.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Node.h"
#include "engine/base/Log.h"
#include "tests/support/ExpectAsserts.h"

using engine::Node;
using engine::Rect;

namespace {
class BoundingBox : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->setFrameSize(engine::Size(640, 960));
    }
    void TearDown() override {
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::getInstance()->clear();
    }
    static Node* box(float x, float y, float w, float h) {
        Node* n = Node::create();
        // With this anchor the position is the lower left corner, so x and y carry straight over
        // into the expected rectangles.
        n->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
        n->setPosition(x, y);
        n->setContentSize(engine::Size(w, h));
        return n;
    }
};

void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.origin.x, x);
    EXPECT_FLOAT_EQ(r.origin.y, y);
    EXPECT_FLOAT_EQ(r.size.width, w);
    EXPECT_FLOAT_EQ(r.size.height, h);
}
}  // namespace

TEST_F(BoundingBox, EmptyNodeGivesTheUnionOfItsChildrenInWorldSpace) {
    Node* root = box(50, 50, 0, 0);
    Node* a = Node::create();
    a->setContentSize(engine::Size(10, 20));
    a->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    a->setPosition(100, 100);  // box 95..105 x 90..110 in root
    root->addChild(a);
    root->addChild(box(-20, 0, 5, 5));
    // In the world the children cover 145..155 x 140..160 and 30..35 x 50..55, hence 125 wide and
    // 110 high.
    expectRect(GameUtils::getNodeTextureBoundingBox(root), 30, 50, 125, 110);

    // Below a scaled node a box moves to its world origin but keeps its size in its parent's space.
    Node* b = box(0, 0, 0, 0);
    b->setScale(2);
    b->addChild(box(10, 10, 10, 10));
    a->addChild(b);
    // b starts at a's corner (145, 140) and doubles the child's offset: 145 + 20 = 165. Having no
    // size, b adds no box of its own; a's 10 x 20 box does count in the next check.
    expectRect(GameUtils::getNodeTextureBoundingBox(b), 165, 160, 10, 10);
    expectRect(GameUtils::getNodeTextureBoundingBox(a), 145, 140, 30, 30);
}

TEST_F(BoundingBox, SizedParentsCountAndFullScreenLayersDoNot) {
    Node* parent = box(10, 10, 100, 100);
    parent->addChild(box(150, 0, 10, 10));
    expectRect(GameUtils::getNodeTextureBoundingBox(parent), 10, 10, 160, 100);

    auto* layer = engine::Layer::create();
    ASSERT_EQ(layer->getContentSize(), engine::Size(640, 960));
    layer->addChild(box(100, 200, 30, 40));
    layer->addChild(box(300, 250, 10, 10));
    expectRect(GameUtils::getNodeTextureBoundingBox(layer), 100, 200, 210, 60);

    auto* smallLayer = engine::LayerColor::create(engine::Color4B::WHITE, 50, 50);
    smallLayer->addChild(box(100, 100, 10, 10));
    // A 50 x 50 layer does count, so the size decides and not the class: 0..50 joined with
    // 100..110 gives 110.
    expectRect(GameUtils::getNodeTextureBoundingBox(smallLayer), 0, 0, 110, 110);

    // A childless node is its own box at its world origin.
    expectRect(GameUtils::getNodeTextureBoundingBox(box(3, 4, 5, 6)), 3, 4, 5, 6);
}

TEST_F(BoundingBox, NullNodeIsReported) {
    engine::resetAssertFailureCount();
    enginetest::ExpectAsserts expect(1);
    engine::log::startCapture();
    expectRect(GameUtils::getNodeTextureBoundingBox(nullptr), 0, 0, 0, 0);
    EXPECT_EQ(engine::assertFailureCount(), 1);
    EXPECT_TRUE(engine::log::capturedContains("node cannot be nullptr"));
    engine::log::stopCapture();
}
