#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "HairDesignLayer.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"
#include "engine/renderer/Texture2D.h"
#include "engine/ui/Widget.h"

namespace engine {
class Action;
class EventCustom;
class Node;
class Scene;
class Sprite;
}  // namespace engine

class CommonUILayer;
class GridView;
class SmearNode;
class Tool;

// The hair salon (scene type 8): a hair model taken through twelve tools, one on screen at a
// time in the order of the tool table, from the neckerchief to the highlight brush; the last two
// paint colours and highlights chosen from a grid on the right edge. Each finished step pays fans.
// The HUD's next button leads from the colour brush to the highlights and on to the settlement.
class HairDesignScene : public HairDesignLayer {
public:
    static constexpr const char* kNextButton = "btn_next";
    static constexpr const char* kDoneButton = "btn_done";
    static constexpr const char* kMapButton = "btn_map";
    static constexpr const char* kDoneImage = "ui/public/button/btn_done.png";
    static constexpr const char* kArmatureExport = "RigResources/hairdesign/hairdesign.ExportJson";
    static constexpr const char* kToolTable = "Configs/HairDesign.csv";
    static constexpr const char* kArmatureName = "hairdesign";
    static constexpr const char* kBackground = "ui/bg/hair_bg.png";
    static constexpr const char* kButtonLayout = "res/btn_ui.csb";
    static constexpr const char* kNeckerHintName = "TagNeckerAnimation";
    static constexpr const char* kFansCounterName = "VirtualCurrencyLayerCommonName";
    static constexpr const char* kModuleName = "HairDesignScene";
    static constexpr const char* kAnalyticsEvent = "HairDesignID";
    static constexpr const char* kMusic = "sounds/background/Tropical Island.mp3";
    static constexpr const char* kSelectSound = "sounds/tool/select4.mp3";
    static constexpr const char* kPanelPicture = "res/assets_ld/dress/drees_table_bg2.png";
    static constexpr const char* kPanelFrame = "res/assets_ld/dress/drees_table_bg1.png";
    static constexpr const char* kColorCategory = "haircolor";
    static constexpr const char* kHighlightCategory = "highlights";
    // Timer keys: the blink's stages and the steps' 0.1 s image cycles.
    static constexpr const char* kBlinkKey = "updateEyeImage";
    static constexpr const char* kWaterTimer = "WaterAnimation";
    static constexpr const char* kDrierTimer = "DrierUseAnimation";
    static constexpr const char* kScissorsTimer = "ScissorsUseAnimation";
    static constexpr int kManagerZOrder = 49;
    static constexpr int kButtonLayerZOrder = 101;
    static constexpr float kToolSlideIn = 1.f;
    static constexpr float kGridSlide = 0.5f;
    static constexpr float kGridOut = 500.f;
    static constexpr float kTimerInterval = 0.1f;
    // Action tag of the panel's slides: a new slide replaces the running one.
    static constexpr int kGridSlideTag = 0x6873;

    // The twelve tool tags in the table's order.
    static const std::vector<std::string>& toolTags();
    // The bones hidden at set-up; the steps show them later.
    static const std::vector<std::string>& preHiddenBones();
    // The grid's paths for item n (from 1) of a category.
    static std::string brushImagePath(const std::string& category, long n);
    static std::string targetPathOf(const std::string& category, long n);

    // A scene holding a new HairDesignScene as its only child; no child when set-up fails.
    static engine::Scene* createScene();
    static HairDesignScene* create();
    bool init() override;

    void initUi();
    // The next tool of the list on screen; null once the list is exhausted (the current one still
    // leaves). Safe to call from the ending tool's own callbacks.
    Tool* loadNextTool();
    // One blink; a one-shot timer callback (the argument is unused).
    void updateEyeImage(float elapsed);
    // The reward of a finished step: one counted use and 2 to 5 fans from the screen's centre.
    void doObtainFansAnimation();
    void uiClick(engine::Ref* sender, engine::ui::Widget::TouchEventType phase);

    void initModel() override;
    void replaceModel() override;
    void preHideModel() override;

    // --- the colour and highlight grid ----------------------------------------------------
    virtual void initGridAndAdapter();
    // Slides in or out over 0.5 s; the completion runs when the slide ends (or at once when
    // another slide replaces it), never without a panel.
    virtual void showGrid(const std::function<void()>& completion);
    virtual void hideGrid(const std::function<void()>& completion);
    void changeGridData(const std::string& category);
    void itemClick(GridView* grid, long index);
    engine::Vector<engine::Sprite*> getIconData(const std::string& category);
    engine::Vector<engine::Sprite*> getIconDataInMap(const std::string& category);
    bool isIconLoaded(const std::string& category) const;
    // Icons 1 .. the folder's file count, once per category. A missing icon keeps its cell as an
    // empty sprite, so a cell's position is its item number.
    engine::Vector<engine::Sprite*> loadIconData(const std::string& category);
    std::string getIconPath(const std::string& category) const;

