/*
 * Gives item nodes a hidden marker sprite and shows it on the one chosen item, remembering the
 * choice under a category key. setData switches the current key and seeds its first choice;
 * setChoose and defaultChoose then act on whichever key is current, so setData has to come before
 * them. With an empty marker picture no choice is marked or stored.
 */
#include "IAPAdapter.h"

#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"

IAPAdapter* IAPAdapter::create(GridView* grid, const std::string& lockPicture, const std::string& markerPicture) {
    auto* adapter = new IAPAdapter(grid, lockPicture, markerPicture);
    adapter->autorelease();
    return adapter;
}

IAPAdapter::IAPAdapter(GridView* grid, const std::string& lockPicture, const std::string& markerPicture)
    : Adapter(grid), _markerPicture(markerPicture), _lockPicture(lockPicture) {}

void IAPAdapter::itemView(engine::Node* node, int64_t) {
    // The tag lookup makes a repeated call harmless: a node that already carries a marker gets no
    // second one.
    if (!node || _markerPicture.empty() || node->getChildByTag(kMarkerTag)) return;
    engine::Sprite* marker = engine::Sprite::create(_markerPicture);
    if (!marker) return;
    const engine::Size size = node->getContentSize();
    marker->setPosition(size.width / 2, size.height / 2);
    marker->setTag(kMarkerTag);
    node->addChild(marker);
    marker->setVisible(false);
}

void IAPAdapter::setData(engine::Vector<engine::Node*> nodes, const std::string& key, int defaultIndex) {
    _currentKey = key;
    setDatas(std::move(nodes));
    // A known key keeps its entry: after the player chose 3, showing the category again with
    // default 1 leaves 3.
    if (!_markerPicture.empty() && _choices.find(key) == _choices.end()) _choices[key] = defaultIndex;
}

void IAPAdapter::showMarkerAt(int64_t index) {
    int64_t position = 0;
    for (engine::Node* node : _datas) {
        // Positions count from 0 and the index from 1, so index 3 shows the marker at position 2.
        if (engine::Node* marker = node->getChildByTag(kMarkerTag)) marker->setVisible(position == index - 1);
        ++position;
    }
}

void IAPAdapter::setChoose(int64_t index) {
    if (_markerPicture.empty()) return;
    showMarkerAt(index);
    _choices[_currentKey] = index;
}

void IAPAdapter::defaultChoose(int64_t) {
    auto it = _choices.find(_currentKey);
    if (it == _choices.end()) return;
    showMarkerAt(it->second);
}

int64_t IAPAdapter::getRemembered(const std::string& key) const {
    auto it = _choices.find(key);
    return it == _choices.end() ? -1 : it->second;
}

void IAPAdapter::itemLongClick(engine::Node*) { ENGINE_LOGD("==============itemLongClick============="); }
