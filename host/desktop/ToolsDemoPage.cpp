#include "ToolsDemoPage.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <string>
#include <vector>

#include "DemoPage.h"
#include "Component/effect/After_6.h"
#include "Component/effect/Before_3.h"
#include "Component/effect/Default_1.h"
#include "Component/effect/LogicData.h"
#include "Component/effect/LogicEyeMask_1.h"
#include "Component/effect/Logic_10_Type.h"
#include "Component/effect/Logic_11_Remover.h"
#include "Component/effect/UsingLipGross.h"
#include "Component/effect/UsingShadow_4.h"
#include "Component/helper/CSVParse.h"
#include "Component/helper/QVAudioUtil.h"
#include "Component/runtimeLibs/tool_core/Effect.h"
#include "Component/runtimeLibs/tool_core/RuntimeFactory.h"
#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolManager.h"
#include "Component/runtimeLibs/tool_core/ToolPageControl.h"
#include "Component/runtimeLibs/tool_core/ToolTableReader.h"
#include "Component/runtimeLibs/tool_effect/LogicCanvas.h"
#include "Component/runtimeLibs/tool_effect/LogicEvents.h"
#include "Component/runtimeLibs/tool_effect/Logic_4.h"
#include "Component/runtimeLibs/tool_effect/Logic_7.h"
#include "Component/runtimeLibs/tool_effect/Logic_CalcDistance.h"
#include "Component/runtimeLibs/tool_effect/Logic_MakeUp.h"
#include "Component/runtimeLibs/tool_effect/Logic_VerticallyErase.h"
#include "Component/smearnode/SmearBone.h"
#include "engine/2d/Director.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/editor/Armature.h"
#include "engine/editor/ArmatureDataManager.h"
#include "engine/editor/Bone.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/platform/FileUtils.h"
#include "engine/text/Label.h"

using namespace engine;

namespace desktop {
namespace {

const char* const kTag = "tools demo";
const char* const kTable = "demo/tools/DemoTools.csv";
const char* const kBust = "demo/tools/bust.ExportJson";

// Where things stand on the 640 x 960 design area.
const Vec2 kMirrorCentre(320, 600);
const Vec2 kBustOrigin(320, 345);
// The face's oval as drawn: what the sponge's coverage counts over.
const Rect kFaceRect(216, 467, 208, 236);
const Vec2 kMeterCentre(320, 274);
constexpr float kBarHeight = 230.f;
constexpr float kToolBottom = 40.f;
constexpr float kReturnTime = 0.25f;
constexpr int kNotches = 5;
constexpr int kMaxGlitter = 40;
const Vec2 kClearAt(575, 920);
// The lip swatches stand on the glass left of the bust while the LIPS tool's page shows.
const Vec2 kSwatchTop(162, 500);
constexpr float kSwatchGap = 52.f;
constexpr int kLipColours = 3;
constexpr int kLipsPage = 4;
// The game logics' pages: PAINT, FOAM, PARTS, WIPE, MASKS.
constexpr int kPaintPage = 8;
constexpr int kWipePage = 11;
// What the PAINT page's swatches recolour, and the canvases the WIPE page's remover works.
const char* const kPaintTools[] = {"lash", "gloss", "rouge", "glow", "band"};
const char* const kRemoverBones[] = {"lash", "blush", "headband"};
// The switches (the lash style on PAINT, the remover's mode on WIPE) under CLEAR.
const Vec2 kSwitchAt(575, 862);
// The last logic event and its name, on a strip at the top of the glass.
const Vec2 kEventAt(320, 800);
// The polisher's dirt is gone after this much rubbing (the logic's default is meant for hair).
constexpr int32_t kPolishDistance = 1500;
// A cleared canvas is empty once its fade is over; the bust's own pictures go back then.
constexpr float kRefillDelay = LogicCanvas::kFadeDuration + 0.1f;
const char* const kPressWatch = "press watch";

// Bones that are canvases from the start, so that the painting tools take them over: empty ones
// for what a tool lays down (blush, face paint), and ones showing the bone's own picture for
// what a tool paints over (the eyes, the lips).
struct Canvas {
    const char* bone;
    const char* picture;
    bool filled;
};
const Canvas kCanvases[] = {{"blush", "demo/tools/blush_clear.png", false},
                            {"facepaint", "demo/tools/facepaint_clear.png", false},
                            {"eye_l", "demo/tools/eye.png", true},
                            {"eye_r", "demo/tools/eye.png", true},
                            {"lips", "demo/tools/lips.png", true},
                            {"lash", "demo/tools/lash_clear.png", false},
                            {"headband", "demo/tools/headband_clear.png", false}};
const char* const kCanvasBrush = "demo/tools/brush_soft.png";
const char* const kHiddenStickers[] = {"star_1", "star_2"};
// Hidden until a tool shows them: the stickers the finder finds, the freckles the dotter dots, and
// the eye-mask slots (an eye's skin shows its mask only while one is on).
const char* const kHiddenParts[] = {"freckle_1", "freckle_2", "freckle_3"};
const char* const kMaskSlots[] = {"mask_l", "mask_r"};
const char* const kBonesShownAgain[] = {"spot_1", "spot_2", "dirt_1", "dirt_2", "dirt_3", "mud_1", "mud_2", "mud_3",
                                        "brow", "sticker_star", "sticker_heart"};

std::string swatchImage(int index, bool lit) {
    return "ui/makeup/demo_lip/swatch_" + std::to_string(index) + (lit ? "_on.png" : ".png");
}

void setDisplayOpacity(Armature* bust, const char* bone, uint8_t opacity) {
    Bone* b = bust ? bust->getBone(bone) : nullptr;
    if (Node* display = b ? b->getDisplayRenderNode() : nullptr) display->setOpacity(opacity);
}

// A pressed button swells and settles.
void popButton(Node* n) {
    n->stopAllActions();
    n->setScale(1.f);
    n->runAction(Sequence::create(ScaleTo::create(0.08f, 1.2f), ScaleTo::create(0.12f, 1.f)));
}

enum Badge { kBegin, kMove, kDone, kClick, kCancel, kNo, kBadgeCount };
const char* const kBadgeNames[kBadgeCount] = {"begin", "move", "done", "click", "cancel", "no"};

std::string badgeImage(int badge, bool lit) {
    return std::string("demo/tools/badge_") + kBadgeNames[badge] + (lit ? "_on.png" : "_off.png");
}

class ToolsPage : public Layer {
public:
    static ToolsPage* create() { return createPage<ToolsPage>(); }

