// The guitar's paint, pattern and stickers on small pictures laid over the game's assets: 40 x 40
// shapes (shape 1 the left half, shape 2 the bottom half), read back pixel by pixel from the
// canvases and from render targets; the colour table; the coverage reward; stickers let go after
// the preview moved the guitar, and a sticker shrinking away.
#include <filesystem>
#include <fstream>

#include "../startup/StartupFixture.h"
#include "DecoSprite.h"
#include "GuitarDiyScene.h"
#include "IRCManager.h"
#include "Logic_SmearClippingBone.h"
#include "ModuleSettlementLayer.h"
#include "NodeHelper.h"
#include "QVAudioUtil.h"
#include "SceneEnter.h"
#include "SceneManager.h"
#include "TodoManager.h"
#include "Tool.h"
#include "ToolManager.h"
#include "UIButtonLayer.h"
#include "VirtualCurrencyLayer.h"
#include "engine/2d/ClippingNode.h"
#include "engine/2d/Director.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Scene.h"
#include "engine/base/EngineThread.h"
#include "engine/editor/Armature.h"
#include "engine/editor/Bone.h"
#include "engine/events/TouchInput.h"
#include "engine/renderer/Image.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Widget.h"

using engine::Color4B;
using engine::Vec2;

namespace {

// The pictures split at pixel 20, and the tests read fixed pixels such as 5, 18, 22 and 35 on
// either side of it. Changing the side moves the split but not those numbers.
constexpr int kSide = 40;
// The five opaque colours differ from one another by far more than the tolerance of same() in at
// least one channel, so a pixel read back can match one of them at most.
const Color4B kShape1(200, 40, 40, 255);
const Color4B kShape2(40, 40, 200, 255);
const Color4B kMaterial(40, 200, 40, 255);
const Color4B kPattern(230, 210, 20, 255);
const Color4B kSticker(220, 0, 220, 255);
const Color4B kClear(0, 0, 0, 0);
const char* const kPatternPicture = "ui/guitar/out_pattern/1.png";
const char* const kStickerPicture = "ui/guitar/sticker/1.png";

// Lets a unique_ptr hold a reference-counted image: the reference is released at the end of the
// scope instead of the object being deleted directly.
struct ImageDeleter {
    void operator()(engine::Image* image) const {
        if (image) image->release();
    }
};

// Fixture for the guitar scene. SetUp writes the pictures and resets the game's singletons; a test
// then calls enter() for the layer, opens a tab, and paints through the tool's logic or drags
// through the director's touch input. Files a test writes itself, such as the colour table, must
// be there before enter().
class GuitarPaintTest : public StartupFixture {
protected:
    void SetUp() override {
        SetUpView(640, 960);
        // These are globals, and the design offset test changes two of them, so they are set
        // afresh before each test.
        rigFramework::DESIGN_SIZE = engine::Size(640, 960);
        rigFramework::SCREEN_SIZE = engine::Size(640, 960);
        rigFramework::DESIGN_OFFSET = engine::Size::ZERO;
        // The small pictures here first, the game's own for everything else.
        engine::FileUtils::getInstance()->setResourceRoot(temp.path());
        engine::FileUtils::getInstance()->setSearchPaths(
            {"ui/", "res/", BS_ASSET_TREE, std::string(BS_ASSET_TREE) + "/ui/", std::string(BS_ASSET_TREE) + "/res/"});
        // The pixel functions take y upwards, so y < 20 means the bottom half. They must not
        // capture anything, because picture() takes a plain function pointer.
        picture("ui/guitar/guitar_shape/1_3.png", [](int x, int) { return x < kSide / 2 ? kShape1 : kClear; });
        picture("ui/guitar/guitar_shape/2_3.png", [](int, int y) { return y < kSide / 2 ? kShape2 : kClear; });
        picture("ui/guitar/color_material/1.png", [](int, int) { return kMaterial; });
        picture(kPatternPicture, [](int, int) { return kPattern; });
        picture(kStickerPicture, [](int, int) { return kSticker; });
        writeSolidPng("ui/guitar/tools/paint_stamp.png", 8, 8, Color4B(255, 255, 255, 255));
        QVAudioUtil::destroyInstance();
        SceneManager::getInstance()->reset();
        SceneEnter::getInstance()->setCurrentType(SceneEnter::MAP);
        SceneEnter::getInstance()->setCounter(1);
        TodoManager::getInstance()->loadTable(TodoManager::kTableFile);
        DecoSprite::resetDecoSelect();
        scene = runScene();
    }
    void TearDown() override {
        // The static layer pointer and the singletons are cleared here, ahead of the base
        // TearDown, so that the next test does not start with this one's scene, tools or selected
        // sticker.
        ModuleSettlementLayer::m_pModuleSettlementLayer = nullptr;
        director->reset();
        engine::EngineThread::clear();
        SceneManager::getInstance()->reset();
        ToolManager::getInstance()->clear(true);
        QVAudioUtil::destroyInstance();
        DecoSprite::resetDecoSelect();
        StartupFixture::TearDown();
    }

