/*
 * Exercises the two GIF sprite classes, InstantGif and CacheGif, mostly by running the same checks
 * on both through their common base. Small GIFs are encoded in memory, written to a temp folder
 * and opened by path. The sprite is then driven by whole director steps, which also draw, or by
 * direct update calls, which do not. Results are read back as screen pixels, frame indices and
 * entry counts in the global texture and sprite frame caches. Those caches outlive a sprite, so
 * counts are compared with baselines taken in SetUp, and frame() has to run after a release before
 * the counts are read.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "Component/extend/gif/CacheGif.h"
#include "Component/extend/gif/InstantGif.h"
#include "GifFixture.h"
#include "engine/2d/SpriteFrameCache.h"
#include "tests/engine/renderer/GLTestSupport.h"

using namespace gif_fixture;
using enginetest::colorNear;

namespace {

// Lets one test body run on both classes: each lambda widens the concrete pointer to GifBase*, and
// the name goes into failure messages.
struct Kind {
    const char* name;
    // Takes the file path and the repeat count, where 0 loops without end.
    std::function<GifBase*(const char*, int)> create;
};
const Kind kKinds[] = {
    {"InstantGif", [](const char* p, int r) -> GifBase* { return InstantGif::create(p, r); }},
    {"CacheGif", [](const char* p, int r) -> GifBase* { return CacheGif::create(p, r); }},
};

// Entry i of the ramp map as the screen shows it (opaque, so premultiplying changes nothing).
engine::Color4B rampColor(int i) { return engine::Color4B(uint8_t(i), uint8_t(255 - i), uint8_t(i / 2), 255); }

class GifSpriteTest : public enginetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        scene = runScene();
        // The baselines are read after the scene is running, so whatever it has put into the
        // caches by then is not counted against the sprites.
        baseTextures = engine::TextureCache::getInstance()->getTextureCount();
        baseFrames = engine::SpriteFrameCache::getInstance()->size();
    }

    // A file of frames over the whole 8 x 8 canvas, frame i in ramp colour 10 + i.
    std::string writeGif(const std::string& name, const std::vector<int>& delays) {
        File f;
        f.width = f.height = 8;
        f.globalMap = rampMap();
        for (size_t i = 0; i < delays.size(); ++i) {
            // The palette index encodes the frame number, so a pixel tells which frame is drawn:
            // frame 2 uses entry 12, which rampColor gives as (12, 243, 6).
            Frame fr = solid(0, 0, 8, 8, uint8_t(10 + i));
            // Delays are in hundredths of a second, as GIF stores them, so 10 means 100 ms.
            fr.delay = delays[i];
            f.frames.push_back(fr);
        }
        return writeFile(name, encode(f));
    }
    std::string writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
        // The stream is a temporary, destroyed at the end of this statement. That flushes and
        // closes the file before its path is handed to a loader.
        std::ofstream(temp.file(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return temp.file(name);
    }

    // Puts the sprite on stage in the middle of the 64 x 64 screen.
    GifBase* show(GifBase* gif) {
        // Passes a failed create through, so that the caller's ASSERT_NE reports it instead of a
        // crash here.
        if (gif == nullptr) return nullptr;
        gif->setPosition(32, 32);
        scene->addChild(gif);
        return gif;
    }

    engine::Scene* scene = nullptr;
    size_t baseTextures = 0, baseFrames = 0;
};

}  // namespace

TEST_F(GifSpriteTest, PlaysOnScreenFrameByFrame) {
    for (const Kind& kind : kKinds) {
        GifBase* gif = show(kind.create(writeGif("play.gif", {10, 10, 10}).c_str(), 0));
        ASSERT_NE(gif, nullptr) << kind.name;
        EXPECT_EQ(gif->getContentSize(), engine::Size(8, 8));
        // A frame still shows at the exact end of its time and gives way only after it. With 100
        // ms frames, 100 ms is therefore still frame 0, 200 ms is frame 1, 300 ms is frame 2, and
        // 400 ms is 100 ms into the second pass, frame 0 again.
        const int expected[] = {0, 0, 1, 2, 0};  // at 0, 100, 200, 300 and 400 ms
        for (int step = 0; step < 5; ++step) {
            // The first step passes no time, so the opening frame is drawn before the clock moves.
            director->step(step == 0 ? 0.f : 0.1f);  // updates, then draws
            EXPECT_TRUE(colorNear(pixel(32, 32), rampColor(10 + expected[step]))) << kind.name << " step " << step;
            EXPECT_EQ(gif->getCurrentFrameIndex(), expected[step]) << kind.name << " step " << step;
        }
        gif->removeFromParent();
        frame();
    }
}

// GIF rows run from the top down while screen y grows upwards, so an upload in the wrong row order
// would swap the two colours checked here.
TEST_F(GifSpriteTest, UploadsRowsTopFirst) {
    File f;
    f.width = f.height = 8;
    f.globalMap = rampMap();
    Frame fr;
    fr.width = fr.height = 8;
    // Rows 0 to 3, the upper half of the image, get entry 40 and rows 4 to 7 get entry 50.
    for (int y = 0; y < 8; ++y) fr.pixels.insert(fr.pixels.end(), 8, uint8_t(y < 4 ? 40 : 50));
    f.frames = {fr};
    const std::string path = writeFile("rows.gif", encode(f));
    for (const Kind& kind : kKinds) {
        GifBase* gif = show(kind.create(path.c_str(), 1));
        ASSERT_NE(gif, nullptr) << kind.name;
        director->step(0.f);
        // The 8 pixel sprite is centred on y = 32 and spans 28 to 36, so 34 lies in its upper half
        // and 29 in its lower half.
        EXPECT_TRUE(colorNear(pixel(32, 34), rampColor(40))) << kind.name << ": top half";
        EXPECT_TRUE(colorNear(pixel(32, 29), rampColor(50))) << kind.name << ": bottom half";
        gif->removeFromParent();
    }
}

TEST_F(GifSpriteTest, FrameStepsInMilliseconds) {
    // Steps are seconds, as update takes them, and their effects add up. In the first case 1.2 s
    // is ignored, 1.0 s lands on the exact end of the second 500 ms frame, so index 1 shows, and
    // the negative step changes nothing. In the last case 250 ms is two full 100 ms passes plus 50
    // ms, the end of frame 0, and 50 ms more gives frame 1.
    struct Case {
        const char* name;
        std::vector<int> delays;  // hundredths
        std::vector<float> steps;
        std::vector<int> frames;  // index after each step
    } cases[] = {
        {"a step above a second is dropped, one of a second is applied", {50, 50, 50}, {1.2f, 1.0f, -0.5f}, {0, 1, 1}},
        {"100 ms frames: 150 ms shows the second, 320 ms wraps to the first", {10, 10, 10}, {0.15f, 0.17f}, {1, 0}},
        {"steps longer than the whole animation keep it moving", {5, 5}, {0.25f, 0.05f, 0.25f, 0.05f}, {0, 1, 0, 1}},
    };
    for (const Kind& kind : kKinds) {
        for (const Case& c : cases) {
            GifBase* gif = kind.create(writeGif("steps.gif", c.delays).c_str(), 0);
            ASSERT_NE(gif, nullptr);
            for (size_t i = 0; i < c.steps.size(); ++i) {
                // The sprite is not on stage here, so these direct calls are the only time it
                // receives.
                gif->update(c.steps[i]);
                EXPECT_EQ(gif->getCurrentFrameIndex(), c.frames[i]) << kind.name << ": " << c.name << " step " << i;
            }
            frame();  // drains the pool: the next file of the same name starts clean
        }
    }
}

// The callback runs on reaching the last frame of the last pass, not when that frame's time is
// over. Three 100 ms frames show index 2 at ticks 3, 6 and 9, so a repeat of 2 calls back at tick
// 6.
TEST_F(GifSpriteTest, RepeatCountAndLastFrameCallback) {
    struct Case {
        int repeat;
        int callbackTick;  // 1-based tick of 100 ms at which the callback runs; 0: never
    } cases[] = {{1, 3}, {2, 6}, {3, 9}, {0, 0}, {-1, 0}};
    for (const Kind& kind : kKinds) {
        for (const Case& c : cases) {
            GifBase* gif = show(kind.create(writeGif("repeat.gif", {10, 10, 10}).c_str(), c.repeat));
            ASSERT_NE(gif, nullptr);
            // Collects the tick of every call, so comparing with a one-element vector checks both
            // the moment and that no second call follows within 30 ticks.
            std::vector<int> calls;
            int tick = 0;
            // The lambda holds calls and tick by reference, so the sprite must stop playing before
            // this iteration ends; removeFromParent below sees to that.
            gif->setLastFrameCallBack([&](GifBase* g) {
                EXPECT_EQ(g, gif);
                calls.push_back(tick);
            });
            for (tick = 1; tick <= 30; ++tick) director->step(0.1f);
            const std::string label = std::string(kind.name) + " repeat " + std::to_string(c.repeat);
            if (c.callbackTick == 0) {
                EXPECT_TRUE(calls.empty()) << label;
            } else {
                EXPECT_EQ(calls, std::vector<int>{c.callbackTick}) << label;
                EXPECT_EQ(gif->getCurrentFrameIndex(), 2) << label << ": stays on the last frame";
                EXPECT_TRUE(gif->isLastFrame()) << label;
                // The count is used up by now. A 0 read here means finished, unlike a 0 passed to
                // create, which plays on.
                EXPECT_EQ(gif->getRepeat(), 0) << label;
            }
            gif->removeFromParent();
        }
    }
}

// A one-frame file is on its last frame from the start, yet the callback stays silent even with a
// repeat of 1. Code that waits for the callback to move on cannot count on it for such files.
TEST_F(GifSpriteTest, SingleFrameNeverUpdatesNorCallsBack) {
    for (const Kind& kind : kKinds) {
        GifBase* gif = show(kind.create(writeGif("one.gif", {10}).c_str(), 1));
        ASSERT_NE(gif, nullptr) << kind.name;
        bool called = false;
        gif->setLastFrameCallBack([&](GifBase*) { called = true; });
        for (int i = 0; i < 10; ++i) director->step(0.1f);
        EXPECT_FALSE(called) << kind.name;
        EXPECT_EQ(gif->getTotaolFrames(), 1) << kind.name;
        EXPECT_TRUE(colorNear(pixel(32, 32), rampColor(10))) << kind.name;
        gif->removeFromParent();
    }
}

TEST_F(GifSpriteTest, RefusesFilesItCannotPlay) {
    engine::log::setEcho(false);
    // The signature is valid but only three bytes follow, fewer than the seven of the screen
    // descriptor, so checking the signature alone would not reject this file.
    const std::string garbage = writeFile("garbage.gif", {'G', 'I', 'F', '8', '9', 'a', 1, 2, 3});
    for (const Kind& kind : kKinds) {
        EXPECT_EQ(kind.create(temp.file("missing.gif").c_str(), 1), nullptr) << kind.name;
        EXPECT_EQ(kind.create(garbage.c_str(), 1), nullptr) << kind.name;
        EXPECT_EQ(kind.create(nullptr, 1), nullptr) << kind.name;
    }
    // The checks above are EXPECTs, which do not leave the test on failure, so the echo is
    // switched back on either way.
    engine::log::setEcho(true);
    frame();
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureCount(), baseTextures);
}

// InstantGif keeps one texture per sprite, under a key made of the path and an instance number, so
// two sprites on one file never touch each other's entry.
TEST_F(GifSpriteTest, TwoInstantGifsOfOneFileHaveTheirOwnTextures) {
    const std::string path = writeGif("instant.gif", {10, 10});
    engine::RefPtr<InstantGif> a = InstantGif::create(path.c_str(), 0);
    engine::RefPtr<InstantGif> b = InstantGif::create(path.c_str(), 0);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->getInstanceId(), b->getInstanceId());
    EXPECT_EQ(b->getInstanceId(), a->getInstanceId() + 1);
    // The frame index plays no part in the name: 7 is far beyond this two-frame file and still
    // gives the sprite's single key.
    EXPECT_EQ(a->getGifFrameName(7), path + "_instant_" + std::to_string(a->getInstanceId()));
    EXPECT_NE(a->getGifFrameName(0), b->getGifFrameName(0));
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    EXPECT_EQ(cache->getTextureForKey(a->getGifFrameName(0)), a->getTexture());
    EXPECT_EQ(cache->getTextureForKey(b->getGifFrameName(0)), b->getTexture());
    EXPECT_NE(a->getTexture(), b->getTexture());

    // A frame change replaces the sprite's one cache entry.
    a->updateGif(150);
    // updateGif counts in milliseconds, unlike update: 150 is past the first 100 ms frame, so
    // index 1 shows.
    EXPECT_EQ(a->getCurrentFrameIndex(), 1);
    EXPECT_EQ(cache->getTextureForKey(a->getGifFrameName(0)), a->getTexture());
    frame();
    // Still one texture for each sprite: the one that showed frame 0 is gone once frame() has
    // drained the pool.
    EXPECT_EQ(cache->getTextureCount(), baseTextures + 2);

    // Copied now because the name cannot be asked for once b is destroyed.
    const std::string bName = b->getGifFrameName(0);
    b.reset();
    frame();
    EXPECT_EQ(cache->getTextureForKey(bName), nullptr);
    EXPECT_EQ(cache->getTextureForKey(a->getGifFrameName(0)), a->getTexture());
    a.reset();
    frame();
    EXPECT_EQ(cache->getTextureCount(), baseTextures);
}

// CacheGif stores one texture and one sprite frame for each GIF frame, keyed by path and frame
// index. Sprites on the same file share them, and the entries must last exactly until the final
// sprite is destroyed.
TEST_F(GifSpriteTest, CacheGifsOfOneFileShareFramesUntilTheLastGoes) {
    const std::string path = writeGif("cached.gif", {10, 10, 10});
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // Which sprite goes first, and which frame each shows then: the shown frame must neither
    // keep its texture alive forever nor lose it while the other sprite still plays.
    struct Case {
        bool firstGoesFirst;
        // For example, 250 and 50 put the first sprite on frame 2 and the second on frame 0, so
        // the destroyed sprite was showing a different texture from the survivor's.
        uint32_t firstAt, secondAt;  // ms played before the first is destroyed
    } cases[] = {{true, 0, 0}, {true, 250, 50}, {false, 250, 250}, {false, 120, 0}};
    for (const Case& c : cases) {
        engine::RefPtr<CacheGif> first = CacheGif::create(path.c_str(), 0);
        engine::RefPtr<CacheGif> second = CacheGif::create(path.c_str(), 0);
        ASSERT_TRUE(first && second);
        EXPECT_EQ(frames->size(), baseFrames + 3);
        EXPECT_EQ(textures->getTextureCount(), baseTextures + 3);
        for (int i = 0; i < 3; ++i) {
            engine::SpriteFrame* sf = frames->getSpriteFrameByName(path + "_" + std::to_string(i));
            ASSERT_NE(sf, nullptr) << i;
            EXPECT_EQ(sf->getTexture(), textures->getTextureForKey(path + "_" + std::to_string(i))) << i;
        }
        EXPECT_EQ(first->getTexture(), second->getTexture());
        first->updateGif(c.firstAt);
        second->updateGif(c.secondAt);

        // These are references to the two pointers, not copies; a copy would hold an extra
        // reference and reset() would destroy nothing.
        engine::RefPtr<CacheGif>& gone = c.firstGoesFirst ? first : second;
        engine::RefPtr<CacheGif>& stays = c.firstGoesFirst ? second : first;
        gone.reset();
        frame();
        EXPECT_EQ(frames->size(), baseFrames + 3);
        EXPECT_EQ(textures->getTextureCount(), baseTextures + 3);
        // Three steps of 100 ms take the survivor through all three frames, so a texture lost with
        // the other sprite would be noticed whichever frame it belonged to.
        for (int i = 0; i < 3; ++i) {
            stays->updateGif(100);
            EXPECT_EQ(stays->getTexture(),
                      textures->getTextureForKey(path + "_" + std::to_string(stays->getCurrentFrameIndex())));
        }
        stays.reset();
        frame();
        EXPECT_EQ(frames->size(), baseFrames);
        EXPECT_EQ(textures->getTextureCount(), baseTextures);
    }
}
