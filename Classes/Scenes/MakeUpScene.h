#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ItemUnlockFlow.h"
#include "KLRewardAdsDelegate.h"
#include "MakeUpLayer.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventListener.h"
#include "engine/base/Vector.h"
#include "engine/ui/Widget.h"

namespace engine {
class EventCustom;
class Scene;
class Sprite;
}  // namespace engine

class UIButtonLayer;

// The make-up module (scene type 3): a face model made up with the tools of an eleven-page bar,
// items chosen from a grid that slides in from the right, a sponge remover on a small table at
// the left, the HUD buttons, and the settlement popup that leads back to the map. Each time the
// scene is left, a capture of the made-up face goes into the game data for the dress-up model.
class MakeUpScene : public MakeUpLayer, public KLRewardAdsDelegate {
public:
    static constexpr const char* kArmatureExport = "RigResources/makeup/makeup.ExportJson";
    static constexpr const char* kArmatureName = "makeup";
    static constexpr const char* kToolTable = "ui/makeup/MakeUpConfig.csv";
    static constexpr const char* kNextImage = "ui/public/button/btn_next.png";
    static constexpr const char* kDoneImage = "ui/public/button/btn_done.png";
    static constexpr const char* kPageButton = "btn_next_operation";
    static constexpr const char* kLastPageButton = "btn_done";
    static constexpr const char* kFinishButton = "btn_next";
    static constexpr const char* kFansCounterName = "VirtualCurrencyLayerCommonName";
    static constexpr const char* kModuleName = "MakeUpScene";
    static constexpr const char* kAnalyticsEvent = "MakeupID";
    static constexpr const char* kMusic = "sounds/background/Tropical Island.mp3";
    static constexpr const char* kFinishedKey = "isFinishMakeup";
    static constexpr const char* kPromptName = "prompt";
    static constexpr float kBarHeight = 250.f;
    static constexpr float kToolBottom = 10.f;
    static constexpr int kManagerZOrder = 49;
    static constexpr float kPreviewDrop = 320.f;
    static constexpr float kPreviewSeconds = 0.25f;
    // Capture of the save bones for the next scenes: 512 x 512, each display moved by (256, 200).
    static constexpr float kCaptureSide = 512.f;
    static constexpr float kCaptureY = 200.f;
    // The bones hidden on entering, so every visit starts with a clean face.
    static const std::vector<std::string>& hiddenBones();
    // Pages on which the remover has nothing to work on: its table is hidden there.
    static bool isRemoverHiddenOnPage(int page);

    // A scene holding a new MakeUpScene as its only child; null children when set-up fails.
    static engine::Scene* createScene();
    static MakeUpScene* create();
    bool init() override;

    // A rectangle given in design points (640 x 960) placed and sized the way the model is, so
    // that it stays over the same part of the face on every screen (coverage areas).
    static engine::Rect designRect(float x, float y, float width, float height);

    void initModel() override;
    void replaceModel() override;
    void initSaveBoneNames(std::vector<std::string>& names) override;
    void initSaveBoneNamesEyelash(std::vector<std::string>& names) override;
    void initGridAndAdapter() override;
    void showGrid() override;
    void hideGrid() override;
    void pageChange(int page) override;
    bool changeClothes(const std::string& category, long index) override;
    // The grid is refilled only through changeGridDataSuitble.
    void changeGridData(const std::string& category) override {}

    virtual void changeGridDataSuitble(const std::string& category);

    void initUi();
    void initAnimation() {}
    void initRemover();
    void showRemoverTable();
    void hideRemoverTable();
    void uiClick(engine::Ref* sender, engine::ui::Widget::TouchEventType phase);
    void showPrompt() {}
    void removePrompt();
    bool changeRougeIndex(Tool* tool);
    bool changeLipRougeIndex(Tool* tool);
    // The button layer's preview turning on (true) or off.
    void previewChanged(bool started);
    // Settlement closed: record, reward stars, back to the map, the finished flag flushed.
    void finishSequence();

