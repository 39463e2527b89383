/*
 * Runs the concert on stage: set-up builds the band, the lit stage, the performer, the tap areas
 * and the HUD, then the entrance timeline leads to the count-down, the timed show and the
 * statistics panel. The steps hand over through timeline callbacks and one repeating clock, and a
 * step whose layout or timeline fails to load passes straight on. The flags _showStarted,
 * _showEnded and _wellDoneShown let the start, the end and the payment happen once, although the
 * clock and the next button can both end the show. The performer is shared with the game data, so
 * it is borrowed from there and detached again on destruction.
 */
#include "LiveScene.h"

#include <cmath>
#include <cstdio>

#include "CSVParse.h"
#include "GameData.h"
#include "IRCManager.h"
#include "NodeHelper.h"
#include "QVAnalysis.h"
#include "QVAudioUtil.h"
#include "RigResolution.h"
#include "SceneEnter.h"
#include "SpineUtils.h"
#include "UIButtonLayer.h"
#include "VirtualCurrencyLayer.h"
#include "engine/2d/Director.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/editor/Armature.h"
#include "engine/editor/ArmatureDataManager.h"
#include "engine/editor/Bone.h"
#include "engine/effects/ParticleSystemQuad.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/platform/UserDefault.h"
#include "engine/renderer/TextureCache.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"

using namespace engine;
using rigFramework::CFVec2;
using rigFramework::SCREEN_SIZE;

namespace {

const char* const kTag = "LiveScene";
const char* const kFloorBone = "floor_1";
const char* const kWallpaperBone = "wallpaper_1";
const char* const kClockDial = "time_bg3";
const char* const kClockHand = "time_node_4";
const char* const kMinuteText = "minute";
const char* const kSecondText = "second";
const char* const kMusicButton = "music";
const char* const kCountSound = "sounds/ui/count.mp3";
const char* const kCameraSound = "sounds/ui/bt_camera.mp3";
const char* const kApplauseSound = "sounds/ui/applause.mp3";
const char* const kLightSound = "sounds/ui/change_light.mp3";
const char* const kMagicSound = "sounds/ui/magic.mp3";
const char* const kApplauseParticle = "particle/applause.plist";
const char* const kLightParticle = "particle/change_light.plist";
// The largest 32-bit signed value, so notes and particles draw above whatever else lies in the
// content layer.
const int kTopZOrder = 2147483647;
// Degrees the clock parts turn over the whole show, not per second.
const float kClockTurn = 150.f;
const float kNoteFade = 0.25f;
const float kNoteRest = 0.5f;

// One performer area: where it lies in the band's space and what a tap on it plays.
struct Area {
    // Becomes the node's name and is the key by which playAreaAnimation finds the row again, so it
    // must be unique in the table.
    const char* name;
    float width, height, x, y;
    bool performer;  // on the performer, else on the band skeleton
    // Tracks 1 to 3 lie over the looping track 0 that startShow fills, so a tap adds a gesture
    // without ending the basic movement. Track 1 appears twice without a clash because the two
    // rows play on different skeletons.
    int track;
    const char* animation;
};
// Read twice: initSpineEventLayer makes one touch node from each row, and playAreaAnimation maps
// the tapped node's name back to its track and animation. A new area needs just a new row here.
const Area kAreas[] = {
    {"npc_left", 100.f, 300.f, -220.f, 0.f, false, 1, "1"},
    {"npc_middle", 220.f, 150.f, -90.f, 180.f, false, 3, "3"},
    {"npc_right", 100.f, 300.f, 150.f, 0.f, false, 2, "2"},
    {"main_role", 220.f, 350.f, -100.f, -200.f, true, 1, "live2"},
};

// The pattern must hold exactly one int conversion, as snprintf can't check it. Text beyond 127
// characters is cut off.
std::string format(const char* pattern, int n) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}

// The same for two ints, in pattern order: "%d_%d.png" with 2 and 3 gives "2_3.png".
std::string format(const char* pattern, int n, int m) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, n, m);
    return text;
}

Vec2 screenCentre() { return Vec2(SCREEN_SIZE.width * 0.5f, SCREEN_SIZE.height * 0.5f); }

// A one-shot particle system; null (logged) when the description is missing.
ParticleSystemQuad* burst(const char* file) {
    ParticleSystemQuad* particle = ParticleSystemQuad::create(file);
    if (!particle) {
        ENGINE_LOG(Warn, kTag, "no particle %s", file);
        return nullptr;
    }
    // The system leaves its parent by itself once it has burnt out, so callers add it to a layer
    // and keep no pointer.
    particle->setAutoRemoveOnFinish(true);
    return particle;
}

// True only when the skeleton exists and has each named slot. It's asked before any picture is
// swapped, so that an instrument made of several slots isn't left half changed. The first missing
// slot is logged and ends the check.
bool hasSlots(SkeletonRenderer* skeleton, std::initializer_list<std::string> slots) {
    if (!skeleton) return false;
    for (const std::string& slot : slots)
        if (!skeleton->findSlot(slot)) {
            ENGINE_LOG(Warn, kTag, "no slot %s: its instrument keeps the skeleton's own picture", slot.c_str());
            return false;
        }
    return true;
}

