// One tool-table row read into a tool, its bean and its configuration columns.
#include <fstream>

#include "CSVParse.h"
#include "RigResolution.h"
#include "ToolFixture.h"
#include "ToolTableReader.h"
#include "engine/2d/Sprite.h"

using engine::Vec2;

namespace {

// Twenty-four columns: 20 fixed ones, then coverage and locked as configuration, an unnamed 23rd
// and "ignored". The unnamed one is there to end the configuration columns early.
const char* const kHeader =
    "tag,defaultImg,selectImg,useImg,page,defaultEffect,beforeEffect,usingEffect,afterEffect,clickEffect,logic,"
    "particle,boneName,soundLoop,soundClick,dragPoint,responsePoint,actionPoint,targetPath,brushPath,coverage,locked,,"
    "ignored";

}  // namespace

// Gives the tests tool tables written on the spot. A table is saved in the fixture's temp
// directory and loaded by its bare name, then its rows go through ToolTableReader with the
// fixture's manager holding the class names.
class ToolTableReaderTest : public ToolFixture {
protected:
    CSVParse* table(const std::string& name, const std::vector<std::string>& lines) {
        // Binary mode keeps the "\r\n" below as written on every platform, so the parser meets
        // real CRLF line ends.
        std::ofstream out(temp.file(name), std::ios::binary);
        for (const auto& l : lines) out << l << "\r\n";
        // Closing flushes the stream. Without it the parser could open a file whose lines are
        // still in the buffer.
        out.close();
        return CSVParse::create(name.c_str(), false);
    }
};

