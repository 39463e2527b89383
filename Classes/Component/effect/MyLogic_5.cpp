/*
 * Makes soap foam on each move while the gate is open, from pixels captured without bone scaling.
 */
#include "MyLogic_5.h"

MyLogic_5* MyLogic_5::createRuntime() { return makeRuntime<MyLogic_5>(); }

bool MyLogic_5::init() { return Logic_3::init(); }

void MyLogic_5::capture(engine::Sprite* sprite) { readSpritePixels(sprite); }

void MyLogic_5::createBubbles(const engine::Vec2& point) {
    if (!_bubbleGate) return;
    // A move that made no bubble leaves the gate open for the next.
    if (!makeFoam(point)) _bubbleGate = true;
}
