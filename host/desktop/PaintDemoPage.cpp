/*
 * A page for trying out the smear canvases by finger and by tool: a poster with a coverage meter,
 * two canvases on the bones of a moving guitarist, and a card that is painted region by region. A
 * touch is tested against the buttons first and then the canvases; the canvas it lands on is
 * remembered as the current stroke and gets the moves until the finger lifts. Buttons go by name
 * to one method, which sets brushes, modes and colours. The tool bar is loaded when the page is
 * entered, because its tools take over canvases that init has made.
 */
#include "PaintDemoPage.h"

#include "DemoPage.h"
#include "ToolsDemoPage.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolManager.h"
#include "Component/runtimeLibs/tool_core/ToolPageControl.h"
#include "Component/runtimeLibs/tool_effect/Logic_SmearClippingBone.h"
#include "Component/smearnode/SmearBone.h"
#include "Component/smearnode/SmearClippingBone.h"
#include "Component/smearnode/SmearNode.h"
#include "Component/smearnode/SmearSegment.h"
#include "Component/smearnode/support/GLProgramUtility.h"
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

using namespace engine;

namespace desktop {
namespace {

const char* const kTag = "paint demo";
const char* const kGuitarist = "demo/paint/guitarist.ExportJson";
const char* const kStencil = "demo/paint/guitar_stencil.png";
const char* const kTools = "demo/paint/PaintTools.csv";

// Where things stand on the 640 x 960 design area.
const Vec2 kPosterCentre(175, 690);
const Vec2 kMeterCentre(175, 515);
const Vec2 kStageCentre(482, 690);
// The armature's origin lies 152 units below the stage's centre (690 - 538).
const Vec2 kGuitaristOrigin(482, 538);
const Vec2 kCardCentre(320, 128);
const Vec2 kHintOffset(0, 144);  // the hint rides on the card frame's top edge
// The tool bar (brush, eraser, roller) under the mode buttons, the roller's swatches beside it.
const Size kBarSize(400, 88);
const Vec2 kBarCentre(200, 334);
const Vec2 kFirstSwatch(440, 340);
constexpr float kSwatchGap = 50.f;
const Color4B kColourPaint(255, 46, 136, 255);  // COLOUR mode's flat pink
// The roller's swatch colours, as their pictures show them.
const Color4B kMint(95, 224, 183, 255), kSun(255, 212, 59, 255), kSky(124, 200, 255, 255);

std::string png(const std::string& name) { return "demo/paint/" + name + ".png"; }

// A bounding box is given in the parent's space, so the touch is converted to that space and not
// to the node's own. The node must therefore have a parent.
bool hits(Node* n, const Vec2& world) {
    return n && n->isVisible() && n->getBoundingBox().containsPoint(n->getParent()->convertToNodeSpace(world));
}

// A canvas's picture is centred on its position; its own content size does not say where it shows.
bool onCanvas(SmearNode* c, const Vec2& world) {
    if (!c) return false;
    const Vec2 p = c->getParent()->convertToNodeSpace(world) - c->getPosition();
    // The offset from the centre must stay under half the size: a canvas 200 wide takes x offsets
    // between -100 and 100, edges excluded.
    const Size s = c->getCanvaSize();
    return std::fabs(p.x) < s.width / 2 && std::fabs(p.y) < s.height / 2;
}

class PaintPage : public Layer {
public:
    static PaintPage* create() { return createPage<PaintPage>(); }

    bool init() override {
        if (!Layer::init()) return false;
        add(png("table"), Vec2(320, 480), -10);
        addPoster();
        addGuitarist();
        addCard();
        addButtons();
        auto* touch = EventListenerTouchOneByOne::create();
        // The result of began decides whether this touch is claimed. After a false, no move or end
        // arrives for it, so _stroke needs no reset.
        touch->onTouchBegan = [this](Touch* t, Event*) { return began(t->getLocation()); };
        touch->onTouchMoved = [this](Touch* t, Event*) { moved(t->getPreviousLocation(), t->getLocation()); };
        touch->onTouchEnded = [this](Touch*, Event*) { _stroke = Stroke::None; };
        touch->onTouchCancelled = [this](Touch*, Event*) { _stroke = Stroke::None; };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, this);
        return true;
    }

    void onEnter() override {
        Layer::onEnter();
        ToolManager* manager = ToolManager::getInstance();
        // The manager is shared by the whole process, so tools and callbacks left by another page
        // are cleared before this page registers and loads its own.
        manager->clear(true);
        manager->clearToolfnCall();
        manager->registerManager(this, 10);
        loadTools();
    }

