/*
 * Checks which resource folders follow from the language code and the resolution type, and how
 * sub-paths are spread over them. rootsFor() sets both inputs, rebuilds the search path and
 * returns the roots, so a test can go on from a known state. The file lookup is compared as well,
 * since it must hold the same folders in the same order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Localization.h"
#include "RigResolution.h"
#include "StartupFixture.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"

using rigFramework::Localization;
using Paths = std::vector<std::string>;

namespace {
// The file lookup keeps its folders with a closing slash.
Paths asFolders(Paths paths) {
    for (std::string& p : paths) p += "/";
    return paths;
}

class App : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    // The pointer leads into the code member, so it is good only until code is next assigned.
    const char* getCurrentLanguageCode() override { return code.c_str(); }
    std::string code;
};

class LocalizationTest : public StartupFixture {
protected:
    // Frame size and resolution type are changed together, so that the view matches the HD state
    // being asked for. Each call also checks that the file lookup received exactly these roots.
    Paths rootsFor(const std::string& code, bool hd) {
        app.code = code;
        rigFramework::RESOLUTION_TYPE = hd ? 1 : 0;
        view->setFrameSize(hd ? 1536 : 320, hd ? 2048 : 480);
        director->setOpenGLView(view.get());
        Localization::getInstance()->_initSearchPath();
        EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(), asFolders(Localization::getInstance()->getResourceRoots()));
        return Localization::getInstance()->getResourceRoots();
    }
    App app;
};
}  // namespace

TEST_F(LocalizationTest, RootsFollowLanguageAndResolution) {
    EXPECT_EQ(rootsFor("en", false), (Paths{"res-normal-en", "res-normal", "fonts"}));
    // HD puts its own folders in front and keeps the normal ones behind them; within each pair the
    // language folder comes first.
    EXPECT_EQ(rootsFor("en", true), (Paths{"res-hd-en", "res-hd", "res-normal-en", "res-normal", "fonts"}));
    EXPECT_EQ(rootsFor("pt-BR", false), (Paths{"res-normal-pt-BR", "res-normal", "fonts"}));
    EXPECT_EQ(rootsFor("", false), (Paths{"res-normal", "fonts"}));
    EXPECT_EQ(rootsFor("", true), (Paths{"res-hd", "res-normal-", "res-normal", "fonts"}));
}

TEST_F(LocalizationTest, SubPathsGoUnderEveryRootButFonts) {
    rootsFor("en", false);
    // The result is grouped by root: both sub-paths under res-normal-en, then both under
    // res-normal. The roots themselves stay as they were, so later calls start from them again.
    Localization::getInstance()->setSearchPaths({"/ui", "/sound"});
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(),
              asFolders({"res-normal-en/ui", "res-normal-en/sound", "res-normal/ui", "res-normal/sound"}));
    EXPECT_EQ(Localization::getInstance()->getResourceRoots(), (Paths{"res-normal-en", "res-normal", "fonts"}));
    // The text is appended to each root as given, so "ui" yields res-normal-enui where "/ui"
    // yields res-normal-en/ui.
    Localization::getInstance()->addSearchPath("ui");
    const Paths all = engine::FileUtils::getInstance()->getSearchPaths();
    EXPECT_EQ(Paths(all.end() - 2, all.end()), asFolders({"res-normal-enui", "res-normalui"}));
}

TEST_F(LocalizationTest, OnlyALanguageCodeReachesThePaths) {
    // Accepted are two or three lower-case letters, optionally followed by a hyphen and two
    // letters of either case: zho and zh-cn pass, engl and en-USA do not.
    struct Case {
        const char* code;
        bool valid;
    } cases[] = {{"en", true}, {"zho", true}, {"pt-BR", true}, {"zh-cn", true}, {"EN", false}, {"e", false},
                 {"engl", false}, {"en-", false}, {"en-USA", false}, {"../x", false}, {"en/..", false},
                 {"e1", false}, {"", false}};
    for (const Case& c : cases) EXPECT_EQ(Localization::isValidLanguageCode(c.code), c.valid) << c.code;

    // A code that is not one is dropped (logged): the roots are those of no language.
    EXPECT_EQ(rootsFor("../../etc", false), (Paths{"res-normal", "fonts"}));
    EXPECT_TRUE(engine::log::capturedContains("not a language code"));
}
