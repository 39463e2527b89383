// Wiping the canvases of listed bones: Logic_11 and Logic_Eraser.
#include "CanvasFixture.h"
#include "Logic_11.h"
#include "Logic_Eraser.h"

using namespace canvastest;

class Logic11Test : public CanvasFixture {
protected:
    // Puts a new canvas on the bone, in place of one it may already show, and draws the whole
    // target into it so that wiped pixels stand out. The check is an EXPECT because an ASSERT
    // cannot be used in a function that returns a value.
    SmearBone* filled(const char* name, const char* target = "x.png") {
        SmearBone* canvas = SmearBone::createWithBone(bone(name), target, "brush.png");
        EXPECT_NE(canvas, nullptr);
        if (canvas) canvas->drawSelf();
        return canvas;
    }
    // The "bone name = …" lines logged so far, in order.
    static std::vector<std::string> resolved() {
        // The prefix is 12 characters long, so cutting there leaves the bare name.
        std::vector<std::string> names;
        for (const auto& r : engine::log::captured())
            if (r.message.rfind("bone name = ", 0) == 0) names.push_back(r.message.substr(12));
        return names;
    }
    // One full stroke. The tests see a begin and a done event from it, and none for the move.
    static void wipe(OperateLogic* logic, const Vec2& from, const Vec2& to) {
        logic->touchDown(from);
        logic->touchMove(from, to);
        logic->touchEnd(to);
    }
};

TEST_F(Logic11Test, ALateBoneIsTakenAtTheFirstPressAfterItShowsACanvasLastToFirst) {
    // This canvas must exist before the logic is made, or a would be left pending like b.
    SmearBone* a = filled("a");
    auto* logic = this->logic<Logic_11>("Logic_11", bean("{a,b}"));
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(resolved(), (std::vector<std::string>{"b", "a"})) << "last to first";
    EXPECT_EQ(logic->getPendingBoneNames(), std::vector<std::string>{"b"});
    ASSERT_EQ(logic->getScribbleNodes().size(), 1u);

    events.clear();
    wipe(logic, onA(8, 20), onA(56, 20));
    EXPECT_EQ(events, (std::vector<std::string>{"logic_begin {a,b}", "logic_done {a,b}"}));
    EXPECT_EQ(at(a, 30, 20), kClear) << "erased from the first press on";
    // Row 45 lies well outside the 8 pixel brush drawn along row 20, so it keeps the target's
    // colour.
    EXPECT_EQ(at(a, 30, 45), kRed);

    SmearBone* b = filled("b", "y.png");
    wipe(logic, onB(8, 20), onB(56, 20));
    EXPECT_TRUE(logic->getPendingBoneNames().empty());
    EXPECT_EQ(logic->getScribbleNodes().size(), 2u);
    EXPECT_EQ(at(b, 30, 20), kClear);
    EXPECT_EQ(at(b, 30, 45), kBlue);
    // The refresh looks up b and a. Each press then retries only the pending b: in vain the first
    // time, with success once its canvas exists.
    EXPECT_EQ(resolved(), (std::vector<std::string>{"b", "a", "b", "b"}));
}

