/*
 * Gives the pixel tests a headless GL view with a renderer attached, a temporary folder that
 * serves as both writable path and resource root, and helpers that build textures, draw quads and
 * read pixels back. A test hands quads to the renderer, calls render(), and then reads the screen.
 * The scene fixture puts the director on the same view and drives it one frame at a time. Teardown
 * runs the other way round: the director and caches let go of their objects while the view still
 * exists, and the temporary folder goes last, with the fixture object.
 */
#pragma once
// Shared set-up of the pixel tests: a headless view, a renderer on it, scratch files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Color.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLViewHeadless.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/TextureCache.h"

namespace enginetest {

// A temporary folder removed with the fixture.
class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "bs-render-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so the template is copied into a
        // writable buffer that ends in a NUL.
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        const char* made = mkdtemp(buf.data());
        _path = made ? made : "";
    }
    ~TempDir() {
        std::error_code ec;
        // An empty path means mkdtemp failed and there is nothing to remove. The error_code
        // overload keeps a failed removal from throwing out of the destructor.
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    std::string file(const std::string& name) const { return _path + "/" + name; }
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

// The frame is W x H pixels with a design resolution of the same size unless a test changes it.
class GLTest : public ::testing::Test {
protected:
    // A failed ASSERT returns from this function alone, leaving view null, so a caller with more
    // set-up to do has to check view itself.
    void SetUpView(int width, int height) {
        view = engine::GLViewHeadless::create("test", width, height);
        ASSERT_NE(view.get(), nullptr) << "headless EGL view";
        renderer = std::make_unique<engine::Renderer>();
        renderer->setGLView(view.get());
        // With both paths on the temporary folder, a picture saved under a bare name such as
        // "a.png" is found again at temp.file("a.png").
        engine::FileUtils::getInstance()->setWritablePath(temp.path());
        engine::FileUtils::getInstance()->setResourceRoot(temp.path());
    }
    void SetUp() override { SetUpView(64, 64); }
    void TearDown() override {
        // Pooled objects, queued engine-thread work and cached textures and programs go first,
        // because deleting GL objects needs the context that the view provides. The renderer
        // follows, then the view. The pool is cleared a second time for anything put into it
        // during these steps.
        engine::AutoreleasePool::getInstance()->clear();
        engine::EngineThread::clear();
        engine::TextureCache::destroyInstance();
        engine::GLProgramCache::destroyInstance();
        renderer.reset();
        view.reset();
        engine::AutoreleasePool::getInstance()->clear();
    }

    // Clears the screen at once.
    void clearScreen(const engine::Color4F& c = engine::Color4F(0, 0, 0, 1)) {
        renderer->addClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, c);
        renderer->render();
    }

    // A screen pixel, (0, 0) at the bottom-left, as GL counts.
    engine::Color4B screenPixel(int x, int y) {
        // The last pass may have left another framebuffer bound, so the view's own is bound before
        // reading.
        glBindFramebuffer(GL_FRAMEBUFFER, view->getDefaultFramebuffer());
        uint8_t p[4] = {0, 0, 0, 0};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        // The bind above went straight to GL, so the renderer must forget the state it remembers
        // before it draws again.
        renderer->invalidateStateCache();
        return engine::Color4B(p[0], p[1], p[2], p[3]);
    }

    // A quad covering rect (world units) with one colour and texture.
    static engine::V3F_C4B_T2F_Quad quad(const engine::Rect& r, const engine::Color4B& c) {
        engine::V3F_C4B_T2F_Quad q;
        // The texture's v runs downwards: the bottom corners take 1 and the top corners 0, so the
        // first row of the pixel data appears at the top of the rectangle.
        q.bl = {engine::Vec3(r.getMinX(), r.getMinY(), 0), c, {0, 1}};
        q.br = {engine::Vec3(r.getMaxX(), r.getMinY(), 0), c, {1, 1}};
        q.tl = {engine::Vec3(r.getMinX(), r.getMaxY(), 0), c, {0, 0}};
        q.tr = {engine::Vec3(r.getMaxX(), r.getMaxY(), 0), c, {1, 0}};
        return q;
    }

    // A w x h texture of one straight-alpha colour.
    static engine::Texture2D* solidTexture(int w, int h, const engine::Color4B& c) {
        // The cast comes first so that the whole product is computed in size_t instead of int.
        std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = c.r;
            px[i + 1] = c.g;
            px[i + 2] = c.b;
            px[i + 3] = c.a;
        }
        auto* t = engine::Texture2D::create();
        // The content size equals the pixel size, so one texel is one unit.
        t->initWithData(px.data(), px.size(), engine::Texture2D::PixelFormat::RGBA8888, w, h,
                        engine::Size(float(w), float(h)));
        return t;
    }

    engine::DrawMaterial stockMaterial(engine::Texture2D* texture,
                                       const engine::BlendFunc& blend = engine::BlendFunc::ALPHA_PREMULTIPLIED) {
        engine::DrawMaterial m;
        m.texture = texture;
        m.programState =
            engine::GLProgramState::getOrCreateWithGLProgramName(engine::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR);
        m.blend = blend;
        return m;
    }

    void drawQuad(engine::Texture2D* texture, const engine::Rect& r, const engine::Color4B& c,
                  const engine::BlendFunc& blend = engine::BlendFunc::ALPHA_PREMULTIPLIED) {
        auto q = quad(r, c);
        // The identity matrix leaves r in world units. Callers run render() before they read the
        // result.
        renderer->addQuads(stockMaterial(texture, blend), &q, 1, engine::Mat4::IDENTITY);
    }

    TempDir temp;
    engine::RefPtr<engine::GLViewHeadless> view;
    std::unique_ptr<engine::Renderer> renderer;
};

