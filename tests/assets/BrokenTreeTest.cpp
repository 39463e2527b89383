// The readers' check fails on a broken fixture tree, one fault at a time.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "AssetCheck.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/renderer/Image.h"

namespace fs = std::filesystem;

namespace {

// Owns a fresh folder for one test and deletes it with everything inside at the end. The path
// stays empty when the folder could not be made, which the fixture checks before it builds any
// path from it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "bandstyle-assets-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in the buffer it is given, so the pattern
        // has to be a mutable string and is kept only on success.
        if (::mkdtemp(pattern.data())) _path = pattern;
    }
    ~TempDir() {
        // With an error_code remove_all reports failures through it instead of throwing filesystem
        // errors, which must not leave a destructor.
        std::error_code ec;
        if (!_path.empty()) fs::remove_all(_path, ec);
    }
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

// Creates the parent folders and replaces any earlier content, which is how the cases swap a good
// file for a broken one. Binary mode keeps bytes such as "\r\n" as given, and the temporary stream
// closes at the end of the statement, so the file is complete on return.
void writeFile(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A w x h PNG, opaque red where opaque() says so and transparent elsewhere.
void writePng(const std::string& path, int w, int h, const std::function<bool(int, int)>& opaque) {
    // Zero bytes mean transparent black, so only the opaque pixels need writing. Pixels are four
    // bytes each, row by row: in a picture 20 wide, (1, 0) starts at byte 4 and (0, 1) at byte 80.
    std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (opaque(x, y)) {
                uint8_t* p = &rgba[static_cast<size_t>((y * w + x) * 4)];
                p[0] = 255, p[3] = 255;
            }
    engine::RefPtr<engine::Image> image(engine::Image::create());
    // The RefPtr must hold its reference before this line, or an image owned only by the pool
    // would be freed here. Afterwards the image goes when the function returns.
    engine::AutoreleasePool::getInstance()->clear();
    // A fatal assertion returns from this helper only, not from the test that called it; it also
    // requires the helper to return void.
    ASSERT_TRUE(image->initWithRawData(rgba.data(), rgba.size(), w, h));
    fs::create_directories(fs::path(path).parent_path());
    ASSERT_TRUE(image->saveToFile(path, false));
}

const auto kAll = [](int, int) { return true; };

// A popup with the panel and button the fixture's manifest asks for; the button shows a picture
// found through the "ui/" search path.
std::string popLayout(const std::string& kind = "Button", const std::string& picture = "close.png",
                      const std::string& animation = "in", const std::string& extraKey = "") {
    // The extra key lands directly behind the picture's closing quote, so it has to bring its own
    // leading comma. Frames 0 to 10 make the 11 frames the fixture's manifest asks for. Some cases
    // search this text for the end value and for "btn_close", so a change of spelling or spacing
    // here must be carried over to them.
    return R"({"format": "bandstyle-layout", "root": {"kind": "Node", "name": "root", "size": [640, 960],
        "children": [{"kind": "Node", "name": "rate_abs", "size": [300, 200], "children": [
          {"kind": ")" + kind + R"(", "name": "btn_close", "normal": ")" + picture + "\"" + extraKey + R"(}]}]},
      "timeline": {"animations": [{"name": ")" + animation + R"(", "start": 0, "end": 10}],
        "tracks": [{"node": "rate_abs", "property": "opacity",
                    "frames": [{"frame": 0, "value": 0}, {"frame": 10, "value": 255}]}]}})";
}

// An armature whose movement moves "body"; "arm" is only looked up by the code.
std::string bandArmature(const std::string& arm = "arm", const std::string& track = "body") {
    // Renaming the arm leaves the file readable but lacking a bone the manifest lists; renaming
    // the track makes the movement name a bone that does not exist. One case keeps just the first
    // 40 characters, which end right after the "bones" key and its colon, so the JSON is
    // incomplete.
    return R"({"armatures": [{"name": "band", "bones": [
        {"name": "body", "displays": [{"image": "body.png"}]},
        {"name": ")" + arm + R"(", "parent": "body", "x": 10}],
      "movements": [{"name": "beat", "duration": 12, "bones": {")" + track + R"(": [{"frame": 0}, {"frame": 12}]}}]}]})";
}