// The slot shows the picture (its own when the picture is missing).
void showOnSlot(SkeletonRenderer* skeleton, const std::string& slot, const std::string& picture) {
    // The texture comes through the cache, so a picture used before isn't loaded again. When it
    // can't be had, the slot isn't touched.
    if (Texture2D* texture = TextureCache::getInstance()->addImage(picture))
        SpineUtils::changeDisplay(skeleton, slot, texture);
    else
        ENGINE_LOG(Warn, kTag, "no picture %s for slot %s", picture.c_str(), slot.c_str());
}

// Hides a slot with alpha 0 or shows it with 1 without touching its attachment. A null skeleton or
// an unknown slot is passed over silently, so callers can list slots freely.
void setSlotAlpha(SkeletonRenderer* skeleton, const char* slot, float alpha) {
    if (!skeleton) return;
    if (spSlot* s = skeleton->findSlot(slot)) s->color.a = alpha;
}

}  // namespace

// The scene is returned even when the layer's set-up fails; it's then empty.
Scene* LiveScene::createScene() {
    Scene* scene = Scene::create();
    if (LiveScene* layer = create()) scene->addChild(layer);
    return scene;
}

LiveScene* LiveScene::create() {
    auto* layer = new LiveScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    // The layer isn't in the autorelease pool yet at this point, so a plain delete is its one
    // release.
    delete layer;
    return nullptr;
}

// Loads the phrase names before init runs. A missing table counts as zero rows and leaves the list
// empty, which phraseIndex answers with -1. The loop starts at row 1, so row 0 never becomes a
// phrase.
LiveScene::LiveScene() {
    CSVParse* table = CSVParse::create(kMusicTable, false);
    const uint32_t rows = table ? table->getRows() : 0;
    for (uint32_t row = 1; row < rows; ++row) _musicClips.emplace_back(table->getDatas(row, kMusicColumn));
    if (_musicClips.empty())
        ENGINE_LOG(Warn, kTag, "no phrases in %s: the music button plays no phrase", kMusicTable);
}

LiveScene::~LiveScene() {
    // The performer belongs to the game data: it leaves the band before the band goes (unless
    // another scene has taken it meanwhile).
    if (_performer) {
        // Only a parent belonging to this scene is left: the band skeleton, or the content layer
        // that initDressSpine falls back to when there is no band.
        Node* parent = _performer->getParent();
        if (parent && (parent == _bandSkeleton || parent == getContentLayer())) _performer->removeFromParent();
    }
    // Undoes the registration made in initLiveRig.
    ArmatureDataManager::getInstance()->removeArmatureFileInfo(kStageExport);
}

// The order matters. The band must exist before the performer is hung on it, the armature before
// its bones place the floor and wallpaper, and both skeletons before their instruments are
// dressed. Only a missing layout fails the set-up; a missing skeleton or armature is logged and
// the scene goes on without it.
bool LiveScene::init() {
    if (!GuitarGameBaseLayer::initWithCSBFile(kLayout)) return false;
    initLiveSpine();
    initLiveRig();
    initDressSpine();
    initStageElement();
    initSpineEventLayer();
    initUi();
    return true;
}

// --- set-up ---------------------------------------------------------------------------------

void LiveScene::initLiveSpine() {
    _bandSkeleton = SkeletonAnimation::createWithJsonFile(kBandSkeleton, kBandAtlas, 1.f);
    if (!_bandSkeleton) {
        ENGINE_LOG(Error, kTag, "no band skeleton %s: the stage has no band", kBandSkeleton);
        // The member stays null and later steps allow for that: the performer goes to the content
        // layer, no tap areas are made and the band's animations are skipped.
        return;
    }
    _bandSkeleton->setPosition(screenCentre());
    addToContentLayer(_bandSkeleton, kBandZOrder, 0);
}

void LiveScene::initLiveRig() {
    auto* data = ArmatureDataManager::getInstance();
    // Drops a registration left by an earlier stage, so the add below starts from a clean entry.
    data->removeArmatureFileInfo(kStageExport);
    data->addArmatureFileInfo(kStageExport);
    _stageArmature = Armature::create(kStageArmature);
    if (!_stageArmature) {
        ENGINE_LOG(Error, kTag, "no armature %s in %s: the stage stays empty", kStageArmature, kStageExport);
        return;
    }
    _stageArmature->setPosition(screenCentre());
    addToContentLayer(_stageArmature, kStageZOrder, 0);
    // Plays the first animation, the same one endShow returns to after the light changes.
    _stageArmature->getAnimation()->playWithIndex(0, -1, -1);
}