    // --- life cycle -------------------------------------------------------------------------
    bool onBackKeyDown() override;
    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    CommonUILayer* getButtonLayer() const { return _buttonLayer; }
    int32_t getCurrentToolIndex() const { return _currentToolIndex; }
    Tool* getCurrentTool() const { return _currentTool; }
    engine::Sprite* getGridPanel() const { return _gridPanel; }
    engine::Sprite* getShampooHand() const { return _shampooHand; }
    SmearNode* getShampooCanvas() const { return _shampooCanvas; }
    float getShampooCoverage() const { return _shampooCoverage; }
    bool isStepDone() const { return _stepDone; }
    const engine::Vector<engine::Node*>& getEraseList() const { return _eraseList; }
    int32_t getAnimationFrame() const { return _animationFrame; }

    // --- tool steps (arrival, use, timers, ends) ------------------------------------------
    void toolAdded(Tool* tool) override;
    bool touchTool(Tool* tool) override;
    void toolCanNotUse(Tool* tool) override;
    void toolBegin(Tool* tool) override;
    void toolMove(Tool* tool) override;
    void toolEnd(Tool* tool) override;
    void logicDone(engine::EventCustom* event) override;
    void logicBegin(engine::EventCustom* event) override;
    void logicMove(engine::EventCustom* event) override;
    // The coverage receiver of every tool.
    void toolUseProgress(Tool* tool, float fraction);
    // The steps' 0.1 s timer ticks.
    void updateWaterAnimation(float elapsed);
    void updateDrierUseAnimation(float elapsed);
    void updateScissorsUseAnimation(float elapsed);
    // The incoming opacity against "hair_state_2_1" at opacity a: 3 x (255 - a), at most 255.
    static uint8_t crossFadeOpacity(uint8_t a);
    // Each bone's display takes the cross-fade value against "hair_state_2_1"; nothing when any
    // bone or display is missing.
    void crossFadeBones(const std::vector<std::string>& boneNames);

protected:
    HairDesignScene();
    ~HairDesignScene() override;

    // --- tool steps' own helpers (the steps' owner adds its helpers here) --------------------
    // Coverage tracking of an arriving tool, then its tag's own set-up.
    void setUpCoverage(Tool* tool);
    void setUpArrival(Tool* tool);
    // The common end of a step: the tool disabled and stopped, the step paid, the tool sliding
    // off to the left, then the continuation.
    void finishStep(Tool* tool, const std::function<void()>& continuation);
    // The continuations, run once the leaving tool is off the screen.
    void comb1Done();
    void scissors1Done(Tool* tool);
    void comb2Done();
    void scissors2Done(Tool* tool);
    void comb3Done();
    // The bone's current display on the model, or null.
    engine::Node* stepDisplay(const std::string& boneName) const;
    engine::ui::Widget* nextButton() const;
    // A step's 0.1 s repeating timer under the key, started afresh (a new use begins at frame 1).
    void startStepTimer(const char* key, const std::function<void(float)>& tick);
    // Where the neckerchief is dropped and where its hint points: its bone's picture's centre.
    engine::Vec2 neckerchiefAim(Tool* tool) const;
    void showNeckerchiefHint(Tool* tool);
    void showShampooHand();
    void endNeckerchief(Tool* tool);
    void endShower(Tool* tool);
    // Every canvas of the scissors' eraser wiped: the hair cut away is gone.
    void clearCutCanvases(Tool* tool);

    CommonUILayer* _buttonLayer = nullptr;  // owned by the UI layer
    int32_t _currentToolIndex = -1;
    engine::Sprite* _shampooHand = nullptr;  // owned by the content layer
    SmearNode* _shampooCanvas = nullptr;     // owned by the shampoo hand
    float _shampooCoverage = 0.f;
    bool _stepDone = false;
    engine::Vector<engine::Node*> _eraseList;
    int32_t _animationFrame = 0;
    std::map<std::string, engine::Vector<engine::Sprite*>> _iconCache;
    Tool* _currentTool = nullptr;      // kept alive by the tools list
    engine::Sprite* _gridPanel = nullptr;  // owned by the content layer
    // The blades' frames taken from the texture cache when the scissors arrive (null where a
    // frame is missing): a tick only swaps to the held texture.
    std::vector<engine::RefPtr<engine::Texture2D>> _scissorsFrames;

private:
    void scheduleBlink();
    // Arms the blink's stage of that index (0: the second eye, 1: the third, 2: back to the first).
    void armBlinkStage(size_t index);
    void stopTimers();
    // Runs a 0.5 s slide on the panel under the slide tag; a running slide ends at once first.
    void slidePanel(const engine::Vec2& to, bool bounceIn, const std::function<void()>& end);
    std::function<void()> _pendingSlideEnd;
    // The panel's running slide; cleared when it ends or is replaced (the panel's action manager
    // holds it meanwhile).
    engine::Action* _gridSlide = nullptr;
};
