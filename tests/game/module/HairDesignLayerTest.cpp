// The hair salon base: set-up order, logic listeners for the layer's life, the tool table, the
// bone operations per display kind, the fades, and the tool callbacks while on stage.
#include <algorithm>
#include <fstream>
#include <functional>

#include "../runtimelibs/BoneLogicFixture.h"
#include "HairDesignLayer.h"
#include "LogicEvents.h"
#include "RigResolution.h"
#include "SmearBone.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Ref.h"
#include "engine/editor/Bone.h"
#include "engine/editor/Skin.h"
#include "engine/renderer/Image.h"

namespace {

// "skin" shows a picture, "paint" gets a canvas, "node" a plain node, "bare" has no display.
const char* kHead = R"({
  "frameRate": 10,
  "armatures": [{
    "name": "head",
    "bones": [
      {"name": "skin", "x": 0, "y": 0, "displays": [{"image": "old.png"}]},
      {"name": "paint", "x": 0, "y": 0, "displays": [{"image": "old.png"}]},
      {"name": "node", "x": 0, "y": 0, "displays": [{"image": "old.png"}]},
      {"name": "bare", "x": 0, "y": 0, "displays": []},
      {"name": "late", "x": 0, "y": 0, "displays": [{"image": "old.png"}]}
    ]
  }]
})";

// A salon that writes each hook call into a list owned by the test, so the order of calls can be
// compared as plain text. The answer to "may this tool be used" can be set from outside.
class FakeSalon : public HairDesignLayer {
public:
    // The list is handed over before the init because the model steps run inside it and write to
    // the list. With withFile the layout init is used, otherwise the one without a file.
    static FakeSalon* create(std::vector<std::string>* notes, bool withFile = false) {
        auto* layer = new FakeSalon();
        layer->_notes = notes;
        if (withFile ? layer->initWithCSBFile("") : layer->initWithNoFile())
            return static_cast<FakeSalon*>(layer->autorelease());
        delete layer;
        return nullptr;
    }
    void initModel() override {
        _notes->push_back("model");
        _model = engine::Armature::create("head");
        if (_model) addToContentLayer(_model);
    }
    void replaceModel() override { _notes->push_back(_model ? "replace" : "replace without model"); }
    // Hides a bone at the last step, which works only if the model of the first step is in place
    // by then.
    void preHideModel() override {
        _notes->push_back("prehide");
        hideBone("late");
    }
    // Counts each question, also those answered by the default yes, so a test can show that a tool
    // was not asked about at all.
    bool touchTool(Tool* tool) override {
        ++asked;
        return allow ? allow(tool) : true;
    }
    void toolCanNotUse(Tool* tool) override { note("refused", tool); }
    void toolBegin(Tool* tool) override {
        note("begin", tool);
        // Set before the base handler runs, because that handler asks touchTool again and the
        // refusal test lets its answer depend on this flag.
        begun = true;
        HairDesignLayer::toolBegin(tool);
    }
    // Unlike toolBegin, this and toolEnd only make a note and leave out the base handlers.
    void toolMove(Tool* tool) override { note("move", tool); }
    void toolEnd(Tool* tool) override { note("end", tool); }
    void logicDone(engine::EventCustom* e) override { event("done", e); }
    void logicBegin(engine::EventCustom* e) override { event("begin", e); }
    void logicMove(engine::EventCustom* e) override { event("move", e); }

    // Empty means yes to every tool.
    std::function<bool(Tool*)> allow;
    int asked = 0;
    bool begun = false;

private:
    void note(const char* what, Tool* tool) { _notes->push_back(std::string(what) + " " + tool->getToolTag()); }
    void event(const char* what, engine::EventCustom* e) {
        // The event carries a LogicData, and its name is what the poster passed last, so the notes
        // show which post they belong to.
        _notes->push_back(std::string("logic ") + what + " " + static_cast<LogicData*>(e->getUserData())->name);
    }
    std::vector<std::string>* _notes = nullptr;
};

