// The concert band of the built tree drawn with the engine's skeleton renderer at the screen
// centre, as the concert puts it, its instrument slots given the tree's numbered pictures the way
// the scene swaps them: each instrument shows in its own colour where its slot's box says (the
// bass neck turned along the player's arm). BS_LIVE_LOOKS, when set, names a folder the looks and
// the concert's layouts over the band are written to as PNG files, to look at them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../engine/renderer/GLTestSupport.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/editor/LayoutReader.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/TextureCache.h"
#include "engine/skeleton/SkeletonAnimation.h"

using namespace engine;

namespace {

class LiveBandDrawTest : public enginetest::SceneTest {
protected:
    void SetUp() override {
        SetUpView(640, 960);
        FileUtils::getInstance()->setResourceRoot(BS_ASSET_TREE);
        scene = runScene();
    }
    SkeletonAnimation* band() {
        SkeletonAnimation* b = SkeletonAnimation::createWithJsonFile("RigResources/livespine/skeleton.json",
                                                                      "RigResources/livespine/skeleton.atlas", 1.f);
        if (b) b->setPosition(320, 480);
        return b;
    }
    static void show(SkeletonAnimation* skeleton, const std::string& slotName, const std::string& picture) {
        spSlot* slot = skeleton->findSlot(slotName);
        ASSERT_NE(slot, nullptr) << slotName;
        Texture2D* t = TextureCache::getInstance()->addImage(picture);
        ASSERT_NE(t, nullptr) << picture;
        auto* region = static_cast<spRegionAttachment*>(slot->attachment);
        ASSERT_EQ(region->type, SP_ATTACHMENT_REGION) << slotName;
        region->displayTexture = t;
        region->setUVs(0.f, 0.f, 1.f, 1.f, false);
    }
    // Instrument n on its slots, as the concert reads the stage studio's choice.
    static void play(SkeletonAnimation* b, int drum, int piano, int bass) {
        show(b, "drum_1", "ui/live/drum/" + std::to_string(drum) + ".png");
        for (int k = 1; k <= 3; ++k) {
            show(b, "piano_1_" + std::to_string(k), "ui/live/piano/" + std::to_string(piano) + "_" + std::to_string(k) + ".png");
            show(b, "bass_1_" + std::to_string(k), "ui/live/bass/" + std::to_string(bass) + "_" + std::to_string(k) + ".png");
        }
    }
    void save(const std::string& name) {
        const char* dir = std::getenv("BS_LIVE_LOOKS");
        if (!dir || !*dir) return;
        std::vector<uint8_t> px(640 * 960 * 4), flipped(px.size());
        glBindFramebuffer(GL_FRAMEBUFFER, view->getDefaultFramebuffer());
        glReadPixels(0, 0, 640, 960, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        for (int y = 0; y < 960; ++y)
            std::copy_n(px.begin() + y * 640 * 4, 640 * 4, flipped.begin() + (959 - y) * 640 * 4);
        RefPtr<Image> img = Image::create();
        ASSERT_TRUE(img->initWithRawData(flipped.data(), flipped.size(), 640, 960));
        img->saveToFile(std::string(dir) + "/" + name + ".png", false);
    }
    // A band point on the screen: the origin is the screen centre.
    Color4B at(int x, int y) { return pixel(320 + x, 480 + y); }
    Scene* scene = nullptr;
};

// The instruments' main colours by picture number (1 the school's cream, then the studio's items).
const Color4B kMain[] = {{0, 0, 0, 255},       {233, 228, 218, 255}, {255, 75, 92, 255}, {63, 169, 255, 255},
                         {61, 220, 132, 255},  {176, 107, 255, 255}, {255, 176, 32, 255}, {255, 111, 200, 255}};
// Band points inside each instrument's main colour: the bass drum's rim, the keyboard's case under
// the keys, the bass body under the bridge.
constexpr int kDrumRim[2] = {110, 169}, kKeyboardCase[2] = {212, 91}, kBassBody[2] = {-182, 72};

TEST_F(LiveBandDrawTest, InstrumentsDrawInTheirSlotsColours) {
    struct Look {
        int drum, piano, bass;
    } looks[] = {{1, 1, 1}, {2, 4, 7}, {3, 5, 6}, {7, 3, 2}};
    for (const Look& look : looks) {
        SkeletonAnimation* b = band();
        ASSERT_NE(b, nullptr);
        play(b, look.drum, look.piano, look.bass);
        scene->addChild(b);
        frame();
        const std::string name = "band_" + std::to_string(look.drum) + std::to_string(look.piano) + std::to_string(look.bass);
        save(name);
        EXPECT_TRUE(enginetest::colorNear(at(kDrumRim[0], kDrumRim[1]), kMain[look.drum], 8)) << name << " drum";
        EXPECT_TRUE(enginetest::colorNear(at(kKeyboardCase[0], kKeyboardCase[1]), kMain[look.piano], 8)) << name << " piano";
        EXPECT_TRUE(enginetest::colorNear(at(kBassBody[0], kBassBody[1]), kMain[look.bass], 8)) << name << " bass";
        b->removeFromParent();
    }
}

// The concert screen as the scene builds it: the band playing, the dress model in front at half
// size, the controls and clock over it; then the count-down's "2" and the results panel with three
// stars (looks only: the layouts' names and timelines are checked by the asset test).
TEST_F(LiveBandDrawTest, TheConcertScreens) {
    SkeletonAnimation* b = band();
    ASSERT_NE(b, nullptr);
    play(b, 3, 6, 2);
    b->setAnimation(0, "0", true);
    SkeletonAnimation* model = SkeletonAnimation::createWithJsonFile("RigResources/dress/skeleton.json",
                                                                      "RigResources/dress/skeleton.atlas", 1.f);
    ASSERT_NE(model, nullptr);
    model->setSkin("model1");
    for (const char* hidden : {"top_2", "dress_2", "dress_5"}) model->findSlot(hidden)->color.a = 0.f;
    model->findSlot("microphone_1")->color.a = 1.f;
    show(model, "microphone_1", "ui/live/microphone/5.png");
    model->setScale(0.5f);
    model->setPosition(0, -200);
    b->addChild(model);
    scene->addChild(b);
    Node* controls = editor::LayoutReader::createNode("res/live.csb");
    ASSERT_NE(controls, nullptr);
    scene->addChild(controls);
    for (int i = 0; i < 30; ++i) frame();
    save("live_screen");
    EXPECT_TRUE(enginetest::colorNear(at(kDrumRim[0], kDrumRim[1]), kMain[3], 8));

    Node* countDown = editor::LayoutReader::createNode("res/count_down.csb");
    ASSERT_NE(countDown, nullptr);
    editor::ActionTimeline* timeline = editor::LayoutReader::createTimeline("res/count_down.csb");
    ASSERT_NE(timeline, nullptr);
    scene->addChild(countDown);
    countDown->runAction(timeline);
    timeline->play("in", false);
    for (int i = 0; i < 80; ++i) frame();
    save("count_down");
    countDown->removeFromParent();

    Node* panel = editor::LayoutReader::createNode("res/statistics.csb");
    ASSERT_NE(panel, nullptr);
    editor::ActionTimeline* stats = editor::LayoutReader::createTimeline("res/statistics.csb");
    ASSERT_NE(stats, nullptr);
    scene->addChild(panel);
    panel->runAction(stats);
    for (const char* hidden : {"star_4", "star_5"}) panel->getChildByName("statistics_abs")->getChildByName(hidden)->setVisible(false);
    stats->play("in_3", false);
    for (int i = 0; i < 150; ++i) frame();
    save("statistics");
}

}  // namespace