    void onExit() override {
        // The manager lets go of this page's tools and callbacks before the layer itself exits.
        ToolManager* manager = ToolManager::getInstance();
        manager->clearToolfnCall();
        manager->clear(true);
        Layer::onExit();
    }

private:
    // Which canvas the current touch began on. It stays the same for the whole stroke, even when
    // the finger slides over another canvas.
    enum class Stroke { None, Poster, Guitarist, Card };

    // The bar's tools work on the guitarist's canvases, which exist by now, so their logics take
    // them over: the brush and the eraser the shirt, the roller the guitar.
    void loadTools() {
        _bar = ToolPageControl::create(kBarSize.height);
        if (!_bar) return;
        _bar->setContentSize(kBarSize);
        _bar->setPosition(kBarCentre);
        _bar->setMarginBottom(2);
        _bar->setTouchLock(false);
        addChild(_bar, 20);
        add(png("tool_shelf"), Vec2(320, kBarCentre.y), 4);
        addTableTools(kTools, _guitarist, _bar, nullptr);
    }

    // Null when there is no bar, no tool of that name, or its logic is of another class. It is
    // looked up for each press, so no pointer to a tool is kept here.
    Logic_SmearClippingBone* roller() const {
        Tool* t = _bar ? _bar->getTool("roller") : nullptr;
        return t ? dynamic_cast<Logic_SmearClippingBone*>(t->getLogic()) : nullptr;
    }
    struct Button {
        std::string name;
        Sprite* sprite;
        int group;  // buttons of one group light one at a time; -1: a one-off action
    };

    Sprite* add(const std::string& image, const Vec2& at, int z) { return addPicture(this, image, at, z); }

    void addPoster() {
        add(png("frame"), kPosterCentre, 0);
        _poster = SmearNode::create(png("poster"), png("brush_soft"));
        if (!_poster) return;
        _poster->setPosition(kPosterCentre);
        addChild(_poster, 1);
        _poster->setPrecentEnable(true);
        // Coverage is measured over the whole canvas, from its corner to its full size. The
        // delegate then passes each new value on to the meter.
        _poster->setPercentRect(Rect(Vec2::ZERO, _poster->getCanvaSize()));
        _poster->setPercentDelegate([this](float f) { showCoverage(f); });
        add(png("meter"), kMeterCentre, 2);
        _fill = Sprite::create(png("meter_fill"));
        if (_fill) {
            // The full size is saved before the first showCoverage call, because cutting the
            // texture rectangle changes the sprite's content size as well.
            _fillSize = _fill->getContentSize();
            // Anchored at its left edge and moved half its width to the left, the full bar sits
            // centred on the meter and a shorter one shrinks towards the left.
            _fill->setAnchorPoint(Vec2(0, 0.5f));
            _fill->setPosition(kMeterCentre + Vec2(-_fillSize.width / 2, 0));
            addChild(_fill, 3);
            showCoverage(0.f);
        }
    }

    void addGuitarist() {
        add(png("stage"), kStageCentre, 0);
        if (!ArmatureDataManager::getInstance()->addArmatureFileInfo(kGuitarist)) return;
        _guitarist = Armature::create("guitarist");
        if (!_guitarist) return;
        _guitarist->setPosition(kGuitaristOrigin);
        addChild(_guitarist, 1);
        _guitarist->getAnimation()->play("sway");
        // Each canvas depends on its own bone, so one can exist without the other. Code that uses
        // _shirt or _guitar has to test each for null.
        if (Bone* shirt = _guitarist->getBone("shirt")) _shirt = SmearBone::createWithBone(shirt, png("shirt_pattern"), png("brush_soft"));
        if (Bone* guitar = _guitarist->getBone("guitar")) {
            _guitar = SmearClippingBone::create(guitar, png("guitar_paint"), kStencil);
            if (_guitar) {
                _guitar->setAlphaThreshold(0.5f);
                _guitar->setPaint(png("brush_soft"), SmearNode::PAINT);
            }
        }
        if (!_shirt || !_guitar) ENGINE_LOGE("%s: the guitarist's canvases cannot be made", kTag);
    }

    void addCard() {
        add(png("card_frame"), kCardCentre, 0);
        add(png("card_hint"), kCardCentre + kHintOffset, 3);
        _card = SmearSegment::createWithSegment(png("segment"), png("card"));
        if (!_card) return;
        _card->setPaint(png("brush_soft"), SmearNode::PAINT);
        _card->setPosition(kCardCentre);
        addChild(_card, 1);
        // The outlines lie one level above the card, so paint does not cover them.
        add(png("card_lines"), kCardCentre, 2);
    }

