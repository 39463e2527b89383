#pragma once
#include "ScenePlaceholder.h"

class GridView;
class IRCAdapter;

// The home scene; a placeholder until the scene itself is built. Beside the scene buttons it
// shows an item grid of one catalogue category, badged by its adapter.
class HomeScene : public ScenePlaceholder {
public:
    static constexpr const char* kGridCategory = "eye";

    // A scene holding a new HomeScene layer as its only child.
    static engine::Scene* createScene();
    static HomeScene* create();
    bool init() override;

    GridView* getItemGrid() const { return _grid; }
    IRCAdapter* getItemAdapter() const { return _adapter; }

protected:
    HomeScene() = default;
    void addItemGrid();
    void onItemClick(long index);

    GridView* _grid = nullptr;
    IRCAdapter* _adapter = nullptr;
};