// Puts the singer on stage. A model already held by the game data is taken over with the outfit it
// wears; otherwise a new one is made, handed to the game data and stripped to a basic look. Either
// way it ends up as a child of the band skeleton, so it must run after initLiveSpine.
void LiveScene::initDressSpine() {
    GameData* game = GameData::getInstance();
    const int32_t modelId = game->getModeId();
    SkeletonAnimation* model = game->getDressModel();
    if (!model) {
        model = SkeletonAnimation::createWithJsonFile(kDressSkeleton, kDressAtlas, 1.f);
        if (!model) {
            ENGINE_LOG(Error, kTag, "no dress model %s: the band plays without its singer", kDressSkeleton);
            return;
        }
        game->setDressModel(model);
        // The look of a performer who skipped the boutique.
        for (int i = 1; i <= 6; ++i) {
            setSlotAlpha(model, format("coat_%d", i).c_str(), 0.f);
            setSlotAlpha(model, format("dress_%d", i).c_str(), 0.f);
        }
        // Starts at 2, unlike the loop above: bottoms_1 keeps its own alpha, so the basic look
        // isn't left without it.
        for (int i = 2; i <= 5; ++i) setSlotAlpha(model, format("bottoms_%d", i).c_str(), 0.f);
    }
    _performer = model;
    model->setScale(0.5f);
    // The mode id picks the skin by name: id 2 wears "model2".
    model->setSkin(format("model%d", modelId));
    // Relative to the band skeleton, whose origin is the screen centre. Without a band the screen
    // centre is added below, which gives the same spot on the screen.
    model->setPosition(Vec2(0.f, -200.f));
    // Holds a reference while the model changes parents. Removal drops the old parent's reference,
    // and without this one the model could be freed before the new parent takes it.
    RefPtr<SkeletonAnimation> keep(model);
    if (model->getParent()) model->removeFromParent();
    if (_bandSkeleton) {
        _bandSkeleton->addChild(model);
    } else {
        model->setPosition(screenCentre() + Vec2(0.f, -200.f));
        addToContentLayer(model, kBandZOrder, 0);
    }
    // From here on the changes apply to a new model and to one that comes dressed: the microphone
    // is shown and three clothing slots are hidden whatever was chosen before.
    setSlotAlpha(model, "microphone_1", 1.f);
    for (const char* hidden : {"top_2", "dress_2", "dress_5"}) setSlotAlpha(model, hidden, 0.f);
    // The "guitardiy" slot is turned on just for guitar index 1; with another index its alpha
    // stays as it came.
    if (game->getIndexByType("guitar") == 1) setSlotAlpha(model, "guitardiy", 1.f);
}

// Puts a chosen picture where a bone of the stage armature lies. The sprite starts with picture 1
// and then takes the chosen texture, so a missing choice still leaves picture 1: floor index 3
// tries "ui/stage/floor/3.png" over "ui/stage/floor/1.png".
void LiveScene::placeStagePicture(const char* bone, const char* pattern, int64_t index) {
    Bone* b = _stageArmature ? _stageArmature->getBone(bone) : nullptr;
    if (!b) {
        ENGINE_LOG(Warn, kTag, "no bone %s on the stage: its picture is left out", bone);
        return;
    }
    const std::string first = format(pattern, 1);
    const std::string chosen = format(pattern, static_cast<int>(index));
    Sprite* picture = Sprite::create(first);
    if (!picture) {
        ENGINE_LOG(Warn, kTag, "no picture %s", first.c_str());
        // An empty sprite stands in, so that the chosen texture can still be shown on it.
        picture = Sprite::create();
    }
    if (Texture2D* texture = TextureCache::getInstance()->addImage(chosen)) {
        picture->setTexture(texture);
        // The rect still has the first picture's size, or none for the empty sprite, so it's set
        // to the whole of the new texture.
        picture->setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
    } else {
        ENGINE_LOG(Warn, kTag, "no picture %s: the first one shows", chosen.c_str());
    }
    // The bone's place is in the armature's space, so it goes through world space into this
    // layer's. It's read once at set-up: the picture doesn't follow the bone when the light
    // animations move it.
    const BaseData* world = b->getWorldInfo();
    const Vec2 at = convertToNodeSpace(_stageArmature->convertToWorldSpace(Vec2(world->x, world->y)));
    picture->setPosition(at);
    addToBgLayer(picture, 0, 0);
}

// Dresses the stage with the player's choices. The slot names are fixed and the chosen index goes
// into the file name: bass 2 puts "ui/live/bass/2_1.png" to "2_3.png" on the slots bass_1_1 to
// bass_1_3.
void LiveScene::initStageElement() {
    GameData* game = GameData::getInstance();
    placeStagePicture(kFloorBone, "ui/stage/floor/%d.png", game->getFloorIdx());
    placeStagePicture(kWallpaperBone, "ui/stage/wallpaper/%d.png", game->getWallpaperIdx());

    const int microphone = static_cast<int>(game->getMicrophoneIdx());
    if (hasSlots(_performer, {"microphone_1"}))
        showOnSlot(_performer, "microphone_1", format("ui/live/microphone/%d.png", microphone));
    const int drum = static_cast<int>(game->getDrumIdx());
    if (hasSlots(_bandSkeleton, {"drum_1"})) showOnSlot(_bandSkeleton, "drum_1", format("ui/live/drum/%d.png", drum));
    const int piano = static_cast<int>(game->getPianoIdx());
    if (hasSlots(_bandSkeleton, {"piano_1_1", "piano_1_2"}))
        for (int part = 1; part <= 3; ++part)
            showOnSlot(_bandSkeleton, "piano_1_" + std::to_string(part),
                       format("ui/live/piano/%d_%d.png", piano, part));
    const int bass = static_cast<int>(game->getBassIdx());
    if (hasSlots(_bandSkeleton, {"bass_1_1", "bass_1_2", "bass_1_3"}))
        for (int part = 1; part <= 3; ++part)
            showOnSlot(_bandSkeleton, "bass_1_" + std::to_string(part),
                       format("ui/live/bass/%d_%d.png", bass, part));
}

