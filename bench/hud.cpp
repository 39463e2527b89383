// The HUD photo on headless EGL (llvmpipe), at 640 x 960 and 1080 x 1920 frames: the capture of a
// module's background and content at the photo mount's proportions with its read-back, beside a
// bare render-texture visit of the same nodes with the same read-back; the JPEG of that photo; the
// engine-thread work of "btn_photos" (the frame opened with its photo), of a save and of a share
// (read-back and JPEG: the album writes the file on the engine thread); frames while the frame's
// page turns against still frames of the open frame. Frames end with glFinish. The art is the
// built asset tree.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "HudPhoto.h"
#include "NodeHelper.h"
#include "RigResolution.h"
#include "UIButtonLayer.h"
#include "engine/2d/Director.h"
#include "engine/2d/Layer.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/effects/NodeGrid.h"
#include "engine/effects/PageTurn3D.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GL.h"
#include "engine/platform/GLViewHeadless.h"
#include "engine/renderer/Image.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

const std::string& writable() {
    static const std::string dir = (std::filesystem::temp_directory_path() / "bandstyle-bench-hud").string();
    return dir;
}

Director* setUp(int w, int h) {
    static GLViewHeadless* view = [] {
        GLViewHeadless* v = GLViewHeadless::create("bench", 1080, 1920);
        v->retain();
        Director::getInstance()->setOpenGLView(v);
        log::setEcho(false);
        SimpleAudioEngine::useBackend(AudioBackendKind::Recording);
        FileUtils* files = FileUtils::getInstance();
        files->setResourceRoot(BS_ASSET_TREE);
        files->setSearchPaths({"ui/", "res/"});
        std::filesystem::create_directories(writable());
        files->setWritablePath(writable());
        return v;
    }();
    view->setFrameSize(float(w), float(h));
    view->setDesignResolutionSize(float(w), float(h), ResolutionPolicy::NO_BORDER);
    Director::getInstance()->setOpenGLView(view);
    rigFramework::SCREEN_SIZE = Size(float(w), float(h));
    return Director::getInstance();
}

void finishFrame(Director* director) {
    director->step(1.f / 60.f);
    glFinish();
}

// A module screen: the stage as background (filling the frame), the drummer's pictures and a few
// more as content, and the HUD over them.
struct Module {
    CFLayer* layer = nullptr;
    UIButtonLayer* hud = nullptr;
};

class ModuleLayer : public CFLayer {
public:
    static ModuleLayer* create() {
        auto* l = new ModuleLayer();
        l->init();
        l->autorelease();
        return l;
    }
};

Module buildModule(Director* director) {
    const Size v = director->getVisibleSize();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    Module m;
    m.layer = ModuleLayer::create();
    scene->addChild(m.layer);
    if (Sprite* stage = Sprite::create("demo/hud/stage.png")) {
        stage->setScale(std::max(v.width / 640.f, v.height / 960.f));
        stage->setPosition(Vec2(v.width / 2, v.height / 2));
        m.layer->addToBgLayer(stage);
    }
    const char* pictures[] = {"demo/rig/body.png", "demo/rig/head.png", "demo/hud/guitar.png", "demo/rig/arm.png"};
    for (int i = 0; i < 24; ++i) {
        if (Sprite* s = Sprite::create(pictures[i % 4])) {
            s->setPosition(Vec2(float((i * 131) % int(v.width)), float((i * 89) % int(v.height))));
            s->setScale(1.5f);
            m.layer->addToContentLayer(s);
        }
    }
    m.hud = UIButtonLayer::create("res/btn_ui.csb", true);
    m.hud->setCaptureLayers({m.layer->getBgLayer(), m.layer->getContentLayer()});
    m.layer->addToUILayer(m.hud, 101);
    for (int i = 0; i < 3; ++i) finishFrame(director);
    return m;
}

Size photoSize(Director* director) {
    Sprite* mount = Sprite::create(HudPhoto::kMount);
    return HudPhoto::captureSize(mount ? mount->getContentSize() : Size(440, 580), director->getVisibleSize());
}

