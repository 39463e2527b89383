/*
 * Checks the band ranking panel: where the player is placed among the rivals of a CSV table, what
 * its ten rows show, when it opens and when the new rank is stored. Each test prepares three
 * inputs before creating a panel: the rivals' table, the player's fans, which are the balance, and
 * the rank stored in UserDefault. The panel compares the new rank with the stored one to decide
 * whether to open and what gain the badge shows. It stores the new rank once its entrance
 * animation has ended, so tests that read it must let enough time pass. The rows are turned into
 * short strings, which lets a whole panel be compared at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CSVParse.h"
#include "KeypadDispatchCenter.h"
#include "PanelFixture.h"
#include "RankOrderLayer.h"
#include "engine/text/Label.h"
#include "engine/ui/Text.h"

using engine::Vec2;
using Phase = engine::ui::Widget::TouchEventType;

namespace {

// Rivals "R<fans>" with lives fans / 100, in the order given.
std::string rivals(const std::vector<int>& fans) {
    // Fans of 900 give the line "R900,9,900". An empty list leaves the header alone, which is a
    // readable table without rivals.
    std::string table = "bandName,liveCount,fansNumber\r\n";
    for (int f : fans) table += "R" + std::to_string(f) + "," + std::to_string(f / 100) + "," + std::to_string(f) + "\r\n";
    return table;
}

// Steps of 100 with both ends included: descending(900, 100) yields nine values, and a start below
// the end yields none.
std::vector<int> descending(int from, int to) {
    std::vector<int> fans;
    for (int f = from; f >= to; f -= 100) fans.push_back(f);
    return fans;
}

// Starts each test with the shipped layout and pictures, a named band with 4 concerts, and nine
// rivals from 900 down to 100 fans. Tests replace the table or the stored rank before they create
// a panel.
class RankingTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        shipped(RankOrderLayer::kLayout);
        shipped("res/assets_ld/ranking");
        engine::UserDefault* store = engine::UserDefault::getInstance();
        store->setStringForKey(RankOrderLayer::kBandNameKey, "The Sparkles");
        store->setIntegerForKey(RankOrderLayer::kLiveNumberKey, 4);
        store->flush();
        table(descending(900, 100));
    }
    void table(const std::vector<int>& fans) { writeText(RankOrderLayer::kTable, rivals(fans)); }
    void stored(int rank) {
        engine::UserDefault::getInstance()->setIntegerForKey(RankOrderLayer::kRankingKey, rank);
        engine::UserDefault::getInstance()->flush();
    }
    // Falls back to 10 when no rank has been stored.
    int stored() { return engine::UserDefault::getInstance()->getIntegerForKey(RankOrderLayer::kRankingKey, 10); }
    // Looks through the direct children of the scene, where showInNode puts the panel, and returns
    // null when there is none.
    RankOrderLayer* shown() {
        for (engine::Node* child : scene->getChildren())
            if (auto* panel = dynamic_cast<RankOrderLayer*>(child)) return panel;
        return nullptr;
    }
    // Rows are named from 1, so k is the place on screen and not an index into getRankInfos().
    engine::Node* row(RankOrderLayer* panel, int k) {
        return find(panel->getRootNode(), "Panel_sub/option_" + std::to_string(k));
    }
    std::string text(engine::Node* parent, const char* name) {
        auto* t = dynamic_cast<engine::ui::Text*>(parent->seekByName(name));
        return t ? t->getString() : "<none>";
    }
    // What the rows show: "name lives fans" per visible row, "-" for a hidden one; "*" marks the
    // highlighted row and "^N" its badge.
    std::vector<std::string> rows(RankOrderLayer* panel) {
        std::vector<std::string> out;
        for (int k = 1; k <= 10; ++k) {
            engine::Node* r = row(panel, k);
            if (!r->isVisible()) {
                out.push_back("-");
                continue;
            }
            std::string line = text(r, "band_1") + " " + text(r, "concerts_1") + " " + text(r, "fans_1");
            auto* bg = dynamic_cast<engine::Sprite*>(r->seekByName("option_d_1"));
            // Compares texture pointers, which works because the texture cache returns the same
            // object for the same path. A row with neither picture fails the check in the else
            // branch.
            if (bg->getTexture() == texture(RankOrderLayer::kPlayerRowPicture)) line += " *";
            else EXPECT_EQ(bg->getTexture(), texture(RankOrderLayer::kRowPicture)) << k;
            if (engine::Node* badge = r->getChildByTag(RankOrderLayer::kBadgeTag))
                line += " ^" + labels(badge).at(0)->getString();
            out.push_back(line);
        }
        return out;
    }
    // Sends the press and the release as a real tap would; the release is what closes the panel.
    void close(RankOrderLayer* panel) {
        panel->onClick(panel->getRootNode()->seekByName("btn_close"), Phase::BEGAN);
        panel->onClick(panel->getRootNode()->seekByName("btn_close"), Phase::ENDED);
    }
};

TEST_F(RankingTest, ThePlayersBandIsPlacedByFansWhateverTheTablesLength) {
    const std::string me = "The Sparkles 4 ";
    struct Case {
        const char* what;
        std::vector<int> rivals;
        int fans;
        int rank;
        std::vector<std::string> rows;
    };
    // The badges count from a rank of 10: rank 2 shows 8, rank 4 shows 6, and ranks 10 and 13 show
    // none. With 800 fans only R900 has more, so the player is second and R800 moves to row 3.
    // With twelve rivals above, the player ranks 13 but takes row 10, so R600, R500 and R400 are
    // not shown.
    const Case cases[] = {
        {"a tie goes to the player", descending(900, 100), 800, 2,
         {"R900 9 900", me + "800 * ^8", "R800 8 800", "R700 7 700", "R600 6 600", "R500 5 500", "R400 4 400",
          "R300 3 300", "R200 2 200", "R100 1 100"}},
        {"below every rival", descending(900, 100), 50, 10,
         {"R900 9 900", "R800 8 800", "R700 7 700", "R600 6 600", "R500 5 500", "R400 4 400", "R300 3 300",
          "R200 2 200", "R100 1 100", me + "50 *"}},
        {"above every rival", descending(900, 100), 1000, 1,
         {me + "1000 * ^9", "R900 9 900", "R800 8 800", "R700 7 700", "R600 6 600", "R500 5 500", "R400 4 400",
          "R300 3 300", "R200 2 200", "R100 1 100"}},
        {"three rivals", {300, 200, 100}, 50, 4, {"R300 3 300", "R200 2 200", "R100 1 100", me + "50 * ^6", "-", "-", "-", "-", "-", "-"}},
        {"twelve rivals above", descending(1500, 400), 50, 13,
         {"R1500 15 1500", "R1400 14 1400", "R1300 13 1300", "R1200 12 1200", "R1100 11 1100", "R1000 10 1000",
          "R900 9 900", "R800 8 800", "R700 7 700", me + "50 *"}},
        {"no rivals", {}, 50, 1, {me + "50 * ^9", "-", "-", "-", "-", "-", "-", "-", "-", "-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        table(c.rivals);
        setBalance(c.fans);
        // The panel is never added to the scene, so its entrance does not run to the end and the
        // rank is not stored. Each case therefore starts from the same stored rank. The reference
        // keeps the panel alive meanwhile.
        engine::RefPtr<RankOrderLayer> panel = RankOrderLayer::create();
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->getCurrentRankNumber(), c.rank);
        ASSERT_EQ(panel->getRankInfos().size(), c.rivals.size() + 1);
        // The list is complete even when the rows are not: at rank 13 the player is at index 12,
        // beyond the ten rows.
        EXPECT_EQ(panel->getRankInfos()[size_t(c.rank - 1)]->getName(), "The Sparkles");
        EXPECT_EQ(rows(panel.get()), c.rows);
        engine::Node* sub = panel->getRootNode()->seekByName("Panel_sub");
        EXPECT_EQ(text(sub, "concerts_q"), "4");
        EXPECT_EQ(text(sub, "fans_q"), std::to_string(c.fans));
    }
}

TEST_F(RankingTest, AnUnreadableTableRanksThePlayerAlone) {
    for (const char* what : {"missing", "empty", "unreadable cells"}) {
        SCOPED_TRACE(what);
        // Removes the table the fixture wrote. The "missing" case stops here, while the other two
        // write their own content.
        std::filesystem::remove(std::filesystem::path(temp.path()) / RankOrderLayer::kTable);
        if (std::string(what) == "empty") writeText(RankOrderLayer::kTable, "");
        if (std::string(what) == "unreadable cells") writeText(RankOrderLayer::kTable, "bandName,liveCount,fansNumber\r\nX,many,lots\r\n");
        setBalance(0);
        engine::log::clearCaptured();
        engine::RefPtr<RankOrderLayer> panel = RankOrderLayer::create();
        ASSERT_TRUE(panel);
        if (std::string(what) == "unreadable cells") {
            // Text that is no number counts 0: a tie, won by the player.
            EXPECT_EQ(rows(panel.get())[1], "X 0 0");
        } else {
            EXPECT_EQ(panel->getCurrentRankNumber(), 1);
            EXPECT_EQ(rows(panel.get())[1], "-");
        }
        // The same in all three cases: alone the player is first, and against X, who also counts 0
        // fans, the tie goes to the player.
        EXPECT_EQ(rows(panel.get())[0], "The Sparkles 4 0 * ^9");
    }
}

TEST_F(RankingTest, TheShippedTableRanksAsDesigned) {
    // The fixture's made-up table sits at the same path and has to give way to the shipped one.
    std::filesystem::remove(std::filesystem::path(temp.path()) / RankOrderLayer::kTable);
    shipped(RankOrderLayer::kTable);
    engine::RefPtr<CSVParse> csv = CSVParse::create(RankOrderLayer::kTable, false);
    ASSERT_TRUE(csv);
    // The header counts as a row, so the rivals are rows 1 to 9.
    ASSERT_EQ(csv->getRows(), 10u);  // nine rivals, fans descending
    for (uint32_t r = 2; r < csv->getRows(); ++r)
        EXPECT_GT(std::atoi(csv->getDatas(r - 1, "fansNumber")), std::atoi(csv->getDatas(r, "fansNumber")));
    const int second = std::atoi(csv->getDatas(2, "fansNumber"));
    const int last = std::atoi(csv->getDatas(9, "fansNumber"));
    struct Case {
        int fans, rank;
    };
    // Matching the second rival's fans wins the tie for rank 2, and matching the last one's gives
    // 9. One fan fewer than the last puts the player behind all nine, at 10.
    for (const Case& c : {Case{second, 2}, Case{last - 1, 10}, Case{last, 9}, Case{100000, 1}}) {
        setBalance(c.fans);
        engine::RefPtr<RankOrderLayer> panel = RankOrderLayer::create();
        EXPECT_EQ(panel->getCurrentRankNumber(), c.rank) << c.fans;
    }
}

TEST_F(RankingTest, ItShowsWhenTheRankChangedOrWhenForcedAndStoresItAtTheEndOfItsEntrance) {
    struct Case {
        int stored, fans;
        bool force, shows;
        std::string badge;  // "" none
    };
    // With 350 fans six rivals are ahead, so the rank is 7: from 10 that is a gain of 3, and from
    // 7 no change, which shows only when forced. With 550 fans four are ahead, so rank 5 is a fall
    // from 3: the panel shows, without a badge. With 50 fans the rank stays 10 and nothing opens.
    const Case cases[] = {
        {10, 350, false, true, "3"}, {7, 350, false, false, ""}, {7, 350, true, true, ""}, {3, 550, false, true, ""},
        {10, 50, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored) + ", fans " + std::to_string(c.fans) + (c.force ? ", forced" : ""));
        stored(c.stored);
        setBalance(c.fans);
        int closed = 0;
        // Discards the sounds of the previous case, so the pop sound checked below belongs to this
        // one.
        played();
        EXPECT_EQ(RankOrderLayer::showInNode(scene, c.force, [&closed] { ++closed; }), c.shows);
        RankOrderLayer* panel = shown();
        EXPECT_EQ(panel != nullptr, c.shows);
        EXPECT_EQ(playedSound(RankOrderLayer::kPopSound), c.shows);
        frames(2);
        // Holds for a refused panel too: showInNode reports false and does not call the close
        // function.
        EXPECT_EQ(closed, 0);
        if (!panel) {
            EXPECT_EQ(stored(), c.stored);
            continue;
        }
        EXPECT_EQ(panel->getLocalZOrder(), RankOrderLayer::kZOrder);
        EXPECT_EQ(stored(), c.stored);  // not before "ranking_in" has ended
        const int rank = panel->getCurrentRankNumber();
        engine::Node* mine = row(panel, rank);
        engine::Node* badge = mine->getChildByTag(RankOrderLayer::kBadgeTag);
        EXPECT_EQ(badge != nullptr, !c.badge.empty());
        if (badge) {
            engine::Label* gained = labels(badge).at(0);
            EXPECT_EQ(gained->getString(), c.badge);
            EXPECT_EQ(gained->getTextColor(), engine::Color4B(99, 255, 213, 255));
            EXPECT_EQ(gained->getAnchorPoint(), Vec2(1, 0));
            // It bounces in place at the row's right end.
            const Vec2 home(mine->getContentSize().width - 40, mine->getContentSize().height / 2);
            float highest = 0;
            for (int i = 0; i < 36; ++i) {
                frame();
                EXPECT_NEAR(badge->getPosition().x, home.x, 0.01f);
                highest = std::max(highest, badge->getPosition().y - home.y);
            }
            EXPECT_NEAR(highest, 5.f, 0.3f);
        }
        // Long enough for the entrance to end, which is the moment the rank is stored and the
        // standby animation takes over.
        seconds(1);
        EXPECT_EQ(stored(), rank);
        EXPECT_EQ(panel->getActionTimeLine()->getStartFrame(), 25);  // "ranking_standby"
        close(panel);
        EXPECT_TRUE(playedSound(RankOrderLayer::kClickSound));
        seconds(0.5);
        EXPECT_EQ(shown(), nullptr);
        EXPECT_EQ(closed, 1);
    }
}

TEST_F(RankingTest, ClosingDuringTheEntranceKeepsTheStoredRank) {
    stored(10);
    setBalance(350);
    int closed = 0;
    ASSERT_TRUE(RankOrderLayer::showInNode(scene, false, [&closed] { ++closed; }));
    RankOrderLayer* panel = shown();
    // Five frames leave the entrance unfinished, so the rank of 7 has not been stored when the
    // panel closes.
    frames(5);
    close(panel);
    close(panel);  // a second press while it closes changes nothing
    seconds(1);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(stored(), 10);
    // So the next check shows it again.
    EXPECT_TRUE(RankOrderLayer::showInNode(scene, false, nullptr));
}

TEST_F(RankingTest, OnlyAReleasedCloseButtonClosesAndTheBackKeyPassesThrough) {
    BackLayer* map = BackLayer::create();
    int back = 0;
    // The function returns true each time, so the map takes the key once it is offered.
    map->setBackFunc([&back] { return ++back > 0; });
    scene->addChild(map);
    ASSERT_TRUE(RankOrderLayer::showInNode(scene, true, nullptr));
    RankOrderLayer* panel = shown();
    frame();
    for (Phase phase : {Phase::BEGAN, Phase::MOVED, Phase::CANCELED})
        panel->onButtonClick(panel->getRootNode()->seekByName("btn_close"), phase);
    // Returning false lets the dispatcher go on to the layer beneath. This direct call does not
    // reach the map, so the count of 1 comes from the dispatched key alone.
    EXPECT_FALSE(panel->onBackKeyDown());
    KeypadDispatchCenter::getInstance()->keyBackClicked();
    EXPECT_EQ(back, 1);
    seconds(1);
    EXPECT_EQ(shown(), panel);
    // A layout that cannot be loaded: nothing shown, the close function not called.
    std::filesystem::remove(std::filesystem::path(temp.path()) / RankOrderLayer::kLayout);
    bool called = false;
    engine::log::clearCaptured();
    // Opening is forced, so an unchanged rank cannot be the reason for the refusal; the missing
    // layout is.
    EXPECT_FALSE(RankOrderLayer::showInNode(scene, true, [&called] { called = true; }));
    EXPECT_FALSE(called);
    EXPECT_TRUE(engine::log::capturedContains("no band ranking", "RankOrderLayer"));
}

}  // namespace