TEST_F(Logic11Test, APlainNameTakesNothingForLogic11AndOneCanvasForTheEraser) {
    SmearBone* a = filled("a");
    auto* eleven = this->logic<Logic_11>("Logic_11", bean("a"));
    ASSERT_NE(eleven, nullptr);
    // Logic_11 takes names only from a list in braces, so a plain name is neither taken nor kept
    // as pending.
    EXPECT_TRUE(eleven->getScribbleNodes().empty());
    EXPECT_TRUE(eleven->getPendingBoneNames().empty());
    wipe(eleven, onA(8, 20), onA(56, 20));
    EXPECT_EQ(at(a, 30, 20), kRed);

    auto* eraser = this->logic<Logic_Eraser>("Logic_Eraser", bean("a"));
    ASSERT_NE(eraser, nullptr);
    ASSERT_EQ(eraser->getScribbleNodes().size(), 1u);
    // The eraser reads a plain name as one bone and reuses the canvas that the bone already shows.
    EXPECT_EQ(eraser->getScribbleNodes().at(0), a);

    // A bone without a canvas gets one holding the whole target, in erase mode.
    auto* onB = this->logic<Logic_Eraser>("Logic_Eraser", bean("b", "y.png"));
    SmearBone* b = canvasOf("b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(onB->getScribbleNodes().at(0), b);
    EXPECT_EQ(b->getPaintType(), SmearNode::ERASE);
    // The target is there before any stroke, so there is something to erase.
    EXPECT_EQ(at(b, 32, 32), kBlue);
    events.clear();
    // The local onB hides the fixture's function, so the calls name the class.
    wipe(onB, CanvasFixture::onB(8, 20), CanvasFixture::onB(56, 20));
    EXPECT_EQ(at(b, 30, 20), kClear);
    EXPECT_EQ(at(b, 30, 45), kBlue);
    EXPECT_EQ(events, (std::vector<std::string>{"logic_begin b", "logic_done b"}));
}

TEST_F(Logic11Test, APendingNameIsKeptOnceAcrossRefreshes) {
    auto* eleven = this->logic<Logic_11>("Logic_11", bean("{a,b}"));
    ASSERT_NE(eleven, nullptr);
    eleven->setData(beans.back().get());
    EXPECT_EQ(eleven->getPendingBoneNames(), (std::vector<std::string>{"a", "b"}));
    // The doll has no bone called nose, so that name can only wait, however often the data is set.
    auto* eraser = this->logic<Logic_Eraser>("Logic_Eraser", bean("{nose,c}"));
    ASSERT_NE(eraser, nullptr);
    eraser->setData(beans.back().get());
    eraser->setData(beans.back().get());
    // "c" shows nothing and gets a canvas only when it has a target picture (it has).
    EXPECT_EQ(eraser->getPendingBoneNames(), std::vector<std::string>{"nose"});
    EXPECT_EQ(eraser->getScribbleNodes().size(), 1u) << "c's canvas once";

    // Names already taken are taken again without a second canvas.
    filled("a");
    eleven->touchDown(onA(32, 32));
    eleven->touchEnd(onA(32, 32));
    // Each call of logic() appends one bean, so the first one still belongs to eleven while the
    // last is the eraser's.
    eleven->setData(beans[0].get());
    EXPECT_EQ(eleven->getScribbleNodes().size(), 1u);
    EXPECT_EQ(eleven->getPendingBoneNames(), std::vector<std::string>{"b"});
}

TEST_F(Logic11Test, ACanvasTheBoneReplacedIsLetGoAndTheNewOneWiped) {
    // The bone drops this canvas when it gets the next one; the pointer holds it so that its
    // pixels can still be read at the end.
    engine::RefPtr<SmearBone> old = filled("a");
    auto* logic = this->logic<Logic_11>("Logic_11", bean("{a}"));
    ASSERT_EQ(logic->getScribbleNodes().size(), 1u);
    SmearBone* next = filled("a", "y.png");
    wipe(logic, onA(8, 20), onA(56, 20));
    ASSERT_EQ(logic->getScribbleNodes().size(), 1u);
    EXPECT_EQ(logic->getScribbleNodes().at(0), next);
    EXPECT_EQ(at(next, 30, 20), kClear);
    EXPECT_EQ(at(old, 30, 20), kRed) << "the unseen canvas is left alone";

    // Mid-press as well.
    SmearBone* third = filled("a");
    logic->touchDown(onA(8, 40));
    // The canvas changes between press and move, so the move has to look at what the bone shows
    // now and not at what the press found.
    SmearBone* fourth = filled("a", "y.png");
    logic->touchMove(onA(8, 40), onA(56, 40));
    logic->touchEnd(onA(56, 40));
    EXPECT_EQ(at(fourth, 30, 40), kClear);
    EXPECT_EQ(at(third, 30, 40), kRed);
}

TEST_F(Logic11Test, WithoutTheModelPressesOnlyPost) {
    ToolBean plain = bean("{a,b}");
    // A sprite has no bones, so the data is refused with a log line. The begin and done events
    // still go out under the bean's name, and the doll's bones keep their skin.
    plain.target = engine::Sprite::create("a.png");
    auto* logic = this->logic<Logic_Eraser>("Logic_Eraser", plain);
    ASSERT_NE(logic, nullptr);
    EXPECT_TRUE(engine::log::capturedContains("传入数据与逻辑处理类所需数据不符..."));
    events.clear();
    wipe(logic, onA(8, 20), onA(56, 20));
    EXPECT_EQ(events, (std::vector<std::string>{"logic_begin {a,b}", "logic_done {a,b}"}));
    EXPECT_EQ(canvasOf("a"), nullptr);
    EXPECT_TRUE(logic->getScribbleNodes().empty());
}