    bool init() override {
        if (!Layer::init()) return false;
        add("demo/tools/room.png", Vec2(320, 480), -10);
        add("demo/tools/mirror.png", kMirrorCentre, 0);
        add("demo/tools/title.png", Vec2(320, 906), 8);
        add("demo/tools/tray.png", Vec2(320, 122), 1);
        addBust();
        // The tool manager and what its logics add (bubbles, particles) sit over the bust.
        _work = Node::create();
        addChild(_work, 3);
        addBadges();
        addMeter();
        addEventStrip();
        addButtons();
        return true;
    }

    void onEnter() override {
        Layer::onEnter();
        ToolManager* manager = ToolManager::getInstance();
        manager->clear(true);
        manager->clearToolfnCall();
        manager->registerManager(_work, 10);
        loadTools();
        manager->setToolBeginCallback([this](Tool*) {
            _outcome = Outcome::Used;
            light(kBegin);
        });
        manager->setToolMoveCallback([this](Tool* t) { toolMoved(t); });
        manager->setToolEndCallback([this](Tool* t) {
            light(kDone);
            toolEnded(t);
            pressEnded();
        });
        manager->setToolClickCallback([this](Tool*) {
            _outcome = Outcome::Clicked;
            light(kClick);
            pressEnded();
        });
        // Asked at a press's touch-down (and again before its use starts or as it ends as a tap):
        // the first asking with a new touch is where the press starts.
        manager->setTouchToolCallback([this](Tool* t) {
            if (t && t->getCurrentTouch() != _pressTouch.get()) pressStarted(t);
            return !t || t->getConfigData("locked") != "1";
        });
        manager->setToolNotUseCallback([this](Tool* t) { refused(t); });
        EventDispatcher* events = getEventDispatcher();
        // Every logic event lights its badge and names what it was about on the glass.
        const std::pair<const char*, Badge> lit[] = {{LogicEvents::kBegin, kBegin},
                                                     {LogicEvents::kMove, kMove},
                                                     {LogicEvents::kDone, kDone},
                                                     {LogicEvents::kClick, kClick}};
        for (const auto& [event, badge] : lit) {
            const std::string name = event;
            const Badge b = badge;
            _listeners.push_back(events->addCustomEventListener(name, [this, name, b](EventCustom* e) {
                auto* data = static_cast<LogicData*>(e->getUserData());
                light(b);
                showEvent(name, data ? data->name : std::string());
            }));
        }
        _listeners.push_back(events->addCustomEventListener(LogicEvents::kBegin, [this](EventCustom* e) {
            if (Tool* t = toolOf(e); t && t->getToolTag() == "comb" && _bust) _bust->getAnimation()->play("comb");
        }));
        _listeners.push_back(events->addCustomEventListener(LogicEvents::kDone, [this](EventCustom* e) {
            Tool* t = toolOf(e);
            if (!t) return;
            if (t->getToolTag() == "comb" && _bust) _bust->getAnimation()->play("idle");
            if (t->getToolTag() == "foam") handFoamToSweepers();
            if (t->getToolTag() == "finder") stickerFound(static_cast<LogicData*>(e->getUserData())->name);
        }));
        _listeners.push_back(events->addCustomEventListener(LogicEvents::kClick, [this](EventCustom* e) {
            Tool* t = toolOf(e);
            if (!t) return;
            if (t->getToolTag() == "wand") popStar(convertToNodeSpace(t->getReponsePos()));
            if (_bust) _bust->getAnimation()->play("happy");
        }));
    }

