#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "GuitarLayer.h"
#include "ItemUnlockFlow.h"
#include "KLRewardAdsDelegate.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Widget.h"

namespace engine {
class ClippingNode;
class EventCustom;
class Scene;
class Sprite;
}  // namespace engine

class UIButtonLayer;

// The guitar module (scene type 6): a guitar whose body shape is chosen, painted with a
// material or a flat colour inside the shape, given a pattern, stickers and a belt; six category
// tabs open the item grid. Each time the scene is left the guitar (without its belt) is written
// to "guitar_render.png" in the writable directory for the dress-up model.
class GuitarDiyScene : public GuitarLayer, public KLRewardAdsDelegate {
public:
    static constexpr const char* kArmatureExport = "RigResources/guitar/guitar.ExportJson";
    static constexpr const char* kArmatureName = "guitar";
    static constexpr const char* kLayout = "guitar.csb";
    static constexpr const char* kToolTable = "ui/guitar/GuitarDiy.csv";
    static constexpr const char* kColorTable = "Configs/guitarColor.csv";
    static constexpr const char* kRootPath = "ui/guitar";
    static constexpr const char* kBackground = "bg/guitar_bg.jpg";
    static constexpr const char* kButtonLayout = "res/btn_ui.csb";
    static constexpr const char* kGridNode = "dress_table_bg2";
    static constexpr const char* kRenderFile = "guitar_render.png";
    static constexpr const char* kModuleName = "GuitarDiyScene";
    static constexpr const char* kAnalyticsEvent = "GuitarDesignID";
    static constexpr const char* kMusic = "sounds/background/HAPPY_CATCHY.mp3";
    static constexpr const char* kFinishedKey = "isFinishGuitar";
    static constexpr const char* kPopupIn = "guitar_popup_in";
    static constexpr const char* kPopupOut = "guitar_popup_out";
    static constexpr const char* kStandbyIn = "guitar_popup_standby_in";
    static constexpr const char* kStandbyOut = "guitar_popup_standby_out";
    static constexpr const char* kDefaultTimeline = "default";
    // The category keys: tab names in the layout and folders under the root path.
    static constexpr const char* kShape = "guitar_shape";
    static constexpr const char* kColor = "guitar_color";
    static constexpr const char* kMaterial = "color_material";
    static constexpr const char* kPattern = "out_pattern";
    static constexpr const char* kSticker = "sticker";
    static constexpr const char* kBelt = "guitar_belt";
    static const std::vector<std::string>& categories();
    // Bones named by the scene.
    static constexpr const char* kShapeBone1 = "guitar_shape_1";
    static constexpr const char* kShapeBone2 = "guitar_shape_2";
    static constexpr const char* kShapeBone3 = "guitar_shape_3";
    static constexpr const char* kBeltBone1 = "guitar_belt_1";
    static constexpr const char* kBeltBone2 = "guitar_belt_2";
    static constexpr const char* kLdBone = "ld";
    static constexpr int kManagerZOrder = 49;
    static constexpr int kUseCountTotal = 6;
    // Painting tools: rows 1 and 2 of the tool table.
    static constexpr int kMaterialTool = 0;
    static constexpr int kColorTool = 1;
    // Draw order inside the armature.
    static constexpr int kShapeBack = 10;
    static constexpr int kPatternClipZ = 20;
    static constexpr int kShapeMiddle = 30;
    static constexpr int kStickerClipZ = 40;
    static constexpr int kShapeTop = 50;
    static constexpr int kClipContentZ = 50;
    static constexpr int kParticleZ = 99;
    static constexpr int kZoomHintZ = 51;
    static constexpr float kStencilThreshold = 0.5f;
    static constexpr float kRewardCoverage = 0.3f;
    static constexpr float kStickerMinScale = 0.5f;
    static constexpr float kStickerMaxScale = 2.f;

    // A scene holding a new GuitarDiyScene as its only child (none when set-up fails).
    static engine::Scene* createScene();
    static GuitarDiyScene* create();
    bool init() override;
    // Where the guitar picture is written.
    static std::string renderPath();

    // Make-up layer steps.
    void initModel() override;
    void replaceModel() override {}
    void initSaveBoneNames(std::vector<std::string>&) override {}
    void initSaveBoneNamesEyelash(std::vector<std::string>&) override {}
    void initGridAndAdapter() override;
    void showGrid() override;
    void hideGrid() override {}
    void itemClick(GridView* grid, long index) override;
    void pageChange(int) override {}
    void toolAdded(Tool* tool) override;
    bool touchTool(Tool*) override { return true; }
    void toolCanNotUse(Tool*) override {}
    void toolBegin(Tool* tool) override { MakeUpLayer::toolBegin(tool); }
    void toolMove(Tool* tool) override { MakeUpLayer::toolMove(tool); }
    void toolEnd(Tool* tool) override { MakeUpLayer::toolEnd(tool); }
    void toolClick(Tool*) override {}
    std::string getMakeUpRootPath() override { return kRootPath; }
    void changeGridData(const std::string& category) override { MakeUpLayer::changeGridData(category); }
    bool changeClothes(const std::string& category, long index) override;
    // Nothing calls these for this scene.
    virtual void changeGridDataSuitble(const std::string&) {}
    virtual void logicDone(engine::EventCustom*) {}

