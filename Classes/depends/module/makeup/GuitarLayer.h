#pragma once
#include <string>

#include "MakeUpLayer.h"
#include "engine/base/Vector.h"

class Tool;

// Base of the guitar scene: a make-up layer whose tool table fills a tool list instead of a
// tool bar. The tools are made, aimed at the model and given their logic, but neither shown nor
// registered: the scene brings them in one at a time.
class GuitarLayer : public MakeUpLayer {
public:
    // Appends one tool per table row that gives one, in row order. Both the start position and
    // the move-in position ("toolTartetPosition") are converted from design points. The tool
    // manager must already be attached and the model made. An unreadable table changes nothing.
    virtual void loadTools(const std::string& path);

    const engine::Vector<Tool*>& getTools() const { return _tools; }

protected:
    GuitarLayer();
    ~GuitarLayer() override;

    engine::Vector<Tool*> _tools;
};
