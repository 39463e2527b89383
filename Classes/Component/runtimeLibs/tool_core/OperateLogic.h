#pragma once
#include <string>

#include "ClassBootLoader.h"
#include "engine/2d/Node.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"
#include "engine/effects/ParticleSystem.h"

class Tool;
class ToolBean;

// Base of the operate logics: what a tool does to the model while it is in use. Bound to one tool
// and to the node the tool manager is attached to, fed with the tool's bean, driven by the tool's
// relays. The base plays the loop sound and shows the particle while the tool is down, plays the
// click sound on a click and keeps a list of result nodes. Points are world positions of the
// tool's response point.
class OperateLogic : public engine::Ref {
public:
    static constexpr float kParkedX = -100.f;
    static constexpr float kParkedY = -100.f;
    static constexpr int kParticleZOrder = 50;

    static OperateLogic* createRuntime();
    OperateLogic() = default;
    ~OperateLogic() override;

    virtual bool init();
    virtual void dataRefresh();
    virtual void touchDown(const engine::Vec2& point);
    virtual void touchMove(const engine::Vec2& previous, const engine::Vec2& current);
    virtual void touchEnd(const engine::Vec2& point);
    virtual void touchClick(const engine::Vec2& point);
    virtual void addResult(engine::Node* node);
    virtual void clearResults();

    // Keeps the pointer (the tool's own bean) and refreshes from it.
    void setData(ToolBean* data);
    ToolBean* getData() const { return _data; }
    void setToolAndNode(Tool* tool, engine::Node* node);
    Tool* getTool() const { return _tool; }
    engine::Node* getContainer() const { return _container; }
    const engine::Vector<engine::Node*>& getLogicResults() const { return _results; }

    engine::ParticleSystem* getParticle() const { return _particle.get(); }
    unsigned int getLoopSoundId() const { return _loopSoundId; }

    static ClassBootLoader<OperateLogic>* OperateLogicgd;

protected:
    // The bean's particle, made afresh, hidden and parked, in the container at that z-order.
    void setUpParticle(int zOrder);
    // The particle goes to the tool's action point, in the container's space.
    void placeParticleAtTool();

    ToolBean* _data = nullptr;
    engine::Vector<engine::Node*> _results;
    Tool* _tool = nullptr;             // the tool retains its logic, not the other way round
    engine::Node* _container = nullptr;  // the scene node; it outlives the tools it holds
    unsigned int _loopSoundId = 0;
    engine::RefPtr<engine::ParticleSystem> _particle;
};
