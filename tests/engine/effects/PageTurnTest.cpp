// The grid node and the page turn: what it draws goes through a deformed mesh, folded parts lie
// over flat ones, and the turn ends with the page gone from its rectangle.
#include <gtest/gtest.h>

#include "../renderer/GLTestSupport.h"
#include "engine/actions/ActionManager.h"
#include "engine/2d/Layer.h"
#include "engine/effects/NodeGrid.h"
#include "engine/effects/PageTurn3D.h"
#include "engine/2d/Sprite.h"

using namespace engine;
using enginetest::colorNear;

namespace {

const Color4B R(255, 0, 0, 255), G(0, 255, 0, 255), B(0, 0, 255, 255), W(255, 255, 255, 255);
const Color4B Bg(40, 40, 40, 255);

class PageTurn : public enginetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUpView(128, 128);
        ASSERT_NE(view.get(), nullptr);
        // Top-left red, top-right green, bottom-left blue, bottom-right white.
        writePng("page.png", 2, 2, {R, G, B, W});
        scene = runScene();
        scene->addChild(LayerColor::create(Bg, 128, 128), -1);
        grid = NodeGrid::create();
        grid->setContentSize(Size(128, 128));
        scene->addChild(grid);
    }
    Sprite* page() {
        Sprite* s = Sprite::create("page.png");
        s->getTexture()->setAliasTexParameters();
        s->setAnchorPoint(Vec2::ZERO);
        s->setScale(64);
        return s;
    }
    void frames(int n, float dt) {
        for (int i = 0; i < n; ++i) director->step(dt);
    }
    ::testing::AssertionResult shows(const std::vector<std::pair<Vec2, Color4B>>& expected) {
        for (const auto& [at, color] : expected) {
            auto r = colorNear(pixel(int(at.x), int(at.y)), color);
            if (!r) return r << " at (" << at.x << ", " << at.y << ")";
        }
        return ::testing::AssertionSuccess();
    }
    Scene* scene = nullptr;
    NodeGrid* grid = nullptr;
};

}  // namespace

TEST_F(PageTurn, ThePageGoesThroughTheGridUpright) {
    Sprite* s = page();
    grid->addChild(s);
    grid->setTarget(s);
    frame();  // no grid yet: drawn as usual
    const std::vector<std::pair<Vec2, Color4B>> upright = {{{20, 108}, R}, {{108, 108}, G}, {{20, 20}, B}, {{100, 40}, W}};
    EXPECT_TRUE(shows(upright));

    grid->runAction(PageTurn3D::create(100.f, Size(10, 15)));
    frame();  // barely started: only the very corner lifts
    ASSERT_NE(grid->getGrid(), nullptr);
    EXPECT_TRUE(grid->getGrid()->isActive());
    EXPECT_EQ(grid->getGrid()->getGridSize(), Size(10, 15));
    EXPECT_TRUE(shows(upright));
}

TEST_F(PageTurn, FoldedPartsLieOverTheRestAndTheTurnEndsOnItsLastFrame) {
    grid->addChild(page());
    auto* turn = PageTurn3D::create(0.5f, Size(10, 15));
    grid->runAction(turn);
    frames(2, 0.125f);  // halfway
    // The bottom-right half has lifted off; its face-down image lies mirrored over the top-left,
    // nearer than the flat page under it.
    EXPECT_TRUE(shows({{{108, 20}, Bg}, {{64, 64}, Bg}, {{20, 108}, W}, {{40, 120}, W}}));
    const Vec3 corner = grid->getGrid()->getVertex(Vec2(10, 0));
    EXPECT_NEAR(corner.x, 0.f, 1e-2f);
    EXPECT_NEAR(corner.y, 128.f, 1e-2f);
    EXPECT_GT(corner.z, 0.f);

    frames(2, 0.125f);  // the end: the page has turned off its rectangle
    EXPECT_EQ(grid->getNumberOfRunningActions(), 0u);
    const std::vector<std::pair<Vec2, Color4B>> gone = {{{20, 108}, Bg}, {{64, 64}, Bg}, {{108, 20}, Bg}, {{20, 20}, Bg}, {{108, 108}, Bg}};
    EXPECT_TRUE(shows(gone));
    const Vec3 last = grid->getGrid()->getVertex(Vec2(5, 7));
    frames(3, 0.125f);  // and stays on that frame
    EXPECT_TRUE(grid->getGrid()->isActive());
    EXPECT_TRUE(shows(gone));
    EXPECT_EQ(grid->getGrid()->getVertex(Vec2(5, 7)).x, last.x);
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j <= 15; ++j) {
            const Vec3 v = grid->getGrid()->getVertex(Vec2(float(i), float(j)));
            EXPECT_LT(v.x - v.y, 0.f) << i << "," << j;  // beyond the top-left corner's diagonal
        }
}

TEST_F(PageTurn, ATargetOutsideTheTreeAndAMovedGridNode) {
    RefPtr<Sprite> s = page();
    grid->setTarget(s);
    grid->setPosition(32, 32);
    grid->setScale(0.5f);
    grid->runAction(PageTurn3D::create(100.f, Size(4, 4)));
    frame();
    EXPECT_EQ(s->getParent(), nullptr);
    EXPECT_TRUE(shows({{{40, 88}, R}, {{90, 88}, G}, {{40, 40}, B}, {{86, 46}, W}, {{20, 20}, Bg}, {{100, 100}, Bg}}));
}

TEST_F(PageTurn, OnANodeWithoutAGridTheTurnDoesNothing) {
    log::setEcho(false);
    log::startCapture();
    Sprite* s = page();
    scene->addChild(s);
    s->runAction(PageTurn3D::create(0.25f, Size(10, 15)));
    frames(3, 0.125f);
    EXPECT_TRUE(log::capturedContains("no grid node"));
    EXPECT_TRUE(shows({{{20, 108}, R}, {{108, 20}, W}}));
    log::stopCapture();
    log::setEcho(true);
}
