#pragma once
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "GuitarGameBaseLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"
#include "engine/base/Geometry.h"

namespace engine {
class Armature;
class FiniteTimeAction;
class Sprite;
}  // namespace engine

class GridView;
class IRCAdapter;
class Tool;
class ToolPageControl;

// Base of the make-up scene and the guitar layer: the paged tool bar read from a tool table,
// the item grid that follows the tool in hand, the icon cache per category, the model whose
// bones show the chosen items, and the captures of chosen bones for later scenes.
class MakeUpLayer : public GuitarGameBaseLayer {
public:
    static constexpr const char* kRootPath = "ui/makeup";
    // Grid slides run under this tag so a new slide stops the one under way.
    static constexpr int kGridSlideTag = 0x6d6b;

    // The layout (with the fans counter), then the set-up steps.
    bool initWithCSBFile(const std::string& path) override;
    // A widget layout without the fans counter, then the set-up steps.
    bool initWithFile(const std::string& path) override;
    // The fans counter without a layout, then the set-up steps.
    bool initWithNoFile();

    // The tool bar from a tool table (an unreadable table gives an empty bar). The tool manager
    // must already be attached to the scene. The caller adds the bar to the scene.
    ToolPageControl* loadTools(const std::string& tablePath, float barHeight, float toolBottom);

    void changeBoneSkin(const std::string& boneName, const std::string& imagePath);
    // Darkens the screen but for the bone's picture (a skin or a canvas), on the UI layer as
    // "ClippingNode"; a missing bone or another display shows nothing.
    void showBoneTips(const std::string& boneName);
    void hideBoneTips();
    static constexpr const char* kTipsName = "ClippingNode";
    static constexpr uint8_t kTipsShade = 120;

    // Filled by the subclass's set-up.
    virtual void initModel() = 0;
    virtual void replaceModel() = 0;
    virtual void initSaveBoneNames(std::vector<std::string>& names) = 0;
    virtual void initSaveBoneNamesEyelash(std::vector<std::string>& names) = 0;
    virtual void initGridAndAdapter() = 0;
    virtual void showGrid() = 0;
    virtual void hideGrid() = 0;

    virtual void clickCallback(engine::Ref* sender, int touchType) {}
    // index is 1-based.
    virtual void itemClick(GridView* grid, long index);
    virtual void pageChange(int page);
    virtual void toolAdded(Tool* tool) {}
    virtual bool touchTool(Tool* tool) { return true; }
    virtual void toolCanNotUse(Tool* tool) {}
    virtual void toolBegin(Tool* tool);
    virtual void toolMove(Tool* tool) {}
    virtual void toolEnd(Tool* tool) {}
    virtual void toolClick(Tool* tool);

    virtual std::string getIconPath(const std::string& category);
    virtual std::string getMakeUpRootPath() { return kRootPath; }
    virtual engine::Vector<engine::Node*> getIconData(const std::string& category);
    virtual engine::Vector<engine::Node*> getIconDataInMap(const std::string& category);
    virtual bool isIconLoaded(const std::string& category);
    // Icons 1 .. the folder's file count; a missing icon keeps its cell (an empty sprite), so a
    // cell's position is its item number.
    virtual engine::Vector<engine::Node*> loadIconData(const std::string& category);
    virtual void changeGridData(const std::string& category);

    virtual void setMakeUpSizeAndScale(const engine::Size& size, float scale);
    // The save-bone displays drawn into one texture of the make-up size, each moved by
    // (width / 2 + x, y). Null when the texture cannot be made.
    virtual engine::Sprite* saveMakeUpSprite(float x, float y);
    // A sprite over the bone's canvas texture (flipped), or an empty sprite.
    virtual engine::Sprite* getMakeUpSprite(const std::string& boneName);
    virtual engine::Sprite* saveMakeUpSpriteEyelash(float x, float y);
    virtual engine::Sprite* getMakeUpSpriteEyelash(const std::string& boneName);
    // Each save bone's canvas under its name. With mipmaps the sprite draws from a copy, so
    // the live canvas keeps its texture and filtering.
    virtual void saveMakeUpInMap(std::map<std::string, engine::RefPtr<engine::Sprite>>& map, bool mipmap);
    // The item's pictures on the <category>_<n> bones; false without a bone <category>_1.
    virtual bool changeClothes(const std::string& category, long index);

    bool onBackKeyDown() override { return true; }
    void onEnter() override;
    void onExit() override;
    // Nothing of the module's own; the children (HUD, popups opened later) still hear of it.
    void onEnterTransitionDidFinish() override { GuitarGameBaseLayer::onEnterTransitionDidFinish(); }
    void onExitTransitionDidStart() override { GuitarGameBaseLayer::onExitTransitionDidStart(); }

    engine::Armature* getMakeUpModel() const { return _makeUpModel; }
    ToolPageControl* getToolBar() const { return _toolBar; }
    Tool* getGridTool() const { return _gridTool; }
    int getCurrentPage() const { return _currentPage; }
    GridView* getGrid() const { return _grid; }
    IRCAdapter* getAdapter() const { return _adapter.get(); }
    const std::vector<std::string>& getSaveBoneNames() const { return _saveBoneNames; }
    const engine::Size& getMakeUpSize() const { return _makeUpSize; }

protected:
    MakeUpLayer();
    ~MakeUpLayer() override;

    // Moves the grid, stopping a slide under way first.
    void slideGrid(const engine::Vec2& to, float duration);
    // The same for a node that carries the grid (its panel), then the follow-up when given.
    void slideGrid(engine::Node* node, const engine::Vec2& to, float duration, engine::FiniteTimeAction* then = nullptr);

    engine::Size _makeUpSize;
    std::vector<std::string> _saveBoneNames;
    std::vector<std::string> _eyelashBoneNames;
    std::unordered_map<std::string, engine::Vector<engine::Node*>> _iconCache;
    engine::Armature* _makeUpModel = nullptr;  // owned by the scene graph
    ToolPageControl* _toolBar = nullptr;       // owned by the scene graph
    Tool* _gridTool = nullptr;                 // a tool of the bar; none when the grid shows none
    int _currentPage = 0;
    GridView* _grid = nullptr;  // owned by the scene graph
    engine::RefPtr<IRCAdapter> _adapter;

private:
    void runSetUpSteps();
    void followTool(Tool* tool, bool toggle);
    engine::Sprite* capture(const std::vector<std::string>& bones, float x, float y);
    engine::Sprite* canvasSprite(const std::string& boneName);
};
