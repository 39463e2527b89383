/*
 * Shows a logo on a white screen and then calls a delegate. initWithDelegate starts a fade-in and
 * a hold on the logo, and the delegate runs when that sequence ends. gifLastFrameCallBack is a
 * second route to the same delegate: it stops the music, shows another logo with a sound and hands
 * over after its own delays.
 */
#include "DefaultScene.h"

#include "GifBase.h"
#include "NoBannerNode.h"
#include "QVAudioUtil.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/base/RefPtr.h"
#include "engine/renderer/TextureCache.h"

using namespace engine;

DefaultScene::DefaultScene() = default;

DefaultScene::~DefaultScene() {
    // Children go first so that they let go of their textures; the purge can then find those
    // unused.
    removeAllChildren();
    TextureCache::getInstance()->removeUnusedTextures();
}

Scene* DefaultScene::sceneWithDelegate(const Delegate& delegate) {
    Scene* scene = Scene::create();
    if (scene == nullptr) return nullptr;
    // When the layer cannot be made, the scene is still returned, but empty.
    if (DefaultScene* layer = createWithDelegate(delegate)) scene->addChild(layer);
    return scene;
}

DefaultScene* DefaultScene::createWithDelegate(const Delegate& delegate) {
    auto* layer = new DefaultScene();
    if (layer->initWithDelegate(delegate)) {
        layer->autorelease();
        return layer;
    }
    // autorelease is reached only on success, so a failed layer has to be deleted here.
    delete layer;
    return nullptr;
}

bool DefaultScene::initWithDelegate(const Delegate& delegate) {
    if (!Layer::init()) return false;
    setDelegate(delegate);

    const Size visible = Director::getInstance()->getVisibleSize();
    const Vec2 centre(visible.width * 0.5f, visible.height * 0.5f);

    LayerColor* white = LayerColor::create(Color4B(255, 255, 255, 255), visible.width, visible.height);
    // Makes the position apply to the anchor point instead of the layer's corner, so that the
    // centre can be used.
    white->setIgnoreAnchorPointForPosition(false);
    white->setPosition(centre);
    addChild(white);

    Sprite* logo = Sprite::create(kLogoFile);
    if (logo == nullptr) logo = Sprite::create();  // keeps the timing even without the picture
    logo->setPosition(centre);
    logo->setOpacity(0);
    addChild(logo);
    logo->runAction(Sequence::create(FadeIn::create(kFadeInSeconds), DelayTime::create(kHoldSeconds),
                                     CallFunc::create([this] {
                                         if (_delegate) _delegate();
                                     }),
                                     nullptr));

    addChild(NoBannerNode::create());
    return true;
}

void DefaultScene::onEnter() { Layer::onEnter(); }

void DefaultScene::onExit() { Layer::onExit(); }

void DefaultScene::gifLastFrameCallBack(GifBase* gif) {
    QVAudioUtil::getInstance()->stopBackGroundMusic();

    const Size visible = Director::getInstance()->getVisibleSize();
    Sprite* logo = Sprite::create("bg/default/pavoq_logo.png");
    if (logo == nullptr) logo = Sprite::create();
    // In a 640 x 960 visible area this is (320, 230).
    logo->setPosition(Vec2(visible.width * 0.5f, visible.height * 0.5f - 250.f));
    logo->setOpacity(0);
    addChild(logo);

    // The GIF is kept until the hand-over removes it.
    RefPtr<GifBase> keep(gif);
    // Timeline from this call: 1 s wait, sound, 2 s fade, 2 s hold, hand-over at 5 s. The last
    // lambda's copy of keep holds the GIF that long even if its parent drops it, and the delegate
    // runs before the GIF is removed.
    logo->runAction(Sequence::create(
        DelayTime::create(1.f),
        CallFunc::create([] { QVAudioUtil::getInstance()->playEffect("sound/default/titlesound.mp3", false); }),
        FadeIn::create(2.f), CallFunc::create([] {}), DelayTime::create(2.f), CallFunc::create([this, keep] {
            if (_delegate) _delegate();
            if (keep) keep->removeFromParent();
        }),
        nullptr));
}
