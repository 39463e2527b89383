#pragma once
#include <string>

#include "GuitarGameBaseLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"

namespace engine {
class Armature;
class Bone;
class EventCustom;
class EventListenerCustom;
class Node;
}  // namespace engine

class Adapter;
class GridView;
class Tool;

// Base of the hair salon: the model made, dressed and its later bones hidden before anything
// else; the logics' begin, move and done events routed to hooks for the layer's whole life; the
// tool manager's callbacks routed to the tool hooks while on stage; the tools read from a tool
// table (the scene brings them in one at a time); and operations on the display of a model bone.
class HairDesignLayer : public GuitarGameBaseLayer {
public:
    // The layout with the fans counter, then the model steps and the logic listeners.
    bool initWithCSBFile(const std::string& path) override;
    // The same without a layout and without the fans counter.
    bool initWithNoFile();

    // Appends one tool per table row that gives one, in row order, each aimed at the model. The
    // start position is converted to layout, the move-in position ("toolTartetPosition") is kept
    // as a design point for the scene. The tools are neither shown nor registered here.
    void loadTools(const std::string& path);

    // Display 0 shown with the picture: a skin keeps its node and takes the frame; any other
    // display (a canvas, a plain node, none) gives way to a sprite of the picture.
    void changeBoneSkin(const std::string& boneName, const std::string& imagePath);
    // Opacity 0 or 255 on the bone's display; the bone keeps its display and place.
    void hideBone(const std::string& boneName);
    void showBone(const std::string& boneName);
    // False for a bone without a display or with a display at opacity 0; true for a bone the
    // model lacks.
    bool isBoneShow(const std::string& boneName);
    // A skin fades out; a canvas fades and darkens, then is wiped and shows again empty.
    void fadeBoneSkinOut(const std::string& boneName, float duration);
    // A skin (or other display) fades in; a canvas is left alone.
    void fadeBoneSkinIn(const std::string& boneName, float duration);

    // Filled by the subclass, run by the set-up in this order.
    virtual void initModel() = 0;
    virtual void replaceModel() = 0;
    virtual void preHideModel() = 0;

    // Called by the scene when a tool arrives.
    virtual void toolAdded(Tool* tool) {}
    virtual bool touchTool(Tool* tool) { return true; }
    virtual void toolCanNotUse(Tool* tool) {}
    // A tool that touchTool refuses leaves the use state at once.
    virtual void toolBegin(Tool* tool);
    virtual void toolMove(Tool* tool) {}
    virtual void toolEnd(Tool* tool) {}
    // The event's user data is the logic's LogicData.
    virtual void logicDone(engine::EventCustom* event) {}
    virtual void logicBegin(engine::EventCustom* event) {}
    virtual void logicMove(engine::EventCustom* event) {}

    bool onBackKeyDown() override { return true; }
    void onEnter() override;
    void onExit() override;
    // Nothing of the module's own; the children (fans counter, popups) still hear of it.
    void onEnterTransitionDidFinish() override { GuitarGameBaseLayer::onEnterTransitionDidFinish(); }
    void onExitTransitionDidStart() override { GuitarGameBaseLayer::onExitTransitionDidStart(); }

    engine::Armature* getModel() const { return _model; }
    const engine::Vector<Tool*>& getTools() const { return _tools; }
    GridView* getGridView() const { return _gridView; }
    Adapter* getGridAdapter() const { return _gridAdapter.get(); }

protected:
    HairDesignLayer();
    ~HairDesignLayer() override;

    engine::RefPtr<engine::EventListenerCustom> _logicDoneListener;
    engine::RefPtr<engine::EventListenerCustom> _logicBeginListener;
    engine::RefPtr<engine::EventListenerCustom> _logicMoveListener;
    engine::Armature* _model = nullptr;  // owned by the content layer
    engine::Vector<Tool*> _tools;
    GridView* _gridView = nullptr;  // owned by the scene graph
    engine::RefPtr<Adapter> _gridAdapter;

private:
    void runModelSteps();
    // The bone's current display, or null (a missing model or bone logs when asked to).
    engine::Node* boneDisplay(const std::string& boneName, bool logMissing, engine::Bone** bone = nullptr);
    void setBoneOpacity(const std::string& boneName, uint8_t opacity);
};
