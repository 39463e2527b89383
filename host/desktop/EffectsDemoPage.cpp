/*
 * Shows a demo page on which a tool is used on a bust, with a panel that chooses the effect for
 * each of five phases. Every phase has a list of effect names and an index into it; applyEffect
 * turns the chosen name into a state on the tool through the shared ToolManager, and play runs
 * that state on request. init builds the stage and the panel, and only onEnter prepares the
 * manager and makes the first tool, since registering a tool needs both. Touches on the panel go
 * through pressed() to a change of tool, a step in a list or a play, while a scheduled callback
 * keeps the two lamps in line with the tool.
 */
#include "EffectsDemoPage.h"

#include <string>
#include <vector>

#include "DemoPage.h"
#include "Component/effect/DefaultEyeMask_1.h"
#include "Component/effect/Default_1.h"
#include "Component/effect/EffectUnits.h"
#include "Component/effect/LogicEyeMask_1.h"
#include "Component/effect/Using_1.h"
#include "Component/effect/After_1.h"
#include "Component/effect/BeforeEffect_None.h"
#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolBean.h"
#include "Component/runtimeLibs/tool_core/ToolManager.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/editor/Armature.h"
#include "engine/editor/ArmatureDataManager.h"
#include "engine/editor/Bone.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/text/Label.h"

using namespace engine;

namespace desktop {

// "none" always comes first, so the list is never empty and index 0 means no effect; step() and
// pickShowcase() both count on this. The phase indexes kPrefix directly, so the prefixes must
// stand in the order of the enum's values.
std::vector<std::string> effectPhaseNames(EffectPhase phase) {
    static const char* const kPrefix[] = {"Default", "Before", "Using", "Click", "After"};
    const std::string prefix = kPrefix[static_cast<int>(phase)];
    std::vector<std::string> names{"none"};
    // Using and Click share one unit, and the tool-specific unit is read for every phase, so the
    // prefix alone decides where a name belongs: "Click_Shower" is listed under Click and left out
    // of Using.
    const EffectUnits::Unit units[] = {phase == EffectPhase::Default  ? EffectUnits::Default
                                       : phase == EffectPhase::Before ? EffectUnits::Before
                                       : phase == EffectPhase::After  ? EffectUnits::After
                                                                      : EffectUnits::UsingClick,
                                       EffectUnits::ToolSpecific};
    for (EffectUnits::Unit unit : units)
        for (const std::string& name : EffectUnits::names(unit))
            if (name.compare(0, prefix.size(), prefix) == 0) names.push_back(name);
    return names;
}

namespace {

const char* const kTag = "effects demo";
const char* const kBust = "demo/tools/bust.ExportJson";
// Two slots over the bust's eyes, bare (transparent) until a mask is put on one.
const char* const kEyes = "demo/effects/eyes.ExportJson";
// Phases are plain numbers from 0 to 4 in this page. The order here, in the word and picture
// tables, in each showcase's effects and in the switches of applyEffect and play must stay the
// same.
constexpr int kPhases = 5;
const char* const kPhaseWords[kPhases] = {"DEFAULT", "BEFORE", "USING", "CLICK", "AFTER"};
const char* const kRowPictures[kPhases] = {"row_default", "row_before", "row_using", "row_click", "row_after"};

// Where things stand on the 640 x 960 design area.
const Vec2 kToolAt(170, 580);  // the middle of the showcase tool's box
const Vec2 kStandAt(170, 486);
const Vec2 kBustOrigin(470, 418);
constexpr float kBustScale = 0.72f;
const Vec2 kPanelAt(320, 210);
// The rows run downwards from 322 in steps of 66: 322, 256, 190, 124 and 58.
constexpr float kFirstRowY = 322.f, kRowGap = 66.f;
constexpr float kRowX = 320.f, kLeftX = 180.f, kNameX = 345.f, kRightX = 508.f, kPlayX = 580.f;
constexpr float kTopY = 392.f;
const Vec2 kToolButtonAt(92, kTopY), kActiveLampAt(330, kTopY), kLockLampAt(510, kTopY);

// A showcase tool: its pictures and the effects it starts with, a phase each.
struct Showcase {
    const char* tag;
    const char* effects[kPhases];
    const char* logic;
};
// Each effect has to be spelled as in its phase's list; a name not found there leaves the row on
// "none". The tag is also the stem of the picture names, so "brush" needs brush_n, brush_s and
// brush_u.
const Showcase kShowcases[] = {
    {"brush", {"Default_1", "Before_1", "Using_1", "Click_1", "After_1"}, "none"},
    {"shower", {"Default_Shower", "Before_1", "Using_RotateNegative45", "Click_Shower", "After_Shower"}, "none"},
    {"oil", {"Default_Oil", "Before_1", "UsingShadow_Oil", "Click_Oil", "After_Oil"}, "none"},
    {"lipstick", {"DefaultLipGross", "Before_3", "UsingLipGross", "Click_2", "After_2"}, "none"},
    {"lash", {"DefaultShadow_2", "Before_2", "UsingShadow_5_Lashes", "ClickShadow_1", "AfterShadow_1"}, "none"},
    {"eyemask", {"DefaultEyeMask_1", "BeforeEffect_None", "UsingEyeMask_1", "ClickEyeMask_1", "AfterEyeMask_1"},
     "LogicEyeMask_1"},
};
constexpr int kShowcaseCount = int(sizeof kShowcases / sizeof kShowcases[0]);

std::string picture(const std::string& name) { return "demo/effects/" + name + ".png"; }

// The page keeps its choices as indexes and rebuilds the tool from them, so _choice is what counts
// and the tool, the labels and the states follow from it.
class EffectsPage : public Layer {
public:
    static EffectsPage* create() { return createPage<EffectsPage>(); }