    void onExit() override {
        for (EventListenerCustom* l : _listeners) getEventDispatcher()->removeEventListener(l);
        _listeners.clear();
        ToolManager* manager = ToolManager::getInstance();
        manager->clearToolfnCall();
        manager->clear(true);
        unschedule("foam meter");
        unschedule(kPressWatch);
        _pressTool.reset();
        _pressTouch.reset();
        _handed.clear();
        Layer::onExit();
    }

private:
    enum class Outcome { None, Used, Clicked, Refused };

    Sprite* add(const std::string& image, const Vec2& at, int z) { return addPicture(this, image, at, z); }

    static Tool* toolOf(EventCustom* e) {
        auto* data = static_cast<LogicData*>(e->getUserData());
        return data ? data->tool : nullptr;
    }

    void addBust() {
        if (!ArmatureDataManager::getInstance()->addArmatureFileInfo(kBust)) return;
        _bust = Armature::create("bust");
        if (!_bust) return;
        _bust->setPosition(kBustOrigin);
        _bust->getAnimation()->play("idle");
        // Back to breathing after a one-off movement.
        _bust->getAnimation()->setMovementEventCallFunc([this](Armature*, MovementEventType type, const std::string& id) {
            if (type == COMPLETE && id == "happy") _bust->getAnimation()->play("idle");
        });
        addChild(_bust, 2);
        setBlush(0.f);
        for (const Canvas& c : kCanvases) {
            Bone* bone = _bust->getBone(c.bone);
            SmearBone* canvas = bone ? SmearBone::createWithBone(bone, c.picture, kCanvasBrush) : nullptr;
            if (!canvas) {
                ENGINE_LOGE("%s: the canvas of bone %s cannot be made", kTag, c.bone);
                continue;
            }
            canvas->antiAliasing();
            if (c.filled) canvas->drawSelf();
        }
        for (const char* sticker : kHiddenStickers) setDisplayOpacity(_bust, sticker, 0);
        for (const char* part : kHiddenParts) setDisplayOpacity(_bust, part, 0);
        for (const char* slot : kMaskSlots) setDisplayOpacity(_bust, slot, 0);
    }

    // After CLEAR: the canvases that showed the bust's own pictures show them again, the
    // stickers hide again, the spots and the dirt come back.
    void refillBust() {
        for (const Canvas& c : kCanvases) {
            if (!c.filled) continue;
            SmearBone* canvas = LogicCanvas::displayOf(_bust->getBone(c.bone));
            if (!canvas) continue;
            canvas->setTarget(c.picture);
            canvas->drawSelf();
        }
        for (const char* sticker : kHiddenStickers) setDisplayOpacity(_bust, sticker, 0);
        for (const char* part : kHiddenParts) setDisplayOpacity(_bust, part, 0);
        for (const char* bone : kBonesShownAgain) setDisplayOpacity(_bust, bone, 255);
    }

    void addBadges() {
        // Three down each side of the frame.
        for (int b = 0; b < kBadgeCount; ++b) {
            const float x = b < 3 ? 92.f : 548.f;
            const float y = 720.f - float(b % 3) * 110.f;
            _badges[b] = add(badgeImage(b, false), Vec2(x, y), 6);
        }
        // The move count rides in a bubble on the MOVE badge's corner, shown from the first move.
        if (!_badges[kMove]) return;
        const Vec2 corner = _badges[kMove]->getPosition() + Vec2(30, -24);
        _countBubble = add("demo/tools/count.png", corner, 7);
        if (_countBubble) _countBubble->setVisible(false);
        _moveCount = makeLabel("", 20);
        if (_moveCount) {
            _moveCount->setTextColor(Color4B(59, 29, 46, 255));
            _moveCount->setPosition(corner);
            addChild(_moveCount, 8);
        }
    }

    // CLEAR in the room's top corner and the lip swatches, on a layer over everything, so that
    // they answer before the tools and the active wand.
    void addButtons() {
        Layer* layer = Layer::create();
        addChild(layer, 30);
        _clear = Sprite::create("demo/tools/btn_clear.png");
        if (_clear) {
            _clear->setPosition(kClearAt);
            layer->addChild(_clear);
        }
        for (const char* image : {"demo/tools/btn_style_1.png", "demo/tools/btn_erase.png"}) {
            Sprite* button = Sprite::create(image);
            if (!button) continue;
            button->setPosition(kSwitchAt);
            button->setVisible(false);
            layer->addChild(button);
            (std::string(image).find("style") != std::string::npos ? _styleSwitch : _modeSwitch) = button;
        }
        for (int i = 0; i < kLipColours; ++i) {
            _swatches[i] = Sprite::create(swatchImage(i + 1, i == 0));
            if (!_swatches[i]) continue;
            _swatches[i]->setPosition(kSwatchTop - Vec2(0, kSwatchGap * float(i)));
            _swatches[i]->setVisible(false);
            layer->addChild(_swatches[i]);
        }
        auto* touch = EventListenerTouchOneByOne::create();
        touch->setSwallowTouches(true);
        touch->onTouchBegan = [this](Touch* t, Event*) { return buttonPressed(t->getLocation()); };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, layer);
    }