void sizeArgs(benchmark::internal::Benchmark* b) { b->Args({640, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond); }

void BM_CaptureAndReadBack(benchmark::State& state) {
    Director* director = setUp(int(state.range(0)), int(state.range(1)));
    Module m = buildModule(director);
    const Size c = photoSize(director);
    for (auto _ : state) {
        RenderTexture* photo = NodeHelper::getInstance()->captureScreenWithSize({m.layer->getBgLayer(), m.layer->getContentLayer()}, c);
        Image* image = photo->newImage();
        benchmark::DoNotOptimize(image);
        image->release();
        state.PauseTiming();
        AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
    }
    director->reset();
}

void BM_BareVisitAndReadBack(benchmark::State& state) {
    Director* director = setUp(int(state.range(0)), int(state.range(1)));
    Module m = buildModule(director);
    const Size c = photoSize(director);
    const Size v = director->getVisibleSize();
    Node* layers[] = {m.layer->getBgLayer(), m.layer->getContentLayer()};
    for (Node* n : layers) n->setPosition(Vec2((c.width - v.width) / 2, (c.height - v.height) / 2));
    for (auto _ : state) {
        RenderTexture* rt = RenderTexture::create(int(c.width), int(c.height), Texture2D::PixelFormat::RGBA8888, 0x88F0);
        rt->beginWithClear(0, 0, 0, 0);
        for (Node* n : layers) n->visit(director->getRenderer(), Mat4::IDENTITY, 0);
        rt->end();
        Image* image = rt->newImage();
        benchmark::DoNotOptimize(image);
        image->release();
        state.PauseTiming();
        AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
    }
    for (Node* n : layers) n->setPosition(Vec2::ZERO);
    director->reset();
}

void BM_PhotoJpeg(benchmark::State& state) {
    Director* director = setUp(int(state.range(0)), int(state.range(1)));
    Module m = buildModule(director);
    RefPtr<RenderTexture> photo =
        NodeHelper::getInstance()->captureScreenWithSize({m.layer->getBgLayer(), m.layer->getContentLayer()}, photoSize(director));
    RefPtr<Image> image(photo->newImage(), adoptRef);
    const std::string file = writable() + "/photo.jpg";
    for (auto _ : state) benchmark::DoNotOptimize(image->saveToFile(file, true));
    state.counters["photo_w"] = image->getWidth();
    state.counters["photo_h"] = image->getHeight();
    director->reset();
}

BENCHMARK(BM_CaptureAndReadBack)->Apply(sizeArgs);
BENCHMARK(BM_BareVisitAndReadBack)->Apply(sizeArgs);
BENCHMARK(BM_PhotoJpeg)->Apply(sizeArgs);

// What the engine thread does for "btn_photos" once the flash has blinked: the photo and the frame.
void BM_PhotosButtonHitch(benchmark::State& state) {
    Director* director = setUp(640, 960);
    Module m = buildModule(director);
    for (auto _ : state) {
        m.hud->showPhotoFrame();
        state.PauseTiming();
        m.hud->hidePhotoFrame();
        AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
    }
    director->reset();
}

// A save or a share on the engine thread: the photo read back, then (the album granted) written
// as a JPEG; the share's file is the same work in its own folder.
void BM_SaveOrShareHitch(benchmark::State& state) {
    Director* director = setUp(640, 960);
    Module m = buildModule(director);
    m.hud->showPhotoFrame();
    RenderTexture* photo = m.hud->getPhoto()->getCaptureTexture();
    const std::string file = writable() + "/save.jpg";
    for (auto _ : state) {
        RefPtr<Image> image(photo->newImage(), adoptRef);
        benchmark::DoNotOptimize(image->saveToFile(file, true));
    }
    director->reset();
}
BENCHMARK(BM_PhotosButtonHitch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveOrShareHitch)->Unit(benchmark::kMillisecond);

// Frames of the open frame, still or turning its page (restarted, untimed, when a turn ends).
void frames(benchmark::State& state, bool turning) {
    Director* director = setUp(640, 960);
    Module m = buildModule(director);
    m.hud->showPhotoFrame();
    NodeGrid* grid = m.hud->getPhoto()->getGridNode();
    long long grids = 0;
    Grid3D* last = nullptr;
    int frame = 0;
    for (auto _ : state) {
        if (turning && frame % 30 == 0) {
            state.PauseTiming();
            grid->stopAllActions();
            grid->setGrid(nullptr);
            grid->runAction(PageTurn3D::create(HudPhoto::kTurnSeconds, Size(10, 15)));
            state.ResumeTiming();
        }
        // A still frame would be skipped as unchanged: something moves in both.
        m.hud->getPhoto()->getSaveButton()->setRotation(float(frame % 2));
        finishFrame(director);
        if (grid->getGrid() != last) {
            last = grid->getGrid();
            ++grids;
        }
        ++frame;
    }
    state.counters["grids_per_turn"] = turning ? double(grids) / double((frame + 29) / 30) : 0.0;
    director->reset();
}
void BM_FrameWithPhotoFrameStill(benchmark::State& state) { frames(state, false); }
void BM_FrameWithPageTurning(benchmark::State& state) { frames(state, true); }
BENCHMARK(BM_FrameWithPhotoFrameStill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWithPageTurning)->Unit(benchmark::kMillisecond);

}  // namespace