// Lays the touch nodes over the musicians. They are children of the band skeleton, so they share
// its position and scale, and without a band there are none.
void LiveScene::initSpineEventLayer() {
    if (!_bandSkeleton) return;
    for (const Area& a : kAreas) {
        // Alpha 0 keeps the area unseen; it serves only as a rectangle for the touch test.
        LayerColor* area = LayerColor::create(Color4B(255, 160, 0, 0), a.width, a.height);
        area->setPosition(Vec2(a.x, a.y));
        area->setName(a.name);
        _bandSkeleton->addChild(area, kAreaZOrder);
        _performerAreas.pushBack(area);
    }
    layerClick();
}

// Gives each area its own listener, so the event's current target tells which one was tapped. A
// tap counts when it begins and ends inside the area without a sideways swipe between.
void LiveScene::layerClick() {
    if (_performerAreas.empty()) return;
    auto* listener = EventListenerTouchOneByOne::create();
    // The touch goes on to listeners further down, so the areas don't block what lies beneath
    // them.
    listener->setSwallowTouches(false);
    auto inside = [](Touch* touch, Event* event) {
        Node* area = event->getCurrentTarget();
        if (!area) return false;
        // Tested in the area's own space, so the result holds wherever the band stands and however
        // it is scaled. The edges count as inside.
        const Vec2 local = area->convertToNodeSpace(touch->getLocation());
        const Size size = area->getContentSize();
        return local.x >= 0.f && local.y >= 0.f && local.x <= size.width && local.y <= size.height;
    };
    listener->onTouchBegan = [this, inside](Touch* touch, Event* event) {
        if (!inside(touch, event)) return false;
        // One flag serves the listeners of all areas; it's reset when an area accepts a touch.
        _touchMoved = false;
        return true;
    };
    listener->onTouchMoved = [this](Touch* touch, Event*) {
        // Compares the horizontal step since the last move event, not the whole way from the
        // start. Vertical movement doesn't cancel a tap.
        if (!_touchMoved && std::fabs(touch->getDelta().x) > kTapSlop) _touchMoved = true;
    };
    listener->onTouchEnded = [this, inside](Touch* touch, Event* event) {
        if (!_touchMoved && inside(touch, event)) playAreaAnimation(event->getCurrentTarget()->getName());
    };
    listener->onTouchCancelled = [](Touch*, Event*) {};
    EventDispatcher* dispatcher = getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(listener, _performerAreas.at(0));
    // A listener object can be registered once only, so the first area takes the original and the
    // others take clones, which carry the same callbacks.
    for (size_t i = 1; i < _performerAreas.size(); ++i)
        dispatcher->addEventListenerWithSceneGraphPriority(listener->clone(), _performerAreas.at(i));
}

// Queues the area's animation once, without looping. It's added and not set, so quick repeated
// taps play one after another on the track instead of cutting each other off. An unknown name does
// nothing.
void LiveScene::playAreaAnimation(const std::string& areaName) {
    for (const Area& a : kAreas) {
        if (areaName != a.name) continue;
        SkeletonAnimation* target = a.performer ? _performer : _bandSkeleton;
        if (target) target->addAnimation(a.track, a.animation, false, 0.f);
        return;
    }
}

void LiveScene::initUi() {
    _buttonLayer = UIButtonLayer::create(kButtonLayout, false);
    if (_buttonLayer) {
        _buttonLayer->setCaptureLayers({getBgLayer(), getContentLayer()});
        _buttonLayer->setDelegate([this](Ref* sender, ui::Widget::TouchEventType phase) { uiClick(sender, phase); });
        addToUILayer(_buttonLayer, kHudZOrder, 0);
        _buttonLayer->playUIAction("default", false);
        // Must come before any use of nextButton and uiClick, since both go by the new name; under
        // the old one the button would not be found.
        _buttonLayer->rename(kDoneButton, kNextButton, kNextImage);
        if (!nextButton()) ENGINE_LOG(Warn, kTag, "no %s in %s: the show has no next button", kDoneButton, kButtonLayout);
    } else {
        ENGINE_LOG(Error, kTag, "no HUD %s", kButtonLayout);
    }
    // The first call, made before the show starts: it writes the full time and counts as second 0,
    // which the end test in updateTimeLabel relies on.
    updateTimeLabel();
}

// Looked up afresh on each call. It's null without a HUD or a button of that name, so callers test
// it.
Node* LiveScene::nextButton() const {
    return _buttonLayer ? _buttonLayer->findViewByName<Node>(_buttonLayer->getRootNode(), kNextButton) : nullptr;
}

// --- buttons --------------------------------------------------------------------------------

void LiveScene::uiClick(Ref* sender, ui::Widget::TouchEventType phase) {
    if (phase != ui::Widget::TouchEventType::ENDED) return;
    // Gives null for a null sender as well as for one that isn't a node.
    auto* node = dynamic_cast<Node*>(sender);
    if (!node) return;
    const std::string name = node->getName();
    if (name == kNextButton) {
        // A press after the end (the clock's, or a second one) changes nothing.
        if (_showEnded) return;
        // The show ends and is paid first, then the finished flag is stored. The flag is written
        // on this path alone; a show that runs out by the clock doesn't set it.
        endShow();
        UserDefault* store = UserDefault::getInstance();
        store->setBoolForKey(kFinishedKey, true);
        store->flush();
    } else if (name == kMapButton) {
        leaveToMap();
    }
}