    bool init() override {
        if (!Layer::init()) return false;
        // Read once here and not changed afterwards, which keeps every index in _choice valid.
        for (int p = 0; p < kPhases; ++p) _names[p] = effectPhaseNames(static_cast<EffectPhase>(p));
        addPicture(this, picture("backdrop"), Vec2(320, 480), -10);
        addPicture(this, picture("stand"), kStandAt, 0);
        addBust();
        // The tool's own layer lies above the bust at 2 and below the panel at 30.
        _work = Node::create();
        addChild(_work, 3);
        addPanel();
        return true;
    }

    // The manager is a singleton that may still hold another page's tools and callbacks, so it is
    // cleared before _work is registered with it. pickShowcase comes after that because it ends by
    // registering a tool. Entering again starts over with the first showcase.
    void onEnter() override {
        Layer::onEnter();
        ToolManager* manager = ToolManager::getInstance();
        manager->clear(true);
        manager->clearToolfnCall();
        manager->registerManager(_work, 10);
        pickShowcase(0);
        // The lamps are polled because the page sets up no callback for a change of the active
        // tool or of the action lock.
        schedule([this](float) { showLamps(); }, "lamps");
    }

    // The lamp callback stops first, since it asks the manager about _tool. Setting _tool to null
    // keeps the next buildTool from unregistering a tool the manager was already cleared of.
    void onExit() override {
        unschedule("lamps");
        ToolManager* manager = ToolManager::getInstance();
        manager->clearToolfnCall();
        manager->clear(true);
        _tool = nullptr;
        Layer::onExit();
    }

private:
    // Every step that fails returns early and leaves its pointer null; without the bust the eyes
    // are not tried either. The rest of the page is still built.
    void addBust() {
        if (!ArmatureDataManager::getInstance()->addArmatureFileInfo(kBust)) return;
        _bust = Armature::create("bust");
        if (!_bust) return;
        _bust->setPosition(kBustOrigin);
        _bust->setScale(kBustScale);
        _bust->getAnimation()->play("idle");
        // A clean face: no clay, no hidden stickers, for the eye masks.
        for (const char* bone : {"mask", "star_1", "star_2", "blush", "facepaint", "spot_1", "spot_2", "dirt_1", "dirt_2", "dirt_3"}) {
            // A bone that is missing, or has nothing on display, is passed over.
            Bone* b = _bust->getBone(bone);
            if (Node* display = b ? b->getDisplayRenderNode() : nullptr) display->setOpacity(0);
        }
        addChild(_bust, 2);
        if (!ArmatureDataManager::getInstance()->addArmatureFileInfo(kEyes)) return;
        _eyes = Armature::create("eyes");
        if (!_eyes) return;
        // The same origin, scale and "idle" movement as the bust keep the two slots over its eyes.
        _eyes->setPosition(kBustOrigin);
        _eyes->setScale(kBustScale);
        _eyes->getAnimation()->play("idle");  // the face's breathing
        for (const char* bone : {"mask_l", "mask_r"}) {
            Bone* b = _eyes->getBone(bone);
            if (Node* display = b ? b->getDisplayRenderNode() : nullptr) display->setOpacity(0);
        }
        addChild(_eyes, 2);
        // Posed now: the eye-mask logic measures the slots when the first tool is registered,
        // before any frame has run.
        _eyes->updateBones();
    }

