/*
 * Builds a demo scene and starts the application on it or on another page chosen by name. At
 * launch the view, design size and search paths are set up before a scene is built, because
 * building one already loads files and draws. The demo layer puts its picture, animations, labels
 * and canvas together in init(), leaving out optional items whose files are absent. Its touch
 * listener then turns world points into canvas pixels and stamps a brush sprite into the render
 * texture, with one running stamp counter choosing the colours.
 */
#include "DemoApplication.h"

#include "DemoLayout.h"
#include "BandNameDemoPage.h"
#include "EffectsDemoPage.h"
#include "HudDemoPage.h"
#include "PaintDemoPage.h"
#include "RewardsDemoPage.h"
#include "ToolsDemoPage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/2d/Director.h"
#include "engine/2d/DrawNode.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/text/FontFreeType.h"
#include "engine/text/Label.h"
#include "engine/2d/Layer.h"
#include "engine/effects/ParticleSystemQuad.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/events/Touch.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/editor/Armature.h"
#include "engine/editor/ArmatureDataManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/TextureCache.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "Component/extend/gif/InstantGif.h"

using namespace engine;

namespace desktop {
namespace {

constexpr float kDesignW = 640.f, kDesignH = 960.f;
const char* const kTag = "demo";

// A w x h picture made by a function of the pixel (straight alpha), uploaded under a key.
template <typename F>
Texture2D* generatedTexture(const std::string& key, int w, int h, F&& pixel) {
    // A key already in the cache wins and the size and pixel function are then ignored, so a
    // different picture needs a different key.
    if (Texture2D* t = TextureCache::getInstance()->getTextureForKey(key)) return t;
    // The zeroed buffer only gives the image its size and storage; the loop below writes the real
    // pixels.
    std::vector<uint8_t> raw(size_t(w) * size_t(h) * 4);
    Image* image = Image::create();
    if (!image->initWithRawData(raw.data(), raw.size(), w, h)) return nullptr;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image->setPixel(x, y, pixel(x, y));
    return TextureCache::getInstance()->addImage(image, key);
}

// A disc with a soft edge, for the picture and the brush.
Color4B disc(int x, int y, int size, const Color3B& inner, const Color3B& outer, float softness) {
    // Pixel centres are measured from the middle: for size 200, c is 99.5 and r is 100, so d runs
    // from near 0 in the middle to about 1 at the rim and beyond 1 in the corners.
    const float c = (size - 1) * 0.5f, r = size * 0.5f;
    const float d = std::hypot(x - c, y - c) / r;
    // Softness is the part of the radius over which the edge fades. With 0.04 a pixel at d = 0.98
    // is half transparent; with 0.5 the fade starts halfway out. Corners clamp to 0.
    const float a = std::clamp((1.f - d) / softness, 0.f, 1.f);
    // Limiting d to 1 keeps the corners at the outer colour; without it the blend would overshoot
    // the range of a byte.
    auto mix = [d](uint8_t i, uint8_t o) { return uint8_t(std::lround(i + (o - i) * std::min(d, 1.f))); };
    return Color4B(mix(inner.r, outer.r), mix(inner.g, outer.g), mix(inner.b, outer.b), uint8_t(std::lround(a * 255)));
}

Label* makeLabel(const std::string& text, float size) {
    // The game's own font when the asset tree has it, else the system's.
    const char* font = "fonts/zhankugaoduanhei.ttf";
    if (FileUtils::getInstance()->isFileExist(font)) {
        // A font file that exists but cannot be opened falls through to the system font. The
        // result can still be null, so callers test it.
        if (Label* l = Label::createWithTTF(text, font, size)) return l;
    }
    return Label::createWithSystemFont(text, "", size);
}

class DemoLayer : public Layer {
public:
    static DemoLayer* create() {
        auto* layer = new DemoLayer();
        if (layer->init()) {
            layer->autorelease();
            return layer;
        }
        // A layer whose init() failed has not been handed to the autorelease pool, so it is
        // deleted directly here.
        delete layer;
        return nullptr;
    }