const char* const kHeader22 =
    "tag,defaultImg,selectImg,useImg,defaultEffect,beforeEffect,usingEffect,afterEffect,clickEffect,logic,particle,"
    "boneName,soundLoop,soundClick,dragPoint,responsePoint,actionPoint,targetPath,brushPath,toolPosition,"
    "toolTartetPosition,anchorPoint";

// Bone, logic and effects are the same for each tool; the tag and the picture vary. An empty or
// unknown picture gives the rows that must not become tools.
std::string row(const std::string& tag, const std::string& img = "n.png") {
    return tag + "," + img + ",s.png,u.png,RecRest,RecLift,RecUse,RecReturn,RecClick,RecLogic,bubbles.plist,skin," +
           "loop.mp3,tap.mp3,\"{0.5,0}\",\"{0.5,1}\",\"{0,1}\",hair/" + tag + ",brush.png,\"{100,200}\"," +
           "\"{300,400}\",\"{0,0.5}\"";
}

// The row with an empty 21st cell, the move-in position and anchor after it.
std::string blankAt21(std::string r) {
    // One extra comma before the quoted move-in position makes the 21st cell empty and shifts the
    // two cells behind it by one, to match a header with the same gap.
    r.insert(r.find("\"{300,400}\""), ",");
    return r;
}

class HairDesignLayerTest : public BoneLogicFixture {
protected:
    void SetUp() override {
        BoneLogicFixture::SetUp();
        // The pictures differ in size, 30, 40 and 32 pixels, so the width of a sprite tells which
        // of them it shows.
        picture("old.png", 30, 30, [](int, int) { return engine::Color4B(9, 9, 9, 255); });
        picture("big.png", 40, 40, [](int, int) { return engine::Color4B(200, 100, 50, 255); });
        picture("x.png", 32, 32, [](int, int) { return engine::Color4B(220, 30, 60, 255); });
        picture("brush.png", 8, 8, [](int, int) { return engine::Color4B(255, 255, 255, 255); });
        write("rig/head.ExportJson", kHead);
        ASSERT_TRUE(engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("rig/head.ExportJson"));
        // Only the loader test changes this value. It is saved here for every test so that
        // TearDown can restore it in any case.
        savedResolution = rigFramework::RESOLUTION_TYPE;
    }
    void TearDown() override {
        rigFramework::RESOLUTION_TYPE = savedResolution;
        BoneLogicFixture::TearDown();
    }
    // With onStage false the layer gets no parent, so the caller must hold a reference to keep it
    // past the autorelease pool.
    FakeSalon* salon(bool onStage = true) {
        FakeSalon* made = FakeSalon::create(&notes);
        if (made && onStage) scene->addChild(made);
        return made;
    }
    // The salon with a canvas on "paint" and a plain node on "node".
    FakeSalon* dressedSalon() {
        FakeSalon* l = salon();
        if (!l) return nullptr;
        // From here on the display of "paint" is a canvas made from x.png with brush.png as its
        // brush.
        SmearBone::createWithBone(l->getModel()->getBone("paint"), "x.png", "brush.png");
        engine::Bone* node = l->getModel()->getBone("node");
        // Adds a plain node as display 0 and then switches to it, so "node" no longer shows its
        // sprite.
        node->addDisplay(engine::Node::create(), 0);
        node->changeDisplayWithIndex(0, true);
        return l;
    }
    void table(const std::string& rel, const std::vector<std::string>& lines) {
        std::ofstream out(temp.file(rel), std::ios::binary);
        for (const auto& l : lines) out << l << "\r\n";
    }
    // Null both for a bone the rig lacks and for a bone without a display.
    static engine::Node* display(FakeSalon* l, const std::string& bone) {
        engine::Bone* b = l->getModel()->getBone(bone);
        return b ? b->getDisplayRenderNode() : nullptr;
    }
    std::vector<std::string> notes;
    int savedResolution = 0;
};