// Serves the stage effects by the name of the pressed node; other names do nothing. The effects
// are independent of the show's flags, and each one copes with its own missing picture or
// particle.
void LiveScene::onButtonClick(Ref* sender, ui::Widget::TouchEventType phase) {
    if (phase != ui::Widget::TouchEventType::ENDED) return;
    auto* node = dynamic_cast<Node*>(sender);
    if (!node) return;
    const std::string name = node->getName();
    if (name == "light") {
        changeLight();
    } else if (name == kMusicButton) {
        changeMusic();
    } else if (name == "particle") {
        changeParticle();
    } else if (name == "btn_photos") {
        if (_buttonLayer) _buttonLayer->showPhotoFrame();
        QVAudioUtil::getInstance()->playEffect(kCameraSound);
    } else if (name == "handclap") {
        QVAudioUtil::getInstance()->playEffect(kApplauseSound);
        if (ParticleSystemQuad* applause = burst(kApplauseParticle)) addToUILayer(applause, 0, 0);
    }
}

void LiveScene::changeLight() {
    // Steps through the animations "1" to "4" and starts over: counter 3 plays "4", counter 4
    // plays "1" again.
    if (_stageArmature) _stageArmature->getAnimation()->play(std::to_string(_lightCounter % 4 + 1), 1, -1);
    ++_lightCounter;
    if (ParticleSystemQuad* light = burst(kLightParticle)) {
        // Centred, 200 below the top edge.
        light->setPosition(CFVec2(SCREEN_SIZE.width * 0.5f, SCREEN_SIZE.height - 200.f, false, false));
        addToContentLayer(light, kTopZOrder);
    }
    QVAudioUtil::getInstance()->playEffect(kLightSound);
}

void LiveScene::changeParticle() {
    // Cycles through effects 1 to 3: counter 2 gives 3, counter 3 gives 1 again. The counter moves
    // on even when a file is missing, so one bad file can't hold up the cycle.
    const int effect = _particleCounter % 3 + 1;
    const std::string file = format("particle/effects%d.plist", effect);
    if (ParticleSystemQuad* particle = burst(file.c_str())) {
        // Only the first effect is placed at the centre; the other two keep the position they were
        // created with.
        if (effect == 1) particle->setPosition(CFVec2(SCREEN_SIZE.width * 0.5f, SCREEN_SIZE.height * 0.5f, false, false));
        addToContentLayer(particle, kTopZOrder);
    }
    ++_particleCounter;
    QVAudioUtil::getInstance()->playEffect(kMagicSound);
}

// Sends a note flying up from the music button, pays one fan when it has faded, and plays the song
// phrase that belongs to the current moment of the show.
void LiveScene::changeMusic() {
    NodeHelper* helper = NodeHelper::getInstance();
    const std::string picture = format("res/assets_ld/loading/note_%d.png", helper->randomI(1, 8));
    // A draw from 5 to 9 becomes a scale of 0.5 to 0.9.
    const float scale = helper->randomF(5, 9, 2) / 10.f;
    Sprite* note = Sprite::create(picture);
    if (!note) {
        ENGINE_LOG(Warn, kTag, "no note picture %s: the note flies unseen", picture.c_str());
        // The empty sprite still runs the actions below, and the fan is paid by one of them.
        note = Sprite::create();
    }
    note->setScale(scale);
    Node* source = findViewByName<Node>(_root, kMusicButton);
    if (source) {
        const Size size = source->getContentSize();
        // The button's centre, taken through world space because button and note have different
        // parents.
        note->setPosition(convertToNodeSpace(source->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f))));
    } else {
        ENGINE_LOG(Warn, kTag, "no node %s: the note starts at the screen centre", kMusicButton);
        note->setPosition(screenCentre());
    }
    addToContentLayer(note, kTopZOrder, 0);
    const Vec2 to(static_cast<float>(helper->randomI(0, 640)), static_cast<float>(helper->randomI(900, 1000)));
    // The order carries the payment: flight and turn together, then the fade, then the fan, then a
    // short rest and the removal. The fan goes through the visible counter when there is one, else
    // straight to the currency manager.
    note->runAction(Sequence::create(
        Spawn::create(MoveTo::create(kNoteFlight, to), RotateBy::create(kNoteFlight, 360.f), nullptr),
        FadeOut::create(kNoteFade), CallFunc::create([this] {
            if (_fansCounter)
                _fansCounter->addVirtualCurrency(1);
            else
                IRCManager::getInstance()->addVGC(1);
        }),
        DelayTime::create(kNoteRest), RemoveSelf::create(), nullptr));

    // The tick count of the show clock picks the phrase, so presses close together repeat the same
    // one.
    const int32_t phrase = phraseIndex(_tickCounter, _musicClips.size());
    if (phrase >= 0) QVAudioUtil::getInstance()->playModelEffect(kPhraseFolder + _musicClips[phrase], kPhraseDuration);
}

// Maps a clock tick to a phrase: ticks 0 to kTicksPerPhrase - 1 give 0, the next kTicksPerPhrase
// give 1, and so on. With 4 phrases the result stays at 3 however late it gets. A negative tick
// counts as 0, and -1 means there is nothing to play.
int32_t LiveScene::phraseIndex(int32_t tick, size_t phraseCount) {
    if (phraseCount == 0) return -1;
    const int32_t last = static_cast<int32_t>(phraseCount) - 1;
    const int32_t i = (tick < 0 ? 0 : tick) / kTicksPerPhrase;
    return i > last ? last : i;
}

// --- the count-down and the show clock ------------------------------------------------------

