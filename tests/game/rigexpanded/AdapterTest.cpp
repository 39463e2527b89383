// Adapters: data nodes in and out of the grid, and the selection marker remembered per category.
#include <gtest/gtest.h>

#include "../../engine/renderer/GLTestSupport.h"
#include "GridFixture.h"
#include "IAPAdapter.h"

using engine::Size;

namespace {

// Markers are sprites: a GL view and a marker picture under the resource root.
class IAPAdapterTest : public enginetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Four opaque green pixels fill the 2 x 2 picture. It is written before the adapter is
        // given its name, so the file exists whenever the marker is loaded.
        writePng("marker.png", 2, 2, std::vector<engine::Color4B>(4, engine::Color4B(0, 255, 0, 255)));
        scene = runScene();
        grid = GridView::create(Size(100, 300));
        scene->addChild(grid);
        adapter = IAPAdapter::create(grid, "lock.png", "marker.png");
    }
    static engine::Vector<engine::Node*> items(int n) {
        engine::Vector<engine::Node*> out;
        for (int i = 0; i < n; ++i) {
            engine::Node* node = engine::Node::create();
            // A fixed size makes the marker's place predictable: the centre of 40 x 30 is (20,
            // 15).
            node->setContentSize(Size(40, 30));
            out.pushBack(node);
        }
        return out;
    }
    // Which items show their marker, as 1-based positions.
    std::vector<int> marked() const {
        std::vector<int> out;
        int i = 1;
        for (engine::Node* node : adapter->getDatas()) {
            engine::Node* m = node->getChildByTag(IAPAdapter::kMarkerTag);
            // A node with no marker and one whose marker is hidden both count as unmarked, so an
            // empty result does not prove that markers exist.
            if (m && m->isVisible()) out.push_back(i);
            ++i;
        }
        return out;
    }

    engine::Scene* scene = nullptr;
    GridView* grid = nullptr;
    IAPAdapter* adapter = nullptr;
};

}  // namespace

TEST_F(IAPAdapterTest, MarkerIsAHiddenCentredChildMadeOnce) {
    engine::Vector<engine::Node*> nodes = items(3);
    // Only setData runs here, without defaultChoose or setChoose, so the markers must exist
    // already but still be hidden.
    adapter->setData(nodes, "tops", 0);
    for (engine::Node* node : nodes) {
        engine::Node* m = node->getChildByTag(IAPAdapter::kMarkerTag);
        ASSERT_NE(m, nullptr);
        EXPECT_FALSE(m->isVisible());
        EXPECT_EQ(m->getPosition(), engine::Vec2(20, 15));
    }
    adapter->setData(nodes, "tops", 0);  // the same nodes again: still one marker each
    for (engine::Node* node : nodes) EXPECT_EQ(node->getChildrenCount(), 1u);
    EXPECT_EQ(grid->getItems().size(), 3u);
}

TEST_F(IAPAdapterTest, RemembersTheChoiceOfEachCategory) {
    engine::Vector<engine::Node*> a = items(5), b = items(4);
    // The last argument is the 1-based default for a category with nothing remembered yet; the
    // test then calls defaultChoose to apply it.
    adapter->setData(a, "a", 1);
    adapter->defaultChoose();
    EXPECT_EQ(marked(), std::vector<int>{1});
    adapter->setChoose(3);
    EXPECT_EQ(marked(), std::vector<int>{3});
    EXPECT_EQ(adapter->getType(), "a");

    adapter->setData(b, "b", 0);  // default 0: nothing marked
    adapter->defaultChoose();
    EXPECT_TRUE(marked().empty());
    EXPECT_EQ(grid->getItems().size(), 4u);
    // The local vector a still holds these nodes, so they can be inspected here and handed to the
    // adapter again below.
    EXPECT_EQ(a.at(0)->getParent(), nullptr);  // the first category's nodes left the grid

    // Category "a" remembers 3 from setChoose, so the new default of 2 must lose and item 3 is
    // marked again.
    adapter->setData(a, "a", 2);  // the default counts only the first time
    adapter->defaultChoose();
    EXPECT_EQ(marked(), std::vector<int>{3});
    // Only five items exist, so position 9 matches none: the marker on 3 goes out, yet 9 replaces
    // 3 as the remembered choice.
    adapter->setChoose(9);  // outside: nothing marked, but remembered
    EXPECT_TRUE(marked().empty());
    EXPECT_EQ(adapter->getRemembered("a"), 9);
    // A category that was never set answers -1, which keeps it distinct from a remembered
    // position.
    EXPECT_EQ(adapter->getRemembered("c"), -1);
}

TEST_F(IAPAdapterTest, WithoutAMarkerPictureNothingIsMarkedOrRemembered) {
    IAPAdapter* plain = IAPAdapter::create(grid, "lock.png", "");
    engine::Vector<engine::Node*> nodes = items(2);
    plain->setData(nodes, "a", 1);
    plain->setChoose(2);
    plain->defaultChoose();
    // Neither call may add a child to the node, and the -1 below is the same answer an unknown
    // category gives, so setChoose(2) left no trace.
    EXPECT_EQ(nodes.at(0)->getChildrenCount(), 0u);
    EXPECT_EQ(plain->getRemembered("a"), -1);
}

class AdapterTest : public GridFixture {};

TEST_F(AdapterTest, DataNodesComeAndGoThroughTheGrid) {
    std::vector<std::string> log;
    GridView* grid = GridView::create(Size(100, 300));
    scene->addChild(grid);
    RecordingAdapter* adapter = RecordingAdapter::create(grid, &log);
    EXPECT_EQ(grid->getAdapter(), adapter);
    EXPECT_TRUE(adapter->isEmpty());

    engine::Vector<engine::Node*> first = cells(2, 10, 10), second = cells(3, 10, 10);
    adapter->setDatas(first);
    adapter->setDatas(second);
    // The second setDatas replaces the first set, so numbering restarts at 1 instead of going on
    // at 3, and removing the old nodes logs nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"view 1", "view 2", "view 1", "view 2", "view 3"}));
    EXPECT_EQ(first.at(0)->getParent(), nullptr);
    EXPECT_EQ(grid->getItems().size(), 3u);
    // getItemNode counts from 1 while the vector counts from 0, so item 3 is second.at(2).
    EXPECT_EQ(grid->getItemNode(3), second.at(2));

    log.clear();
    adapter->addData(engine::Node::create());
    adapter->addDatas(cells(2, 10, 10));
    // Adding keeps the three present items and numbers on from 4; none of the earlier ones is
    // viewed again.
    EXPECT_EQ(log, (std::vector<std::string>{"view 4", "view 5", "view 6"}));
    EXPECT_EQ(adapter->getCount(), 6);

    log.clear();
    grid->refresh();
    EXPECT_EQ(log, (std::vector<std::string>{"refresh 1", "refresh 2", "refresh 3", "refresh 4", "refresh 5", "refresh 6"}));

    // Pressed look.
    engine::Node* n = grid->getItemNode(1);
    // The qualified call skips the recording override, so only the plain adapter's look is
    // exercised and the log stays as it was.
    adapter->Adapter::itemDown(n);
    EXPECT_EQ(n->getOpacity(), 150);
    adapter->Adapter::itemCancel(n);
    EXPECT_EQ(n->getOpacity(), 255);
}