TEST_F(HairDesignLayerTest, ModelStepsRunInOrderBeforeTheSetUpEnds) {
    for (bool withFile : {false, true}) {
        SCOPED_TRACE(withFile ? "layout" : "no layout");
        notes.clear();
        FakeSalon* l = FakeSalon::create(&notes, withFile);
        ASSERT_NE(l, nullptr);
        // Read straight after create, before the layer is on a scene, so all three steps belong to
        // the set-up and not to entering the stage.
        EXPECT_EQ(notes, (std::vector<std::string>{"model", "replace", "prehide"}));
        EXPECT_FALSE(l->isBoneShow("late"));  // hidden by the last step, on the model of the first
        // As with the dress layer, only the layout init brings a fans counter.
        EXPECT_EQ(l->getFansCounter() != nullptr, withFile);
        EXPECT_EQ(l->getGridView(), nullptr);
        EXPECT_EQ(l->getGridAdapter(), nullptr);
    }
}

TEST_F(HairDesignLayerTest, LogicEventsReachTheHooksForTheLayersWholeLife) {
    // Made off stage and held by this reference, so the layer outlives removeFromParent and can be
    // posted to before, during and after its time on the scene.
    engine::RefPtr<FakeSalon> l(salon(false));
    ASSERT_TRUE(l);
    // Posts four events, but the list below expects three notes for each round, since a click must
    // not arrive as one of the other hooks.
    auto postAll = [this](const std::string& bone) {
        LogicEvents::post(LogicEvents::kBegin, tool, bone);
        LogicEvents::post(LogicEvents::kMove, tool, bone);
        LogicEvents::post(LogicEvents::kDone, tool, bone);
        LogicEvents::post(LogicEvents::kClick, tool, bone);  // no hook of its own
    };
    notes.clear();
    postAll("before");
    scene->addChild(l.get());
    postAll("on");
    l->removeFromParent();
    postAll("after");
    EXPECT_EQ(notes, (std::vector<std::string>{"logic begin before", "logic move before", "logic done before",
                                               "logic begin on", "logic move on", "logic done on",
                                               "logic begin after", "logic move after", "logic done after"}));
    // Gone with the layer: an event after its end reaches nothing (a dangling hook would be a
    // use after free).
    engine::AutoreleasePool::getInstance()->clear();
    // Drops the last reference. The pool was emptied first because it could still hold the
    // reference from autorelease, and the layer would then live on past this line.
    l.reset();
    notes.clear();
    postAll("dead");
    EXPECT_TRUE(notes.empty());
}

