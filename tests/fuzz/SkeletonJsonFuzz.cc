// libFuzzer target: any text given to the skeleton reader (with the demo guitarist's atlas and a
// page of small regions, so that attachments can name real regions) is read or refused cleanly; what it reads poses through
// every skin and animation and draws as a skeleton animation node.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/2d/Scene.h"
#include "engine/renderer/Image.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonJson.h"

namespace {

// The demo guitarist's atlas plus a page of small regions (a turned one, a trimmed one), written
// beside copies of their pictures in the scratch folder.
const char* const kSecondPage = R"(
fixture.png
size: 16,8
format: RGBA8888
filter: Nearest,Nearest
repeat: none
quad
  rotate: false
  xy: 0, 0
  size: 2, 2
  orig: 2, 2
  offset: 0, 0
  index: -1
quadrot
  rotate: true
  xy: 2, 0
  size: 4, 2
solid
  xy: 4, 0
  size: 4, 4
trim
  xy: 8, 0
  size: 4, 4
  orig: 8, 8
  offset: 2, 2
)";
// Set once at start-up to the scratch copy of the joined atlas text, whose page pictures are
// written beside it. The node loads from this path, while the direct reader uses g_atlas.
std::string g_atlasPath;
std::unique_ptr<engine::spAtlas> g_atlas;  // text only: the data target needs no pictures

// Only the calls are exercised here: no computed position is compared with anything. The skeleton
// and the animation state work on the caller's data through plain pointers, so the data must live
// until this returns.
void poseEverything(engine::spSkeletonData* data) {
    engine::spSkeleton skeleton(data);
    std::vector<float> vertices;
    // Run after every change of pose. World transforms are refreshed first because the vertex
    // calls below read the slot's bone; the one buffer is resized for each attachment to exactly
    // the length it needs.
    auto place = [&] {
        skeleton.updateWorldTransform();
        for (const engine::spSlot& slot : skeleton.slots) {
            const engine::spAttachment* a = slot.attachment;
            if (!a) continue;
            if (a->type == engine::SP_ATTACHMENT_REGION) {
                // Four corners with x and y each make 8 floats.
                vertices.resize(8);
                static_cast<const engine::spRegionAttachment*>(a)->computeWorldVertices(*slot.bone, vertices.data());
            } else if (a->type == engine::SP_ATTACHMENT_MESH || a->type == engine::SP_ATTACHMENT_WEIGHTED_MESH) {
                const auto* m = static_cast<const engine::spMeshBase*>(a);
                // Two floats for each vertex, so a mesh of 5 vertices needs 10.
                vertices.resize(m->getVertexCount() * 2);
                m->computeWorldVertices(slot, vertices.data());
            } else if (a->type == engine::SP_ATTACHMENT_BOUNDING_BOX) {
                const auto* b = static_cast<const engine::spBoundingBoxAttachment*>(a);
                // This list already holds single coordinates, so its size is used without
                // doubling.
                vertices.resize(b->vertices.size());
                b->computeWorldVertices(*slot.bone, vertices.data());
                b->containsPoint(*slot.bone, 1.f, 2.f);
            }
        }
    };
    skeleton.setToSetupPose();
    place();
    for (const auto& skin : data->skins) {
        skeleton.setSkin(skin->name);
        place();
    }
    engine::spAnimationStateData mixes(data);
    mixes.defaultMix = 0.1f;
    engine::spAnimationState state(&mixes);
    for (const auto& animation : data->animations) {
        // Start, middle, end and a time past the end: a duration of 2 gives 0, 1, 2 and 5.1. A
        // duration of 0 still gives one time past it, 0.1.
        for (float t : {0.f, animation->duration * 0.5f, animation->duration, animation->duration * 2.5f + 0.1f}) {
            animation->apply(skeleton, t, true);
            place();
        }
        // The state is shared by the whole loop, so from the second animation on, track 0 is
        // replaced while it still holds the one before, which brings in the 0.1 s mix. Track 1 is
        // queued instead, with a delay shorter than one update step.
        state.setAnimation(0, animation.get(), true);
        state.addAnimation(1, animation.get(), false, 0.05f);
        for (int i = 0; i < 3; ++i) {
            state.update(0.1f);
            state.apply(skeleton);
            place();
        }
    }
    state.clearTracks();
}

}  // namespace

// Runs once, before the first input. It aborts on failure, since without the atlas or the small
// page's picture the runs would not test what they are meant to.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp();
    fuzz::headlessDirector();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // kSecondPage begins with a line break, because a blank line is what separates pages in atlas
    // text.
    const std::string text = files->getStringFromFile("demo/spine/guitarist.atlas") + kSecondPage;
    std::string error;
    g_atlas = engine::spAtlas::createFromText(text, "", false, &error);
    // The second page would parse even if the guitarist text came back empty, so a successful
    // parse is not enough; looking up one of the guitarist's regions shows that the first page is
    // there too.
    if (!g_atlas || !g_atlas->findRegion("head")) {
        std::fprintf(stderr, "fuzz: no guitarist atlas in the asset tree (%s)\n", error.c_str());
        std::abort();
    }
    g_atlasPath = fuzz::writeScratch("spine/fuzz.atlas", reinterpret_cast<const uint8_t*>(text.data()), text.size());
    const std::vector<uint8_t> page = files->getDataFromFile("demo/spine/guitarist.png");
    fuzz::writeScratch("spine/guitarist.png", page.data(), page.size());
    // Must match the "size: 16,8" line of kSecondPage: 16 * 8 pixels of 4 bytes make 512 bytes.
    std::vector<uint8_t> pixels(16 * 8 * 4);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i * 13);
    engine::RefPtr<engine::Image> image = engine::Image::create();
    if (!image->initWithRawData(pixels.data(), pixels.size(), 16, 8) ||
        !image->saveToFile(fuzz::scratchDir() + "/spine/fixture.png", false))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built with an explicit length, as the input has no terminator and may hold zero bytes.
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::spSkeletonJson reader(g_atlas.get());
    std::unique_ptr<engine::spSkeletonData> skeleton = reader.readSkeletonData(text);
    if (!skeleton) {
        if (reader.getError().empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    poseEverything(skeleton.get());
    skeleton.reset();

    // The same text through the node the game uses, drawn.
    const std::string path = fuzz::writeScratch("spine/fuzz.json", data, size);
    engine::Director* director = fuzz::headlessDirector();
    // A null node is accepted without a trap, and the drawing is then skipped.
    if (auto* node = engine::SkeletonAnimation::createWithJsonFile(path, g_atlasPath)) {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(node);
        node->setPosition(32, 16);
        director->runWithScene(scene);
        director->step(1.f / 60.f);
        const auto& animations = node->getSkeletonData()->animations;
        // At most 8 animations are played, with two drawn steps each, which bounds the time one
        // input can take.
        for (size_t i = 0; i < animations.size() && i < 8; ++i) {
            node->setAnimation(0, animations[i]->name, true);
            director->step(1.f / 30.f);
            director->step(0.5f);
        }
        for (const auto& skin : node->getSkeletonData()->skins) {
            node->setSkin(skin->name);
            director->step(1.f / 30.f);
        }
    }
    fuzz::endInput();
    return 0;
}
