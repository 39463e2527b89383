#pragma once
#include <cstdint>

#include "engine/2d/Node.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

class GridView;

// Feeds a grid with its item nodes and reacts to what happens to them: puts the nodes into the
// grid, lets each decorate itself when added (itemView) and when the grid is refreshed
// (itemRefresh), and shows presses. The grid holds the adapter; the adapter only points back.
class Adapter : public engine::Ref {
public:
    static constexpr uint8_t kPressedOpacity = 150;

    static Adapter* create(GridView* grid);
    explicit Adapter(GridView* grid);
    ~Adapter() override;

    // The current nodes leave the grid before the new ones come in (each through itemView).
    virtual void setDatas(engine::Vector<engine::Node*> nodes);
    virtual void addDatas(engine::Vector<engine::Node*> nodes);
    virtual void addData(engine::Node* node);
    virtual void refresh();
    virtual int64_t getCount() const { return static_cast<int64_t>(_datas.size()); }
    virtual bool isEmpty() const { return _datas.empty(); }
    virtual void itemDown(engine::Node* node);
    virtual void itemUp(engine::Node* node);
    virtual void itemCancel(engine::Node* node);
    // Indexes are 1-based positions in the data nodes.
    virtual void itemView(engine::Node* node, int64_t index) {}
    virtual void itemRefresh(engine::Node* node, int64_t index) {}
    virtual void itemLongClick(engine::Node* node) {}

    GridView* getGrid() const { return _grid; }
    const engine::Vector<engine::Node*>& getDatas() const { return _datas; }
    // The grid is letting go of this adapter (replaced or destroyed).
    void detachGrid(GridView* grid) {
        if (_grid == grid) _grid = nullptr;
    }

protected:
    GridView* _grid = nullptr;
    engine::Vector<engine::Node*> _datas;
};