    static bool hits(Node* n, const Vec2& world) {
        return n && n->isVisible() && n->getBoundingBox().containsPoint(n->getParent()->convertToNodeSpace(world));
    }

    bool buttonPressed(const Vec2& at) {
        if (hits(_clear, at)) {
            clearAll();
            return true;
        }
        for (int i = 0; i < kLipColours; ++i) {
            if (!hits(_swatches[i], at)) continue;
            pickLipColour(i + 1);
            return true;
        }
        if (hits(_styleSwitch, at)) {
            switchLashStyle();
            return true;
        }
        if (hits(_modeSwitch, at)) {
            switchRemoverMode();
            return true;
        }
        return false;
    }

    // The next lipstick strokes paint ui/makeup/demo_lip/<index>.png; what is painted stays. On
    // the PAINT page the swatch goes to each of its painting tools: the lashes and the gloss take
    // it at once, the rouge, the glow and the band at their next press.
    void pickLipColour(int index) {
        std::vector<std::string> tags = {"lips"};
        if (_page == kPaintPage) tags.assign(std::begin(kPaintTools), std::end(kPaintTools));
        for (const std::string& tag : tags) {
            Tool* t = _bar ? _bar->getTool(tag) : nullptr;
            if (auto* logic = t ? dynamic_cast<Logic_MakeUp*>(t->getLogic()) : nullptr) logic->updateIndex(index);
        }
        (_page == kPaintPage ? _paintColour : _lipColour) = index;
        showSwatches();
        if (Sprite* s = _swatches[index - 1]) {
            s->stopAllActions();
            s->setScale(1.f);
            s->runAction(Sequence::create(ScaleTo::create(0.08f, 1.25f), ScaleTo::create(0.12f, 1.f)));
        }
    }

    // The swatches show on the LIPS and PAINT pages, the colour each page last picked lit.
    void showSwatches() {
        const bool shown = _page == kLipsPage || _page == kPaintPage;
        const int picked = _page == kPaintPage ? _paintColour : _lipColour;
        for (int i = 0; i < kLipColours; ++i) {
            if (!_swatches[i]) continue;
            _swatches[i]->setVisible(shown);
            _swatches[i]->setTexture(swatchImage(i + 1, i + 1 == picked));
        }
    }

    // STYLE 1 / STYLE 2: the lashes' style, which reaches the canvas with the colour given again.
    void switchLashStyle() {
        Tool* t = _bar ? _bar->getTool("lash") : nullptr;
        auto* lash = t ? dynamic_cast<Logic_10_Type*>(t->getLogic()) : nullptr;
        if (!lash) return;
        const int style = lash->getType() == 1 ? 2 : 1;
        lash->setType(style);
        lash->updateIndex(long(_paintColour));
        _styleSwitch->setTexture("demo/tools/btn_style_" + std::to_string(style) + ".png");
        popButton(_styleSwitch);
    }

    // PAINT / ERASE: what the remover does at its next press.
    void switchRemoverMode() {
        Tool* t = _bar ? _bar->getTool("remover") : nullptr;
        auto* remover = t ? dynamic_cast<Logic_11_Remover*>(t->getLogic()) : nullptr;
        if (!remover) return;
        const bool erase = remover->getPaintType() != SmearNode::ERASE;
        remover->setPaintType(erase ? SmearNode::ERASE : SmearNode::PAINT);
        // The button names the mode it is in.
        _modeSwitch->setTexture(erase ? "demo/tools/btn_erase.png" : "demo/tools/btn_paint.png");
        popButton(_modeSwitch);
    }

    void pageShown(int page) {
        _page = page;
        showSwatches();
        if (_styleSwitch) _styleSwitch->setVisible(page == kPaintPage);
        if (_modeSwitch) _modeSwitch->setVisible(page == kWipePage);
        // The remover works the canvases of the page it is shown with: the PAINT page's.
        if (page != kWipePage) return;
        Tool* t = _bar ? _bar->getTool("remover") : nullptr;
        if (auto* remover = t ? dynamic_cast<Logic_11_Remover*>(t->getLogic()) : nullptr) {
            remover->clearScribbleNodes();
            remover->setPendingBoneNames(std::vector<std::string>(std::begin(kRemoverBones), std::end(kRemoverBones)));
        }
    }

