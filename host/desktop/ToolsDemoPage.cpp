#include "ToolsDemoPage.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <string>
#include <vector>

#include "DemoPage.h"
#include "Component/effect/LogicData.h"
#include "Component/helper/CSVParse.h"
#include "Component/helper/QVAudioUtil.h"
#include "Component/runtimeLibs/tool_core/Effect.h"
#include "Component/runtimeLibs/tool_core/RuntimeFactory.h"
#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolManager.h"
#include "Component/runtimeLibs/tool_core/ToolPageControl.h"
#include "Component/runtimeLibs/tool_core/ToolTableReader.h"
#include "Component/runtimeLibs/tool_effect/LogicEvents.h"
#include "Component/runtimeLibs/tool_effect/Logic_7.h"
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

enum Badge { kBegin, kMove, kDone, kClick, kCancel, kNo, kBadgeCount };
const char* const kBadgeNames[kBadgeCount] = {"begin", "move", "done", "click", "cancel", "no"};

std::string badgeImage(int badge, bool lit) {
    return std::string("demo/tools/badge_") + kBadgeNames[badge] + (lit ? "_on.png" : "_off.png");
}

class ToolsPage;
ToolsPage* s_page = nullptr;  // the page on the stage, for the effects the tool manager creates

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
        addBadges();
        addMeter();
        return true;
    }

    void onEnter() override {
        Layer::onEnter();
        s_page = this;
        ToolManager* manager = ToolManager::getInstance();
        manager->clear(true);
        manager->clearToolfnCall();
        manager->registerManager(this, 10);
        loadTools();
        manager->setToolBeginCallback([this](Tool*) {
            _outcome = Outcome::Used;
            light(kBegin);
        });
        manager->setToolMoveCallback([this](Tool* t) { toolMoved(t); });
        manager->setToolEndCallback([this](Tool*) { light(kDone); });
        manager->setToolClickCallback([this](Tool*) {
            _outcome = Outcome::Clicked;
            light(kClick);
        });
        manager->setTouchToolCallback([](Tool* t) { return !t || t->getConfigData("locked") != "1"; });
        manager->setToolNotUseCallback([this](Tool* t) { refused(t); });
        EventDispatcher* events = getEventDispatcher();
        _listeners.push_back(events->addCustomEventListener(LogicEvents::kBegin, [this](EventCustom* e) {
            if (Tool* t = toolOf(e); t && t->getToolTag() == "comb" && _bust) _bust->getAnimation()->play("comb");
        }));
        _listeners.push_back(events->addCustomEventListener(LogicEvents::kDone, [this](EventCustom* e) {
            if (Tool* t = toolOf(e); t && t->getToolTag() == "comb" && _bust) _bust->getAnimation()->play("idle");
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
        if (s_page == this) s_page = nullptr;
        Layer::onExit();
    }

    // --- what the effects tell the page ------------------------------------------------
    void pressStarted() {
        _outcome = Outcome::None;
        _moves = 0;
        for (int b = 0; b < kBadgeCount; ++b) _badges[b]->setTexture(badgeImage(b, false));
        if (_moveCount) _moveCount->setString("");
        if (_countBubble) _countBubble->setVisible(false);
    }
    // A press that ended with neither a use nor a click, nor a refusal, was given up: a swipe
    // that turned the pages, a second finger, a cancelled touch.
    void pressReturned() {
        if (_outcome == Outcome::None) light(kCancel);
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
        CSVParse* table = CSVParse::create(kTable, false);
        if (!table) {
            ENGINE_LOGE("%s: the tool table %s cannot be read", kTag, kTable);
            return;
        }
        const std::vector<std::string> config = ToolTableReader::configColumns(table);
        for (uint32_t row = 1; row < table->getRows(); ++row) {
            int32_t page = 0;
            Tool* tool = ToolTableReader::readTool(table, row, config, _bust, kTable, &page);
            if (!tool) continue;
            _bar->addTool(tool, page - 1);
            manager->registerTool(tool);
            if (tool->getConfigData("coverage") == "1") {
                tool->setPrecentEnable(true);
                tool->setPrecentRect(kFaceRect);
                tool->setPrecentDelegate([this](Tool* t, float) { covered(t); });
            }
            if (tool->getToolTag() == "wand") _wand = tool;
        }
        _bar->setIndicate("ui/public/pages_d.png", "ui/public/pages_s.png");
        addPads();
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

    void refused(Tool* t) {
        pressStarted();  // a refused tool was never lifted, so its press starts here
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
        if (_fill) _fill->setTextureRect(Rect(0, 0, std::round(_fillWidth * coverage), _fillHeight));
        const int lit = int(coverage * kNotches + 1e-4f);
        for (int i = _litNotches; i < std::min(lit, kNotches); ++i) {
            if (!_notches[i]) continue;
            _notches[i]->setTexture("demo/tools/notch_on.png");
            _notches[i]->runAction(Sequence::create(ScaleTo::create(0.1f, 1.35f), ScaleTo::create(0.15f, 1.f)));
        }
        _litNotches = std::max(_litNotches, std::min(lit, kNotches));
        setBlush(coverage);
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
    std::vector<EventListenerCustom*> _listeners;
};

// --- the page's effects ----------------------------------------------------------------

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
        if (s_page) s_page->pressStarted();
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
        if (s_page) s_page->pressReturned();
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

void registerToolsDemoClasses() {
    // The logics register from their own units; naming their loaders keeps those units linked.
    if (!Logic_7::Logic_7gd || !OperateLogic::OperateLogicgd) ENGINE_LOGE("%s: the logic registry is not filled", kTag);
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
