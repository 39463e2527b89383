#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "Adapter.h"

// An adapter with a selection marker on the chosen item that remembers the chosen item of each
// item category, so that a grid switched between categories shows the marker where the player
// left it. The marker is a hidden child sprite of each item, tag 10.
class IAPAdapter : public Adapter {
public:
    static constexpr int kMarkerTag = 10;

    static IAPAdapter* create(GridView* grid, const std::string& lockPicture, const std::string& markerPicture);
    IAPAdapter(GridView* grid, const std::string& lockPicture, const std::string& markerPicture);

    std::string getType() const { return _currentKey; }
    // Shows a category; its default choice counts only the first time the category is shown.
    void setData(engine::Vector<engine::Node*> nodes, const std::string& key, int defaultIndex);
    // 1-based; an index outside 1 ... count hides every marker and is still remembered.
    void setChoose(int64_t index);
    // Shows the remembered choice of the current category (the argument is not used).
    void defaultChoose(int64_t unused = 0);
    // The remembered choice of a category, -1 when there is none.
    int64_t getRemembered(const std::string& key) const;

    void itemView(engine::Node* node, int64_t index) override;
    void itemRefresh(engine::Node* node, int64_t index) override {}
    void itemLongClick(engine::Node* node) override;

    const std::string& getMarkerPicture() const { return _markerPicture; }
    const std::string& getLockPicture() const { return _lockPicture; }

protected:
    void showMarkerAt(int64_t index);

    std::string _markerPicture;
    std::string _lockPicture;
    std::string _currentKey;
    std::map<std::string, int64_t> _choices;
};
