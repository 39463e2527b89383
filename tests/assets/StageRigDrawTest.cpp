// The concert-stage armature of the built tree drawn with the engine, its item bones given the
// pictures of the tree the way the studio dresses them (the picture's frame on display 0): each
// item lands centred on its bone, over the frame where the frame would hide it, and an undressed
// item bone draws nothing, so the floor and wall the concert lays under the armature show there.
// BS_STAGE_LOOKS, when set, names a folder the looks are written to as PNG files, to look at them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "../engine/renderer/GLTestSupport.h"
#include "engine/2d/Sprite.h"
#include "engine/editor/Armature.h"
#include "engine/editor/ArmatureAnimation.h"
#include "engine/editor/ArmatureData.h"
#include "engine/editor/ArmatureDataManager.h"
#include "engine/editor/Bone.h"
#include "engine/editor/LayoutReader.h"
#include "engine/renderer/Image.h"

using namespace engine;

namespace {

const char* const kExport = "RigResources/liverig/live.ExportJson";

class StageRigDrawTest : public enginetest::SceneTest {
protected:
    void SetUp() override {
        SetUpView(640, 960);
        FileUtils::getInstance()->setResourceRoot(BS_ASSET_TREE);
        ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(kExport));
        scene = runScene();
    }
    Armature* stage() {
        Armature* rig = Armature::create("live");
        if (rig) {
            rig->setPosition(320, 480);
            scene->addChild(rig);
        }
        return rig;
    }
    static std::string picture(const std::string& cat, int n) { return "ui/stage/" + cat + "/" + std::to_string(n) + ".png"; }
    // As the studio does it: the bone shows display 0 with the picture's frame.
    static void dress(Armature* rig, const std::string& cat, int n) {
        Bone* bone = rig->getBone(cat + "_1");
        ASSERT_NE(bone, nullptr) << cat;
        Sprite* carrier = Sprite::create(picture(cat, n));
        ASSERT_NE(carrier, nullptr) << picture(cat, n);
        bone->changeDisplayWithIndex(0, true);
        auto* display = dynamic_cast<Sprite*>(bone->getDisplayRenderNode());
        ASSERT_NE(display, nullptr) << cat;
        display->setSpriteFrame(carrier->getSpriteFrame());
    }
    void save(const std::string& name) {
        const char* dir = std::getenv("BS_STAGE_LOOKS");
        if (dir && *dir) saveScreen(std::string(dir) + "/" + name + ".png", 640, 960);
    }
    Scene* scene = nullptr;
};

// A point of each item, in armature points, that no part of the frame and no other item covers
// in the setup pose (between the light cones).
struct Probe {
    const char* cat;
    float x, y;
};
const Probe kProbes[] = {{"wallpaper", -170, 300}, {"floor", -172, -100}, {"drum", 50, 150},
                         {"bass", -170, 28},       {"piano", 180, 110},    {"microphone", -42, 79}};

TEST_F(StageRigDrawTest, EachItemLandsCentredOnItsBoneAndAnUndressedBoneShowsNothing) {
    Armature* rig = stage();
    ASSERT_NE(rig, nullptr);
    frame();
    save("stage_look_empty");
    // The floor's and the wall's places are clear: the concert's own sprites lie under them.
    for (const Probe& p : kProbes) {
        if (p.cat[0] != 'f' && p.cat[0] != 'w') continue;
        EXPECT_TRUE(enginetest::colorNear(pixel(int(320 + p.x), int(480 + p.y)), Color4B(0, 0, 0, 255), 2)) << p.cat;
    }

    for (int n = 1; n <= 6; ++n) {
        for (const Probe& p : kProbes) dress(rig, p.cat, n);
        frame();
        save("stage_look_" + std::to_string(n));
        for (const Probe& p : kProbes) {
            const BoneData* bone = rig->getArmatureData()->getBoneData(std::string(p.cat) + "_1");
            ASSERT_NE(bone, nullptr) << p.cat;
            RefPtr<Image> img = Image::create();
            ASSERT_TRUE(img->initWithImageFile(picture(p.cat, n)));
            ASSERT_EQ(img->getDataLen(), size_t(img->getWidth()) * img->getHeight() * 4) << p.cat;
            // The picture's pixel under the probe's screen pixel: centred on the bone, rows from the top.
            const int px = int(p.x - bone->x + img->getWidth() / 2.f);
            const int py = int(img->getHeight() / 2.f - (p.y - bone->y)) - 1;
            ASSERT_TRUE(px >= 0 && py >= 0 && px < img->getWidth() && py < img->getHeight()) << p.cat;
            const uint8_t* t = img->getData() + (size_t(py) * img->getWidth() + px) * 4;
            ASSERT_EQ(t[3], 255) << p.cat << " " << n << ": the probe must fall on an opaque pixel";
            EXPECT_TRUE(enginetest::colorNear(pixel(int(320 + p.x), int(480 + p.y)), Color4B(t[0], t[1], t[2], 255), 3))
                << p.cat << " " << n;
        }
    }
}