// A singer skeleton with a head slot showing the atlas's "head" region.
std::string singerSkeleton(const std::string& region = "head", const std::string& animation = "sing") {
    // The region goes into both the slot's attachment and the default skin, so with "hat" the
    // skeleton still agrees with itself and only the atlas lacks the name.
    return R"({"bones": [{"name": "root"}, {"name": "head", "parent": "root", "y": 40}],
      "slots": [{"name": "head", "bone": "head", "attachment": ")" + region + R"("}],
      "skins": {"default": {"head": {")" + region + R"(": {}}}},
      "animations": {")" + animation + R"(": {"bones": {"head": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 10}]}}}}})";
}

// One page with one region covering all of it; the page size matches the 16x16 picture that SetUp
// writes beside the atlas.
const char* const kSingerAtlas = "singer.png\nsize: 16,16\nhead\n  xy: 0, 0\n  size: 16, 16\n";

// One way to spoil the good tree and the text its single problem line must contain. The fault is
// also turned into the test's name, so two faults may not differ in punctuation or spaces alone.
struct Case {
    const char* fault;
    std::function<void(const std::string& tree)> breakTree;
    const char* expected;
};

// gtest finds this through the namespace of Case, so it must stay beside the type; a failure then
// shows the fault in words instead of raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.fault; }

// Builds a complete good tree and its manifest anew for each test, so one fault cannot carry over
// to the next. Plain TEST_F tests share this fixture and have no parameter, so SetUp and
// problems() must not call GetParam().
class BrokenTreeTest : public ::testing::TestWithParam<Case> {
protected:
    using Problems = assetcheck::Problems;
    void SetUp() override {
        // With an empty path the tree would become "/tree" at the root of the file system, so the
        // set-up ends here before anything is written.
        ASSERT_FALSE(dir.path().empty());
        tree = dir.path() + "/tree";
        // Each entry is met exactly or with nothing to spare. The digits picture is 140x18, which
        // is 140 / 14 = 10 columns by one row, so 10 cells. The cases then miss it two ways: 150
        // is no multiple of 14, and 126 gives only 9 cells.
        manifest = nlohmann::json::parse(R"({"images": {
            "ui/public/digits.png": {"cell": [14, 18], "cells": 10},
            "ui/stencil.png": {"transparent_border": 2},
            "ui/brush.png": {"size": [32, 32]}},
            "layouts": {"res/pop.csb": {"nodes": ["rate_abs", "btn_close"], "timelines": ["in"],
                                        "timeline_frames": {"in": 11}}},
            "armatures": {"rig/band.ExportJson": {"armatures": ["band"], "bones": ["body", "arm"], "movements": ["beat"]}},
            "skeletons": {"spine/singer.json": {"bones": ["head"], "slots": ["head"], "skins": ["default"],
                                                "animations": ["sing"]}},
            "particles": {"particle/sparks.plist": {}}})");
        // The sound fixture: every listed image right, no sounds, no fonts.
        writePng(tree + "/ui/public/digits.png", 140, 18, kAll);
        // Opaque from 2 to 17 in both directions, which leaves exactly the two clear pixels asked
        // for on all four sides. The case that breaks it fills every column from 1 on, so the
        // first opaque pixel by rows is (1, 0).
        writePng(tree + "/ui/stencil.png", 20, 20, [](int x, int y) { return x >= 2 && y >= 2 && x < 18 && y < 18; });
        writePng(tree + "/ui/brush.png", 32, 32, kAll);
        writePng(tree + "/ui/close.png", 16, 16, kAll);
        writeFile(tree + "/res/pop.csb", popLayout());
        writeFile(tree + "/rig/band.ExportJson", bandArmature());
        // The armature names its picture without a folder, so the picture lies beside the export.
        writePng(tree + "/rig/body.png", 8, 8, kAll);
        writeFile(tree + "/spine/singer.json", singerSkeleton());
        writeFile(tree + "/spine/singer.atlas", kSingerAtlas);
        writePng(tree + "/spine/singer.png", 16, 16, kAll);
        // The manifest asks nothing of this file beyond being there; the name of its picture is
        // checked from the description itself.
        writeFile(tree + "/particle/sparks.plist", R"({"maxParticles": 10, "texture": "star.png"})");
        writePng(tree + "/particle/star.png", 8, 8, kAll);
    }
    // Runs all the checks and not just the one a fault is aimed at, so a fault that also upsets
    // another reader shows up as a second line. The good tree holds no font, so the font check has
    // something to read only in the cases that add one.
    Problems problems() {
        Problems all = assetcheck::checkImages(tree, manifest);
        for (auto& p : assetcheck::checkSounds(tree)) all.push_back(p);
        for (auto& p : assetcheck::checkLayouts(tree, manifest)) all.push_back(p);
        for (auto& p : assetcheck::checkArmatures(tree, manifest)) all.push_back(p);
        for (auto& p : assetcheck::checkSkeletons(tree, manifest)) all.push_back(p);
        for (auto& p : assetcheck::checkParticles(tree, manifest)) all.push_back(p);
        for (auto& p : assetcheck::checkFonts(tree, assetcheck::decodeUtf8("OK 保存成功!"))) all.push_back(p);
        return all;
    }
    TempDir dir;
    // Sits one level below the temporary folder, which leaves room beside it for a record file and
    // for a photo that is outside the tree.
    std::string tree;
    nlohmann::json manifest;
};

