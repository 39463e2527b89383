/*
 * Gives a tool in use its loop sound, click sound and particle. setToolAndNode has to run before
 * setData, because setData builds the particle at once and adds it to the container known at that
 * moment. A press then shows the particle and starts the loop, moves keep the particle at the
 * tool, and the end hides it and stops the loop. A loop id of 0 means that no loop is held.
 */
#include "OperateLogic.h"

#include "QVAudioUtil.h"
#include "Tool.h"
#include "ToolBean.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scheduler.h"
#include "engine/effects/ParticleSystemQuad.h"

using engine::Vec2;

ClassBootLoader<OperateLogic>* OperateLogic::OperateLogicgd = new ClassBootLoader<OperateLogic>("OperateLogic");

OperateLogic* OperateLogic::createRuntime() { return makeRuntime<OperateLogic>(); }

OperateLogic::~OperateLogic() {
    // A logic replaced or dropped mid-press must not leave its timers, its loop or its particle
    // behind.
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    if (_loopSoundId != 0) QVAudioUtil::getInstance()->stopEffectBySoundId(_loopSoundId);
    if (_particle) _particle->removeFromParent();
}

bool OperateLogic::init() { return true; }

void OperateLogic::setData(ToolBean* data) {
    _data = data;
    dataRefresh();
}

void OperateLogic::setToolAndNode(Tool* tool, engine::Node* node) {
    _tool = tool;
    _container = node;
}

void OperateLogic::dataRefresh() { setUpParticle(kParticleZOrder); }

void OperateLogic::setUpParticle(int zOrder) {
    if (!_data || _data->particle.empty()) return;
    // The old particle leaves the scene before a new one is made, so repeated refreshes do not
    // pile particles up in the container.
    if (_particle) {
        _particle->removeFromParent();
        _particle.reset();
    }
    engine::ParticleSystemQuad* p = engine::ParticleSystemQuad::create(_data->particle);
    if (!p) return;
    _particle = p;
    p->setVisible(false);
    p->setPosition(Vec2(kParkedX, kParkedY));
    if (_container) _container->addChild(p, zOrder);
}

void OperateLogic::placeParticleAtTool() {
    if (!_particle || !_tool) return;
    Vec2 world = _tool->getActionPos();
    engine::Node* parent = _particle->getParent();
    // The tool reports a world position while a node's position is in its parent's space, hence
    // the conversion.
    _particle->setPosition(parent ? parent->convertToNodeSpace(world) : world);
}

void OperateLogic::touchDown(const Vec2&) {
    QVAudioUtil* audio = QVAudioUtil::getInstance();
    // A second press without an end in between would overwrite the id of a loop still playing, and
    // nothing could stop it by id any more.
    if (_loopSoundId != 0) audio->stopEffectBySoundId(_loopSoundId);
    _loopSoundId = 0;
    if (_data && !_data->soundLoop.empty()) _loopSoundId = audio->playEffect(_data->soundLoop.c_str(), true);
    if (_particle) {
        _particle->setVisible(true);
        placeParticleAtTool();
    }
}

// Both points are ignored: the action point is read from the tool, which has already moved its
// in-use image to the finger.
void OperateLogic::touchMove(const Vec2&, const Vec2&) { placeParticleAtTool(); }

void OperateLogic::touchEnd(const Vec2&) {
    if (_loopSoundId != 0) QVAudioUtil::getInstance()->stopEffectBySoundId(_loopSoundId);
    // Clearing the id keeps the destructor and the next press from stopping the same sound again.
    _loopSoundId = 0;
    if (_particle) {
        _particle->setVisible(false);
        _particle->setPosition(Vec2(kParkedX, kParkedY));
    }
}

void OperateLogic::touchClick(const Vec2&) {
    if (_data && !_data->soundClick.empty()) QVAudioUtil::getInstance()->playEffect(_data->soundClick.c_str(), false);
}

void OperateLogic::addResult(engine::Node* node) {
    if (node && !_results.contains(node)) _results.pushBack(node);
}

void OperateLogic::clearResults() {}
