/*
 * Turns JSON layouts into node trees and timelines and compares them with tables of expected
 * names, kinds, places and messages. The fixture fills a temporary directory with plain pictures,
 * a font, a sound file and one large layout; the tests load that layout or bring small texts of
 * their own. Some texts also go through the reader's check, which reports on a layout without
 * building it and has to agree with what loading does. Search paths, audio backend and log outlive
 * a test, so the tear-down resets them. Log checks clear or start the capture, make the call,
 * stop, and only then look.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "../renderer/GLTestSupport.h"
#include "engine/text/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/audio/AudioBackendRecording.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/editor/AudioComponent.h"
#include "engine/editor/LayoutReader.h"
#include "engine/renderer/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

using namespace engine;
using editor::LayoutReader;
namespace fs = std::filesystem;

namespace {
// Copies the bytes as they are, blanks included. A fixture that can't be opened gives an empty
// string, so the failure shows up later, in the reader.
std::string readFixture(const std::string& name) {
    std::ifstream in(std::string(EDITOR_FIXTURES) + "/" + name);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

class LayoutReaderTest : public enginetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Without a view none of the files below are written and the log keeps its echo.
        if (!view) return;
        log::setEcho(false);
        // These sizes come back in the expectations: 10 by 10 for the logo, 30 by 30 for the check
        // box, 40 by 40 for the close button. The digits strip is 80 wide, room for ten digits of
        // 8, and the atlas label is measured in those.
        struct Pic {
            const char* name;
            int w, h;
        } pictures[] = {{"ui/logo.png", 10, 10}, {"ui/panel.png", 8, 8},  {"ui/close.png", 40, 40},
                        {"ui/close_on.png", 40, 40}, {"ui/box.png", 30, 30}, {"ui/cross.png", 30, 30},
                        {"ui/bar.png", 100, 10}, {"ui/bar_on.png", 100, 10}, {"ui/ball.png", 12, 12},
                        {"ui/digits.png", 80, 12}};
        fs::create_directories(temp.file("ui"));
        for (const Pic& p : pictures)
            writePng(p.name, p.w, p.h, std::vector<Color4B>(size_t(p.w) * p.h, Color4B(200, 100, 50, 255)));
        fs::create_directories(temp.file("fonts"));
        // Needs DejaVu Sans installed at this path: copy_file throws when the source is missing,
        // which fails the test before its body runs.
        fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", temp.file("fonts/band.ttf"));
        write("res/every_kind.csb", readFixture("every_kind.csb"));
        // The file has to exist even though nobody decodes it, because play() returns 0 for a
        // sound that can't be found.
        write("sounds/ui/bt_common.mp3", "not decoded by the recording backend");
    }
    // Undoes the changes to shared state, also when the set-up returned early. The audio engine
    // ends before the backend is chosen again, so a test that switched to the recording one
    // doesn't hand it on to the next.
    void TearDown() override {
        FileUtils::getInstance()->setSearchPaths({});
        SimpleAudioEngine::end();
        SimpleAudioEngine::useBackendFromEnvironment();
        log::stopCapture();
        log::clearCaptured();
        log::setEcho(true);
        SceneTest::TearDown();
    }
    void write(const std::string& name, const std::string& text) {
        fs::create_directories(fs::path(temp.file(name)).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a reader opens it.
        std::ofstream(temp.file(name)) << text;
    }
    template <typename T>
    static T* find(Node* root, const std::string& name) {
        // Null means either that no node has the name or that it is of another type; a caller that
        // needs to tell them apart has to seek the node itself.
        return dynamic_cast<T*>(root->seekByName(name));
    }
};

TEST_F(LayoutReaderTest, FixtureWithEveryKindLoadsWithNamesKindsAndLayoutData) {
    // The layout isn't in "ui/", so the search has to go on to the second entry.
    FileUtils::getInstance()->setSearchPaths({"ui/", "res/"});
    RefPtr<Node> root = LayoutReader::createNode("every_kind.csb");  // found through "res/"
    ASSERT_NE(root.get(), nullptr);

    struct Expect {
        const char* name;
        // Held as a function because each row tests for another type, and a type can't be stored
        // in a table.
        std::function<bool(Node*)> isKind;
        Vec2 position, anchor;
        Size size;
    };
    // Makes such a test from a null pointer of which only the type is used, never the value.
    // dynamic_cast accepts derived classes too, so a row that asks for Node says no more than that
    // the node exists.
    auto is = [](auto* typed) { return [](Node* n) { return dynamic_cast<decltype(typed)>(n) != nullptr; }; };
    // Positions are relative to the parent. "logo" and "popup" are placed by shares of the 640 by
    // 960 root: half the width and 0.8 of the height make (320, 768), half of both makes (320,
    // 480).
    const Expect expected[] = {
        {"root", is((Node*)nullptr), {0, 0}, {0, 0}, {640, 960}},
        {"bg_Panel", is((ui::Layout*)nullptr), {0, 0}, {0, 0}, {640, 960}},
        {"logo", is((Sprite*)nullptr), {320, 768}, {0.5f, 0.5f}, {10, 10}},
        {"popup", is((ui::Layout*)nullptr), {320, 480}, {0.5f, 0.5f}, {400, 500}},
        {"btn_close", is((ui::Button*)nullptr), {370, 468}, {0.5f, 0.5f}, {40, 40}},
        {"btn_close_Audio", is((Node*)nullptr), {0, 0}, {0, 0}, {0, 0}},
        {"btn_music", is((ui::CheckBox*)nullptr), {80, 400}, {0.5f, 0.5f}, {30, 30}},
        {"versioncode", is((ui::Text*)nullptr), {200, 40}, {0.5f, 0.5f}, {80, 90}},
        {"AtlasLabel_1", is((ui::TextAtlas*)nullptr), {300, 440}, {0.5f, 0.5f}, {32, 12}},
        {"TextField", is((ui::TextField*)nullptr), {200, 120}, {0.5f, 0.5f}, {300, 40}},
        {"volume", is((ui::Slider*)nullptr), {200, 200}, {0.5f, 0.5f}, {100, 10}},
        {"LoadingBar_1", is((ui::LoadingBar*)nullptr), {200, 240}, {0.5f, 0.5f}, {100, 10}},
        {"icon", is((ui::ImageView*)nullptr), {60, 60}, {0.5f, 0.5f}, {10, 10}},
        {"ScrollView_1", is((ui::ScrollView*)nullptr), {50, 280}, {0, 0}, {300, 100}},
        {"btn_get", is((ui::Button*)nullptr), {150, 380}, {0.5f, 0.5f}, {40, 40}},
    };
    for (const Expect& e : expected) {
        Node* n = root->seekByName(e.name);
        // Leaves the test at the first missing name, since the checks below use the pointer.
        ASSERT_NE(n, nullptr) << e.name;
        EXPECT_TRUE(e.isKind(n)) << e.name;
        EXPECT_EQ(n->getPosition(), e.position) << e.name;
        EXPECT_EQ(n->getAnchorPoint(), e.anchor) << e.name;
        EXPECT_EQ(n->getContentSize(), e.size) << e.name;
        EXPECT_TRUE(n->isCascadeOpacityEnabled()) << e.name;
    }

    auto* bg = find<ui::Layout>(root, "bg_Panel");
    EXPECT_EQ(bg->getLocalZOrder(), -1);
    EXPECT_TRUE(bg->isTouchEnabled());
    EXPECT_EQ(bg->getBackGroundColorType(), ui::Layout::BackGroundColorType::SOLID);
    EXPECT_EQ(bg->getBackGroundColor(), Color3B(20, 10, 40));
    EXPECT_EQ(bg->getBackGroundColorOpacity(), 200);

    auto* logo = find<Sprite>(root, "logo");
    EXPECT_EQ(logo->getTag(), 7);
    // The scale doesn't show in the content size, which the table above expects to be the
    // picture's 10 by 10.
    EXPECT_FLOAT_EQ(logo->getScaleX(), 2.f);
    EXPECT_FLOAT_EQ(logo->getRotation(), 15.f);
    EXPECT_EQ(logo->getOpacity(), 128);
    EXPECT_EQ(logo->getColor(), Color3B(255, 200, 100));
    EXPECT_TRUE(logo->isFlippedX());
    // The cache keeps one texture for a path, so equal pointers mean that the sprite shares it
    // instead of holding a copy.
    EXPECT_EQ(logo->getTexture(), TextureCache::getInstance()->addImage("ui/logo.png"));

    auto* popup = find<ui::Layout>(root, "popup");
    EXPECT_TRUE(popup->isClippingEnabled());
    EXPECT_EQ(popup->getBackGroundImageFile(), "ui/panel.png");

    auto* close = find<ui::Button>(root, "btn_close");
    EXPECT_EQ(close->getNormalFile(), "ui/close.png");
    EXPECT_EQ(close->getPressedFile(), "ui/close_on.png");
    EXPECT_TRUE(close->isPressedActionEnabled());
    EXPECT_FLOAT_EQ(close->getZoomScale(), 0.2f);
    EXPECT_TRUE(close->isTouchEnabled());
    EXPECT_EQ(close->getTitleText(), "X");
    EXPECT_EQ(close->getTitleFontName(), "fonts/band.ttf");
    EXPECT_FLOAT_EQ(close->getTitleFontSize(), 24.f);
    EXPECT_EQ(close->getTitleColor(), Color3B(255, 0, 0));
    // The margins are left, top, right and bottom. In the 400 by 500 popup a 40 by 40 button with
    // 10 to the right and 12 above has its centre at 400 - 10 - 20 = 370 and 500 - 12 - 20 = 468,
    // the position in the table.
    EXPECT_EQ(close->getLayoutParameter()->getMargin(), ui::Margin(0, 12, 10, 0));

    Node* audioNode = root->seekByName("btn_close_Audio");
    // The component is registered under the same name as the node that carries it, so one name
    // leads to both.
    auto* audio = dynamic_cast<editor::AudioComponent*>(audioNode->getComponent("btn_close_Audio"));
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->getFile(), "sounds/ui/bt_common.mp3");
    EXPECT_EQ(audioNode->getParent(), close);

    EXPECT_TRUE(find<ui::CheckBox>(root, "btn_music")->isSelected());

    auto* text = find<ui::Text>(root, "versioncode");
    EXPECT_EQ(text->getString(), "version one point oh");
    EXPECT_EQ(text->getFontName(), "fonts/band.ttf");
    EXPECT_FLOAT_EQ(text->getFontSize(), 20.f);
    EXPECT_EQ(text->getTextColor(), Color4B(250, 250, 0, 255));
    EXPECT_EQ(text->getTextHorizontalAlignment(), TextHAlignment::CENTER);
    // With the adaptation off, the widget keeps the 80 by 90 from the layout instead of growing
    // with its string, and that fixed width is what forces the line breaks.
    EXPECT_FALSE(text->isIgnoreContentAdaptWithSize());
    EXPECT_GT(text->getVirtualRenderer()->getStringNumLines(), 1);  // wrapped in its 80 points

    // The game reads it as a text widget.
    auto* atlas = find<ui::Text>(root, "AtlasLabel_1");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->getString(), "1234");
    atlas->setString("12345");
    // Five digits of 8 make 40, up from 32 for four. The size follows the new string at once,
    // without a layout pass.
    EXPECT_EQ(atlas->getContentSize(), Size(40, 12));

    auto* field = find<ui::TextField>(root, "TextField");
    EXPECT_EQ(field->getPlaceHolder(), "Band name");
    EXPECT_TRUE(field->isMaxLengthEnabled());
    EXPECT_EQ(field->getMaxLength(), 12);

    EXPECT_EQ(find<ui::Slider>(root, "volume")->getPercent(), 53);
    auto* bar = find<ui::LoadingBar>(root, "LoadingBar_1");
    EXPECT_FLOAT_EQ(bar->getPercent(), 40.f);
    EXPECT_EQ(bar->getDirection(), ui::LoadingBar::Direction::RIGHT);

    auto* icon = find<ui::ImageView>(root, "icon");
    EXPECT_TRUE(icon->isTouchEnabled());
    // Touch and enabled are separate flags, and the layout sets them apart: the icon takes touches
    // by its own setting but is disabled.
    EXPECT_FALSE(icon->isEnabled());

    auto* list = find<ui::ScrollView>(root, "ScrollView_1");
    // The view is 100 high and its content 400, which leaves 300 points to scroll.
    EXPECT_EQ(list->getInnerContainerSize(), Size(300, 400));
    EXPECT_TRUE(list->isBounceEnabled());
    EXPECT_FALSE(list->isScrollBarEnabled());
    EXPECT_EQ(list->getDirection(), ui::ScrollView::Direction::VERTICAL);
    // A child listed under a scroll view ends up in the inner container, so getParent() doesn't
    // give the scroll view itself.
    EXPECT_EQ(root->seekByName("btn_get")->getParent(), list->getInnerContainer());

    // A file without a timeline has none; this one has its three animations.
    RefPtr<editor::ActionTimeline> timeline = LayoutReader::createTimeline("every_kind.csb");
    ASSERT_NE(timeline.get(), nullptr);
    EXPECT_TRUE(timeline->IsAnimationInfoExists("standby"));
    EXPECT_EQ(timeline->getDuration(), 90);
}

TEST_F(LayoutReaderTest, PercentLayoutFollowsTheRootOnceItIsSized) {
    // An asset tree named relative to the working directory works as well as an absolute one.
    FileUtils::getInstance()->setResourceRoot(fs::relative(temp.path()).string());
    RefPtr<Node> root = LayoutReader::createNode("res/every_kind.csb");
    ASSERT_NE(root.get(), nullptr);
    // Loading placed everything for 640 by 960. The shares are worked out again in doLayout():
    // half of 720 is 360, and 0.8 of 1280 is 1024.
    root->setContentSize(Size(720, 1280));
    ui::Helper::doLayout(root);
    EXPECT_EQ(root->seekByName("bg_Panel")->getContentSize(), Size(720, 1280));
    EXPECT_EQ(root->seekByName("popup")->getPosition(), Vec2(360, 640));
    EXPECT_EQ(root->seekByName("logo")->getPosition(), Vec2(360, 1024));
    // Inside the popup, whose size is its own: the pinned button stays.
    EXPECT_EQ(root->seekByName("btn_close")->getPosition(), Vec2(370, 468));
}

TEST_F(LayoutReaderTest, MissingOrBrokenFilesGiveNullAndALogLineNamingThePath) {
    struct Case {
        const char* name;
        const char* text;  // null: no file at all
        // Only a piece of the message, enough to tell this refusal from the others.
        const char* reason;
    };
    // The rows lead from a missing file over broken text to well-formed JSON with values out of
    // range. 1e300 fits a double but not a float, and the large tag doesn't fit 32 bits. In the
    // timeline rows the root alone could be built, yet no node may come back either: a layout is
    // taken whole or not at all.
    const Case cases[] = {
        {"missing", nullptr, "no such file"},
        {"empty", "", "not valid JSON"},
        {"cut short", R"({"format": "bandstyle-layout", "root": {"kind": "Node")", "not valid JSON"},
        {"not an object", "[1, 2]", "not a JSON object"},
        {"another format", R"({"format": "other", "root": {"kind": "Node"}})", "\"format\""},
        {"a newer version", R"({"format": "bandstyle-layout", "version": 9, "root": {"kind": "Node"}})", "newer"},
        {"no root", R"({"format": "bandstyle-layout"})", "\"root\""},
        {"unknown kind", R"({"format": "bandstyle-layout", "root": {"kind": "Particle"}})", "unknown kind \"Particle\""},
        {"wrong type", R"({"format": "bandstyle-layout", "root": {"kind": "Node", "position": "here"}})",
         "\"position\" must be [x, y]"},
        {"child not an object", R"({"format": "bandstyle-layout", "root": {"kind": "Node", "children": [3]}})",
         "not an object"},
        {"opacity out of range", R"({"format": "bandstyle-layout", "root": {"kind": "Node", "opacity": 300}})",
         "from 0 to 255"},
        {"a tag past the whole numbers", R"({"format": "bandstyle-layout", "root": {"kind": "Node", "tag": 99999999999}})",
         "\"tag\" must be from -2147483648 to 2147483647"},
        {"a position past any screen", R"({"format": "bandstyle-layout", "root": {"kind": "Node", "position": [1e300, 0]}})",
         "\"position\" must be [x, y]"},
        {"a font size past any glyph",
         R"({"format": "bandstyle-layout", "root": {"kind": "Text", "fontSize": 100000}})", "from 1 to 512"},
        {"track on a missing node",
         R"({"format": "bandstyle-layout", "root": {"kind": "Node"}, "timeline": {"tracks": [
             {"node": "moon", "property": "opacity", "frames": [{"frame": 0, "value": 0}]}]}})",
         "no node \"moon\""},
        {"texture frames on a plain node",
         R"({"format": "bandstyle-layout", "root": {"kind": "Node", "children": [{"kind": "Node", "name": "n"}]},
             "timeline": {"tracks": [{"node": "n", "property": "texture", "frames": [{"frame": 0, "value": "a.png"}]}]}})",
         "need a Sprite"},
        {"an animation named twice",
         R"({"format": "bandstyle-layout", "root": {"kind": "Node"}, "timeline": {"animations": [
             {"name": "in", "start": 0, "end": 5}, {"name": "in", "start": 6, "end": 9}]}})",
         "used twice"},
        {"key frames out of order",
         R"({"format": "bandstyle-layout", "root": {"kind": "Node", "name": "r"}, "timeline": {"tracks": [
             {"node": "", "property": "rotation", "frames": [{"frame": 5, "value": 0}, {"frame": 2, "value": 1}]}]}})",
         "go up in frame order"},
    };
    for (const Case& c : cases) {
        const std::string path = std::string("res/broken/") + c.name + ".csb";
        // The first row writes nothing, so its path leads to no file.
        if (c.text) write(path, c.text);
        // Lines of the row before are dropped first; otherwise an old reason could pass for the
        // new one.
        log::clearCaptured();
        log::startCapture();
        // Both calls fall into one capture, so the reason has to come from at least one of them,
        // while null is demanded of both.
        Node* node = LayoutReader::createNode(path);
        editor::ActionTimeline* timeline = LayoutReader::createTimeline(path);
        // Stopping keeps the captured lines, which are read just below; only clearCaptured() drops
        // them.
        log::stopCapture();
        EXPECT_EQ(node, nullptr) << c.name;
        EXPECT_EQ(timeline, nullptr) << c.name;
        EXPECT_TRUE(log::capturedContains(path, "layout")) << c.name;
        EXPECT_TRUE(log::capturedContains(c.reason, "layout")) << c.name;
    }

    // Deep nesting is refused, not followed.
    std::string deep = R"({"format": "bandstyle-layout", "root": )";
    // Each round opens an object and an array, and the second loop closes as many. The text is
    // therefore valid JSON, and only its hundred levels can be the cause of the refusal.
    for (int i = 0; i < 100; ++i) deep += R"({"kind": "Node", "children": [)";
    deep += R"({"kind": "Node"})";
    for (int i = 0; i < 100; ++i) deep += "]}";
    deep += "}";
    EXPECT_EQ(LayoutReader::createNodeFromString(deep, "deep"), nullptr);
    // The check has to refuse what the builder refuses, or a layout could pass it and then fail to
    // load.
    EXPECT_FALSE(LayoutReader::check(deep).ok());
}

TEST_F(LayoutReaderTest, CheckListsNamesTimelinesAndFilesAndWarnsOfUnknownKeys) {
    editor::LayoutReport report = LayoutReader::check(readFixture("every_kind.csb"));
    EXPECT_TRUE(report.ok());
    EXPECT_TRUE(report.warnings.empty());
    // As many nodes as the table in the first test has rows.
    ASSERT_EQ(report.nodes.size(), 15u);
    // Nodes are listed parent first and depth first: root, bg_Panel, logo and popup take 0 to 3,
    // so the button inside the popup is number 4. Its path joins the names from the root down.
    EXPECT_EQ(report.nodes[4].path, "root/popup/btn_close");
    EXPECT_EQ(report.nodes[4].kind, "Button");
    EXPECT_TRUE(report.hasTimeline);
    ASSERT_EQ(report.animations.size(), 3u);
    EXPECT_EQ(report.animations[1].name, "standby");
    EXPECT_EQ(report.animations[1].startIndex, 31);
    EXPECT_EQ(report.animations[1].endIndex, 60);
    // Compared as a list, so the order counts as well: fonts, sounds and pictures together, sorted
    // by path.
    EXPECT_EQ(report.files,
              (std::vector<std::string>{"fonts/band.ttf", "sounds/ui/bt_common.mp3", "ui/ball.png", "ui/bar.png",
                                        "ui/bar_on.png", "ui/box.png", "ui/close.png", "ui/close_on.png",
                                        "ui/cross.png", "ui/digits.png", "ui/logo.png", "ui/panel.png"}));

    // Unknown keys are warnings: the layout still loads, and says so.
    const std::string text =
        R"({"format": "bandstyle-layout", "root": {"kind": "Sprite", "name": "s", "colour": [1, 2, 3], "size": [4, 4]}})";
    report = LayoutReader::check(text);
    EXPECT_TRUE(report.ok());
    // The two keys differ in kind: "colour" is unknown to the format, while "size" is known but
    // means nothing to a Sprite. Neither makes ok() false.
    ASSERT_EQ(report.warnings.size(), 2u);
    EXPECT_NE(report.warnings[0].find("\"colour\""), std::string::npos);
    EXPECT_NE(report.warnings[1].find("\"size\" is not used by Sprite"), std::string::npos);
    log::startCapture();
    RefPtr<Node> sprite = LayoutReader::createNodeFromString(text, "warned");
    log::stopCapture();
    EXPECT_NE(sprite.get(), nullptr);
    EXPECT_TRUE(log::capturedContains("\"colour\"", "layout"));
    EXPECT_FALSE(report.hasTimeline);
    // Having no timeline isn't an error: the same text passed the check and gave a node, and only
    // the request for a timeline returns null.
    EXPECT_EQ(LayoutReader::createTimelineFromString(text, "warned"), nullptr);
}

TEST_F(LayoutReaderTest, KeysAKindDoesNotUseAreLeftOutUnread) {
    // A sprite takes no size: the check warns and leaves the values unchecked, so the reader
    // must not apply them (a size past float, a negative percent).
    const std::string text = R"({"format": "bandstyle-layout", "root": {"kind": "Node", "size": [100, 100], "children": [
        {"kind": "Sprite", "name": "s", "texture": "ui/logo.png", "size": [1e300, 4], "percentSize": [-2, 0.5]}]}})";
    // On a kind that takes a size, such values would be refused. Here each of the two keys costs
    // one warning and the layout stays valid.
    const editor::LayoutReport report = LayoutReader::check(text);
    EXPECT_TRUE(report.ok());
    EXPECT_EQ(report.warnings.size(), 2u);

    RefPtr<Node> root = LayoutReader::createNodeFromString(text, "sprite with a size");
    ASSERT_NE(root.get(), nullptr);
    auto* sprite = find<Sprite>(root, "s");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(10, 10));  // its picture's
    // A percent size that had been read would leave a layout parameter for doLayout() to act on;
    // null shows that nothing was attached.
    EXPECT_EQ(ui::Helper::getLayoutParameter(sprite), nullptr);
}

TEST_F(LayoutReaderTest, WidgetRootsAndTheClickSoundComponent) {
    write("res/panel.csb", R"({"format": "bandstyle-layout", "root": {"kind": "Layout", "name": "p", "size": [10, 10]}})");
    // The root is a Layout, which is a widget, so the typed loader accepts it.
    RefPtr<ui::Widget> widget = LayoutReader::createWidget("res/panel.csb");
    ASSERT_NE(widget.get(), nullptr);
    EXPECT_EQ(widget->getName(), "p");
    log::startCapture();
    // The file itself is fine and loads through createNode() below. Only the demand for a widget
    // at the root turns it down, with null and a log line.
    EXPECT_EQ(LayoutReader::createWidget("res/every_kind.csb"), nullptr);  // its root is a plain node
    log::stopCapture();
    EXPECT_TRUE(log::capturedContains("not a widget", "layout"));

    // Switched before the first sound is played. The recording backend keeps the running effects
    // by id, so the test can look at what was asked for.
    SimpleAudioEngine::useBackend(AudioBackendKind::Recording);
    RefPtr<Node> root = LayoutReader::createNode("res/every_kind.csb");
    ASSERT_NE(root.get(), nullptr);
    auto* audio = dynamic_cast<editor::AudioComponent*>(root->seekByName("btn_close_Audio")->getComponent("btn_close_Audio"));
    ASSERT_NE(audio, nullptr);
    const unsigned id = audio->play();
    // 0 is the answer for a sound that couldn't be played, so a real id is never 0.
    EXPECT_NE(id, 0u);
    AudioBackendRecording* rec = SimpleAudioEngine::getInstance()->getRecordingBackend();
    ASSERT_NE(rec, nullptr);
    // Has to be an ASSERT, since at() below throws when the id is missing.
    ASSERT_EQ(rec->effects().count(id), 1u);
    EXPECT_EQ(rec->effects().at(id).path, "sounds/ui/bt_common.mp3");
    EXPECT_FALSE(rec->effects().at(id).loop);
    audio->stop();
    // Stopping takes the effect out of the list instead of leaving it there marked as ended.
    EXPECT_EQ(rec->effects().count(id), 0u);

    audio->setFile("sounds/none.mp3");
    // A missing file is told through the return value, so a caller that ignores it hears nothing
    // and gets no id to stop.
    EXPECT_EQ(audio->play(), 0u);
    audio->setFile("");
    EXPECT_EQ(audio->play(), 0u);
}