    // A kSide x kSide picture given by pixel (y up) under the asset root.
    void picture(const std::string& rel, Color4B (*at)(int, int)) {
        std::filesystem::create_directories((std::filesystem::path(temp.path()) / rel).parent_path());
        std::vector<Color4B> px;
        // Rows are written from the top down while the pixel function counts y upwards: row 0 asks
        // for y = 39 and row 39 for y = 0.
        for (int row = 0; row < kSide; ++row)
            for (int x = 0; x < kSide; ++x) px.push_back(at(x, kSide - 1 - row));
        writePng(rel, kSide, kSide, px);
    }

    // The scene on stage, its intro over (the shape tab open).
    GuitarDiyScene* enter() {
        GuitarDiyScene* layer = GuitarDiyScene::create();
        // When the layer can't be created, the captured log lines become test failures to show the
        // reason. The null return then has to be caught by the caller's own ASSERT.
        if (!layer) {
            for (const auto& r : engine::log::captured()) ADD_FAILURE() << r.message;
            return nullptr;
        }
        scene->addChild(layer);
        frames(90);
        return layer;
    }
    // Ticks the box and calls the layer's handler by hand, so no touch is needed. A failed ASSERT
    // leaves this helper but not the test that called it.
    static void openTab(GuitarDiyScene* layer, const std::string& key) {
        auto* tab = dynamic_cast<engine::ui::CheckBox*>(layer->getRootNode()->seekByName(key));
        ASSERT_NE(tab, nullptr) << key;
        tab->setSelected(true);
        layer->onCheckBoxClick(tab, engine::ui::CheckBox::EventType::SELECTED);
    }
    // The open painting tab's logic (the grid tool's) and the canvas it paints.
    static Logic_SmearClippingBone* paintLogic(GuitarDiyScene* layer) {
        Tool* tool = layer->getGridTool();
        return tool ? dynamic_cast<Logic_SmearClippingBone*>(tool->getLogic()) : nullptr;
    }
    // World point of canvas pixel (x, y), y up: the canvas is centred on its bone.
    static Vec2 canvasPoint(GuitarDiyScene* layer, float x, float y) {
        engine::Armature* guitar = layer->getMakeUpModel();
        const engine::BaseData* bone = guitar->getBone(GuitarDiyScene::kShapeBone3)->getWorldInfo();
        return guitar->convertToWorldSpace(Vec2(bone->x, bone->y)) + Vec2(x - kSide / 2.f, y - kSide / 2.f);
    }
    // Brush strokes row by row over the canvas and a margin round it.
    static void paintAll(GuitarDiyScene* layer) {
        Logic_SmearClippingBone* logic = paintLogic(layer);
        ASSERT_NE(logic, nullptr);
        logic->touchDown(canvasPoint(layer, -8.f, -8.f));
        // Fifteen rows, from y = -8 to 48 in steps of 4, half the side of the 8 x 8 stamp picture.
        // Both ends of a stroke are passed in, so the jump back to the left edge is not a stroke.
        // The margin takes the brush past all four edges, and the shape alone has to hold the
        // paint in.
        for (float y = -8.f; y <= kSide + 8.f; y += 4.f)
            logic->touchMove(canvasPoint(layer, -8.f, y), canvasPoint(layer, kSide + 8.f, y));
        logic->touchEnd(canvasPoint(layer, kSide + 8.f, kSide + 8.f));
    }
    // Pixel (x, y), y up, of a render texture.
    static Color4B at(engine::RenderTexture* rt, int x, int y) {
        std::unique_ptr<engine::Image, ImageDeleter> image(rt ? rt->newImage() : nullptr);
        // Image rows run from the top, so in a 40 high target y = 5 is row 34. With no image the
        // result is (1, 2, 3, 4), whose alpha is 4 away from kClear, just over the tolerance of 3,
        // so a failed read can't pass for an empty pixel.
        return image ? image->getPixel(x, rt->getPixelsHigh() - 1 - y) : Color4B(1, 2, 3, 4);
    }
    // A clip drawn alone into a target with a stencil buffer, its stencil filling the target.
    static Color4B clipPixel(engine::ClippingNode* clip, int x, int y) {
        // The reference keeps the render target alive until its pixel has been read.
        engine::RefPtr<engine::RenderTexture> rt(NodeHelper::getInstance()->captureNodeImage(clip));
        return at(rt.get(), x, y);
    }
    static int fans() {
        // Credit still pending is added to the total, so a reward counts from the moment it is
        // given. Tests compare differences of this sum, not its absolute value.
        return IRCManager::getInstance()->getTotalVGC() + static_cast<int>(VirtualCurrencyLayer::getPendingCredit());
    }
    engine::TouchInput* input() { return director->getTouchInput(); }
    // One finger from the sticker's centre by the offset, in steps, then up.
    void dragSticker(DecoSprite* sticker, const Vec2& by) {
        // The start point is taken once, before the touch, because the box moves with the sticker.
        // Ten moves of a tenth of the offset follow, a frame after each, and the finger lifts
        // where the last move ended.
        const engine::Rect box = sticker->getTouchBox();
        const Vec2 from(box.getMidX(), box.getMidY());
        input()->touchBegan(1, from);
        for (int i = 1; i <= 10; ++i) {
            input()->touchMoved(1, from + by * (i / 10.f));
            frames(1);
        }
        input()->touchEnded(1, from + by);
        frames(1);
    }
    // Collects the stickers in the clip's child order and skips other children. The pointers hold
    // no reference, so a test that outlives a sticker's removal must keep its own.
    static std::vector<DecoSprite*> stickers(GuitarDiyScene* layer) {
        std::vector<DecoSprite*> out;
        for (engine::Node* child : layer->getStickerClip()->getChildren())
            if (auto* s = dynamic_cast<DecoSprite*>(child)) out.push_back(s);
        return out;
    }