    bool onBackKeyDown() override;
    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override { MakeUpLayer::onExitTransitionDidStart(); }

    UIButtonLayer* getButtonLayer() const { return _buttonLayer; }
    engine::Sprite* getGridBackground() const { return _gridBackground; }
    engine::Sprite* getRemoverTable() const { return _removerTable; }
    Tool* getRemover() const { return _remover; }
    int64_t getPageCounter() const { return _pageCounter; }
    const engine::Vec2& getGridRestPosition() const { return _gridRestPosition; }
    // The bar's page count: the page on which the page button becomes the done button.
    int lastPage() const;

    // Badges, unlocks and rewarded outcomes.
    void toolAdded(Tool* tool) override;
    bool touchTool(Tool* tool) override;
    void toolCanNotUse(Tool* tool) override;
    void toolBegin(Tool* tool) override;
    void toolClick(Tool* tool) override;
    void toolMove(Tool* tool) override;
    void toolEnd(Tool* tool) override;
    void itemClick(GridView* grid, long index) override;
    virtual void updateToolRewardLock(engine::Node* badge);
    virtual void logicDone(engine::EventCustom* event);
    virtual void toolPrecentCallback(Tool* tool, float fraction);
    void onRewardAdsStateChanged() override;
    void onRewardAdsPlayed(const std::string& placement, int code, bool skip, const std::string& rewardName,
                           int rewardIndex, int value) override;
    // The module's first-use reward: one counted use, 2 to 5 fans flying from the point, the
    // to-do task finished.
    void payFirstUseReward(const engine::Vec2& from);

protected:
    MakeUpScene() = default;
    ~MakeUpScene() override;

    // Held, so that removing it is safe even after the dispatcher has let it go.
    engine::RefPtr<engine::EventListenerCustom> _logicDoneListener;
    bool _firstEnter = true;
    UIButtonLayer* _buttonLayer = nullptr;      // owned by the UI layer
    engine::Sprite* _gridBackground = nullptr;  // owned by the UI layer
    engine::Sprite* _removerTable = nullptr;    // owned by the content layer
    Tool* _remover = nullptr;                   // owned by the remover table
    int64_t _pageCounter = 1;
    engine::Vector<engine::Node*> _toolVideoBadges;
    Tool* _waitingTool = nullptr;  // a tool of the bar
    std::map<std::string, bool> _chosenCategories;
    engine::Vec2 _gridRestPosition;
    engine::Sprite* _toolTable = nullptr;  // owned by the content layer

    // The brow pencil starts with its whole brow drawn, so that it paints where it passes.
    void prepareBrowPencil();
    // The remover works on the bones of the page's tools, painting on page 2, erasing elsewhere.
    void setRemoverBones(int page);
    bool updateIndexOnPage(Tool* tool, int page);

    // Badges, unlocks and rewarded outcomes: the video request waiting for its outcome and the
    // priced cell tapped once, shared with the guitar.
    ItemUnlockFlow _unlock;

    // Asks the video now: this request becomes the waiting one (an item's drops a tool's).
    void askRewardVideo(ItemUnlockFlow::Kind kind, const std::string& name, int64_t index);
    void lockScreenForVideo();
    // The catalogue key a video-locked tool asks its video with.
    std::string videoKeyOf(Tool* tool) const;
    // (page, position) on the bar, both from 1; (0, 0) off the bar.
    engine::Vec2 toolPlace(Tool* tool) const;
    // Forgets the priced cell tapped once when the grid shows another category.
    void notePricedCategory();
    void showToolTips(const char* picture, float scale, const std::string& boneName);
    engine::Node* toolTips() const;
    void removeToolTips();
    void updateMakeUpIndex(Tool* tool, int position);
    bool isGridShown() const;
    // A free, owned or just bought item: its effects, the first-choice reward, then the base.
    void applyItem(GridView* grid, const std::string& category, long index);
};