    void addButtons() {
        // Two rows under the poster and the stage: brushes and actions, then the modes.
        const char* top[] = {"soft", "hard", "star", "fill", "clear"};
        const int topGroups[] = {0, 0, 0, -1, -1};
        // From the fourth button on, 24 more units set the actions apart from the brushes: star
        // stands at x 258, fill at 54 + 306 + 24 = 384, clear at 486.
        for (int i = 0; i < 5; ++i) addButton(top[i], Vec2(54 + 102.f * float(i) + (i > 2 ? 24.f : 0.f), 458), topGroups[i]);
        const char* modes[] = {"paint", "smooth", "colour", "erase1", "erase05", "erase008"};
        for (int i = 0; i < 6; ++i) addButton(modes[i], Vec2(54 + 106.4f * float(i), 404), 1);
        const char* moves[] = {"move", "size", "turn"};
        // Move, size and turn get groups 2, 3 and 4, one each, so that lighting one leaves the
        // others as they are.
        for (int i = 0; i < 3; ++i) addButton(moves[i], Vec2(384 + 98.f * float(i), 512), 2 + i);
        const char* swatches[] = {"swatch_flames", "swatch_mint", "swatch_sun", "swatch_sky"};
        for (int i = 0; i < 4; ++i) addButton(swatches[i], kFirstSwatch + Vec2(kSwatchGap * float(i), 0), 5);
        // This only sets the pictures and applies nothing, so the names must match what the
        // canvases start with: the soft brush, painting, and the flame picture.
        light("soft");
        light("paint");
        light("swatch_flames");
    }

    void addButton(const std::string& name, const Vec2& at, int group) {
        if (Sprite* s = add(png("btn_" + name), at, 5)) _buttons.push_back(Button{name, s, group});
    }

    // Lights a button (its group's others go dark); toggles buttons of their own group.
    void light(const std::string& name, bool on = true) {
        const Button* pressed = nullptr;
        for (const Button& b : _buttons)
            if (b.name == name) pressed = &b;
        if (!pressed) return;
        for (const Button& b : _buttons) {
            // One-off actions have group -1 and are skipped, so fill and clear keep their plain
            // picture.
            if (b.group != pressed->group || b.group < 0) continue;
            // With "hard" pressed, the brushes become btn_soft, btn_hard_on and btn_star. With on
            // false, the pressed button goes dark too, which is how a toggle is switched off.
            b.sprite->setTexture(png("btn_" + b.name + (&b == pressed && on ? "_on" : "")));
        }
    }

    bool began(const Vec2& p) {
        // Buttons must come before the canvases: move, size and turn stand at y 512, inside the
        // stage's touch area, which begins at y 510. Tested later, a press on them would paint the
        // guitarist.
        for (const Button& b : _buttons) {
            if (hits(b.sprite, p)) {
                press(b.name);
                return true;
            }
        }
        if (onCanvas(_poster, p)) {
            _stroke = Stroke::Poster;
            _poster->draw(p);
        } else if (_guitarist && std::fabs(p.x - kStageCentre.x) < 150 && std::fabs(p.y - kStageCentre.y) < 180) {
            // The area is a fixed box around the stage's centre, x 332 to 632 and y 510 to 870. It
            // does not follow the guitarist when he is moved, shrunk or turned. Both of his
            // canvases get the stroke, each at the same point.
            _stroke = Stroke::Guitarist;
            // The finger paints, whatever the eraser tool left the shirt at.
            if (_shirt) _shirt->setPaintType(SmearNode::PAINT);
            if (_shirt) _shirt->draw(p);
            if (_guitar) _guitar->draw(p);
        } else if (onCanvas(_card, p)) {
            // The region under the finger is the one the stroke may fill.
            const Color4F region = _card->getPixelColor(p);
            // A spot with no opacity belongs to no region, so the touch is not claimed. Otherwise
            // the region's colour has to be set before the first draw, which already depends on
            // it.
            if (region.a <= 0.f) return false;
            _card->setSegmentColor(region);
            _stroke = Stroke::Card;
            _card->draw(p);
        } else {
            return false;
        }
        return true;
    }

    void moved(const Vec2& from, const Vec2& to) {
        // No null test is needed for the poster and the card: their strokes start only after
        // onCanvas has found the canvas to exist. The guitarist's stroke starts without that
        // proof, so his canvases are tested.
        switch (_stroke) {
            case Stroke::Poster: _poster->draw(from, to); break;
            case Stroke::Guitarist:
                if (_shirt) _shirt->draw(from, to);
                if (_guitar) _guitar->draw(from, to);
                break;
            case Stroke::Card: _card->draw(from, to); break;
            case Stroke::None: break;
        }
    }