TEST_F(HairDesignLayerTest, LoaderTable) {
    rigFramework::RESOLUTION_TYPE = 1;  // design points doubled, so a converted point shows
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::string> tags;
        std::vector<std::string> config;
    };
    // The empty name sits between toolPosition and toolTartetPosition, which makes it the 21st
    // cell, exactly where the configuration keys begin. None are read, so the expected list is
    // empty.
    const std::string blank21 =
        "tag,defaultImg,selectImg,useImg,defaultEffect,beforeEffect,usingEffect,afterEffect,clickEffect,logic,particle,"
        "boneName,soundLoop,soundClick,dragPoint,responsePoint,actionPoint,targetPath,brushPath,toolPosition,,"
        "toolTartetPosition,anchorPoint";
    // The keys again run from the 21st header cell to the first empty one. With "coverage" added,
    // that is three keys for the first case. A header with no rows gives no tools and is no error,
    // and the two rows without a usable picture are left out while "cape" and "comb" around them
    // keep their order.
    const std::vector<Case> cases = {
        {"22 columns and one more", {std::string(kHeader22) + ",coverage", row("cape") + ",30", row("shower") + ",80"},
         {"cape", "shower"}, {"anchorPoint", "coverage", "toolTartetPosition"}},
        {"empty 21st header cell", {blank21, blankAt21(row("cape"))}, {"cape"}, {}},
        {"header only", {kHeader22}, {}, {}},
        {"rows without a tool", {kHeader22, row("cape"), row("ghost", ""), row("lost", "gone.png"), row("comb")},
         {"cape", "comb"}, {"anchorPoint", "toolTartetPosition"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table("HairDesign.csv", c.lines);
        FakeSalon* l = salon();
        ASSERT_NE(l, nullptr);
        l->loadTools("HairDesign.csv");
        std::vector<std::string> tags;
        for (Tool* t : l->getTools()) tags.push_back(t->getToolTag());
        EXPECT_EQ(tags, c.tags);
        // Neither shown nor registered: the scene brings them in one at a time.
        EXPECT_TRUE(manager->getTools().empty());
        // The header-only case has no first tool to look at.
        if (!l->getTools().empty()) {
            Tool* first = l->getTools().at(0);
            EXPECT_EQ(first->getParent(), nullptr);
            std::vector<std::string> keys;
            for (const auto& kv : first->getConfigMap()) keys.push_back(kv.first);
            EXPECT_EQ(keys, c.config);
            EXPECT_EQ(first->getPosition(), engine::Vec2(200, 400));  // converted
            // Here only the first position goes through the resolution: (100, 200) becomes (200,
            // 400), while (300, 400) stays. The guitar layer converts both, so a shared loader
            // would have to keep this difference. The value also holds for the table with the
            // empty 21st header cell, where the configuration map is empty.
            EXPECT_EQ(first->getPositionAfterAnimation(), engine::Vec2(300, 400));  // as read
            EXPECT_EQ(first->getAnchorPoint(), engine::Vec2(0, 0.5f));
            EXPECT_EQ(first->getDragPoint(), engine::Vec2(0.5f, 0));
            EXPECT_EQ(first->getResponsePoint(), engine::Vec2(0.5f, 1));
            EXPECT_EQ(first->getActionPoint(), engine::Vec2(0, 1));
            // The code is an index into the manager's list of names, so it is followed back to the
            // name instead of being compared with a number.
            EXPECT_EQ(manager->getLogicNames().at(size_t(first->getLogicCode())), "RecLogic");
            EXPECT_EQ(manager->getAfterNames().at(size_t(first->getAfterState())), "RecReturn");
            const ToolBean* bean = first->getToolBean();
            EXPECT_EQ(bean->target, l->getModel());
            EXPECT_EQ(bean->boneName, "skin");
            EXPECT_EQ(bean->targetPath, "hair/cape");
            EXPECT_EQ(bean->brushPath, "brush.png");
            EXPECT_EQ(bean->particle, "bubbles.plist");
            EXPECT_EQ(bean->soundLoop, "loop.mp3");
            EXPECT_EQ(bean->soundClick, "tap.mp3");
        }
        l->removeFromParent();
    }
}

TEST_F(HairDesignLayerTest, UnreadableTableLeavesTheToolsAsTheyWere) {
    table("HairDesign.csv", {kHeader22, row("cape")});
    FakeSalon* l = salon();
    l->loadTools("HairDesign.csv");
    engine::log::clearCaptured();
    l->loadTools("missing.csv");
    // The one tool from the good table stays; a file that can't be read must not clear the list.
    ASSERT_EQ(l->getTools().size(), 1u);
    EXPECT_TRUE(engine::log::capturedContains("missing.csv"));
}

TEST_F(HairDesignLayerTest, BoneOperationsPerDisplayKind) {
    enum Op { Hide, HideThenShow, Skin, SkinMissingPicture };
    // One row is one operation on one bone. sameNode says whether the bone still shows the node it
    // showed before, with null before and after counting as the same.
    struct Case {
        const char* bone;
        Op op;
        bool shown;
        bool sameNode;
        float width;  // of the sprite shown afterwards; -1: not a sprite
    };
    // A sprite is given the new picture and stays the same node, so its width goes from 30 to 40.
    // A canvas, a plain node or an empty bone gets a new sprite instead. A picture that can't be
    // loaded changes nothing, whatever the bone shows. The name "nobody" is not in the rig: it
    // counts as shown, and both operations on it do nothing.
    const std::vector<Case> cases = {
        {"skin", Hide, false, true, 30},
        {"skin", HideThenShow, true, true, 30},
        {"skin", Skin, true, true, 40},
        {"skin", SkinMissingPicture, true, true, 30},
        {"paint", Hide, false, true, -1},
        {"paint", HideThenShow, true, true, -1},
        {"paint", Skin, true, false, 40},
        {"paint", SkinMissingPicture, true, true, -1},
        {"node", Hide, false, true, -1},
        {"node", Skin, true, false, 40},
        {"bare", Hide, false, true, -1},
        {"bare", Skin, true, false, 40},
        {"nobody", Hide, true, true, -1},
        {"nobody", Skin, true, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bone) + " op " + std::to_string(c.op));
        // A fresh salon for each row, because the skin operations replace nodes for good.
        FakeSalon* l = dressedSalon();
        ASSERT_NE(l, nullptr);
        engine::Node* before = display(l, c.bone);
        // Taken before the operation, since a new skin removes the canvas and it could not be
        // recognised afterwards.
        const bool canvas = dynamic_cast<SmearBone*>(before) != nullptr;
        switch (c.op) {
            case Hide: l->hideBone(c.bone); break;
            case HideThenShow:
                l->hideBone(c.bone);
                l->showBone(c.bone);
                break;
            case Skin: l->changeBoneSkin(c.bone, "big.png"); break;
            case SkinMissingPicture: l->changeBoneSkin(c.bone, "gone.png"); break;
        }
        frame();
        EXPECT_EQ(l->isBoneShow(c.bone), c.shown);
        engine::Node* after = display(l, c.bone);
        EXPECT_EQ(after == before, c.sameNode);
        auto* sprite = dynamic_cast<engine::Sprite*>(after);
        // -1 stands for anything that is not a sprite, so the canvas, the plain node and null need
        // no checks of their own.
        EXPECT_EQ(sprite ? sprite->getContentSize().width : -1.f, c.width);
        if (c.op == Skin && !c.sameNode) {
            EXPECT_EQ(dynamic_cast<SmearBone*>(after), nullptr);
            // The new sprite takes display index 0, so it is the current display and not one added
            // behind the old node.
            EXPECT_EQ(l->getModel()->getBone(c.bone)->getDisplayManager()->getCurrentDisplayIndex(), 0);
        }
        if (canvas && c.op == Hide) {
            // What the canvas draws (its sprite) is hidden with it.
            EXPECT_EQ(static_cast<SmearBone*>(after)->getSprite()->getDisplayedOpacity(), 0);
        }
        if (canvas && c.op == HideThenShow) {
            // Showing the bone again must bring back the canvas and the sprite inside it, both at
            // full opacity.
            EXPECT_EQ(static_cast<SmearBone*>(after)->getSprite()->getDisplayedOpacity(), 255);
        }
        l->removeFromParent();
    }
}