void LiveScene::showCountDown() {
    QVAudioUtil::getInstance()->playEffect(kCountSound);
    _countDown = NodeHelper::getInstance()->loadCSB(kCountDownLayout);
    if (!_countDown) {
        ENGINE_LOG(Error, kTag, "no count-down %s: the show starts at once", kCountDownLayout);
        startShow();
        return;
    }
    // The loaded layout takes the size of the visible screen, and doLayout then arranges its
    // children to match.
    _countDown->setContentSize(Director::getInstance()->getVisibleSize());
    ui::Helper::doLayout(_countDown);
    addToUILayer(_countDown, kCountDownZOrder, 0);
    _countDownTimeline = NodeHelper::getInstance()->getActionTimeLine(kCountDownLayout, _countDown);
    if (!_countDownTimeline) {
        ENGINE_LOG(Error, kTag, "no timeline in %s: the show starts at once", kCountDownLayout);
        startShow();
        return;
    }
    _countDownTimeline->setLastFrameCallFunc([this] {
        LiveScene* self = this;  // startShow destroys this closure
        self->startShow();
    });
    _countDownTimeline->play("in", false);
}

// The single entry to the running show, reached from the count-down's last frame or from its
// fallbacks; the flag makes further calls harmless.
void LiveScene::startShow() {
    if (_showStarted) return;
    _showStarted = true;
    // Destroys the closure that may be calling this method right now, which is why that closure
    // copies its pointer to a local first.
    if (_countDownTimeline) _countDownTimeline->clearLastFrameCallFunc();
    // Loops on track 0, the base under the tap animations.
    if (_performer) _performer->addAnimation(0, "live1", true, 0.f);
    if (_bandSkeleton) _bandSkeleton->addAnimation(0, "0", true, 0.f);
    QVAudioUtil::getInstance()->playBackGroundMusic(kSong, false);
    // Counterpart of the lockScreen call in onEnter.
    NodeHelper::getInstance()->unlockScreen(this);
    beginTimeAnimation();
    // The button was hidden at the end of the entrance; it comes back after a delay, so the show
    // can't be skipped at once.
    scheduleOnce(
        [this](float) {
            // Not once the show has ended: the button would offer a second end.
            if (Node* next = nextButton(); next && !_showEnded) next->setVisible(true);
        },
        kNextButtonDelay, kShowNextTimer);
    if (_countDown) {
        // The timeline that called this runs on the node: the node leaves after the call.
        RefPtr<Node> countDown(_countDown);
        // Cleared before the removal, so the member doesn't point at a node that has left the
        // screen.
        _countDown = nullptr;
        countDown->removeFromParent();
    }
}

// Starts the turning clock parts and the counting timer. They run separately: the turn is only for
// show, and the end of the show comes from the counted seconds.
void LiveScene::beginTimeAnimation() {
    for (const char* name : {kClockDial, kClockHand}) {
        Node* hand = findViewByName<Node>(_root, name);
        if (!hand) {
            ENGINE_LOG(Warn, kTag, "no clock part %s: the clock still counts", name);
            continue;
        }
        hand->runAction(RotateTo::create(static_cast<float>(kShowSeconds), hand->getRotation() + kClockTurn));
    }
    schedule(
        [this](float) {
            // The ticks do two jobs: every kTicksPerSecond of them make a second for the label,
            // and changeMusic picks its phrase by them.
            ++_tickCounter;
            if (_tickCounter % kTicksPerSecond == 0) updateTimeLabel();
        },
        kClockInterval, kClockTimer);
}

// Writes the remaining time, then counts one second. The call from initUi shows the full time, the
// clock's calls follow, and the one that writes 00:00 raises the count to kShowSeconds + 1 and
// ends the show. An extra call from elsewhere would shorten the show by a second.
void LiveScene::updateTimeLabel() {
    const int remaining = kShowSeconds - _elapsedSeconds;
    auto* minute = findViewByName<ui::Text>(_root, kMinuteText);
    auto* second = findViewByName<ui::Text>(_root, kSecondText);
    // Split into two texts with leading zeros: 75 seconds left show as 01 and 15.
    if (minute) minute->setString(format("%02d", remaining / 60));
    if (second) second->setString(format("%02d", remaining % 60));
    if ((!minute || !second) && _elapsedSeconds == 0)
        ENGINE_LOG(Warn, kTag, "no clock texts %s/%s in %s: the clock runs unseen", kMinuteText, kSecondText, kLayout);
    ++_elapsedSeconds;
    if (_elapsedSeconds == kShowSeconds + 1) endShow();
}

// Ends the show once, for the clock and the next button alike. The timers stop before the panel
// appears, so no later tick or delayed button can follow it.
void LiveScene::endShow() {
    if (_showEnded) return;
    _showEnded = true;
    for (const char* name : {kClockDial, kClockHand})
        if (Node* hand = findViewByName<Node>(_root, name)) hand->stopAllActions();
    unschedule(kClockTimer);
    // Cancels the delayed button when the show ends before it has appeared.
    unschedule(kShowNextTimer);
    if (Node* next = nextButton()) next->setVisible(false);
    showWellDone();
    // Empties all tracks, including taps still queued, so the musicians stop while the panel is
    // up.
    if (_performer) _performer->clearTracks();
    if (_bandSkeleton) _bandSkeleton->clearTracks();
    if (_stageArmature) _stageArmature->getAnimation()->playWithIndex(0, -1, -1);
}

// --- life cycle -----------------------------------------------------------------------------