    // Every tool's logic clears what it made (canvases fade out and empty, bubbles fade away);
    // then the bust is as it was at the start: the mud mask, spots, dirt and hidden stickers
    // back, the rectangles taken afresh, the meter empty.
    void clearAll() {
        ENGINE_LOG(Info, kTag, "clear");
        if (!_bar) return;
        std::vector<Tool*> refreshed;
        for (int p = 1; p <= _bar->getPageCount(); ++p)
            for (int i = 1; Tool* t = _bar->getTool(p, i); ++i) {
                if (OperateLogic* logic = t->getLogic()) logic->clearResults();
                refreshed.push_back(t);
            }
        _handed.clear();
        unschedule("foam meter");
        _polishDone = false;
        _covered.reset();
        _litNotches = 0;
        showMeter(0.f);
        setBlush(0.f);
        if (_bust) refillBust();
        for (Tool* t : refreshed) {
            const std::string tag = t->getToolTag();
            if (tag == "sponge") t->setPrecentRect(kFaceRect);
            // A new refresh shows the whole mask again and takes the rectangles anew.
            if (tag == "wipe" || tag == "finder" || tag == "concealer" || tag == "cloth" || tag == "polisher" ||
                tag == "towel" || tag == "feather" || tag == "peel" || tag == "trim" || tag == "scrub" || tag == "dotter") {
                if (OperateLogic* logic = t->getLogic()) logic->setData(t->getToolBean());
            }
        }
        // The canvases the bust paints over are empty once their fade ends: their pictures return.
        unschedule("refill");
        scheduleOnce([this](float) {
            if (_bust) refillBust();
        }, kRefillDelay, "refill");
    }

    // The foam puff's bubbles go to the shower and the dryer when a press ends; the shower's
    // progress is measured against what it was handed.
    void handFoamToSweepers() {
        Tool* foam = _bar ? _bar->getTool("foam") : nullptr;
        if (!foam || !foam->getLogic()) return;
        Vector<Node*> live;
        for (Node* bubble : foam->getLogic()->getLogicResults())
            if (bubble->getParent()) live.pushBack(bubble);
        if (live.empty()) return;
        if (Tool* t = _bar->getTool("shower"))
            if (auto* shower = dynamic_cast<Logic_VerticallyErase*>(t->getLogic())) shower->addNode(live);
        if (Tool* t = _bar->getTool("dryer"))
            if (auto* dryer = dynamic_cast<Logic_4*>(t->getLogic())) dryer->addNode(live);
        _handed = live;
        _showerDone = false;
        if (!isScheduled("foam meter")) schedule([this](float) { showFoamLeft(); }, 0.1f, "foam meter");
    }

    // The star meter shows how much of the handed foam the shower and the dryer took away.
    void showFoamLeft() {
        if (_handed.empty()) return;
        size_t left = 0;
        for (Node* bubble : _handed)
            if (bubble->getParent()) ++left;
        showMeter(1.f - float(left) / float(_handed.size()));
    }

    void toolEnded(Tool* t) {
        if (!t) return;
        const std::string tag = t->getToolTag();
        if (tag == "shower" && !_showerDone) {
            auto* shower = dynamic_cast<Logic_VerticallyErase*>(t->getLogic());
            if (shower && shower->isLogicFinished()) {
                _showerDone = true;
                celebrate(Vec2(320, 560));
            }
        } else if (tag == "polisher" && !_polishDone) {
            auto* polisher = dynamic_cast<Logic_CalcDistance*>(t->getLogic());
            if (polisher && polisher->isLogicDone()) {
                _polishDone = true;
                celebrate(Vec2(320, 400));
            }
        }
    }

    // A star pops beside the sticker just found (a bone's display runs no actions of its own).
    void stickerFound(const std::string& bone) {
        Bone* b = _bust ? _bust->getBone(bone) : nullptr;
        Node* display = b ? b->getDisplayRenderNode() : nullptr;
        if (!display) return;
        const Size size = display->getContentSize();
        celebrate(convertToNodeSpace(display->convertToWorldSpace(Vec2(size.width, size.height))));
    }

    void celebrate(const Vec2& at) {
        popStar(at);
        if (_bust) _bust->getAnimation()->play("happy");
    }

    void addMeter() {
        add("demo/tools/meter.png", kMeterCentre, 4);
        _fill = Sprite::create("demo/tools/meter_fill.png");
        if (_fill) {
            _fill->setAnchorPoint(Vec2(0, 0.5f));
            _fill->setPosition(kMeterCentre + Vec2(-206, 0));
            _fillWidth = _fill->getContentSize().width;
            _fillHeight = _fill->getContentSize().height;
            _fill->setTextureRect(Rect(0, 0, 0, _fillHeight));
            addChild(_fill, 5);
        }
        for (int i = 0; i < kNotches; ++i) {
            _notches[i] = add("demo/tools/notch_off.png", kMeterCentre + Vec2(-164.f + 82.f * float(i), 0), 6);
        }
    }

    // The strip that names the last logic event: "logic_done mud_1".
    void addEventStrip() {
        add("demo/tools/event.png", kEventAt, 6);
        _eventName = makeLabel("", 18);
        if (!_eventName) return;
        _eventName->setTextColor(Color4B(59, 29, 46, 255));
        _eventName->setPosition(kEventAt);
        addChild(_eventName, 7);
    }

