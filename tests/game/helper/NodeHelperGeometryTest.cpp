// The node helper's geometry under parents that move, scale, flip and rotate: a node's world
// rectangle and the point-in-node test, moving a node by an offset, the pulsing pointer at a
// node's top-right corner, and a widget tree read from a layout file whose buttons answer the
// point test as their own touch test does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "NodeHelper.h"
#include "engine/actions/Action.h"
#include "engine/2d/Scene.h"
#include "engine/base/Log.h"
#include "engine/ui/Widget.h"
#include "tests/engine/renderer/GLTestSupport.h"

using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

// A 200 x 100 panel holding a 40 x 30 button whose bottom-left corner is at (130, 35).
const char* kWidgetLayout = R"({
  "format": "bandstyle-layout",
  "root": {"kind": "Layout", "name": "panel", "size": [200, 100], "children": [
    {"kind": "Button", "name": "ok", "position": [150, 50], "size": [40, 30]}]}
})";
const char* kNodeLayout = R"({"format": "bandstyle-layout", "root": {"kind": "Node", "name": "plain", "size": [10, 10]}})";

struct Parent {
    const char* name;
    float scaleX, scaleY, rotation;  // of the parent, placed at (300, 200) in the scene
};

// The world box of the node's content rectangle, from its four corners.
Rect worldBox(engine::Node* node) {
    const Size s = node->getContentSize();
    const Vec2 corners[] = {node->convertToWorldSpace(Vec2(0, 0)), node->convertToWorldSpace(Vec2(s.width, 0)),
                            node->convertToWorldSpace(Vec2(0, s.height)),
                            node->convertToWorldSpace(Vec2(s.width, s.height))};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

bool near(const Vec2& a, const Vec2& b) { return a.distance(b) < 1e-3f; }

class NodeHelperGeometryTest : public enginetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::log::setEcho(false);
        engine::log::startCapture();
        helper = NodeHelper::getInstance();
        scene = runScene();
        std::ofstream(temp.file("widget.json")) << kWidgetLayout;
        std::ofstream(temp.file("plain.json")) << kNodeLayout;
        std::filesystem::create_directories(temp.file("ui/public"));
        writePng(NodeHelper::kGuidanceFile, 60, 40, std::vector<engine::Color4B>(60 * 40, engine::Color4B(255, 0, 0, 255)));
    }
    void TearDown() override {
        engine::log::stopCapture();
        engine::log::clearCaptured();
        engine::log::setEcho(true);
        SceneTest::TearDown();
    }
    engine::Node* makeParent(const Parent& p) {
        engine::Node* parent = engine::Node::create();
        parent->setPosition(300, 200);
        parent->setScaleX(p.scaleX);
        parent->setScaleY(p.scaleY);
        parent->setRotation(p.rotation);
        scene->addChild(parent);
        return parent;
    }

    NodeHelper* helper = nullptr;
    engine::Scene* scene = nullptr;
};

}  // namespace