    // The labels stay empty here; showName fills them once a tool is built.
    void addPanel() {
        Layer* layer = Layer::create();
        addChild(layer, 30);
        addPicture(layer, picture("panel"), kPanelAt, 0);
        _toolButton = addPicture(layer, picture("btn_tool"), kToolButtonAt, 1);
        _activeLamp = addPicture(layer, picture("lamp_active_off"), kActiveLampAt, 1);
        _lockLamp = addPicture(layer, picture("lamp_lock_off"), kLockLampAt, 1);
        for (int p = 0; p < kPhases; ++p) {
            const float y = kFirstRowY - kRowGap * float(p);
            addPicture(layer, picture(kRowPictures[p]), Vec2(kRowX, y), 1);
            _left[p] = addPicture(layer, picture("arrow_l"), Vec2(kLeftX, y), 2);
            _right[p] = addPicture(layer, picture("arrow_r"), Vec2(kRightX, y), 2);
            _play[p] = addPicture(layer, picture("btn_play"), Vec2(kPlayX, y), 2);
            _label[p] = pageLabel("", 22);
            if (_label[p]) {
                _label[p]->setTextColor(Color4B(59, 29, 46, 255));
                _label[p]->setPosition(Vec2(kNameX, y));
                layer->addChild(_label[p], 3);
            }
        }
        auto* touch = EventListenerTouchOneByOne::create();
        touch->setSwallowTouches(true);
        // With swallowing on, a touch that pressed() claims goes to no listener after this one,
        // while a touch it declines is left for the tool.
        touch->onTouchBegan = [this](Touch* t, Event*) { return pressed(t->getLocation()); };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, layer);
    }

    // A bounding box is given in the parent's coordinates, so the world point is converted to
    // those first. A picture that could not be made counts as not hit.
    static bool hits(Node* n, const Vec2& world) {
        return n && n->getBoundingBox().containsPoint(n->getParent()->convertToNodeSpace(world));
    }

    // The panel takes every touch that starts on it; the tool's touches start above it.
    bool pressed(const Vec2& at) {
        if (hits(_toolButton, at)) {
            // Wraps round: after the last of the six, (5 + 1) % 6 is 0 again.
            pickShowcase((_showcase + 1) % kShowcaseCount);
            return true;
        }
        // Only the continue gets past the return, so a touch that hits a control is claimed and
        // later rows are not looked at.
        for (int p = 0; p < kPhases; ++p) {
            if (hits(_left[p], at)) step(p, -1);
            else if (hits(_right[p], at)) step(p, +1);
            else if (hits(_play[p], at)) play(p);
            else continue;
            return true;
        }
        // y grows upwards here, and 210 + 210 makes the limit 420: a touch between the buttons is
        // claimed as well, while one at the tool's place, y 580, is not.
        return at.y < kPanelAt.y + 210.f;
    }