    void showEvent(const std::string& event, const std::string& name) {
        if (_eventName) _eventName->setString(name.empty() ? event : event + " " + name);
    }

    static Label* makeLabel(const std::string& text, float size) {
        const char* font = "fonts/zhankugaoduanhei.ttf";
        if (FileUtils::getInstance()->isFileExist(font)) {
            if (Label* l = Label::createWithTTF(text, font, size)) return l;
        }
        return Label::createWithSystemFont(text, "", size);
    }

    void loadTools() {
        _bar = ToolPageControl::create(kBarHeight);
        if (!_bar) return;
        _bar->setPosition(Vec2(320, kBarHeight / 2));
        _bar->setMarginBottom(kToolBottom);
        _bar->setTouchLock(false);
        addChild(_bar, 20);
        ToolManager* manager = ToolManager::getInstance();
        addTableTools(kTable, _bust, _bar, [this](Tool* tool) {
            if (tool->getConfigData("coverage") == "1") {
                tool->setPrecentEnable(true);
                tool->setPrecentRect(kFaceRect);
                tool->setPrecentDelegate([this](Tool* t, float) { covered(t); });
            }
            if (tool->getToolTag() == "wand") _wand = tool;
        });
        _bar->setIndicate("ui/public/pages_d.png", "ui/public/pages_s.png");
        _bar->setPageChaneCallback([this](int page) { pageShown(page); });
        addPads();
        if (Tool* t = _bar->getTool("polisher"))
            if (auto* polisher = dynamic_cast<Logic_CalcDistance*>(t->getLogic())) polisher->setMonitorDistance(kPolishDistance);
        // The wand answers taps that hit no tool until another tool is picked up.
        if (_wand) manager->enterActive(_wand);
    }

    // A soft pad under each slot of each page, so a tool's place shows while it is away.
    void addPads() {
        for (int p = 1; p <= _bar->getPageCount(); ++p) {
            Layer* page = _bar->getPages().at(size_t(p - 1));
            int n = 0;
            while (_bar->getTool(p, n + 1)) ++n;
            // Where the bar centres its tools: tool i of n at (2i - 1) / 2n of the page's width.
            for (int i = 1; i <= n; ++i) {
                Sprite* pad = Sprite::create("demo/tools/pad.png");
                if (!pad) return;
                pad->setPosition(Vec2(page->getContentSize().width * float(2 * i - 1) / float(2 * n), kToolBottom + 8));
                page->addChild(pad, -1);
            }
        }
    }

    void light(Badge b) {
        if (_badges[b]) _badges[b]->setTexture(badgeImage(b, true));
    }

    void toolMoved(Tool* t) {
        light(kMove);
        ++_moves;
        if (_moveCount) _moveCount->setString(std::to_string(std::min(_moves, 999)));
        if (_countBubble) _countBubble->setVisible(true);
        if (t && t->getToolTag() == "glitter" && _moves % 5 == 0) sprinkle(convertToNodeSpace(t->getActionPos()));
    }

    // --- a press's badges --------------------------------------------------------------
    // A new press turns every badge off; it is watched until the manager lets it go.
    void pressStarted(Tool* t) {
        pressEnded();  // one still open was cut short by this one (a second finger)
        _pressTool = t;
        _pressTouch = t->getCurrentTouch();
        _outcome = Outcome::None;
        _moves = 0;
        for (int b = 0; b < kBadgeCount; ++b) _badges[b]->setTexture(badgeImage(b, false));
        if (_moveCount) _moveCount->setString("");
        if (_countBubble) _countBubble->setVisible(false);
        schedule([this](float) { watchPress(); }, kPressWatch);
    }

    // A swipe that turns the pages takes the press out of use with no callback: the manager
    // keeps the tool but no longer drives it. A press taken over by another ends as well.
    void watchPress() {
        ToolManager* manager = ToolManager::getInstance();
        if (manager->getCurrentTool() != _pressTool.get() || !manager->isInUse()) pressEnded();
    }

    // A press that ended with neither a use nor a click, nor a refusal, was given up: a swipe
    // that turned the pages, a second finger, a cancelled touch.
    void pressEnded() {
        if (!_pressTool) return;
        _pressTool.reset();
        unschedule(kPressWatch);
        if (_outcome == Outcome::None) light(kCancel);
    }

    void refused(Tool* t) {
        _outcome = Outcome::Refused;
        light(kNo);
        QVAudioUtil::getInstance()->playEffect("demo/tools/refuse.mp3", false);
        if (!t) return;
        if (_padlock) _padlock->removeFromParent();
        _padlock = Sprite::create("ui/public/lock.png");
        if (!_padlock) return;
        Vec2 slot = convertToNodeSpace(t->convertToWorldSpace(Vec2(t->getContentSize().width / 2, t->getContentSize().height / 2)));
        _padlock->setPosition(slot);
        _padlock->setScale(0.2f);
        _padlock->runAction(Sequence::create(EaseBackOut::create(ScaleTo::create(0.25f, 1.4f)), DelayTime::create(1.2f),
                                             FadeOut::create(0.3f), RemoveSelf::create()));
        addChild(_padlock, 30);
    }