    void initUi();
    void onCheckBoxClick(engine::Ref* sender, engine::ui::CheckBox::EventType event) override;
    void uiClick(engine::Ref* sender, engine::ui::Widget::TouchEventType phase);
    // Settlement closed: record the module, back to the map, the finished flag flushed.
    void finishSequence();
    // Once a visit per key: a counted use, 2 to 5 fans, the to-do task done. False when the key
    // had paid already.
    bool payFirstChoiceReward(const std::string& key);

    bool onBackKeyDown() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void onRewardAdsStateChanged() override;
    void onRewardAdsPlayed(const std::string& placement, int code, bool skip, const std::string& rewardName,
                           int rewardIndex, int value) override;

    // The painting tools' targets, from the remembered indexes (checked: a tool without a
    // painting logic or a colour beyond the table logs and falls back).
    void targetMaterial(int64_t index);
    void targetColor(int64_t index);
    engine::Color4B colorAt(int64_t index) const;

    // Painting and stickers.
    void initDecoGuitarLayer();
    void setClippingNode(int32_t shape);
    // Tool i of the list brought onto the screen, registered and active; null past the list.
    Tool* loadToolWithIndex(int64_t index);
    void toolPrecentCallback(Tool* tool, float fraction);
    // The hint "res/smear.csb" shown once over the guitar.
    void playSmearHint();
    void loadColors();
    void addPattern(const std::string& path);
    void addSticker(const std::string& path);
    // The sticker shrinks away and leaves its parent.
    void deleteStickerSprite(engine::Ref* sender);
    void setStickerTouchEnable(bool on);

    UIButtonLayer* getButtonLayer() const { return _buttonLayer; }
    bool isPanelShown() const { return _panelShown; }
    const std::string& getCurrentCategory() const { return _currentCategory; }
    bool isGridSliding() const { return _gridSliding; }
    const engine::Rect& getStickerArea() const { return _stickerArea; }
    int32_t getShapeIndex() const { return _shapeIndex; }
    engine::ClippingNode* getStickerClip() const { return _stickerClip; }
    engine::ClippingNode* getPatternClip() const { return _patternClip; }
    engine::Sprite* getPatternSprite() const { return _patternSprite; }
    engine::Sprite* getShapeStencil() const { return _shapeStencil.get(); }
    const std::map<std::string, bool>& getRewardedKeys() const { return _rewardedKeys; }
    const std::vector<engine::Color4B>& getColors() const { return _colors; }
    int64_t getColorIndex() const { return _colorIndex; }
    int64_t getMaterialIndex() const { return _materialIndex; }
    bool isZoomHintPending() const { return _zoomHint; }

protected:
    GuitarDiyScene() = default;
    ~GuitarDiyScene() override;

    UIButtonLayer* _buttonLayer = nullptr;  // owned by the UI layer
    bool _panelShown = true;
    std::string _currentCategory = kShape;
    bool _gridSliding = false;
    engine::Rect _stickerArea;
    int32_t _shapeIndex = 1;
    engine::ClippingNode* _stickerClip = nullptr;  // owned by the armature
    engine::ClippingNode* _patternClip = nullptr;  // owned by the armature
    engine::Sprite* _patternSprite = nullptr;      // owned by the pattern clip
    // The one stencil both clips share.
    engine::RefPtr<engine::Sprite> _shapeStencil;
    std::map<std::string, bool> _rewardedKeys;
    std::vector<engine::Color4B> _colors;
    int64_t _colorIndex = 1;
    int64_t _materialIndex = 1;
    bool _zoomHint = true;
    // The opening selects the shape tab only when no tab was chosen before the intro ended.
    bool _tabChosen = false;
    engine::Node* _stickerAreaLayer = nullptr;  // owned by the armature
    // Badged items: the make-up's unlock flow.
    ItemUnlockFlow _unlock;

private:
    // Choosing item index of the category (free, owned or just unlocked).
    void applyItem(GridView* grid, const std::string& category, long index);
    void selectTab(const std::string& key);
    void addItemParticle();
    void playItemSound();
    void playTimeline(const std::string& name);
    void saveGuitarRender();
};
