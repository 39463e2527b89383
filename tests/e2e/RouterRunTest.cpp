// A scene change in the desktop program goes through the loading page: headless, scripted,
// checked on screenshots of the frames around it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/renderer/Image.h"

namespace fs = std::filesystem;

namespace {

bool near(const engine::Color4B& a, const engine::Color4B& b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
const engine::Color4B kHome(255, 214, 102, 255), kMap(140, 200, 120, 255);
// The loading page's backdrop: the stage floor along the bottom, the curtain's pelmet at the top.
const engine::Color4B kFloor(122, 62, 29, 255), kPelmet(138, 21, 56, 255);

class RouterRun : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::getInstance()->clear(); }
};

}  // namespace

TEST_F(RouterRun, HomeToMapThroughTheLoadingPage) {
    std::string tmpl = (fs::temp_directory_path() / "bs-router-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const fs::path dir = tmpl;
    // The logo takes about 2.5 s; the home scene's first button leads to the map.
    std::ofstream(dir / "script.txt") << "wait 3.5\nshot home.png\n"
                                         "tap 320 236\n"
                                         "wait 0.25\nshot leaving.png\n"
                                         "wait 1.25\nshot loading.png\n"
                                         "wait 0.8\nshot still-loading.png\n"
                                         "wait 2.7\nshot map.png\n"
                                         "quit\n";
    const std::string command = "cd '" + dir.string() + "' && '" BANDSTYLE_PROGRAM "' --headless --no-java --data '" +
                                (dir / "data").string() + "' --log log.txt --script script.txt >output.txt 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream out(dir / "output.txt");
    std::stringstream text;
    text << out.rdbuf();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text.str();

    auto shot = [&](const char* name) {
        engine::RefPtr<engine::Image> image = engine::Image::create();
        return image->initWithImageFile((dir / name).string()) ? image : nullptr;
    };
    auto home = shot("home.png"), leaving = shot("leaving.png"), loading = shot("loading.png"),
         still = shot("still-loading.png"), map = shot("map.png");
    ASSERT_TRUE(home && leaving && loading && still && map);
    const int x = 4, y = 950;  // a corner of the background, clear of buttons and grid
    EXPECT_TRUE(near(home->getPixel(x, y), kHome));
    // A quarter into the fade towards the loading page: darker than home, not yet black.
    const engine::Color4B mid = leaving->getPixel(x, y);
    EXPECT_LT(mid.r, kHome.r - 40);
    EXPECT_GT(mid.r, 40);
    // The page's layout itself; at 2.3 s the map is not there yet (the page may be fading out by
    // then: its time is counted in whole seconds of a clock that starts at any fraction).
    EXPECT_TRUE(near(loading->getPixel(x, y), kFloor));
    EXPECT_TRUE(near(loading->getPixel(x, 10), kPelmet));
    EXPECT_FALSE(near(still->getPixel(320, 480), kMap));
    // After the page and the target's own fade.
    EXPECT_TRUE(near(map->getPixel(x, y), kMap));

    std::error_code ec;
    fs::remove_all(dir, ec);
}