TEST_F(HairDesignLayerTest, AnyOpacityAboveZeroCountsAsShown) {
    FakeSalon* l = salon();
    // The values at both ends and their neighbours: 1 still counts as shown, so a fade out hides
    // the bone only when it reaches 0.
    for (uint8_t opacity : {uint8_t(0), uint8_t(1), uint8_t(254), uint8_t(255)}) {
        display(l, "skin")->setOpacity(opacity);
        EXPECT_EQ(l->isBoneShow("skin"), opacity != 0) << int(opacity);
    }
}

TEST_F(HairDesignLayerTest, WithoutAModelTheOperationsLogAndDoNothing) {
    // A salon whose model was never made.
    class Empty : public HairDesignLayer {
    public:
        // Local to this test, because its empty initModel leaves the model pointer null for the
        // layer's whole life.
        static Empty* make() {
            auto* l = new Empty();
            if (l->initWithNoFile()) return static_cast<Empty*>(l->autorelease());
            delete l;
            return nullptr;
        }
        void initModel() override {}
        void replaceModel() override {}
        void preHideModel() override {}
    };
    Empty* l = Empty::make();
    ASSERT_NE(l, nullptr);
    scene->addChild(l);
    for (const std::function<void()>& op : std::vector<std::function<void()>>{
             [l] { l->changeBoneSkin("skin", "big.png"); }, [l] { l->hideBone("skin"); }, [l] { l->showBone("skin"); }}) {
        // Cleared before each operation, so each of the three has to log the line itself.
        engine::log::clearCaptured();
        op();
        EXPECT_TRUE(engine::log::capturedContains("模特未初始化..."));
    }
    // No model gives the same answer as a bone the rig lacks: shown.
    EXPECT_TRUE(l->isBoneShow("skin"));
    // Nothing is checked after the fades; the point is that they return without touching the
    // absent model.
    l->fadeBoneSkinOut("skin", 0.5f);
    l->fadeBoneSkinIn("skin", 0.5f);
}