bool LiveScene::onBackKeyDown() {
    leaveToMap();
    return true;
}

void LiveScene::onEnter() {
    GuitarGameBaseLayer::onEnter();
    QVAnalysis::getInstance()->beginEvent(kAnalyticsEvent);
    // Stays locked through the entrance and the count-down; startShow unlocks it.
    NodeHelper::getInstance()->lockScreen(this);
}

void LiveScene::onEnterTransitionDidFinish() {
    GuitarGameBaseLayer::onEnterTransitionDidFinish();
    if (_firstEntrance) {
        _firstEntrance = false;
        if (_buttonLayer) _buttonLayer->playEnterAction();
    }
    // Back on stage once the show runs: no second count-down.
    if (_showStarted) return;
    // Hidden until the delayed timer of startShow shows it again.
    if (Node* next = nextButton()) next->setVisible(false);
    // Without an entrance timeline there is no last frame to wait for, so the count-down begins
    // directly.
    if (!_timeline) {
        showCountDown();
        return;
    }
    _timeline->setLastFrameCallFunc([this] {
        LiveScene* self = this;  // the call below destroys this closure
        self->_timeline->clearLastFrameCallFunc();
        self->showCountDown();
    });
    _timeline->play("in", false);
}

void LiveScene::onExit() {
    GuitarGameBaseLayer::onExit();
    // The performer outlives this scene in the game data, so its concert animations are cleared
    // before another scene takes it.
    if (_performer) _performer->clearTracks();
    QVAnalysis::getInstance()->endEvent(kAnalyticsEvent);
}

// Statistics panel

#include <algorithm>
#include <cstdio>

#include "GameData.h"
#include "IRCManager.h"
#include "LvManager.h"
#include "NodeHelper.h"
#include "QVAudioUtil.h"
#include "RigResolution.h"
#include "SceneEnter.h"
#include "TodoManager.h"
#include "VirtualCurrencyLayer.h"
#include "engine/2d/Director.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/effects/ParticleSystemQuad.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

namespace {

// The panel's rows, in order; the sixth row is the player's level.
const char* const kStatisticsModules[] = {"HairDesignScene", "MakeUpScene", "DressUpScene", "GuitarDiyScene",
                                          "StageScene"};
constexpr int kStarCount = 5;
constexpr int kFansPerUse = 10;
// The praise picture needs more stars than this, so it appears for four or five.
constexpr int kPraiseStars = 3;
const char* const kPraisePicture = "res/assets_ld/live/statistics/Perfect.png";
const char* const kLevelIcon = "res/assets_ld/live/statistics/module6_%d.png";
const char* const kPanelParticle = "particle/pop_up.plist";
const char* const kPanelSound = "sounds/ui/pop_up_window.mp3";
const char* const kScoreSound = "sounds/ui/show_score.mp3";
const char* const kOkSound = "sounds/ui/bt_common.mp3";

// The pattern must hold one int conversion, as with format above.
std::string numbered(const char* pattern, int n) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}

// Accepts null, so the result of a lookup can be passed in directly.
void setNumber(ui::Text* text, int64_t value) {
    if (text) text->setString(std::to_string(value));
}

// A row's bar and text; a row the layout lacks is left out.
void fillRow(Node* panel, int row, float percent, int64_t fans) {
    // Rows are counted from 1: row 2 is the node "module_2", and the bar and text are searched for
    // inside it, as their names repeat in each row.
    Node* node = NodeHelper::getInstance()->findViewByName<Node>(panel, numbered("module_%d", row));
    if (!node) return;
    if (auto* bar = NodeHelper::getInstance()->findViewByName<ui::LoadingBar>(node, "fans_LoadingBar"))
        bar->setPercent(percent);
    setNumber(NodeHelper::getInstance()->findViewByName<ui::Text>(node, "fans"), fans);
}

}  // namespace