    // The sponge found a new cell: the page keeps every cell any stroke has touched.
    void covered(Tool* t) {
        const Vec2 p = t->getReponsePos();
        const Size cell(kFaceRect.size.width / Tool::kGridSide, kFaceRect.size.height / Tool::kGridSide);
        // Whole points first, as the tool counts its own cells.
        const int dx = int(p.x - kFaceRect.getMinX()), dy = int(p.y - kFaceRect.getMinY());
        const int column = std::min(int(float(dx) / cell.width), Tool::kGridSide - 1);
        const int row = std::min(int(float(dy) / cell.height), Tool::kGridSide - 1);
        if (column < 0 || row < 0) return;
        _covered.set(size_t(row * Tool::kGridSide + column));
        const float coverage = float(_covered.count()) / float(Tool::kCellCount);
        showMeter(coverage);
        setBlush(coverage);
    }

    // The fill follows f (0 to 1); a notch lights, with a pop, for each fifth reached.
    void showMeter(float f) {
        f = std::clamp(f, 0.f, 1.f);
        if (_fill) _fill->setTextureRect(Rect(0, 0, std::round(_fillWidth * f), _fillHeight));
        const int lit = std::min(int(f * kNotches + 1e-4f), kNotches);
        for (int i = 0; i < kNotches; ++i) {
            if (!_notches[i]) continue;
            _notches[i]->setTexture(i < lit ? "demo/tools/notch_on.png" : "demo/tools/notch_off.png");
            if (i >= _litNotches && i < lit)
                _notches[i]->runAction(Sequence::create(ScaleTo::create(0.1f, 1.35f), ScaleTo::create(0.15f, 1.f)));
        }
        _litNotches = lit;
    }

    void setBlush(float coverage) {
        if (!_bust) return;
        for (const char* name : {"cheek_l", "cheek_r"}) {
            if (Bone* bone = _bust->getBone(name)) bone->setOpacity(uint8_t(std::lround(40 + 215 * coverage)));
        }
    }

    void popStar(const Vec2& at) {
        Sprite* s = Sprite::create("demo/tools/pop_star.png");
        if (!s) return;
        s->setPosition(at);
        s->setScale(0.3f);
        s->runAction(Sequence::create(Spawn::create(EaseBackOut::create(ScaleTo::create(0.3f, 1.2f)), RotateTo::create(0.3f, 40.f)),
                                      DelayTime::create(0.5f), FadeOut::create(0.3f), RemoveSelf::create()));
        addChild(s, 25);
    }

    // Glitter stays on the hair where the brush went.
    void sprinkle(const Vec2& at) {
        if (_glitter >= kMaxGlitter) return;
        if (std::fabs(at.x - 320.f) > 170.f || at.y < 560.f || at.y > 740.f) return;
        Sprite* s = Sprite::create("demo/tools/pop_star.png");
        if (!s) return;
        s->setPosition(at);
        s->setScale(0.22f + 0.06f * float(_glitter % 3));
        s->setRotation(float(_glitter * 37 % 90));
        addChild(s, 3);
        ++_glitter;
    }

