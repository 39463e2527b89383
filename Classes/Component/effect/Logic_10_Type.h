#pragma once
#include "ClassBootLoader.h"
#include "Logic_10.h"

// Make-up painting of makeup/<target path>/<type>/<index>.png onto one bone: the scene chooses
// the type (the eyelash style) and the index (the item). A new index reaches the canvas at once;
// a new type waits for the next index or refresh.
class Logic_10_Type : public Logic_10 {
public:
    static Logic_10_Type* createRuntime();
    bool init() override;
    void dataRefresh() override;
    void touchDown(const engine::Vec2& point) override;
    void updateIndex(long index) override;

    virtual int getType() const { return _type; }
    virtual void setType(int type) { _type = type; }

    static ClassBootLoader<Logic_10_Type>* Logic_10_Typegd;

protected:
    int _type = 1;
};
