/*
 * Stacks three child layers in a screen and passes the back key to an optional function. init
 * creates the layers, so the add functions ignore nodes given before it has run. Key registration
 * follows the stage: onEnter adds this layer to the dispatch centre and onExit takes it out, so
 * the two must stay paired.
 */
#include "CFLayer.h"

#include "KeypadDispatchCenter.h"

using namespace engine;

CFLayer::CFLayer() = default;
CFLayer::~CFLayer() = default;

bool CFLayer::init() {
    if (!Layer::init()) return false;
    _backFunc = nullptr;
    _bgLayer = Layer::create();
    _contentLayer = Layer::create();
    _uiLayer = Layer::create();
    for (Layer* l : {_bgLayer, _contentLayer, _uiLayer}) l->setPosition(Vec2::ZERO);
    addChild(_bgLayer, kBgZOrder);
    addChild(_contentLayer, kContentZOrder);
    addChild(_uiLayer, kUIZOrder);
    return true;
}

void CFLayer::onEnter() {
    KeypadDispatchCenter::getInstance()->addDelegate(this);
    Layer::onEnter();
}

void CFLayer::onExit() {
    Layer::onExit();
    KeypadDispatchCenter::getInstance()->removeDelegate(this);
}

bool CFLayer::onBackKeyDown() { return _backFunc ? _backFunc() : false; }

void CFLayer::addToBgLayer(Node* node, int zOrder, int tag) {
    if (node && _bgLayer) _bgLayer->addChild(node, zOrder, tag);
}

void CFLayer::addToContentLayer(Node* node, int zOrder, int tag) {
    if (node && _contentLayer) _contentLayer->addChild(node, zOrder, tag);
}

void CFLayer::addToUILayer(Node* node, int zOrder, int tag) {
    if (node && _uiLayer) _uiLayer->addChild(node, zOrder, tag);
}

// Walks up the parent chain and stops at the first hidden node. A null node gives true, and being
// on stage is not checked.
bool CFLayer::isNodeVisiable(Node* node) const {
    for (Node* n = node; n != nullptr; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}