// The baseline for the faults below: as the untouched tree gives no line, the one line a case
// finds comes from its own change.
TEST_F(BrokenTreeTest, SoundFixturePasses) { EXPECT_TRUE(problems().empty()); }

TEST_P(BrokenTreeTest, TheFaultIsReported) {
    GetParam().breakTree(tree);
    const auto found = problems();
    // Exactly one line is wanted, so a fault reported twice fails as well. The assertion is fatal
    // because the next line reads the first element.
    ASSERT_EQ(found.size(), 1u) << GetParam().fault;
    EXPECT_NE(found[0].find(GetParam().expected), std::string::npos) << found[0];
}

// To add a case, break one thing only and give a part of the message that tells it from other
// problems; a change that two checks notice gives two lines and fails.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenTreeTest,
    ::testing::Values(
        Case{"a truncated picture",
             [](const std::string& t) {
                 // This picture is not in the manifest, so it shows that unlisted pictures are
                 // decoded too. Of a PNG's bytes the signature and header chunk take 8 + 25 = 33,
                 // so a cut at 40 keeps the header and 7 bytes of the next chunk, but no whole
                 // chunk of pixels.
                 writePng(t + "/ui/bg/a.png", 8, 8, kAll);
                 fs::resize_file(t + "/ui/bg/a.png", 40);
             },
             "ui/bg/a.png: does not decode"},
        Case{"a picture that is no picture", [](const std::string& t) { writeFile(t + "/ui/b.jpg", "not a jpeg"); },
             "ui/b.jpg: does not decode"},
        Case{"a char map of the wrong glyph size",
             [](const std::string& t) { writePng(t + "/ui/public/digits.png", 150, 18, kAll); },
             "not a grid of at least 10 cells of 14x18"},
        Case{"a char map with too few glyphs",
             [](const std::string& t) { writePng(t + "/ui/public/digits.png", 126, 18, kAll); },
             "not a grid of at least 10 cells of 14x18"},
        Case{"a stencil without its transparent border",
             [](const std::string& t) { writePng(t + "/ui/stencil.png", 20, 20, [](int x, int) { return x >= 1; }); },
             "has an opaque pixel at (1, 0)"},
        Case{"a brush of the wrong size", [](const std::string& t) { writePng(t + "/ui/brush.png", 32, 31, kAll); },
             "ui/brush.png: is 32x31, the code needs 32x32"},
        Case{"a listed picture that is missing", [](const std::string& t) { fs::remove(t + "/ui/brush.png"); },
             "ui/brush.png: listed in the manifest but not in the tree"},
        Case{"a sound that does not decode",
             [](const std::string& t) { writeFile(t + "/sounds/ui/click.mp3", std::string(2000, '\x55')); },
             "sounds/ui/click.mp3: does not decode"},
        Case{"a font without the shown CJK text",
             [](const std::string& t) {
                 // The good tree has no fonts folder, and copy_file does not create one.
                 fs::create_directories(t + "/fonts");
                 // Needs the DejaVu fonts installed at this path, otherwise copy_file throws and
                 // the case fails. The font covers the Latin letters of the sample text but not
                 // its four Chinese characters, and these are reported together in one line.
                 fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", t + "/fonts/title.ttf");
             },
             "fonts/title.ttf: no glyph for '保' (U+4FDD), '存' (U+5B58), '成' (U+6210), '功' (U+529F)"},
        Case{"a layout of an unknown kind",
             [](const std::string& t) { writeFile(t + "/res/pop.csb", popLayout("Buton")); },
             "btn_close: unknown kind \"Buton\""},
        Case{"a layout key the format does not know",
             [](const std::string& t) { writeFile(t + "/res/pop.csb", popLayout("Button", "close.png", "in", R"(, "normall": "x.png")")); },
             "res/pop.csb: warning:"},
        Case{"a layout naming a missing picture",
             [](const std::string& t) { writeFile(t + "/res/pop.csb", popLayout("Button", "ui/missing.png")); },
             "res/pop.csb: names \"ui/missing.png\", which is not in the tree"},
        Case{"a layout without the timeline the code plays",
             [](const std::string& t) { writeFile(t + "/res/pop.csb", popLayout("Button", "close.png", "pop_in")); },
             "res/pop.csb: has no timeline animation \"in\""},
        Case{"an animation shorter than the code steps into",
             [](const std::string& t) {
                 std::string text = popLayout();
                 // The searched text is 9 characters long, which is the count replaced; if it were
                 // not found, replace would throw. Ending at 9 leaves frames 0 to 9, so 10 frames
                 // against the 11 the manifest asks for.
                 text.replace(text.find("\"end\": 10"), 9, "\"end\": 9");
                 writeFile(t + "/res/pop.csb", text);
             },
             "res/pop.csb: timeline animation \"in\" has 10 frames, the code needs 11"},
        Case{"a layout without a node the code looks up",
             [](const std::string& t) {
                 std::string text = popLayout();
                 // Swaps two letters of the only "btn_close" in the text, so the layout still
                 // reads and the button is there under another name.
                 text.replace(text.find("btn_close"), 9, "btn_cloes");
                 writeFile(t + "/res/pop.csb", text);
             },
             "res/pop.csb: has no node \"btn_close\""},
        Case{"a listed layout that is missing", [](const std::string& t) { fs::remove(t + "/res/pop.csb"); },
             "res/pop.csb: listed in the manifest but not in the tree"},
        Case{"a font file that is no font", [](const std::string& t) { writeFile(t + "/fonts/x.TTF", "junk"); },
             "fonts/x.TTF: FreeType cannot open it"},
        Case{"an armature without a bone the code looks up",
             [](const std::string& t) { writeFile(t + "/rig/band.ExportJson", bandArmature("hand")); },
             "rig/band.ExportJson: has no bone \"arm\""},
        Case{"an armature that does not read",
             [](const std::string& t) { writeFile(t + "/rig/band.ExportJson", bandArmature().substr(0, 40)); },
             "rig/band.ExportJson: does not load: armature file rig/band.ExportJson is not an armature export"},
        Case{"an armature movement moving a bone it does not have",
             [](const std::string& t) { writeFile(t + "/rig/band.ExportJson", bandArmature("arm", "tail")); },
             "rig/band.ExportJson: warning: rig/band.ExportJson: movement beat names the unknown bone tail"},
        Case{"an armature showing a missing picture", [](const std::string& t) { fs::remove(t + "/rig/body.png"); },
             "rig/band.ExportJson: bone \"body\" shows \"body.png\", which is not in the tree"},
        Case{"a skeleton without the animation the code plays",
             [](const std::string& t) { writeFile(t + "/spine/singer.json", singerSkeleton("head", "sings")); },
             "spine/singer.json: has no animation \"sing\""},
        Case{"a skeleton showing a region its atlas lacks",
             [](const std::string& t) { writeFile(t + "/spine/singer.json", singerSkeleton("hat")); },
             "spine/singer.json: does not read with \"spine/singer.atlas\""},
        Case{"an atlas without its page picture", [](const std::string& t) { fs::remove(t + "/spine/singer.png"); },
             "spine/singer.atlas: page picture \"singer.png\" is not beside it"},
        Case{"a listed skeleton that is missing", [](const std::string& t) { fs::remove(t + "/spine/singer.json"); },
             "spine/singer.json: listed in the manifest but not in the tree"},
        Case{"a particle description that does not read",
             [](const std::string& t) { writeFile(t + "/particle/sparks.plist", "[1, 2]"); },
             "particle/sparks.plist: does not load: particle file particle/sparks.plist is not a particle description"},
        Case{"a particle naming a missing picture", [](const std::string& t) { fs::remove(t + "/particle/star.png"); },
             "particle/sparks.plist: names \"star.png\", which is not in the tree"}),
    [](const ::testing::TestParamInfo<Case>& info) {
        // gtest accepts only letters, digits and underscores in these names, so "a truncated
        // picture" becomes "a_truncated_picture". The cast is needed because isalnum is undefined
        // for negative char values.
        std::string name;
        for (const char* p = info.param.fault; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

// A run's record: what it loaded must read again, and nothing may have failed.
TEST_F(BrokenTreeTest, TheRecordOfARunNamesEveryFailedOrUnreadableLoad) {
    // Lies beside the tree and not in it, so the record has to name it by its absolute path.
    const std::string outside = dir.path() + "/data/photo.png";  // the writable folder's
    writePng(outside, 4, 4, kAll);
    const std::string good = "ok\timage\tui/brush.png\nok\tlayout\tres/pop.csb\nok\tparticle\tparticle/sparks.plist\n"
                             "ok\tarmature\trig/band.ExportJson\nok\tskeleton\tspine/singer.json\n"
                             "ok\tatlas\tspine/singer.atlas\nok\timage\t" + outside + "\n";
    const std::string record = dir.path() + "/record.txt";
    writeFile(record, good);
    EXPECT_TRUE(assetcheck::checkRecord(tree, record).empty());

    // A fault either damages a file that a good entry names or appends a line to the record. The
    // lambdas capture the test's locals by reference, so they are usable only inside this test.
    struct Fault {
        const char* what;
        std::function<void()> breakIt;
        std::string extra, expected;
    };
    const Fault faults[] = {
        {"a recorded picture that does not parse", [&] { fs::resize_file(tree + "/ui/brush.png", 40); }, "",
         "ui/brush.png: read during the run, but does not decode"},
        {"a recorded layout that does not parse", [&] { writeFile(tree + "/res/pop.csb", "{"); }, "",
         "res/pop.csb: read during the run, but does not read"},
        {"a saved photo that does not parse", [&] { writeFile(outside, "junk"); }, "",
         outside + ": read during the run, but does not decode"},
        {"a load that failed in the run", [] {}, "missing\tsound\tsounds/ui/gone.mp3\n",
         "sounds/ui/gone.mp3: the sound reader found it missing during the run"},
        {"a line that is no entry", [] {}, "ok image\n", "record.txt:8: not \"verdict<TAB>reader<TAB>path\""},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.what);
        // Puts back the three files that the faults damage, so each round starts from a good
        // state. A new fault that damages another file needs that file restored here as well,
        // before breakIt runs.
        writePng(tree + "/ui/brush.png", 32, 32, kAll);
        writeFile(tree + "/res/pop.csb", popLayout());
        writePng(outside, 4, 4, kAll);
        f.breakIt();
        // Written anew from the good entries, which drops the line an earlier fault appended.
        writeFile(record, good + f.extra);
        const Problems found = assetcheck::checkRecord(tree, record);
        ASSERT_EQ(found.size(), 1u) << (found.empty() ? "" : found[0]);
        EXPECT_NE(found[0].find(f.expected), std::string::npos) << found[0];
    }
    // A record that cannot be found is itself one problem, so a run that left no record does not
    // pass as a run without failures.
    EXPECT_EQ(assetcheck::checkRecord(tree, dir.path() + "/none.txt").size(), 1u);
}

// What counts as a shown text: literals outside comments and diagnostics, decoded.
TEST(ShownLiteralsTest, KeepsShownTextsAndLeavesOutDiagnostics) {
    // In a raw string the escapes reach shownLiterals as typed, and it has to decode them. The log
    // call spans two lines, so both of its literals must be left out, and the quote inside the
    // character literal must not open a string, or the literals after it would be paired wrongly.
    const std::string source = R"src(
#include "Scene.h"
// label->setString("in a comment");
/* "in a block comment" */
auto* label = Label::createWithTTF("保存成功!", "fonts/zhankugaoduanhei.ttf", 30);
ENGINE_LOGW("logged %s",
            "on a second line");
JNI_LOGE("a bridge failure");
ENGINE_ASSERT(ok, "assert text");
char quote = '"';
show("tab\there \"quoted\" \x41");
)src";
    // The include name is left out, but the font path stays: an ordinary call's literals count
    // whether or not they are ever displayed. The \x41 comes out as "A".
    const std::vector<std::string> expected = {"保存成功!", "fonts/zhankugaoduanhei.ttf", "tab\there \"quoted\" A"};
    EXPECT_EQ(assetcheck::shownLiterals(source), expected);
}

