#pragma once
#include <functional>

#include "KeypadDelegate.h"
#include "engine/2d/Layer.h"

// A screen's base layer: background, content and UI child layers at z 0, 50 and 100, and an
// optional back function. While on stage it is registered for the back key.
class CFLayer : public engine::Layer, public KeypadDelegate {
public:
    static constexpr int kBgZOrder = 0;
    static constexpr int kContentZOrder = 50;
    static constexpr int kUIZOrder = 100;

    using BackFunc = std::function<bool()>;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Runs the back function and gives its answer; false without one.
    bool onBackKeyDown() override;
    virtual void setBackFunc(const BackFunc& func) { _backFunc = func; }

    void addToBgLayer(engine::Node* node, int zOrder = 0, int tag = engine::Node::INVALID_TAG);
    void addToContentLayer(engine::Node* node, int zOrder = 0, int tag = engine::Node::INVALID_TAG);
    void addToUILayer(engine::Node* node, int zOrder = 0, int tag = engine::Node::INVALID_TAG);

    engine::Layer* getBgLayer() const { return _bgLayer; }
    engine::Layer* getContentLayer() const { return _contentLayer; }
    engine::Layer* getUILayer() const { return _uiLayer; }

    // True only when the node and every one of its ancestors are visible.
    bool isNodeVisiable(engine::Node* node) const;

protected:
    CFLayer();
    ~CFLayer() override;

    engine::Layer* _bgLayer = nullptr;
    engine::Layer* _contentLayer = nullptr;
    engine::Layer* _uiLayer = nullptr;
    BackFunc _backFunc;
};
