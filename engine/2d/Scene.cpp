/*
 * Builds a scene as a node the size of the director's window; create returns it autoreleased, or
 * null when init fails.
 */
#include "engine/2d/Scene.h"

#include "engine/2d/Director.h"

namespace engine {

Scene::Scene() {
    _ignoreAnchorPointForPosition = true;
    _anchorPoint = Vec2::ANCHOR_MIDDLE;
}

Scene* Scene::create() {
    auto* object = new Scene();
    if (object->init()) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