// The light moods tint the stage apart: over the undressed stage (the clear colour behind) the
// mean colour of a row through the light cones (above the riser) differs from mood to mood, and the idle (the first
// movement) is the softest, so the chosen floor and wall keep their own colours in it.
TEST_F(StageRigDrawTest, EachLightMoodTintsTheStageItsOwnWay) {
    Armature* rig = stage();
    ASSERT_NE(rig, nullptr);
    struct Mean {
        std::string name;
        float r, g, b;
    };
    std::vector<Mean> means;
    for (const char* mood : {"", "1", "2", "3", "4"}) {
        if (*mood) {
            rig->getAnimation()->play(mood, 1, -1);  // as the light button plays them
        } else {
            rig->getAnimation()->playWithIndex(0);  // as the concert starts its stage
        }
        for (int i = 0; i < 12; ++i) frame();
        std::vector<uint8_t> row(640 * 4);
        glBindFramebuffer(GL_FRAMEBUFFER, view->getDefaultFramebuffer());
        glReadPixels(0, 480 + 200, 640, 1, GL_RGBA, GL_UNSIGNED_BYTE, row.data());
        Mean m{*mood ? mood : "bj", 0, 0, 0};
        for (int x = 40; x < 600; ++x) {  // inside the side curtains
            m.r += row[x * 4] / 560.f;
            m.g += row[x * 4 + 1] / 560.f;
            m.b += row[x * 4 + 2] / 560.f;
        }
        save("stage_mood_" + m.name);
        means.push_back(m);
    }
    EXPECT_EQ(rig->getAnimation()->getMovementCount(), 5u);
    for (size_t i = 0; i < means.size(); ++i) {
        for (size_t j = i + 1; j < means.size(); ++j) {
            const float d = std::max({std::abs(means[i].r - means[j].r), std::abs(means[i].g - means[j].g),
                                      std::abs(means[i].b - means[j].b)});
            EXPECT_GT(d, 3.f) << means[i].name << " and " << means[j].name << " look alike";
        }
        if (i > 0) {
            EXPECT_LT(means[0].r + means[0].g + means[0].b, means[i].r + means[i].g + means[i].b) << means[i].name;
        }
    }
}

// The studio as the scene lays it out: the stage with a pick in every category, the panel in at
// the end of "stage_in" with the first bass icons in it (a look at the whole screen).
TEST_F(StageRigDrawTest, TheStudioScreen) {
    Armature* rig = stage();
    ASSERT_NE(rig, nullptr);
    for (const Probe& p : kProbes) dress(rig, p.cat, p.cat[0] == 'w' ? 4 : 2);
    Node* layout = editor::LayoutReader::createNode("res/stage.csb");
    ASSERT_NE(layout, nullptr);
    scene->addChild(layout);
    Node* panel = layout->seekByName("stage_panel");
    Node* table = layout->seekByName("stage_table");
    ASSERT_TRUE(panel && table && layout->seekByName("icon") && layout->seekByName("label_Panel"));
    panel->setPosition(0, 0);
    for (int i = 1; i <= 6; ++i) {
        auto* icon = Sprite::create("ui/stage/bass/icon/" + std::to_string(i) + ".png");
        ASSERT_NE(icon, nullptr);
        icon->setPosition(20 + 48 + (i - 1) * 106, table->getContentSize().height / 2);
        if (icon->getPositionX() + 48 < 500) table->addChild(icon);
    }
    frame();
    save("stage_studio");
    // The panel's middle is its own cream, over the crowd.
    const Color4B cream = pixel(300, 168 + 8);
    EXPECT_GT(cream.r, 200);
    EXPECT_GT(cream.g, 200);
}

}  // namespace