TEST(ShownLiteralsTest, ShownCharactersHoldAsciiTheCodeTheTablesAndTheLayoutTexts) {
    TempDir dir;
    // The star character stands in an ordinary call and must be found; the two characters in the
    // log call must not be.
    writeFile(dir.path() + "/Classes/A.cpp", "void f() { show(\"星\"); ENGINE_LOGD(\"日志\"); }\n");
    writeFile(dir.path() + "/tree/Configs/t.csv", "name\r\n乐队\r\n");
    // Only the "text" value is shown to the player; the node's "name" holds two other characters
    // to prove it is not picked up.
    writeFile(dir.path() + "/tree/res/pop.csb", R"({"root": {"kind": "Text", "text": "舞台", "name": "标题"}})");
    const std::u32string chars = assetcheck::shownCharacters(dir.path() + "/Classes", dir.path() + "/tree");
    // "A", "z" and "~" occur in none of the texts written above, so they can come only from the
    // printable ASCII that is put in regardless. The cast makes a failure print the code point as
    // a number.
    for (char32_t c : std::u32string(U"Az~ 星乐队舞台")) EXPECT_NE(chars.find(c), std::u32string::npos) << static_cast<unsigned>(c);
    // These come from the log call, the node name and the table's line ends. Control characters
    // must stay out, because the font check would ask each font for a glyph for them.
    for (char32_t c : std::u32string(U"日志标题\r\n")) EXPECT_EQ(chars.find(c), std::u32string::npos) << static_cast<unsigned>(c);
}

}  // namespace
