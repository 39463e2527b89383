// The make-up tool table's points on the built assets. Points count from the picture's bottom-left.
// A painting tool responds on its own drawn part (not beside it); a tall one (a pencil, brush or
// stick, drawn tip up) responds at its tip, above the finger that holds it.
#include "../startup/StartupFixture.h"
#include "CSVParse.h"
#include "MakeUpScene.h"
#include "Tool.h"
#include "ToolTableReader.h"
#include "engine/renderer/Image.h"

namespace {

class MakeUpToolPointsTest : public StartupFixture {
protected:
    void SetUp() override {
        SetUpView(640, 960);
        engine::FileUtils::getInstance()->setResourceRoot(BS_ASSET_TREE);
    }
};

}  // namespace

TEST_F(MakeUpToolPointsTest, PaintingToolsRespondOnTheirPictureAndTallOnesAtTheTip) {
    CSVParse* table = CSVParse::create(MakeUpScene::kToolTable, false);
    ASSERT_NE(table, nullptr);
    const std::vector<std::string> config = ToolTableReader::configColumns(table);
    int painting = 0, tall = 0;
    for (uint32_t row = 1; row < table->getRows(); ++row) {
        Tool* tool = ToolTableReader::readTool(table, row, config, nullptr, MakeUpScene::kToolTable);
        ASSERT_NE(tool, nullptr) << row;
        if (tool->getToolBean()->brushPath.empty()) continue;
        SCOPED_TRACE(tool->getToolTag());
        ++painting;
        engine::RefPtr<engine::Image> picture = engine::Image::create();
        ASSERT_TRUE(picture->initWithImageFile(
            engine::FileUtils::getInstance()->fullPathForFilename(table->getDatas(row, "useImg"))));
        const engine::Vec2 response = tool->getResponsePoint();
        const int x = static_cast<int>(response.x * picture->getWidth());
        const int y = static_cast<int>((1.f - response.y) * picture->getHeight());
        EXPECT_GT(picture->getPixel(x, y).a, 200) << "response point " << response.x << "," << response.y;
        if (picture->getHeight() > picture->getWidth() * 1.3f) {
            ++tall;
            EXPECT_GT(response.y, 0.75f);
            EXPECT_LT(tool->getDragPoint().y, response.y);
        }
    }
    EXPECT_EQ(painting, 25);
    EXPECT_EQ(tall, 23);
}