    // Sets all five rows back to the showcase's own effects, dropping whatever was stepped to
    // before, and then builds the tool from them.
    void pickShowcase(int index) {
        _showcase = index;
        ENGINE_LOGI("%s: the tool is the %s", kTag, kShowcases[index].tag);
        for (int p = 0; p < kPhases; ++p) {
            _choice[p] = 0;
            for (size_t i = 0; i < _names[p].size(); ++i)
                if (_names[p][i] == kShowcases[index].effects[p]) _choice[p] = i;
        }
        buildTool();
    }

    void step(int phase, int by) {
        const size_t n = _names[phase].size();
        // n is added before the remainder so that the unsigned sum never drops below 0: with 4
        // names, going back from index 0 gives (0 + 3) % 4 = 3, the last one.
        _choice[phase] = (_choice[phase] + size_t(by + int(n))) % n;
        ENGINE_LOGI("%s: %s is %s", kTag, kPhaseWords[phase], _names[phase][_choice[phase]].c_str());
        if (phase == 0) {
            buildTool();  // a rest look is laid on a fresh tool
            return;
        }
        // The other phases only exchange one state on the tool in place, so it keeps its position
        // and its other effects.
        applyEffect(phase);
        showName(phase);
    }

    // Adds the chosen effect to the manager and stores what comes back as the tool's state for
    // that phase. play() later reads this state, so a row has to be applied before it can be
    // played.
    void applyEffect(int phase) {
        if (!_tool) return;
        ToolManager* m = ToolManager::getInstance();
        const std::string& name = _names[phase][_choice[phase]];
        switch (phase) {
            case 0: _tool->setDefaultState(m->addDefaultEffect(name)); break;
            case 1: _tool->setBeforeState(m->addBeforeEffect(name)); break;
            case 2: _tool->setUsingState(m->addUsingEffect(name)); break;
            case 3: _tool->setClickState(m->addClickEffect(name)); break;
            default: _tool->setAfterState(m->addAfterEffect(name)); break;
        }
    }

    // Runs a phase's stored state directly, without the touch that would normally lead to it. Each
    // state goes with the name list of its own phase, and the tool's present activity is passed
    // along.
    void play(int phase) {
        if (!_tool) return;
        ToolManager* m = ToolManager::getInstance();
        const bool fromActive = m->isActive(_tool);
        switch (phase) {
            case 0: m->executeEffect(_tool, _tool->getDefaultState(), m->getDefaultNames(), fromActive); break;
            case 1: m->executeEffect(_tool, _tool->getBeforeState(), m->getBeforeNames(), fromActive); break;
            case 2: m->executeEffect(_tool, _tool->getUsingState(), m->getUsingNames(), fromActive); break;
            case 3: m->executeEffect(_tool, _tool->getClickState(), m->getClickNames(), fromActive); break;
            default: m->executeEffect(_tool, _tool->getAfterState(), m->getAfterNames(), fromActive); break;
        }
    }

