// The dress-up model of the built tree drawn with the engine's skeleton renderer, its slots given
// item pictures of the tree the way the scene swaps them: each item lands where its slot's box
// says, the guitar turned across the body, the hidden slots draw nothing. BS_DRESS_LOOKS, when
// set, names a folder the looks are written to as PNG files, to look at them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "../engine/renderer/GLTestSupport.h"
#include "engine/2d/Sprite.h"
#include "engine/editor/LayoutReader.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/TextureCache.h"
#include "engine/skeleton/SkeletonAnimation.h"

using namespace engine;

namespace {

class DressModelDrawTest : public enginetest::SceneTest {
protected:
    void SetUp() override {
        SetUpView(640, 960);
        FileUtils::getInstance()->setResourceRoot(BS_ASSET_TREE);
        scene = runScene();
    }
    // Shows the item on every numbered slot of its category, as the part walk does.
    static void wear(SkeletonAnimation* model, const std::string& root, const std::string& cat, int n) {
        for (int k = 1;; ++k) {
            spSlot* slot = model->findSlot(cat + "_" + std::to_string(k));
            if (!slot) return;
            std::string base = root + "/" + cat + "/" + std::to_string(n);
            Texture2D* t = FileUtils::getInstance()->isFileExist(base + "_" + std::to_string(k) + ".png")
                               ? TextureCache::getInstance()->addImage(base + "_" + std::to_string(k) + ".png")
                               : (k == 1 && FileUtils::getInstance()->isFileExist(base + ".png")
                                      ? TextureCache::getInstance()->addImage(base + ".png")
                                      : nullptr);
            slot->color.a = t ? 1.f : 0.f;
            if (!t) continue;
            auto* region = static_cast<spRegionAttachment*>(slot->attachment);
            ASSERT_EQ(region->type, SP_ATTACHMENT_REGION) << cat << k;
            region->displayTexture = t;
            region->setUVs(0.f, 0.f, 1.f, 1.f, false);
        }
    }
    void save(const std::string& name) {
        const char* dir = std::getenv("BS_DRESS_LOOKS");
        if (dir && *dir) saveScreen(std::string(dir) + "/" + name + ".png", 640, 960);
    }
    // A model point on the screen: the scene puts the model at (250, 0), scale 1.15.
    Color4B at(float x, float y) { return pixel(int(250 + 1.15f * x), int(1.15f * y)); }
    Scene* scene = nullptr;
};

struct Probe {
    float x, y;
    Color4B color;
};

const Color4B kPink(255, 95, 168, 255), kBlue(58, 160, 255, 255), kJeans(74, 125, 255, 255),
    kYellow(255, 212, 59, 255), kSkin(255, 217, 191, 255), kNone(0, 0, 0, 255);

TEST_F(DressModelDrawTest, ItemsDrawInTheirSlotsBoxes) {
    struct Look {
        const char* name;
        std::vector<std::pair<const char*, int>> items;  // category, item (0: none); "ui/makeup" for headwear
        std::vector<Probe> probes;
    } looks[] = {
        {"start", {{"hair", 1}, {"top", 1}, {"bottoms", 1}, {"shoes", 1}},
         {{40, 340, kPink}, {-32, 150, kJeans}, {-50, 28, kPink}, {-100, 292, kSkin}, {170, 200, kNone}}},
        {"dress", {{"hair", 2}, {"top", 0}, {"bottoms", 0}, {"dress", 2}, {"shoes", 4}, {"headwear", 1}},
         {{80, 180, kBlue}, {-32, 100, kSkin}, {0, 725, kYellow}}},
        {"guitar", {{"hair", 3}, {"top", 2}, {"bottoms", 3}, {"guitar", 3}},
         {{91, 333, kYellow}, {-100, 292, kSkin}}},
    };
    for (const Look& look : looks) {
        SkeletonAnimation* model = SkeletonAnimation::createWithJsonFile("RigResources/dress/skeleton.json",
                                                                          "RigResources/dress/skeleton.atlas", 1.f);
        ASSERT_NE(model, nullptr);
        ASSERT_TRUE(model->setSkin("model1"));
        for (const char* hidden : {"top_2", "dress_2", "dress_5"}) model->findSlot(hidden)->color.a = 0.f;
        for (const auto& [cat, n] : look.items) {
            std::string c = cat;
            wear(model, c == "headwear" ? "ui/makeup" : "ui/dress", c, n);
        }
        model->setPosition(250, 0);
        model->setScale(1.15f);
        scene->addChild(model);
        frame();
        save(std::string("dress_look_") + look.name);
        for (const Probe& p : look.probes)
            EXPECT_TRUE(enginetest::colorNear(at(p.x, p.y), p.color, 6))
                << look.name << " at " << p.x << "," << p.y;
        model->removeFromParent();
    }
}

// The boutique as the scene lays it out: backdrop, the model, the layout with the grid's frame in
// and the first icons of "top" in it (a look at the whole screen; the model's feet on the podium).
TEST_F(DressModelDrawTest, TheBoutiqueScreen) {
    auto* bg = Sprite::create("ui/bg/dress_bg.jpg");
    ASSERT_NE(bg, nullptr);
    bg->setPosition(320, 480);
    scene->addChild(bg);
    SkeletonAnimation* model = SkeletonAnimation::createWithJsonFile("RigResources/dress/skeleton.json",
                                                                      "RigResources/dress/skeleton.atlas", 1.f);
    ASSERT_NE(model, nullptr);
    model->setSkin("model1");
    for (const char* hidden : {"top_2", "dress_2", "dress_5"}) model->findSlot(hidden)->color.a = 0.f;
    wear(model, "ui/dress", "top", 4);
    wear(model, "ui/dress", "bottoms", 2);
    wear(model, "ui/dress", "hair", 6);
    model->setPosition(250, 0);
    model->setScale(1.15f);
    scene->addChild(model);
    Node* layout = editor::LayoutReader::createNode("res/dress.csb");
    ASSERT_NE(layout, nullptr);
    scene->addChild(layout);
    Node* popup = layout->getChildByName("dress_popup");
    ASSERT_NE(popup, nullptr);
    popup->setPosition(398, 130);
    Node* frameNode = popup->getChildByName("dress_table_bg2");
    ASSERT_NE(frameNode, nullptr);
    for (int i = 1; i <= 6; ++i) {
        auto* icon = Sprite::create("ui/dress/top/icon/" + std::to_string(i) + ".png");
        ASSERT_NE(icon, nullptr);
        icon->setPosition(90, 700 - 20 - 58 - (i - 1) * 106);
        frameNode->addChild(icon);
    }
    frame();
    save("dress_scene");
    EXPECT_TRUE(enginetest::colorNear(at(-32, 150), kSkin, 6));  // legs under the skirt's hem
}

}  // namespace