    bool init() override {
        if (!Layer::init()) return false;
        addChild(LayerColor::create(Color4B(36, 22, 58, 255), kDesignW, kDesignH), -1);

        // The picture: the logo of the asset tree, else a generated disc; it pulses.
        Sprite* picture = FileUtils::getInstance()->isFileExist("ui/bg/logo.png") ? Sprite::create("ui/bg/logo.png")
                                                                                   : nullptr;
        if (!picture) {
            Texture2D* t = generatedTexture("demo:disc", 200, 200, [](int x, int y) {
                return disc(x, y, 200, Color3B(255, 196, 64), Color3B(232, 64, 120), 0.04f);
            });
            if (t) picture = Sprite::createWithTexture(t);
        }
        if (picture) {
            // Makes the longer side 220 units whatever the picture's size: the 200 pixel disc gets
            // scale 1.1 and pulses up to 1.188.
            const float fit = 220.f / std::max(picture->getContentSize().width, picture->getContentSize().height);
            picture->setScale(fit);
            picture->setPosition(kDesignW / 2, 760);
            picture->runAction(RepeatForever::create(
                Sequence::create(ScaleTo::create(0.8f, fit * 1.08f), ScaleTo::create(0.8f, fit))));
            addChild(picture);
        }

        // A drummer armature beating time and a fountain of sparks, from the demo's own files.
        const char* rig = "demo/rig/drummer.ExportJson";
        // The armature data has to be registered before Armature::create can find "drummer" by
        // name, hence the order of the two tests.
        if (FileUtils::getInstance()->isFileExist(rig) && ArmatureDataManager::getInstance()->addArmatureFileInfo(rig)) {
            if (Armature* drummer = Armature::create("drummer")) {
                drummer->setPosition(110, 655);
                drummer->getAnimation()->play("beat");
                addChild(drummer);
            }
        }
        // Above the drummer, a guitarist skeleton strumming; it changes into its stage jacket and
        // back every third round.
        const char* guitaristJson = "demo/spine/guitarist.json";
        if (FileUtils::getInstance()->isFileExist(guitaristJson)) {
            if (SkeletonAnimation* guitarist =
                    SkeletonAnimation::createWithJsonFile(guitaristJson, "demo/spine/guitarist.atlas", 1.f)) {
                guitarist->setPosition(100, 805);
                guitarist->setAnimation(0, "strum", true);
                // The listener belongs to the skeleton it captures, so it holds a plain pointer; a
                // counted reference would keep the skeleton alive through itself. The flag lives
                // in the closure between calls: count 3 puts the jacket on, count 6 takes it off.
                guitarist->setCompleteListener([guitarist, stage = false](spTrackEntry*, int loopCount) mutable {
                    if (loopCount % 3 != 0) return;
                    stage = !stage;
                    guitarist->setSkin(stage ? "stage" : "default");
                });
                addChild(guitarist);
            }
        }
        if (FileUtils::getInstance()->isFileExist("demo/sparkle.plist")) {
            if (ParticleSystemQuad* sparks = ParticleSystemQuad::create("demo/sparkle.plist")) {
                sparks->setPosition(530, 680);
                addChild(sparks);
            }
        }
        // An animated GIF from the asset tree, played as a sprite for ever (repeat 0).
        if (FileUtils::getInstance()->isFileExist("demo/dancer.gif")) {
            if (InstantGif* gif = InstantGif::create("demo/dancer.gif", 0)) {
                gif->setScale(1.4f);
                gif->setPosition(530, 860);
                addChild(gif);
            }
        }

        if (Label* title = makeLabel("Band Style \xE4\xB9\x90\xE9\x98\x9F", 56)) {  // 乐队
            title->setPosition(kDesignW / 2, 590);
            addChild(title);
        }
        if ((_hint = makeLabel("Tap or drag to paint", 28))) {
            _hint->setTextColor(Color4B(255, 214, 120, 255));
            _hint->setPosition(kDesignW / 2, 530);
            addChild(_hint);
        }

        // The canvas: a render texture that touches paint into, framed by a draw node.
        _canvas = RenderTexture::create(560, 400);
        if (_canvas) {
            _canvas->setPosition(kDesignW / 2, 260);
            addChild(_canvas);
            DrawNode* frame = DrawNode::create();
            // The canvas is centred on (320, 260) and so covers x 40 to 600 and y 60 to 460; the
            // frame runs 2 units outside it. Keep the two in step when moving or resizing either.
            frame->drawRect(Vec2(38, 58), Vec2(602, 462), Color4F(1, 1, 1, 0.6f));
            addChild(frame);
            // The brush is white so that the colour set for each stamp shows unchanged, and its
            // soft edge lets neighbouring stamps blend into a line.
            _brush = Sprite::createWithTexture(generatedTexture("demo:brush", 40, 40, [](int x, int y) {
                return disc(x, y, 40, Color3B::WHITE, Color3B::WHITE, 0.5f);
            }));
            // A first stroke, so the canvas shows something before any touch.
            _canvas->beginWithClear(0.08f, 0.05f, 0.14f, 1.f);
            _canvas->end();
            // The 61 stamps run from x 40 to 520 with y between 90 and 310, in canvas pixels, so
            // the whole wave stays on the 560 x 400 canvas.
            for (int i = 0; i <= 60; ++i) {
                const float x = 40 + i * 8.f, y = 200 + 110 * std::sin(i * 0.12f);
                stamp(Vec2(x, y));
            }
        }

        auto* touch = EventListenerTouchOneByOne::create();
        // Stamping here lets a tap without a move leave a mark; returning true claims the touch so
        // that its moves are delivered.
        touch->onTouchBegan = [this](Touch* t, Event*) {
            stamp(canvasPixel(t->getLocation()));
            return true;
        };
        touch->onTouchMoved = [this](Touch* t, Event*) { stroke(t->getPreviousLocation(), t->getLocation()); };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, this);

