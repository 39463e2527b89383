/*
 * Counts moves that start over a rectangle whose bone is found, and fades that bone's display each
 * time the count passes the limit.
 */
#include "Logic_8.h"

#include "LogicEvents.h"
#include "ToolBean.h"
#include "engine/effects/ParticleSystemQuad.h"

Logic_8* Logic_8::createRuntime() { return makeRuntime<Logic_8>(); }

bool Logic_8::init() { return OperateLogic_rect::init(); }

void Logic_8::touchMove(const engine::Vec2& previous, const engine::Vec2&) {
    const std::string name = isInRect(previous);
    engine::Node* display = nullptr;
    if (name == kNoRect || !findBone(name, &display)) return;
    // The count before the increment is compared: with a limit of 40, counts 0 to 40 return and
    // the 42nd move, at 41, goes on.
    if (_rubCounter++ <= _rubsPerStep) return;
    _rubCounter = 0;
    // Opacity runs 255, 204, 153, 102, 51, 0. Stopping at 50 or less keeps the subtraction from
    // going below zero and wrapping in uint8_t.
    if (!display || display->getOpacity() <= 50) return;
    const int opacity = display->getOpacity();
    LogicEvents::post(LogicEvents::kDone, _tool, name);
    burstAt(previous);
    display->setOpacity(static_cast<uint8_t>(opacity - kFadeStep));
}

void Logic_8::burstAt(const engine::Vec2& point) {
    if (!_container || !_data || _data->particle.empty()) return;
    engine::ParticleSystemQuad* burst = engine::ParticleSystemQuad::create(_data->particle);
    if (!burst) return;
    // Finished bursts take themselves out of the container, so they don't pile up there.
    burst->setAutoRemoveOnFinish(true);
    burst->setPosition(_container->convertToNodeSpace(point));
    _container->addChild(burst);
}