TEST_F(HairDesignLayerTest, FadesOnSkins) {
    FakeSalon* l = dressedSalon();
    engine::Node* skin = display(l, "skin");
    l->fadeBoneSkinOut("skin", 0.5f);
    // Half of the 0.5 seconds brings 255 down to about 128. The margin of 10 allows for the length
    // of a frame.
    wait(0.25f);
    EXPECT_NEAR(skin->getOpacity(), 128, 10);
    // 0.25 + 0.3 is 0.55 seconds, just past the end of the fade, so the last step has run as well.
    wait(0.3f);
    EXPECT_EQ(skin->getOpacity(), 0);
    EXPECT_FALSE(l->isBoneShow("skin"));
    EXPECT_FALSE(skin->isRunning());  // told it left the stage again
    // Hidden: nothing to fade out.
    l->fadeBoneSkinOut("skin", 0.5f);
    // A fade on a node already at 0 must not start an action, or it would put the node back into
    // the running state for nothing.
    EXPECT_EQ(skin->getNumberOfRunningActions(), 0u);
    l->fadeBoneSkinIn("skin", 0.5f);
    wait(0.55f);
    EXPECT_EQ(skin->getOpacity(), 255);
    EXPECT_FALSE(skin->isRunning());
    // A fade in stops a fade out under way and takes over leaving the running state.
    l->fadeBoneSkinOut("skin", 1.f);
    // Half of the one-second fade out is done here, so the node is partly faded when the next call
    // comes.
    wait(0.5f);
    l->fadeBoneSkinIn("skin", 0.2f);
    // Long enough for the 0.2 second fade in to end and for the 0.5 seconds left of the old fade
    // out to have passed. Had the old action kept running, the opacity would be back at 0 by now.
    wait(1.f);
    EXPECT_EQ(skin->getOpacity(), 255);
    EXPECT_FALSE(skin->isRunning());
}

TEST_F(HairDesignLayerTest, FadingACanvasOutDarkensItThenLeavesItEmpty) {
    FakeSalon* l = dressedSalon();
    auto* canvas = dynamic_cast<SmearBone*>(display(l, "paint"));
    ASSERT_NE(canvas, nullptr);
    // Done before the fades so that the canvas has had its picture drawn, which gives the count of
    // empty pixels at the end its meaning.
    canvas->drawSelf();
    engine::Sprite* sprite = canvas->getSprite();
    l->fadeBoneSkinIn("paint", 0.5f);  // a canvas is never faded in
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    l->fadeBoneSkinOut("paint", 0.5f);
    wait(0.25f);
    EXPECT_NEAR(sprite->getOpacity(), 128, 10);
    // The sprite's colour goes down together with its opacity: red starts at 255 and must be under
    // 200 halfway through.
    EXPECT_LT(sprite->getColor().r, 200);
    wait(0.3f);
    // Cleared: a white, opaque sprite over a transparent picture, showing again.
    EXPECT_EQ(sprite->getOpacity(), 255);
    EXPECT_EQ(sprite->getColor(), engine::Color3B::WHITE);
    // The bone counts as shown although nothing is painted on it. After fading a canvas out,
    // isBoneShow therefore does not tell that it is empty.
    EXPECT_TRUE(l->isBoneShow("paint"));
    EXPECT_FALSE(canvas->isRunning());
    // The caller owns the image that newImage gives back, hence the release after the pixels are
    // counted.
    engine::Image* image = canvas->newImage();
    ASSERT_NE(image, nullptr);
    int painted = 0;
    for (int y = 0; y < image->getHeight(); ++y)
        for (int x = 0; x < image->getWidth(); ++x) painted += image->getPixel(x, y).a != 0;
    image->release();
    EXPECT_EQ(painted, 0);
}