// The director draws on the view: scenes, render textures and node visits use its renderer.
class SceneTest : public GLTest {
protected:
    void SetUpView(int width, int height) {
        GLTest::SetUpView(width, height);
        // The base set-up may have stopped at its own ASSERT, which does not stop this function.
        if (!view) return;
        director = engine::Director::getInstance();
        // The director is shared between tests, so it is reset on the way in as well as in
        // TearDown.
        director->reset();
        director->setOpenGLView(view.get());
        ASSERT_NE(director->getRenderer(), nullptr);
    }
    // SetUpView is not virtual, and the inherited SetUp would call the base version and leave
    // director null. This override reaches the one above.
    void SetUp() override { SetUpView(64, 64); }
    void TearDown() override {
        // The scenes are dropped before the frame cache, and both before the base class destroys
        // the textures and the view.
        director->reset();
        engine::SpriteFrameCache::destroyInstance();
        GLTest::TearDown();
    }
    engine::Renderer* r() { return director->getRenderer(); }
    // One frame of the running scene.
    void frame() { director->step(1.f / 60.f); }
    engine::Scene* runScene() {
        engine::Scene* scene = engine::Scene::create();
        director->runWithScene(scene);
        // One step is run here, so the caller gets a scene that has already been through a frame.
        frame();
        return scene;
    }
    engine::Color4B pixel(int x, int y) {
        glBindFramebuffer(GL_FRAMEBUFFER, view->getDefaultFramebuffer());
        uint8_t p[4] = {0, 0, 0, 0};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return engine::Color4B(p[0], p[1], p[2], p[3]);
    }
    // Writes the W x H frame to a PNG file, rows from the top, to look at it.
    void saveScreen(const std::string& path, int w, int h) {
        std::vector<uint8_t> px(size_t(w) * h * 4), flipped(px.size());
        glBindFramebuffer(GL_FRAMEBUFFER, view->getDefaultFramebuffer());
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        // GL returns the bottom row first and a PNG starts with the top row, so row y moves to h -
        // 1 - y: in a 64-pixel frame row 0 lands in row 63.
        for (int y = 0; y < h; ++y)
            std::copy_n(px.begin() + size_t(y) * w * 4, w * 4, flipped.begin() + size_t(h - 1 - y) * w * 4);
        engine::RefPtr<engine::Image> img = engine::Image::create();
        ASSERT_TRUE(img->initWithRawData(flipped.data(), flipped.size(), w, h));
        ASSERT_TRUE(img->saveToFile(path, false));
    }
    // Writes a straight-alpha RGBA picture as a PNG under the resource root.
    void writePng(const std::string& name, int w, int h, const std::vector<engine::Color4B>& px) {
        std::vector<uint8_t> bytes;
        // Pixels are taken row by row from the top, and px must hold w * h of them, since
        // initWithRawData refuses data that is too short.
        for (const auto& c : px) bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
        engine::RefPtr<engine::Image> img = engine::Image::create();
        ASSERT_TRUE(img->initWithRawData(bytes.data(), bytes.size(), w, h));
        ASSERT_TRUE(img->saveToFile(temp.file(name), false));
    }

    engine::Director* director = nullptr;
};

// The tolerance applies to the channels separately, alpha included, and a failure prints both
// colours.
inline ::testing::AssertionResult colorNear(const engine::Color4B& actual, const engine::Color4B& expected,
                                            int tolerance = 1) {
    auto d = [](int a, int b) { return a > b ? a - b : b - a; };
    if (d(actual.r, expected.r) <= tolerance && d(actual.g, expected.g) <= tolerance &&
        d(actual.b, expected.b) <= tolerance && d(actual.a, expected.a) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
                                         << "," << int(actual.a) << ") expected (" << int(expected.r) << ","
                                         << int(expected.g) << "," << int(expected.b) << "," << int(expected.a) << ")";
}

}  // namespace enginetest
