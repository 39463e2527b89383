/*
 * Drives the application base class through a subclass that records the callbacks it gets, so the
 * order in which launch() makes its calls can be compared as a list. The context attributes and
 * the language code are reached through static calls, and the animation interval lands in the
 * director singleton. They outlive any one app object, so the fixture puts them back after each
 * test.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/2d/Director.h"

namespace {

using engine::Application;

class RecordingApp : public Application {
public:
    std::vector<std::string> calls;
    bool launchResult = true;
    bool applicationDidFinishLaunching() override {
        calls.push_back("launched");
        return launchResult;
    }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
    void initGLContextAttrs() override {
        calls.push_back("attrs");
        engine::GLContextAttrs attrs;
        // Set inside the callback and read back through the static getter after launch(), which
        // shows that launch() really ran this override.
        attrs.depthBits = 16;
        setGLContextAttrs(attrs);
    }
};

class ApplicationTest : public ::testing::Test {
protected:
    // Without this, the "ja" set at the end of the language test would still be in force for
    // whichever test runs next.
    void TearDown() override {
        Application::setLanguageCode("");
        setGLDefaults();
        engine::Director::getInstance()->reset();
    }
    static void setGLDefaults() { Application::setGLContextAttrs(engine::GLContextAttrs{}); }
};

TEST_F(ApplicationTest, LaunchAsksForContextAttributesFirstAndReportsTheDelegatesAnswer) {
    for (bool result : {true, false}) {
        // Built anew in each pass, so the second pass also shows that a new app registers itself
        // after the previous one was destroyed.
        RecordingApp app;
        app.launchResult = result;
        EXPECT_EQ(Application::getInstance(), &app);
        EXPECT_EQ(app.launch(), result);
        EXPECT_EQ(app.calls, (std::vector<std::string>{"attrs", "launched"}));
        EXPECT_EQ(Application::getGLContextAttrs().depthBits, 16);
    }
    EXPECT_EQ(Application::getInstance(), nullptr) << "gone with its object";
}

TEST_F(ApplicationTest, PlatformIsThePhoneBuildAndIntervalGoesToTheDirector) {
    RecordingApp app;
    EXPECT_EQ(app.getTargetPlatform(), Application::Platform::OS_ANDROID);
    EXPECT_NE(static_cast<int>(app.getTargetPlatform()), 5);
    app.setAnimationInterval(1.0 / 30.0);
    EXPECT_DOUBLE_EQ(engine::Director::getInstance()->getAnimationInterval(), 1.0 / 30.0);
    EXPECT_FALSE(app.openURL("https://example.invalid/"));
}

TEST_F(ApplicationTest, LanguageCodeComesFromTheSettingThenTheEnvironment) {
    RecordingApp app;
    struct Case {
        const char* lang;  // null: unset
        const char* code;
        engine::LanguageType type;
    };
    // The code is the part before '_' or '.', in lower case: "zh_CN.UTF-8" gives "zh" and "DE"
    // gives "de". "C", "POSIX" and an unset variable give "en". An unknown "xx" keeps its code,
    // while its type falls back to ENGLISH.
    const Case cases[] = {
        {"zh_CN.UTF-8", "zh", engine::LanguageType::CHINESE},
        {"fr_FR", "fr", engine::LanguageType::FRENCH},
        {"DE", "de", engine::LanguageType::GERMAN},
        {"C", "en", engine::LanguageType::ENGLISH},
        {"POSIX", "en", engine::LanguageType::ENGLISH},
        {"xx_YY", "xx", engine::LanguageType::ENGLISH},
        {nullptr, "en", engine::LanguageType::ENGLISH},
    };
    const char* saved = std::getenv("LANG");
    // Copied because setenv may invalidate the pointer from getenv; after the loop that pointer is
    // only tested for null.
    std::string savedValue = saved ? saved : "";
    for (const Case& c : cases) {
        if (c.lang)
            setenv("LANG", c.lang, 1);
        else
            unsetenv("LANG");
        EXPECT_STREQ(app.getCurrentLanguageCode(), c.code) << (c.lang ? c.lang : "(unset)");
        EXPECT_EQ(app.getCurrentLanguage(), c.type) << (c.lang ? c.lang : "(unset)");
    }
    // The last row left LANG unset, which gave "en", so "ja" can only come from the setting.
    Application::setLanguageCode("ja");
    EXPECT_STREQ(app.getCurrentLanguageCode(), "ja");
    EXPECT_EQ(app.getCurrentLanguage(), engine::LanguageType::JAPANESE);
    if (saved)
        setenv("LANG", savedValue.c_str(), 1);
    else
        unsetenv("LANG");
}

}  // namespace