    // The old tool goes (its animations stop as it leaves the stage); the new one takes its
    // place with every row's effect, and registering it lays its rest look.
    void buildTool() {
        ToolManager* m = ToolManager::getInstance();
        // Unregistered first, while the stage still holds the tool; removing it from its parent
        // may free it. With _tool null, a failed create below leaves no stale pointer, and
        // applyEffect, play and showLamps all test for null.
        if (_tool) {
            m->unregisterTool(_tool);
            _tool->removeFromParent();
            _tool = nullptr;
        }
        const Showcase& s = kShowcases[_showcase];
        const std::string tag = s.tag;
        Tool* tool = Tool::create(picture(tag + "_n"), picture(tag + "_s"), picture(tag + "_u"));
        if (!tool) {
            ENGINE_LOGE("%s: the %s tool cannot be made", kTag, s.tag);
            return;
        }
        tool->setToolTag(tag);
        tool->setPosition(kToolAt);
        // Held, acting and answering a little below its middle.
        tool->setDragPoint(Vec2(0.5f, 0.4f));
        tool->setResponsePoint(Vec2(0.5f, 0.4f));
        tool->setActionPoint(Vec2(0.5f, 0.4f));
        _work->addChild(tool, 5);
        // Set before the loop because applyEffect works on _tool and does nothing while it is
        // null.
        _tool = tool;
        for (int p = 0; p < kPhases; ++p) {
            applyEffect(p);
            showName(p);
        }
        tool->setLogicCode(m->addLogic(s.logic));
        // Every tool gets the eye slots as its logic data, though only the eye mask names a logic
        // other than "none". _eyes is null here if its armature could not be loaded.
        ToolBean bean;
        bean.target = _eyes;
        bean.boneName = "{mask_l,mask_r}";
        tool->setLogicData(bean);
        // Comes last: the effects, the logic and its data must be in place by the time the manager
        // takes the tool over.
        m->registerTool(tool);
    }

    void showName(int phase) {
        if (_label[phase]) _label[phase]->setString(_names[phase][_choice[phase]]);
    }

    // A picture is exchanged only when its state has changed since the last call, which saves
    // setting a texture each time. Without a tool both lamps go off.
    void showLamps() {
        ToolManager* m = ToolManager::getInstance();
        const bool active = _tool && m->isActive(_tool);
        const bool locked = _tool && _tool->isActionLock();
        if (active != _activeLit && _activeLamp) _activeLamp->setTexture(picture(active ? "lamp_active_on" : "lamp_active_off"));
        if (locked != _lockLit && _lockLamp) _lockLamp->setTexture(picture(locked ? "lamp_lock_on" : "lamp_lock_off"));
        _activeLit = active;
        _lockLit = locked;
    }

    // These pointers do not keep their nodes alive; the nodes live as children of the page, its
    // layers or _work.
    Armature* _bust = nullptr;
    Armature* _eyes = nullptr;
    Node* _work = nullptr;
    Tool* _tool = nullptr;  // held by the stage while it is on it
    int _showcase = 0;
    std::vector<std::string> _names[kPhases];
    // For each phase, an index into the _names row of the same number.
    size_t _choice[kPhases] = {};
    Sprite* _toolButton = nullptr;
    Sprite* _activeLamp = nullptr;
    Sprite* _lockLamp = nullptr;
    // What the lamps show at present. Both start false to match the "off" pictures addPanel puts
    // up; if they differed, a lamp would stay wrong until the next change.
    bool _activeLit = false, _lockLit = false;
    Sprite* _left[kPhases] = {};
    Sprite* _right[kPhases] = {};
    Sprite* _play[kPhases] = {};
    Label* _label[kPhases] = {};
};

}  // namespace

// Hands back a scene in any case: a missing loader is only logged, and if the page cannot be made
// the scene stays empty.
Scene* createEffectsDemoScene() {
    // The effect units register from their own static initialisers; naming a loader of each
    // keeps those units linked into the program.
    if (!Default_1::Default_1gd || !BeforeEffect_None::BeforeEffect_Nonegd || !Using_1::Using_1gd ||
        !After_1::After_1gd || !DefaultEyeMask_1::DefaultEyeMask_1gd || !LogicEyeMask_1::LogicEyeMask_1gd)
        ENGINE_LOGE("%s: the effect registry is not filled", kTag);
    Scene* scene = Scene::create();
    if (EffectsPage* page = EffectsPage::create()) scene->addChild(page);
    return scene;
}

}  // namespace desktop