    Armature* _bust = nullptr;
    Node* _work = nullptr;
    Sprite* _clear = nullptr;
    Sprite* _swatches[kLipColours] = {};
    Sprite* _styleSwitch = nullptr;
    Sprite* _modeSwitch = nullptr;
    Label* _eventName = nullptr;
    int _page = 1;
    int _lipColour = 1;
    int _paintColour = 1;
    Vector<Node*> _handed;  // the foam given to the sweepers at the last hand-over
    bool _showerDone = false;
    bool _polishDone = false;  // the polisher's star pops once until CLEAR
    ToolPageControl* _bar = nullptr;
    Tool* _wand = nullptr;
    Sprite* _badges[kBadgeCount] = {};
    Label* _moveCount = nullptr;
    Sprite* _countBubble = nullptr;
    Sprite* _fill = nullptr;
    float _fillWidth = 0.f, _fillHeight = 0.f;
    Sprite* _notches[kNotches] = {};
    int _litNotches = 0;
    Sprite* _padlock = nullptr;
    std::bitset<Tool::kCellCount> _covered;
    int _moves = 0;
    int _glitter = 0;
    Outcome _outcome = Outcome::None;
    RefPtr<Tool> _pressTool;    // the tool of the press the badges show, while it lasts
    RefPtr<Touch> _pressTouch;  // that press's touch, held so that a new touch is never at its address
    std::vector<EventListenerCustom*> _listeners;
};

// --- the page's effects, for the generic logics' rows (the game-logic rows play the game's) ---

// At rest: the resting picture in the slot.
class DemoRest : public Effect {
public:
    static DemoRest* createRuntime() { return makeRuntime<DemoRest>(); }
    void execute(Tool* tool, bool) override {
        tool->onPressStateChangedToNormal();
        tool->saveOriginPos();
    }
};

// Picked up: the slot glows and the in-use picture sits under the finger.
class DemoLift : public Effect {
public:
    static DemoLift* createRuntime() { return makeRuntime<DemoLift>(); }
    void execute(Tool* tool, bool) override {
        tool->getUseSprite()->stopAllActions();
        tool->getUseSprite()->setScale(1.f);
        tool->onPressStateChangedToPressed();
        tool->moveUseToTouchPos(false);
    }
};

// In use: a small pop of the picture in hand.
class DemoUse : public Effect {
public:
    static DemoUse* createRuntime() { return makeRuntime<DemoUse>(); }
    void execute(Tool* tool, bool) override {
        tool->getUseSprite()->runAction(Sequence::create(ScaleTo::create(0.08f, 1.15f), ScaleTo::create(0.12f, 1.05f)));
    }
};

// Put back: the picture in hand flies home, and the tool takes no touch until it is there.
class DemoReturn : public Effect {
public:
    static DemoReturn* createRuntime() { return makeRuntime<DemoReturn>(); }
    void execute(Tool* tool, bool) override {
        tool->setActionLock(true);
        RefPtr<Tool> keep(tool);
        Sprite* use = tool->getUseSprite();
        use->stopAllActions();
        use->runAction(Sequence::create(Spawn::create(MoveTo::create(kReturnTime, tool->getOriginUse()),
                                                      ScaleTo::create(kReturnTime, 1.f)),
                                        CallFunc::create([keep] {
                                            keep->onPressStateChangedToNormal();
                                            keep->setActionLock(false);
                                        })));
    }
};

// Tapped: the tool wiggles in its slot.
class DemoWiggle : public Effect {
public:
    static DemoWiggle* createRuntime() { return makeRuntime<DemoWiggle>(); }
    void execute(Tool* tool, bool) override {
        tool->onPressStateChangedToNormal();
        wiggle(tool->getNormalSprite());
    }
    static void wiggle(Node* n) {
        n->stopAllActions();
        n->setRotation(0);
        n->runAction(Sequence::create(RotateTo::create(0.07f, -14.f), RotateTo::create(0.14f, 14.f),
                                      RotateTo::create(0.1f, -6.f), RotateTo::create(0.06f, 0.f)));
    }
};

// Tapped (the wand): it becomes the active tool, which a tap that hits no tool uses.
class DemoActivate : public Effect {
public:
    static DemoActivate* createRuntime() { return makeRuntime<DemoActivate>(); }
    void execute(Tool* tool, bool fromActive) override {
        tool->onPressStateChangedToNormal();
        if (!fromActive) {
            ToolManager::getInstance()->enterActive(tool);
            DemoWiggle::wiggle(tool->getNormalSprite());
        }
    }
};

}  // namespace

void addTableTools(const std::string& tableName, Node* model, ToolPageControl* bar,
                   const std::function<void(Tool*)>& added) {
    CSVParse* table = CSVParse::create(tableName.c_str(), false);
    if (!table) {
        ENGINE_LOGE("%s: the tool table %s cannot be read", kTag, tableName.c_str());
        return;
    }
    const std::vector<std::string> config = ToolTableReader::configColumns(table);
    for (uint32_t row = 1; row < table->getRows(); ++row) {
        int32_t page = 0;
        Tool* tool = ToolTableReader::readTool(table, row, config, model, tableName, &page);
        if (!tool) continue;
        bar->addTool(tool, page - 1);
        ToolManager::getInstance()->registerTool(tool);
        if (added) added(tool);
    }
}

void registerToolsDemoClasses() {
    // The logics and the game's effects (the game-logic rows') register from their own units;
    // naming their loaders (one of each effect unit) keeps those units linked.
    if (!Logic_7::Logic_7gd || !OperateLogic::OperateLogicgd) ENGINE_LOGE("%s: the logic registry is not filled", kTag);
    if (!Default_1::Default_1gd || !Before_3::Before_3gd || !UsingShadow_4::UsingShadow_4gd || !After_6::After_6gd ||
        !UsingLipGross::UsingLipGrossgd)
        ENGINE_LOGE("%s: the effect registry is not filled", kTag);
    RuntimeFactory* f = RuntimeFactory::getInstance();
    f->registRuntime<DemoRest>("DemoRest");
    f->registRuntime<DemoLift>("DemoLift");
    f->registRuntime<DemoUse>("DemoUse");
    f->registRuntime<DemoReturn>("DemoReturn");
    f->registRuntime<DemoWiggle>("DemoWiggle");
    f->registRuntime<DemoActivate>("DemoActivate");
}

Scene* createToolsDemoScene() {
    registerToolsDemoClasses();
    Scene* scene = Scene::create();
    if (ToolsPage* page = ToolsPage::create()) scene->addChild(page);
    return scene;
}

}  // namespace desktop