TEST_F(HairDesignLayerTest, RefusedToolsLeaveTheUseStateAtEveryStart) {
    const engine::Vec2 at(160, 240);
    struct Case {
        const char* name;
        // The two ways a press becomes a use: held in place until the delay is over, or moved
        // before that.
        bool byDrag;
    };
    for (const Case& c : {Case{"start after the delay", false}, Case{"start by dragging", true}}) {
        SCOPED_TRACE(c.name);
        FakeSalon* l = salon();
        // Yes until the start, no when the start asks again.
        l->allow = [l](Tool*) { return !l->begun; };
        // Made after the salon, and the notes are cleared only afterwards, so they hold nothing
        // but this press.
        Tool* t = makeTool("comb", at);
        notes.clear();
        toolEvents().clear();
        input()->touchBegan(1, at);
        if (c.byDrag) {
            // A move of 30 right after the press starts the use without any wait.
            input()->touchMoved(1, at + engine::Vec2(30, 0));
        } else {
            wait(0.35f);
        }
        // Checked while the finger is still down: the refusal itself must end the use and not wait
        // for the touch to end.
        EXPECT_FALSE(manager->isInUse());
        input()->touchEnded(1, at);
        frame();
        EXPECT_EQ(notes, (std::vector<std::string>{"begin comb"}));  // no end: the press was let go
        // Exactly once. The tool goes back when it is refused, and lifting the finger later must
        // not send it back a second time.
        EXPECT_EQ(std::count(toolEvents().begin(), toolEvents().end(), "RecReturn comb"), 1);
        // Undone by hand for the next round. Removing the layer also ends the manager's
        // registration, so the scene is registered again as the last step, after the layer is
        // gone.
        manager->unregisterTool(t);
        t->removeFromParent();
        l->removeFromParent();
        manager->registerManager(scene, 49);
    }
}

TEST_F(HairDesignLayerTest, ToolCallbacksOnlyWhileOnStage) {
    const engine::Vec2 at(160, 240);
    // Holds the layer past removeFromParent, because its counter and its hooks are still looked at
    // once it is off the stage.
    engine::RefPtr<FakeSalon> l(salon());
    Tool* t = makeTool("comb", at);
    notes.clear();
    input()->touchBegan(1, at);
    // Longer than the delay, so the press has become a use before the finger moves and both move
    // and end are reported.
    wait(0.35f);
    input()->touchMoved(1, at + engine::Vec2(20, 0));
    input()->touchEnded(1, at + engine::Vec2(20, 0));
    frame();
    EXPECT_EQ(notes, (std::vector<std::string>{"begin comb", "move comb", "end comb"}));

    l->allow = [](Tool*) { return false; };
    notes.clear();
    // Aims at where the tool is now, not at the first point, since the drag may have left it
    // elsewhere.
    input()->touchBegan(2, t->getPosition());
    input()->touchEnded(2, t->getPosition());
    frame();
    // A refused press gives this one note and none of begin, move or end.
    EXPECT_EQ(notes, (std::vector<std::string>{"refused comb"}));
    ASSERT_EQ(t->getParent(), scene);

    // Leaving the stage takes the callbacks and the tools with it.
    l->removeFromParent();
    EXPECT_TRUE(manager->getTools().empty());
    // The manager and the tool are registered again by hand. Without that the next press would
    // reach no tool, and the empty notes would prove nothing about the callbacks.
    manager->registerManager(scene, 49);
    manager->registerTool(t);
    notes.clear();
    toolEvents().clear();
    // Kept before the press, so the check below shows that a layer off the stage is no longer even
    // asked for permission.
    const int asked = l->asked;
    input()->touchBegan(3, t->getPosition());
    wait(0.35f);
    input()->touchEnded(3, t->getPosition());
    frame();
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(l->asked, asked);
    EXPECT_FALSE(toolEvents().empty());  // the press itself still ran
}

}  // namespace
