#pragma once
#include <map>
#include <string>
#include <unordered_map>

#include "GuitarGameBaseLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"

namespace engine {
class Armature;
class Node;
class SkeletonAnimation;
class Skin;
class Sprite;
}  // namespace engine

class GridView;
class IAPAdapter;

// Base of the screens that put items onto a model: the dress-up (a skeleton) and the stage (an
// armature). Item n of category C is drawn on the model's parts C_1, C_2, ... (bones or slots),
// part k showing root/C/n_k.png (or root/C/n.png on part 1 for a one-picture item), with
// root = getDressRootPath(). Subclasses make the model, the grid and the adapter.
class DressLayer : public GuitarGameBaseLayer {
public:
    static constexpr const char* kRootPath = "content/dress";

    // The base step, then initModel, replaceModel, initGridAndAdapter in that order; on a
    // failed base step none of them runs.
    // The layout with the fans counter.
    bool initWithCSBFile(const std::string& path) override;
    // A widget tree, no fans counter.
    bool initWithFile(const std::string& path) override;
    // Neither layout nor fans counter.
    bool initWithNoFile();

    virtual void initModel() = 0;
    virtual void replaceModel() = 0;
    virtual void initGridAndAdapter() = 0;
    virtual void showGrid() = 0;
    virtual void hideGrid() = 0;

    // The grid's click callback (1-based index): a free or owned item of the grid's category
    // goes on the model (the armature when set, else the skeleton, hiding parts without a
    // picture) and is marked chosen. Locked items, an index outside the grid's cells and a
    // click without an adapter change nothing.
    virtual void itemClick(GridView* grid, long index);
    // The category's icons into the grid, its remembered choice marked (item 1 the first time).
    virtual void changeGridData(const std::string& category);
    virtual std::string getIconPath(const std::string& category);
    virtual std::string getDressRootPath() { return kRootPath; }
    virtual engine::Vector<engine::Node*> getIconData(const std::string& category);
    virtual engine::Vector<engine::Node*> getIconDataInMap(const std::string& category);
    virtual bool isIconLoaded(const std::string& category);
    // Icons 1 .. the folder's file count, once per category and layer. A missing icon keeps its
    // cell as an empty sprite, so a cell's position is its item number; nothing is added past
    // the last icon found (files of other names in the folder only raise the count).
    virtual engine::Vector<engine::Node*> loadIconData(const std::string& category);
    // Each (bone name, sprite) onto the armature through changeSkinWithScale.
    virtual void changeMakeUps(const std::map<std::string, engine::Sprite*>& sprites, float scale);
    // The item on the armature's bones / the skeleton's slots (the walk shared with GameData).
    // Item 0 is nothing chosen: no picture is asked for, and the parts hide or stay as for an
    // item without pictures.
    virtual void changeClothes(const std::string& category, long index, bool hideMissing);
    virtual void changeClothesWithSpine(const std::string& category, long index, bool hideMissing);
    // "dress/<category>/icon/<i>.png".
    virtual std::string getIconName(const std::string& category, int i);

    // The picture drawn at the scale into a texture of its scaled size: the target's sprite
    // (callers take its texture at once). Null when the picture or the target cannot be made.
    engine::Sprite* getScaleSprite(const std::string& path, float scale);
    // The same drawing as an armature skin, flipped upright.
    engine::Skin* getScaleSkin(const std::string& path, float scale);
    // The node as display 0 of the bone, scaled about the bone's set-up position.
    void changeSkinWithScale(const std::string& boneName, engine::Node* node, float scale);

    engine::Armature* getArmature() const { return _armature; }
    engine::SkeletonAnimation* getSkeleton() const { return _skeleton; }
    GridView* getGrid() const { return _grid; }
    IAPAdapter* getAdapter() const { return _adapter.get(); }
    const std::string& getCurrentCategory() const { return _currentCategory; }

protected:
    DressLayer();
    ~DressLayer() override;

    engine::Armature* _armature = nullptr;          // owned by the scene graph
    engine::SkeletonAnimation* _skeleton = nullptr;  // owned by the scene graph (or the game data)
    GridView* _grid = nullptr;                       // owned by the scene graph
    engine::RefPtr<IAPAdapter> _adapter;
    std::string _currentCategory;
    std::unordered_map<std::string, engine::Vector<engine::Node*>> _iconCache;

    // The sprite drawn from the origin at the scale into a texture of its scaled size; the
    // sprite keeps its own placement. what names it in the log line of a failure.
    engine::Sprite* drawScaled(engine::Sprite* picture, float scale, const std::string& what);

private:
    void runSetUpSteps();
    engine::Sprite* renderScaled(const std::string& path, float scale);
};
