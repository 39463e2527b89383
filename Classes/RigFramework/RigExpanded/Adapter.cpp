/*
 * Keeps an ordered list of item nodes and passes them to the grid, each after itemView has had its
 * turn. The constructor registers the adapter with the grid, so creating one replaces the grid's
 * former adapter.
 */
#include "Adapter.h"

#include "GridView.h"

Adapter* Adapter::create(GridView* grid) {
    auto* adapter = new Adapter(grid);
    adapter->autorelease();
    return adapter;
}

Adapter::Adapter(GridView* grid) : _grid(grid) {
    if (_grid) _grid->setAdapter(this);
}

Adapter::~Adapter() = default;

void Adapter::setDatas(engine::Vector<engine::Node*> nodes) {
    // Loops over a copy, because removing a node can run code that changes _datas.
    if (_grid)
        for (engine::Node* node : engine::Vector<engine::Node*>(_datas)) _grid->removeItem(node);
    _datas = std::move(nodes);
    const engine::Vector<engine::Node*> added = _datas;
    int64_t index = 1;
    for (engine::Node* node : added) {
        itemView(node, index++);
        if (_grid) _grid->addGridChild(node);
    }
}

void Adapter::addDatas(engine::Vector<engine::Node*> nodes) {
    for (engine::Node* node : nodes) addData(node);
}

void Adapter::addData(engine::Node* node) {
    if (!node) return;
    _datas.pushBack(node);
    // The size after the push is the new node's 1-based index: the third node gets 3.
    itemView(node, static_cast<int64_t>(_datas.size()));
    if (_grid) _grid->addGridChild(node);
}

void Adapter::refresh() {
    // A copy again: itemRefresh is virtual and may add or replace data while the loop runs.
    const engine::Vector<engine::Node*> nodes = _datas;
    int64_t index = 1;
    for (engine::Node* node : nodes) itemRefresh(node, index++);
}

void Adapter::itemDown(engine::Node* node) {
    if (node) node->setOpacity(kPressedOpacity);
}

void Adapter::itemUp(engine::Node* node) {
    if (node) node->setOpacity(255);
}

void Adapter::itemCancel(engine::Node* node) {
    if (node) node->setOpacity(255);
}