        auto* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [this](EventKeyboard::KeyCode code, Event*) {
            if (code != EventKeyboard::KeyCode::KEY_BACK) return;
            ENGINE_LOG(Info, kTag, "back key");
            if (_hint) _hint->setString("Back key: the game would ask to quit");
        };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
        return true;
    }

private:
    // The canvas node has its origin in the middle while painting counts from the lower left
    // corner, so half of 560 x 400 is added: world (320, 260) becomes local (0, 0) and then pixel
    // (280, 200). These halves must follow the canvas size.
    Vec2 canvasPixel(const Vec2& world) const {
        Vec2 local = _canvas ? _canvas->convertToNodeSpace(world) : world;
        return local + Vec2(280, 200);
    }
    // One pass of stamps every few pixels from a to b (world points).
    void stroke(const Vec2& a, const Vec2& b) {
        if (!_canvas || !_brush) return;
        Vec2 pa = canvasPixel(a), pb = canvasPixel(b);
        const float length = (pb - pa).length();
        // A 60 pixel move gives 10 stamps 6 pixels apart; a move shorter than 12 gives a single
        // stamp at its end. Gaps stay below 12 pixels, well under the 40 pixel brush, so fast
        // drags leave no holes.
        const int steps = std::max(1, int(length / 6));
        _canvas->begin();
        // Starts at 1 because the point a was already stamped by the touch's beginning or by the
        // move before.
        for (int i = 1; i <= steps; ++i) paint(pa + (pb - pa) * (float(i) / float(steps)));
        _canvas->end();
    }
    void stamp(const Vec2& pixel) {
        if (!_canvas || !_brush) return;
        _canvas->begin();
        paint(pixel);
        _canvas->end();
    }
    // Call only between the canvas's begin() and end(): the visit draws into whatever target is
    // bound at that moment.
    void paint(const Vec2& pixel) {
        // The colour walks round a small palette, one step per stamp.
        static const Color3B palette[] = {{255, 120, 160}, {255, 196, 64}, {120, 220, 255}, {170, 140, 255}};
        // Each colour lasts for eight stamps: 0 to 7 take the first, 8 to 15 the second, and stamp
        // 32 is back at the first. The count carries on from one stroke to the next.
        _brush->setColor(palette[(_stamps++ / 8) % 4]);
        _brush->setPosition(pixel);
        _brush->visit();
    }

    RenderTexture* _canvas = nullptr;
    // The brush is never added to the scene, so this reference is what keeps it alive between
    // touches; the canvas and the hint are held by the layer as children.
    RefPtr<Sprite> _brush;
    Label* _hint = nullptr;
    unsigned _stamps = 0;
};

}  // namespace

Scene* DemoApplication::createScene() {
    Scene* scene = Scene::create();
    if (DemoLayer* layer = DemoLayer::create()) scene->addChild(layer);
    // The card sits at z 1, above the layer; if either cannot be built the scene comes up without
    // it.
    if (Node* card = createDemoLayout()) scene->addChild(card, 1);
    return scene;
}

// Returns false only when no view can be created. A view the director already has is reused.
bool DemoApplication::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    GLView* view = director->getOpenGLView();
    if (!view) {
        view = GLView::create("rigGL");
        if (!view) return false;
        view->retain();  // kept for the whole run
        director->setOpenGLView(view);
    }
    // NO_BORDER fills the window by scaling with the larger of the two ratios and cropping the
    // rest: a 1280 x 960 window gets scale 2 and shows 480 of the 960 units of height.
    view->setDesignResolutionSize(kDesignW, kDesignH, ResolutionPolicy::NO_BORDER);
    // As the game's launch: draws differ from run to run unless --seed fixed the generator.
    Random::seedFromClock();
    // The game's start-up adds these; the pages find the game's data the same way.
    FileUtils::getInstance()->addSearchPath("ui/");
    FileUtils::getInstance()->addSearchPath("res/");
    // A page name that matches none of these, "engine" included, falls through to the scene above.
    director->runWithScene(_page == "tools"   ? createToolsDemoScene()
                           : _page == "paint"   ? createPaintDemoScene()
                           : _page == "rewards" ? createRewardsDemoScene()
                           : _page == "hud"     ? createHudDemoScene(false)
                           : _page == "hud-twin" ? createHudDemoScene(true)
                           : _page == "effects" ? createEffectsDemoScene()
                           : _page == "bandname" ? createBandNameDemoScene()
                                              : createScene());
    return true;
}

// Stops the director's main loop while the application is out of sight;
// applicationWillEnterForeground() is its counterpart and must start it again, or the picture
// would stay frozen.
void DemoApplication::applicationDidEnterBackground() {
    ENGINE_LOG(Info, kTag, "entered the background");
    Director::getInstance()->stopAnimation();
}

void DemoApplication::applicationWillEnterForeground() {
    ENGINE_LOG(Info, kTag, "back in the foreground");
    Director::getInstance()->startAnimation();
}

}  // namespace desktop
