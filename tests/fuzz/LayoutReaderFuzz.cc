// libFuzzer target: any text given to the layout reader is checked without fault; what the check
// accepts builds into a node tree (and its timeline, if any) that lays out, animates and draws,
// and what it refuses builds nothing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/2d/Scene.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/editor/LayoutReader.h"

using engine::editor::LayoutReader;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp();
    fuzz::headlessDirector();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const engine::editor::LayoutReport report = LayoutReader::check(text);
    // The report's lists must be readable whatever the input.
    for (const auto& node : report.nodes) (void)node.path.size();

    engine::Director* director = fuzz::headlessDirector();
    {
        engine::RefPtr<engine::Node> root = LayoutReader::createNodeFromString(text, "fuzz");
        // The check is the reader's only gate: the two must agree.
        if ((root.get() != nullptr) != report.ok()) __builtin_trap();
        engine::RefPtr<engine::editor::ActionTimeline> timeline =
            LayoutReader::createTimelineFromString(text, "fuzz");
        if (timeline && !(report.ok() && report.hasTimeline)) __builtin_trap();
        if (root) {
            engine::Scene* scene = engine::Scene::create();
            scene->addChild(root.get());
            director->runWithScene(scene);
            director->step(1.f / 60.f);
            if (timeline) {
                root->runAction(timeline.get());
                for (const auto& info : timeline->getAnimationInfos()) {
                    timeline->play(info.name, true);
                    director->step(1.f / 60.f);
                }
                timeline->gotoFrameAndPlay(0, true);
                for (int i = 0; i < 4; ++i) director->step(0.25f);
                timeline->gotoFrameAndPause(timeline->getDuration());
                director->step(1.f / 60.f);
            }
        }
    }
    fuzz::endInput();
    return 0;
}