    // The names come from addButtons and also pick the button pictures. A name that matches none
    // of the earlier branches is taken as a poster mode, so a new kind of button needs its own
    // branch before the last one.
    void press(const std::string& name) {
        ENGINE_LOG(Info, kTag, "%s", name.c_str());
        if (name == "soft" || name == "hard" || name == "star") {
            light(name);
            _brush = name;
            // Each canvas keeps its own paint type, so changing the brush while the poster is
            // being erased goes on erasing with the new shape.
            for (SmearNode* c : canvases())
                if (c) c->setPaint(png("brush_" + name), c->getPaintType());
        } else if (name == "fill" || name == "clear") {
            if (!_poster) return;
            if (name == "fill") {
                _poster->drawSelf();
                // The meter is set directly here, to match a poster that has just been filled
                // whole.
                showCoverage(1.f);
            } else {
                _poster->clearSelf();
                // The canvas keeps its count; the page starts the meter over.
                _poster->setPrecentCount(0);
                _poster->setPercentRect(Rect(Vec2::ZERO, _poster->getCanvaSize()));
                showCoverage(0.f);
            }
        } else if (name.rfind("swatch_", 0) == 0) {
            // The roller's next strokes: a flat colour, or its flame picture again.
            light(name);
            // The swatch is lit before this test, so without a roller the button still changes but
            // no colour is set.
            Logic_SmearClippingBone* r = roller();
            if (!r) return;
            if (name == "swatch_flames") {
                r->setTarget(png("guitar_paint"));
            } else {
                r->setTarget(name == "swatch_mint" ? kMint : name == "swatch_sun" ? kSun : kSky);
            }
        } else if (name == "move" || name == "size" || name == "turn") {
            if (!_guitarist) return;
            // The reference picks the flag to flip. Position, scale and rotation are then set
            // afresh from all three flags, so they combine in any order and switching one off
            // restores its exact value. Moved, the guitarist stands at (442, 548).
            bool& on = name == "move" ? _moved : name == "size" ? _sized : _turned;
            on = !on;
            light(name, on);
            _guitarist->setPosition(kGuitaristOrigin + (_moved ? Vec2(-40.f, 10.f) : Vec2::ZERO));
            _guitarist->setScale(_sized ? 0.8f : 1.f);
            _guitarist->setRotation(_turned ? 20.f : 0.f);
        } else {
            if (!_poster) return;
            light(name);
            setMode(name);
        }
    }

    // Sets smoothing, paint type and hardness for each mode, so nothing carries over from the last
    // one: after "erase05", "smooth" paints again at hardness 1. The poster must exist, which
    // press checks first.
    void setMode(const std::string& mode) {
        if (mode == "colour") {
            _poster->setTarget(kColourPaint);
        } else {
            // Back from flat colour to the poster: the canvas ignores its own picture set again,
            // so the colour switch goes off here.
            GLProgramUtility::bindUniformInt(_poster->getPaint(), "b_color_enable", 0);
        }
        _poster->setAntiAliasingPaint(mode == "smooth");
        if (mode.rfind("erase", 0) == 0) {
            _poster->setPaintType(SmearNode::ERASE);
            _poster->setPaintHardness(mode == "erase1" ? 1.f : mode == "erase05" ? 0.5f : 0.08f);
        } else {
            _poster->setPaintType(SmearNode::PAINT);
            _poster->setPaintHardness(1.f);
        }
    }

    // Entries may be null, so callers test each one. The list is built anew for each call and
    // holds whatever canvases exist at that moment.
    std::vector<SmearNode*> canvases() { return {_poster, _shirt, _guitar, _card}; }

    void showCoverage(float f) {
        // Shows the left part of the bar, in whole units: for a bar 200 wide, 0.337 gives 67.4 and
        // so 67. Values outside 0 to 1 are clamped, so the rectangle stays within the picture.
        if (_fill) _fill->setTextureRect(Rect(0, 0, std::round(_fillSize.width * std::clamp(f, 0.f, 1.f)), _fillSize.height));
    }

    // The pointers below stay null when their picture or data cannot be loaded. The page still
    // opens then, without that part.
    SmearNode* _poster = nullptr;
    Sprite* _fill = nullptr;
    Size _fillSize;
    Armature* _guitarist = nullptr;
    SmearBone* _shirt = nullptr;
    SmearClippingBone* _guitar = nullptr;
    SmearSegment* _card = nullptr;
    ToolPageControl* _bar = nullptr;
    std::vector<Button> _buttons;
    std::string _brush = "soft";
    bool _moved = false, _sized = false, _turned = false;
    Stroke _stroke = Stroke::None;
};

}  // namespace

Scene* createPaintDemoScene() {
    registerToolsDemoClasses();  // the bar's tools rest, lift and return as on the tools page
    Scene* scene = Scene::create();
    // The tool classes are registered by now, as the page loads its tools on entering. If the page
    // cannot be made, the scene is returned empty.
    if (PaintPage* page = PaintPage::create()) scene->addChild(page);
    return scene;
}

}  // namespace desktop