// Counts the show, builds the statistics panel, pays the level's fans and resets the cycle's
// records. Counting, paying and resetting don't depend on the panel, so they happen even when its
// layout is missing.
void LiveScene::showWellDone() {
    // The show ends once, whichever way it ends first: no second count, panel or payment.
    if (_wellDoneShown) return;
    _wellDoneShown = true;

    UserDefault* store = UserDefault::getInstance();
    // A missing key counts as 0, so the first show stores 1. It's written before updateModuleUI,
    // which shows this number.
    store->setIntegerForKey(kLiveNumberKey, store->getIntegerForKey(kLiveNumberKey, 0) + 1);
    store->flush();
    // Past five finished tasks the panel still has five stars and an entrance for them.
    const int32_t stars = std::clamp<int32_t>(TodoManager::getInstance()->getFinishedTaskNumber(), 1, kStarCount);

    NodeHelper* helper = NodeHelper::getInstance();
    _statisticsPanel = helper->loadCSB(kStatisticsLayout, "");
    if (_statisticsPanel) {
        _statisticsPanel->setContentSize(Director::getInstance()->getVisibleSize());
        ui::Helper::doLayout(_statisticsPanel);
        _statisticsTimeline = helper->getActionTimeLine(kStatisticsLayout, _statisticsPanel);
        if (stars > kPraiseStars)
            if (auto* praise = helper->findViewByName<Sprite>(_statisticsPanel, "praise")) praise->setTexture(kPraisePicture);
        helper->findViewByName<ui::Button>(_statisticsPanel, "btn_ok",
                                           [this](Ref* sender, ui::Widget::TouchEventType phase) {
                                               onWellDoneBtnClicked(sender, phase);
                                           });
        // Hides the stars that weren't earned, from the last one down: with 3 stars, star_5 and
        // star_4 go.
        for (int n = kStarCount; n > stars; --n)
            if (Node* star = helper->findViewByName<Node>(_statisticsPanel, numbered("star_%d", n))) star->setVisible(false);
    } else {
        ENGINE_LOGE("LiveScene: no statistics panel in %s; the show is counted and paid, the map button leads on",
                    kStatisticsLayout);
    }

    // Must run before the records are cleared below, since it reads them.
    updateModuleUI();

    if (_statisticsTimeline) {
        // A plain pointer for the closure: a RefPtr held inside the timeline's own callback would
        // keep the timeline alive through itself.
        editor::ActionTimeline* timeline = _statisticsTimeline.get();
        timeline->setLastFrameCallFunc([timeline] {
            timeline->play("standby", true);
            // Comes last because it destroys the running closure together with the pointer it
            // holds.
            timeline->clearLastFrameCallFunc();
        });
        // One entrance for each number of stars: four stars play "in_4", then "standby" loops.
        timeline->play(numbered("in_%d", stars), false);
    }
    if (_statisticsPanel) addToUILayer(_statisticsPanel, kPanelZOrder, 0);
    if (ParticleSystemQuad* particle = ParticleSystemQuad::create(kPanelParticle)) {
        particle->setAutoRemoveOnFinish(true);
        addToUILayer(particle, 0, 0);
    }
    QVAudioUtil::getInstance()->playEffect(kPanelSound, false);

    // The next cycle of play starts here, whatever the player does next.
    TodoManager::getInstance()->resetTodoList();
    // Clearing these before updateModuleUI would leave its module rows at zero.
    GameData::getInstance()->toolUseCounts.clear();
    GameData::getInstance()->moduleProgress.clear();

}

// Fills the five module rows, the level row and the totals, and pays the level's fans. It has a
// payment in it, so it must run once per show; showWellDone sees to that.
void LiveScene::updateModuleUI() {
    const GameData* data = GameData::getInstance();
    int64_t total = 0;
    int row = 1;
    for (const char* module : kStatisticsModules) {
        // A module the player skipped has no entry and counts as 0 progress and 0 uses.
        const auto ratio = data->moduleProgress.find(module);
        const auto count = data->toolUseCounts.find(module);
        const float progress = ratio == data->moduleProgress.end() ? 0.f : ratio->second;
        // The braces widen the count to 64 bits before the multiplication, so a large count can't
        // overflow. 7 uses show as 70 fans.
        const int64_t fans = int64_t{count == data->toolUseCounts.end() ? 0 : count->second} * kFansPerUse;
        // Truncated: a sixth is 16; past 1 the bar shows full.
        fillRow(_statisticsPanel, row++, static_cast<float>(static_cast<int64_t>(progress * 100.f)), fans);
        total += fans;
    }

    LvManager* levels = LvManager::getInstance();
    const int32_t level = levels->getLevel();
    const int32_t levelFans = levels->getFansNumberByLevel(level);  // draws its random part once
    // The loop has left row at 6, the level's row, whose bar is always full. The amount drawn
    // above is reused for the total and the payment, so the three agree.
    fillRow(_statisticsPanel, row, 100.f, levelFans);
    NodeHelper* helper = NodeHelper::getInstance();
    if (auto* icon = helper->findViewByName<Sprite>(_statisticsPanel, "module6_icon"))
        icon->setTexture(numbered(kLevelIcon, level));
    if (level < 1)
        if (Node* bg = helper->findViewByName<Node>(_statisticsPanel, "module6_bg")) bg->setVisible(false);
    // The sum of the five module rows and the level's fans, for display.
    setNumber(helper->findViewByName<ui::Text>(_statisticsPanel, "fans_q"), total + levelFans);

    // Only the level's fans are paid; the module rows were paid during play.
    const Vec2 centre(rigFramework::SCREEN_SIZE.width * 0.5f, rigFramework::SCREEN_SIZE.height * 0.5f);
    if (_fansCounter) {
        _fansCounter->addVirtualCurrencyWithAction(levelFans, centre, true);
    } else {
        ENGINE_LOGE("LiveScene: no fans counter, %d level fans credited without the star", levelFans);
        IRCManager::getInstance()->addVGC(levelFans);
    }
    QVAudioUtil::getInstance()->playEffect(kScoreSound, false);

    // Already includes this show.
    setNumber(helper->findViewByName<ui::Text>(_statisticsPanel, "concert_q"),
              UserDefault::getInstance()->getIntegerForKey(kLiveNumberKey, 0));
}

// The panel's only way out: it's taken off the screen and the map scene is entered.
void LiveScene::onWellDoneBtnClicked(Ref*, ui::Widget::TouchEventType phase) {
    if (phase != ui::Widget::TouchEventType::ENDED) return;
    if (_statisticsPanel) {
        _statisticsPanel->removeFromParent();
        // The parent has let the panel go, so the member lets go of it too.
        _statisticsPanel = nullptr;
    }
    SceneEnter::getInstance()->enterScene(SceneEnter::MAP, ADS_TYPE_FULLSCREEN);
    QVAudioUtil::getInstance()->playEffect(kOkSound, false);
}