TEST_F(NodeHelperGeometryTest, RectsPointsMovesPointersAndWidgetsUnderTransformedParents) {
    const Parent parents[] = {
        {"plain", 1, 1, 0},
        {"scaled unevenly", 2, 0.5f, 0},
        {"a quarter turn", 1, 1, 90},
        {"rotated and scaled", 1.5f, 1.5f, 30},
        {"flipped", -1, 1, 0},
    };
    for (const Parent& p : parents) {
        SCOPED_TRACE(p.name);
        engine::Node* parent = makeParent(p);
        // A 200 x 100 node with its bottom-left corner at (20, 10) of the parent.
        engine::Node* node = engine::Node::create();
        node->setContentSize(Size(200, 100));
        node->setPosition(20, 10);
        parent->addChild(node);

        // The rectangle is the node's box on the screen; without any transform it is its world
        // origin with its content size.
        const Rect rect = helper->getNodeRect(node);
        const Rect box = worldBox(node);
        EXPECT_TRUE(near(rect.origin, box.origin)) << rect.origin.x << "," << rect.origin.y;
        EXPECT_NEAR(rect.size.width, box.size.width, 1e-3f);
        EXPECT_NEAR(rect.size.height, box.size.height, 1e-3f);
        if (std::string(p.name) == "plain") {
            EXPECT_EQ(rect, Rect(320, 210, 200, 100));
        }

        // A point is in the node where the node shows it.
        const struct {
            Vec2 local;
            bool inside;
        } points[] = {{{1, 1}, true},      {{199, 99}, true}, {{100, 50}, true}, {{190, 5}, true},
                      {{-2, 50}, false},   {{202, 50}, false}, {{100, -2}, false}, {{100, 102}, false},
                      {{250, 150}, false}, {{-40, -30}, false}};
        for (const auto& q : points) {
            SCOPED_TRACE(std::to_string(q.local.x) + "," + std::to_string(q.local.y));
            EXPECT_EQ(helper->isPointInNode(node->convertToWorldSpace(q.local), node), q.inside);
        }
        EXPECT_FALSE(helper->isPointInNode(Vec2(320, 210), nullptr));
        if (std::string(p.name) == "plain" || std::string(p.name) == "scaled unevenly") {
            // Edges count as inside.
            EXPECT_TRUE(helper->isPointInNode(node->convertToWorldSpace(Vec2(0, 0)), node));
            EXPECT_TRUE(helper->isPointInNode(node->convertToWorldSpace(Vec2(200, 100)), node));
        }

        // Moving by an offset is in the parent's space, whatever the parent's transform.
        const Vec2 before = node->convertToWorldSpace(Vec2::ZERO);
        helper->setPositionBy(node, 15, -5);
        EXPECT_EQ(node->getPosition(), Vec2(35, 5));
        EXPECT_TRUE(near(node->convertToWorldSpace(Vec2::ZERO) - before,
                         parent->convertToWorldSpace(Vec2(35, 5)) - parent->convertToWorldSpace(Vec2(20, 10))));
        helper->setPositionBy(nullptr, 1, 1);

        // The pointer's top-right corner meets the node's: (170, 80) for a 60 x 40 picture.
        helper->addGuidanceToNode(node);
        engine::Node* pointer = node->getChildByTag(NodeHelper::kGuidanceTag);
        ASSERT_NE(pointer, nullptr);
        EXPECT_EQ(pointer->getLocalZOrder(), NodeHelper::kGuidanceZOrder);
        EXPECT_EQ(pointer->getPosition(), Vec2(170, 80));
        EXPECT_TRUE(near(pointer->convertToWorldSpace(Vec2(60, 40)), node->convertToWorldSpace(Vec2(200, 100))));
        EXPECT_GT(pointer->getNumberOfRunningActions(), 0u);
        for (int i = 0; i < 60; ++i) frame();  // it pulses up to 1.2 in a second
        EXPECT_NEAR(pointer->getScale(), 1.2f, 1e-3f);
        helper->removeGuidance(node);
        EXPECT_EQ(node->getChildByTag(NodeHelper::kGuidanceTag), nullptr);

        // A widget tree from a layout file, under the same parent: its button's touch test and
        // the helper's point test agree.
        engine::ui::Widget* panel = helper->loadWidgetFromJson("widget.json");
        ASSERT_NE(panel, nullptr);
        panel->setPosition(Vec2(-50, 40));
        parent->addChild(panel);
        auto* ok = dynamic_cast<engine::ui::Widget*>(panel->seekByName("ok"));
        ASSERT_NE(ok, nullptr);
        for (const Vec2& local : {Vec2(20, 15), Vec2(2, 28), Vec2(-3, 15), Vec2(20, 33), Vec2(45, 2)}) {
            SCOPED_TRACE(std::to_string(local.x) + "," + std::to_string(local.y));
            const Vec2 world = ok->convertToWorldSpace(local);
            EXPECT_EQ(helper->isPointInNode(world, ok), ok->hitTest(world));
        }
        EXPECT_TRUE(helper->isPointInNode(ok->convertToWorldSpace(Vec2(20, 15)), ok));
        parent->removeFromParent();
    }

    // A file whose root is not a widget, or no file: null, with a line naming the file.
    EXPECT_EQ(helper->loadWidgetFromJson("plain.json"), nullptr);
    EXPECT_TRUE(engine::log::capturedContains("plain.json"));
    EXPECT_EQ(helper->loadWidgetFromJson("missing.json"), nullptr);
    EXPECT_TRUE(engine::log::capturedContains("missing.json"));
    // Without its picture the pointer is reported and nothing is added.
    std::filesystem::remove(temp.file(NodeHelper::kGuidanceFile));
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::Node* bare = engine::Node::create();
    scene->addChild(bare);
    helper->addGuidanceToNode(bare);
    EXPECT_EQ(bare->getChildrenCount(), 0u);
    EXPECT_TRUE(engine::log::capturedContains(NodeHelper::kGuidanceFile));
}
