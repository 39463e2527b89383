// What a skeleton draws once SpineUtils has put a picture on a slot, read back from the screen.
#include <functional>
#include <string>
#include <vector>

#include "../../engine/skeleton/SkeletonFixture.h"
#include "SpineUtils.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"

namespace {

using enginetest::colorNear;
using namespace skeletontest;

const engine::Color4B Y(255, 255, 0, 255), O(255, 128, 0, 255);

// An n x n picture, rows top first: its top-left 4 x 4 (the size of the fixture mesh's region)
// yellow over cyan, the rest orange.
std::vector<engine::Color4B> picturePixels(int n) {
    std::vector<engine::Color4B> px;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) px.push_back(x < 4 && y < 4 ? (y < 2 ? Y : C) : O);
    return px;
}

class SpineUtilsPixelTest : public SkeletonTest {
protected:
    void TearDown() override {
        SpineUtils::clearDisplayTexs();
        SkeletonTest::TearDown();
    }
    std::string pictureFile(int n) {
        const std::string name = "ui/dress/picture" + std::to_string(n) + ".png";
        engine::FileUtils::getInstance()->createDirectory(temp.file("ui/dress"));
        writePng(name, n, n, picturePixels(n));
        return name;
    }
    // The same picture drawn upright into a render target, as the make-up capture is made.
    engine::Texture2D* capture(int n) {
        engine::Sprite* source = engine::Sprite::create(pictureFile(n));
        if (!source) return nullptr;
        source->setAnchorPoint(engine::Vec2::ZERO);
        source->setBlendFunc(engine::BlendFunc::DISABLE);
        engine::RenderTexture* target = engine::RenderTexture::create(n, n);
        if (!target) return nullptr;
        target->beginWithClear(0, 0, 0, 0);
        source->visit();
        target->end();
        return target->getSprite()->getTexture();
    }
};

}  // namespace

TEST_F(SpineUtilsPixelTest, ReplacedPicturesDrawUprightInsideTheAttachmentsBox) {
    // The region "top_1" shows its whole new picture; the mesh "w" the picture's top-left at the
    // 4 x 4 pixels its region had on the page. Both boxes are 16 x 16 at (24..40, 24..40).
    struct Case {
        const char* name;
        const char* slot;
        int size;
        bool fromTarget;
    } cases[] = {
        {"region from a file", "top_1", 4, false},
        {"region from a render target", "top_1", 4, true},
        {"mesh from a file", "w", 8, false},
        {"mesh from a render target", "w", 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SkeletonAnimation* n = load();
        ASSERT_NE(n, nullptr);
        n->setPosition(32, 32);
        showOnly(n, {c.slot});
        if (c.fromTarget) {
            engine::Texture2D* texture = capture(c.size);
            ASSERT_NE(texture, nullptr);
            texture->setAliasTexParameters();
            ASSERT_TRUE(SpineUtils::changeDisplayByRendertextrure(n, c.slot, texture));
        } else {
            ASSERT_TRUE(SpineUtils::changeDisplay(n, c.slot, pictureFile(c.size)));
            SpineUtils::getDisplayTex(c.slot)->setAliasTexParameters();
        }
        scene->addChild(n);
        frame();
        for (auto [x, y] : {std::pair{25, 39}, {32, 37}, {39, 33}}) EXPECT_TRUE(colorNear(pixel(x, y), Y)) << x << "," << y;
        for (auto [x, y] : {std::pair{25, 24}, {32, 27}, {39, 31}}) EXPECT_TRUE(colorNear(pixel(x, y), C)) << x << "," << y;
        for (auto [x, y] : {std::pair{22, 32}, {42, 32}, {32, 22}, {32, 42}}) EXPECT_TRUE(colorNear(pixel(x, y), K)) << x << "," << y;

        // A slot at alpha 0 draws nothing of it.
        n->findSlot(c.slot)->color.a = 0.f;
        frame();
        for (auto [x, y] : {std::pair{32, 37}, {32, 27}}) EXPECT_TRUE(colorNear(pixel(x, y), K)) << x << "," << y;
        n->removeFromParent();
    }
}