    engine::Scene* scene = nullptr;
};

// Compares channel by channel, alpha included. With the default tolerance a channel of 200 matches
// 197 to 203; the colour table tests pass 0 to demand exact values.
bool same(const Color4B& a, const Color4B& b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

std::string text(const Color4B& c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}

}  // namespace

// The first paintAll() follows the opening of the tab with no material chosen, so this also checks
// that the tab starts with material 1. After the shape change the material is picked explicitly.
TEST_F(GuitarPaintTest, PaintStaysInsideTheShapeAndAShapeChangeWipesIt) {
    GuitarDiyScene* layer = enter();
    ASSERT_NE(layer, nullptr);
    openTab(layer, GuitarDiyScene::kMaterial);
    Logic_SmearClippingBone* logic = paintLogic(layer);
    ASSERT_NE(logic, nullptr);
    SmearClippingBone* canvas = logic->getCanvas();
    ASSERT_NE(canvas, nullptr);
    // A fresh guitar shows shape 1's own picture, clipped by itself.
    EXPECT_TRUE(same(at(canvas, 5, 20), kShape1)) << text(at(canvas, 5, 20));
    EXPECT_TRUE(same(at(canvas, 30, 20), kClear)) << text(at(canvas, 30, 20));

    paintAll(layer);
    // These points lie left of the split at x = 20 and the next three right of it. The nearest, 18
    // and 22, stay two pixels away from the edge, where blending could blur the answer.
    for (const Vec2& p : {Vec2(2, 2), Vec2(10, 37), Vec2(18, 20)})
        EXPECT_TRUE(same(at(canvas, p.x, p.y), kMaterial)) << p.x << "," << p.y << ": " << text(at(canvas, p.x, p.y));
    for (const Vec2& p : {Vec2(22, 2), Vec2(30, 20), Vec2(38, 38)})
        EXPECT_TRUE(same(at(canvas, p.x, p.y), kClear)) << p.x << "," << p.y << ": " << text(at(canvas, p.x, p.y));

    // Shape 2: the paint is gone, the canvas shows shape 2's picture and paints inside it only.
    layer->setClippingNode(2);
    // Pixel (5, 35) was painted under shape 1 and lies outside shape 2. Pixel (5, 5) lies inside
    // both shapes, so finding shape 2's own colour there shows that the old paint was wiped and
    // not just clipped.
    EXPECT_TRUE(same(at(canvas, 5, 35), kClear)) << text(at(canvas, 5, 35));
    EXPECT_TRUE(same(at(canvas, 5, 5), kShape2)) << text(at(canvas, 5, 5));
    EXPECT_TRUE(same(at(canvas, 35, 5), kShape2)) << text(at(canvas, 35, 5));
    EXPECT_TRUE(same(at(canvas, 35, 35), kClear)) << text(at(canvas, 35, 35));
    layer->targetMaterial(1);
    paintAll(layer);
    EXPECT_TRUE(same(at(canvas, 35, 5), kMaterial)) << text(at(canvas, 35, 5));
    EXPECT_TRUE(same(at(canvas, 35, 35), kClear)) << text(at(canvas, 35, 35));
}

TEST_F(GuitarPaintTest, PatternAndStickersAreCutByTheNewShapeThroughOneStencil) {
    GuitarDiyScene* layer = enter();
    ASSERT_NE(layer, nullptr);
    engine::ClippingNode* patternClip = layer->getPatternClip();
    engine::ClippingNode* stickerClip = layer->getStickerClip();
    ASSERT_NE(patternClip, nullptr);
    ASSERT_NE(stickerClip, nullptr);
    EXPECT_EQ(patternClip->getParent(), layer->getMakeUpModel());
    EXPECT_EQ(stickerClip->getParent(), layer->getMakeUpModel());
    // The sticker clip's order of 40 against 20 draws stickers over the pattern.
    EXPECT_EQ(patternClip->getLocalZOrder(), 20);
    EXPECT_EQ(stickerClip->getLocalZOrder(), 40);
    layer->addPattern(kPatternPicture);
    layer->addSticker(kStickerPicture);
    frames(150);
    std::vector<DecoSprite*> added = stickers(layer);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_FLOAT_EQ(added[0]->getMinScale(), 0.5f);
    EXPECT_FLOAT_EQ(added[0]->getMaxScale(), 2.f);
    EXPECT_TRUE(director->getOpenGLView()->isMultipleTouchEnabled());
    // The sticker over the whole stencil, to read the cut.
    added[0]->setAnchorPoint(Vec2(0.5f, 0.5f));
    added[0]->setPosition(Vec2::ZERO);

    struct Case {
        int shape;
        Vec2 inside, outside;
    };
    // The inside point of one case is outside the other shape: (5, 30) is in the left half but not
    // the bottom one, (30, 5) the reverse. A stencil left over from the other shape would
    // therefore fail the check.
    for (const Case& c : {Case{1, Vec2(5, 30), Vec2(35, 30)}, Case{2, Vec2(30, 5), Vec2(30, 35)}}) {
        layer->setClippingNode(c.shape);
        SCOPED_TRACE("shape " + std::to_string(c.shape));
        engine::Node* stencil = layer->getShapeStencil();
        ASSERT_NE(stencil, nullptr);
        EXPECT_EQ(patternClip->getStencil(), stencil);
        EXPECT_EQ(stickerClip->getStencil(), stencil);
        EXPECT_FLOAT_EQ(patternClip->getAlphaThreshold(), 0.5f);
        EXPECT_FLOAT_EQ(stickerClip->getAlphaThreshold(), 0.5f);
        EXPECT_TRUE(same(clipPixel(patternClip, c.inside.x, c.inside.y), kPattern))
            << text(clipPixel(patternClip, c.inside.x, c.inside.y));
        EXPECT_TRUE(same(clipPixel(patternClip, c.outside.x, c.outside.y), kClear))
            << text(clipPixel(patternClip, c.outside.x, c.outside.y));
        EXPECT_TRUE(same(clipPixel(stickerClip, c.inside.x, c.inside.y), kSticker))
            << text(clipPixel(stickerClip, c.inside.x, c.inside.y));
        EXPECT_TRUE(same(clipPixel(stickerClip, c.outside.x, c.outside.y), kClear))
            << text(clipPixel(stickerClip, c.outside.x, c.outside.y));
    }
    // The pattern and the sticker stay through the change.
    EXPECT_EQ(stickers(layer).size(), 1u);
    EXPECT_NE(layer->getPatternSprite()->getTexture(), nullptr);
}

TEST_F(GuitarPaintTest, ColourTableKeepsChannelsInRangeAndAnUnknownColourPaintsWhite) {
    // The header row is skipped and bad cells still yield a colour: 256,300,-1 is clamped to
    // 255,255,0, while abc,,7x gives 0,0,7, with text and empty cells as 0 and the leading digits
    // kept.
    writeText("Configs/guitarColor.csv", "r,g,b\r\n255,0,0\r\n256,300,-1\r\nabc,,7x\r\n12,34,56\r\n");
    GuitarDiyScene* layer = enter();
    ASSERT_NE(layer, nullptr);
    const std::vector<Color4B> expected = {Color4B(255, 0, 0, 255), Color4B(255, 255, 0, 255), Color4B(0, 0, 7, 255),
                                           Color4B(12, 34, 56, 255)};
    ASSERT_EQ(layer->getColors().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(same(layer->getColors()[i], expected[i], 0)) << i << ": " << text(layer->getColors()[i]);

    // The colours reach the paint; one beyond the table paints white and says so.
    openTab(layer, GuitarDiyScene::kColor);
    SmearClippingBone* canvas = paintLogic(layer) ? paintLogic(layer)->getCanvas() : nullptr;
    ASSERT_NE(canvas, nullptr);
    struct Case {
        int64_t index;
        Color4B paint;
    };
    // Indexes count from 1, so 2 is the clamped second row, while 5 lies past the four rows and 0
    // before them.
    for (const Case& c : {Case{2, Color4B(255, 255, 0, 255)}, Case{5, Color4B(255, 255, 255, 255)},
                          Case{0, Color4B(255, 255, 255, 255)}}) {
        // Cleared for each case, so that a message logged for an earlier index can't satisfy the
        // check below.
        engine::log::clearCaptured();
        layer->targetColor(c.index);
        paintAll(layer);
        EXPECT_TRUE(same(at(canvas, 10, 20), c.paint)) << c.index << ": " << text(at(canvas, 10, 20));
        EXPECT_TRUE(same(at(canvas, 30, 20), kClear)) << c.index << ": " << text(at(canvas, 30, 20));
        const bool logged = engine::log::capturedContains("colour " + std::to_string(c.index));
        // A blue of 255 marks the two white cases, as the yellow of index 2 has blue 0. A message
        // is thus required for the unknown indexes and forbidden for the known one.
        EXPECT_EQ(logged, c.paint.b == 255) << c.index;
    }
}

TEST_F(GuitarPaintTest, HeaderOnlyColourTableGivesWhite) {
    writeText("Configs/guitarColor.csv", "r,g,b\r\n");
    GuitarDiyScene* layer = enter();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->getColors().empty());
    // Index 1 would be the first row; with an empty table it falls back to white as well.
    EXPECT_TRUE(same(layer->colorAt(1), Color4B(255, 255, 255, 255), 0));
}

TEST_F(GuitarPaintTest, CoveragePaysOncePerToolTagAVisit) {
    GuitarDiyScene* layer = enter();
    ASSERT_NE(layer, nullptr);
    openTab(layer, GuitarDiyScene::kMaterial);
    frames(90);  // the tool moves in
    Tool* tool = layer->getGridTool();
    ASSERT_NE(tool, nullptr);
    const std::string tag = tool->getToolTag();
    EXPECT_TRUE(tool->getPrecentEnable());
    // One stroke whose acting point sweeps the coverage rectangle row by row.
    auto sweep = [&] {
        const engine::Rect r = tool->getPrecentRect();
        Vec2 finger(r.getMidX(), r.getMidY());
        input()->touchBegan(1, finger);
        frames(1);
        // A first small move gets the tool following the finger before the acting point is read.
        finger += Vec2(20.f, 0.f);
        input()->touchMoved(1, finger);
        frames(1);
        // For a rectangle of 300 x 450 this makes ten rows, 45 apart, of thirty points, 10 apart.
        for (float y = r.getMinY() + 10.f; y < r.getMaxY(); y += r.size.height / 10.f) {
            for (float x = r.getMinX() + 5.f; x < r.getMaxX(); x += 10.f) {
                // Aim the acting point, not the finger.
                finger = Vec2(x, y) - (tool->getReponsePos() - finger);
                input()->touchMoved(1, finger);
            }
            frames(1);
        }
        input()->touchEnded(1, finger);
        frames(1);
    };
    const int before = fans();
    sweep();
    // Paying records the tool's tag and switches tracking off, which is why the flag checked here
    // was true before the sweep.
    EXPECT_EQ(layer->getRewardedKeys().count(tag), 1u);
    EXPECT_FALSE(tool->getPrecentEnable());
    const int paid = fans() - before;
    EXPECT_GE(paid, 2);
    EXPECT_LE(paid, 5);
    EXPECT_TRUE(TodoManager::getInstance()->isFinishedTask(GuitarDiyScene::kModuleName));

    // Reopening the tab tracks again but pays nothing more.
    openTab(layer, GuitarDiyScene::kShape);
    frames(40);
    openTab(layer, GuitarDiyScene::kMaterial);
    frames(90);
    EXPECT_TRUE(tool->getPrecentEnable());
    // The tag is already among the rewarded keys, so this sweep ends the tracking again while the
    // sum stays at the first payment.
    sweep();
    EXPECT_FALSE(tool->getPrecentEnable());
    EXPECT_EQ(fans() - before, paid);
}

TEST_F(GuitarPaintTest, CoverageRectangleFollowsTheGuitarWhateverTheDesignOffset) {
    struct Case {
        engine::Size screen, offset;
    };
    // The offsets are half of what the screen has beyond 640 x 960: (1136 - 960) / 2 = 88 and (800
    // - 640) / 2 = 80. They are set before enter(), so that the layer is built with them.
    for (const Case& c : {Case{{640, 960}, {0, 0}}, Case{{640, 1136}, {0, 88}}, Case{{800, 960}, {80, 0}}}) {
        SCOPED_TRACE(std::to_string(c.offset.width) + "," + std::to_string(c.offset.height));
        rigFramework::SCREEN_SIZE = c.screen;
        rigFramework::DESIGN_OFFSET = c.offset;
        GuitarDiyScene* layer = enter();
        ASSERT_NE(layer, nullptr);
        Tool* tool = layer->loadToolWithIndex(GuitarDiyScene::kMaterialTool);
        ASSERT_NE(tool, nullptr);
        const Vec2 guitar = layer->getMakeUpModel()->getPosition();
        const engine::Rect r = tool->getPrecentRect();
        // Measured from the guitar's position, the rectangle runs from -250 to 50 across and from
        // -270 to 180 upwards, the same in all three cases.
        EXPECT_FLOAT_EQ(r.origin.x - guitar.x, -250.f);
        EXPECT_FLOAT_EQ(r.origin.y - guitar.y, -270.f);
        EXPECT_FLOAT_EQ(r.size.width, 300.f);
        EXPECT_FLOAT_EQ(r.size.height, 450.f);
        layer->removeFromParent();
        frames(1);
    }
}

TEST_F(GuitarPaintTest, AStickerLetGoIsJudgedByWhereTheGuitarIsThen) {
    GuitarDiyScene* layer = enter();
    ASSERT_NE(layer, nullptr);
    openTab(layer, GuitarDiyScene::kSticker);
    frames(40);
    layer->addSticker(kStickerPicture);
    layer->addSticker(kStickerPicture);
    frames(150);
    std::vector<DecoSprite*> added = stickers(layer);
    ASSERT_EQ(added.size(), 2u);
    const engine::Rect before = layer->getStickerArea();
    // References of the test's own: the dropped sticker leaves its parent, yet it is still
    // questioned after that.
    engine::RefPtr<DecoSprite> held[] = {added[0], added[1]};
    // Apart, so that each drag takes its own sticker.
    added[0]->setPosition(added[0]->getPosition() + Vec2(0.f, -150.f));
    EXPECT_FALSE(layer->isZoomHintPending());
    // The preview slides the guitar, and its stickers, 70 points to the right.
    layer->uiClick(layer->getButtonLayer()->findViewByName<engine::ui::Widget>(layer->getButtonLayer()->getRootNode(), "btn_done"),
                   engine::ui::Widget::TouchEventType::ENDED);
    frames(60);
    engine::Node* area = nullptr;
    // The area is recognised among the guitar's children by its size of 450 x 790, so a change to
    // that size has to be made here too.
    for (engine::Node* child : layer->getMakeUpModel()->getChildren())
        if (child->getContentSize() == engine::Size(450, 790)) area = child;
    ASSERT_NE(area, nullptr);
    const engine::Rect now = area->getNodeToWorldAffineTransform().applyToRect(engine::Rect(0, 0, 450, 790));
    // Makes sure the slide is large enough for the old and the new place of the area to give
    // different verdicts on the drops below.
    ASSERT_GT(now.getMinX(), before.getMinX() + 50.f);

    // Wholly left of the area where it is now, though inside where it was: it goes.
    DecoSprite* left = added[1];
    const engine::Rect box = left->getTouchBox();
    // Puts the sticker's right edge 10 points left of the area. With the edge at 400 and the area
    // starting at 100 the drag is -310 and ends at 90. The area began over 50 points further left
    // before the slide, so this spot still touches its old place.
    dragSticker(left, Vec2(now.getMinX() - 10.f - box.getMaxX(), 0.f));
    EXPECT_LT(left->getTouchBox().getMaxX(), now.getMinX());
    EXPECT_EQ(left->getTouchListener(), nullptr);
    // Its touch stays off while it shrinks, whatever the tabs do.
    layer->setStickerTouchEnable(true);
    EXPECT_EQ(left->getTouchListener(), nullptr);
    const engine::Rect shrinking = left->getTouchBox();
    // A second finger on the shrinking sticker must not select it, or the shared selection flag
    // would be set for a sticker about to go.
    input()->touchBegan(2, Vec2(shrinking.getMidX(), shrinking.getMidY()));
    EXPECT_FALSE(DecoSprite::isHasDecoSelect);
    input()->touchEnded(2, Vec2(shrinking.getMidX(), shrinking.getMidY()));
    frames(30);
    EXPECT_EQ(left->getParent(), nullptr);

    // Wholly right of where the area was, inside where it is now: it stays, and can be taken.
    DecoSprite* right = added[0];
    const engine::Rect rbox = right->getTouchBox();
    // The right edge ends 5 points inside the area's present right side. For the whole box to
    // clear the old side as well, it must be narrower than the slide less 5, so under 65 for a
    // slide of 70.
    dragSticker(right, Vec2(now.getMaxX() - 5.f - rbox.getMaxX(), 0.f));
    EXPECT_GT(right->getTouchBox().getMinX(), before.getMaxX());
    EXPECT_EQ(right->getParent(), layer->getStickerClip());
    EXPECT_EQ(stickers(layer).size(), 1u);
    EXPECT_FALSE(DecoSprite::isHasDecoSelect);
}

TEST_F(GuitarPaintTest, StickersHaveNoLimit) {
    GuitarDiyScene* layer = enter();
    ASSERT_NE(layer, nullptr);
    // All thirty are added before a single frame runs, and the count shows that none was refused
    // or removed to make room.
    for (int i = 0; i < 30; ++i) layer->addSticker(kStickerPicture);
    frames(10);
    EXPECT_EQ(stickers(layer).size(), 30u);
}