// Reads four rows of one table: a complete one, one that must give no tool, one with malformed
// cells that still gives a tool, and one whose page cell starts with a digit. The fields of the
// full row are followed through the tool, its bean and the manager's name lists.
TEST_F(ToolTableReaderTest, GoodAndBadRows) {
    CSVParse* t = table("Tools.csv", {
        kHeader,
        // A full row.
        "sponge,n.png,s.png,u.png,2,RecRest,RecLift,RecUse,RecReturn,RecClick,Logic_7,,\"{face,cheek_l}\",loop.mp3,"
        "tap.mp3,\"{0.5,0}\",\"{0.5,1}\",\"{0,1}\",makeup/blush,brush.png,1,0,x,y",
        // No resting image: no tool.
        "ghost,,s.png,u.png,1,none,none,none,none,none,Logic_7,,,,,,,,,,,,,",
        // A point that is no point, a page that is no number.
        "comb,n.png,,,one,none,none,none,none,none,Logic_7,,hair_1,,,\"{a,b}\",,,,,,1,,",
        // Leading digits make the page.
        "wand,n.png,,,3rd,none,none,none,none,none,OperateLogic,,,,,,,,,,,,,",
    });
    ASSERT_NE(t, nullptr);
    auto config = ToolTableReader::configColumns(t);
    // Columns 21 and 22 are taken and the unnamed 23rd stops the run, so "ignored" stays out
    // although the full row has a cell for it.
    EXPECT_EQ(config, (std::vector<std::string>{"coverage", "locked"}));
    engine::Node* model = engine::Node::create();

    // Starts at a value no row below yields, so the 2 expected next must have been written by
    // readTool.
    int32_t page = -1;
    Tool* sponge = ToolTableReader::readTool(t, 1, config, model, "Tools.csv", &page);
    ASSERT_NE(sponge, nullptr);
    EXPECT_EQ(page, 2);
    EXPECT_EQ(sponge->getToolTag(), "sponge");
    EXPECT_EQ(sponge->getSelectSprite()->getContentSize(), engine::Size(40, 40));
    EXPECT_EQ(sponge->getDragPoint(), Vec2(0.5f, 0));
    // The drag point doubles as the anchor of the use sprite, so the image hangs from the finger
    // at that point.
    EXPECT_EQ(sponge->getUseSprite()->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_EQ(sponge->getResponsePoint(), Vec2(0.5f, 1));
    EXPECT_EQ(sponge->getActionPoint(), Vec2(0, 1));
    // The tool keeps an index for each effect and for its logic, and the manager owns the lists
    // these indices point into. Looking an index up again must give back the class name of the
    // cell; at() throws if the index is out of range.
    const auto& names = [this](int which) -> const std::vector<std::string>& {
        switch (which) {
            case 0: return manager->getDefaultNames();
            case 1: return manager->getBeforeNames();
            case 2: return manager->getUsingNames();
            case 3: return manager->getAfterNames();
            case 4: return manager->getClickNames();
            default: return manager->getLogicNames();
        }
    };
    EXPECT_EQ(names(0).at(size_t(sponge->getDefaultState())), "RecRest");
    EXPECT_EQ(names(1).at(size_t(sponge->getBeforeState())), "RecLift");
    EXPECT_EQ(names(2).at(size_t(sponge->getUsingState())), "RecUse");
    EXPECT_EQ(names(3).at(size_t(sponge->getAfterState())), "RecReturn");
    EXPECT_EQ(names(4).at(size_t(sponge->getClickState())), "RecClick");
    EXPECT_EQ(names(5).at(size_t(sponge->getLogicCode())), "Logic_7");
    EXPECT_EQ(sponge->getConfigData("coverage"), "1");
    EXPECT_EQ(sponge->getConfigData("locked"), "0");
    EXPECT_FALSE(sponge->isContainConfigData("ignored"));
    const ToolBean* bean = sponge->getToolBean();
    EXPECT_EQ(bean->target, model);
    EXPECT_EQ(bean->boneName, "{face,cheek_l}");
    EXPECT_EQ(bean->brushPath, "brush.png");
    EXPECT_EQ(bean->targetPath, "makeup/blush");
    EXPECT_EQ(bean->particle, "");
    EXPECT_EQ(bean->soundLoop, "loop.mp3");
    EXPECT_EQ(bean->soundClick, "tap.mp3");
    EXPECT_EQ(sponge->getParent(), nullptr);  // the caller places it
    // Registration gives it its logic, which takes the bean.
    manager->registerTool(sponge);
    ASSERT_NE(sponge->getLogic(), nullptr);
    EXPECT_EQ(sponge->getLogic()->getData(), sponge->getToolBean());

    // Drops the messages of the full row, so the ones matched below come from the bad rows.
    engine::log::clearCaptured();
    EXPECT_EQ(ToolTableReader::readTool(t, 2, config, model, "Tools.csv", &page), nullptr);
    EXPECT_TRUE(engine::log::capturedContains("Tools.csv row 2 has no defaultImg"));

    // "one" has no leading digit and "{a,b}" no numbers. Neither stops the row: the page falls to
    // 0, the drag point to the origin, and the bad point is logged.
    Tool* comb = ToolTableReader::readTool(t, 3, config, model, "Tools.csv", &page);
    ASSERT_NE(comb, nullptr);
    EXPECT_EQ(page, 0);  // joins the first page
    EXPECT_EQ(comb->getDragPoint(), Vec2(0, 0));
    EXPECT_TRUE(engine::log::capturedContains("Tools.csv row 3: dragPoint \"{a,b}\" is not a point"));
    EXPECT_EQ(comb->getResponsePoint(), Vec2(0.5f, 0.5f));  // empty: the default stays

    // "3rd" gives page 3, the digits before the first other character.
    ToolTableReader::readTool(t, 4, config, model, "Tools.csv", &page);
    EXPECT_EQ(page, 3);
    EXPECT_EQ(ToolTableReader::readTool(t, 9, config, model, "Tools.csv", &page), nullptr);  // no such row
}

// A table without a page column but with an anchor and two positions. With page gone, anchorPoint
// is the 20th column, so both position columns count as configuration too, while readTool also
// applies them to the tool itself.
TEST_F(ToolTableReaderTest, PlacementColumnsWhereTheTableHasThem) {
    CSVParse* t = table("Placed.csv", {
        "tag,defaultImg,selectImg,useImg,defaultEffect,beforeEffect,usingEffect,afterEffect,clickEffect,logic,"
        "particle,boneName,soundLoop,soundClick,dragPoint,responsePoint,actionPoint,targetPath,brushPath,anchorPoint,"
        "toolPosition,toolTartetPosition",
        "pick,n.png,,,none,none,none,none,none,Logic_7,,,,,,,,,,\"{0,0.5}\",\"{100,200}\",\"{300,400}\"",
    });
    ASSERT_NE(t, nullptr);
    auto config = ToolTableReader::configColumns(t);
    EXPECT_EQ(config, (std::vector<std::string>{"toolPosition", "toolTartetPosition"}));  // from the 21st column on
    // No configuration columns, no model and no page pointer: the reader has to manage without all
    // three.
    Tool* guitar = ToolTableReader::readTool(t, 1, {}, nullptr, "Placed.csv", nullptr);
    ASSERT_NE(guitar, nullptr);
    EXPECT_EQ(guitar->getAnchorPoint(), Vec2(0, 0.5f));
    // Both positions are expected to go through the same CFVec2 conversion as a point written in
    // code, not to be used raw.
    EXPECT_EQ(guitar->getPosition(), rigFramework::CFVec2(Vec2(100, 200), false, false));
    EXPECT_EQ(guitar->getPositionAfterAnimation(), rigFramework::CFVec2(Vec2(300, 400), false, false));
    ToolTableReader::Options hair;
    // With this option off the second position stays as the cell has it, (300, 400). The tool's
    // own position is not checked here.
    hair.convertTargetPosition = false;
    Tool* salon = ToolTableReader::readTool(t, 1, {}, nullptr, "Placed.csv", nullptr, hair);
    EXPECT_EQ(salon->getPositionAfterAnimation(), Vec2(300, 400));
}

// Text that does not start with a digit gives 0, and a minus sign is no digit, so "-1" gives 0 as
// well. A number too large for int32_t stops at its maximum, 2147483647, instead of wrapping
// round.
TEST(ToolTablePage, LeadingDigits) {
    EXPECT_EQ(ToolTableReader::parsePage(""), 0);
    EXPECT_EQ(ToolTableReader::parsePage("x2"), 0);
    EXPECT_EQ(ToolTableReader::parsePage("-1"), 0);
    EXPECT_EQ(ToolTableReader::parsePage("12"), 12);
    EXPECT_EQ(ToolTableReader::parsePage("99999999999"), 2147483647);
}
