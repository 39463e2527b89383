#pragma once
#include <string>

#include "engine/base/Geometry.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonRenderer.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

// Changes what a skeleton slot shows without re-exporting the skeleton: a texture replaces the
// slot's current attachment picture as a whole, drawn at the pixel size the attachment's region
// had in the atlas (so a replacement holds that image at its top-left). Every texture given for
// a slot name is also kept in a process-wide table until the next one for that name (or
// clearDisplayTexs); the attachment itself holds the texture it draws, so a texture stays alive
// while anything shows it.
class SpineUtils {
public:
    // False, logged, and nothing changed: no node, no such slot, a slot without attachment, no
    // texture, or a texture or page without size (meshes). Other attachment kinds than region
    // and mesh only enter the table.
    static bool changeDisplay(engine::SkeletonRenderer* node, const std::string& slotName, engine::Texture2D* texture);
    // The picture through the texture cache; false, logged, when it does not load.
    static bool changeDisplay(engine::SkeletonRenderer* node, const std::string& slotName, const std::string& imagePath);
    static bool changeDisplayByRendertextrure(engine::SkeletonRenderer* node, const std::string& slotName,
                                              engine::Texture2D* texture);
    // Releases every texture of the table and empties it. The application calls it before the
    // engine goes.
    static void clearDisplayTexs();
    // The texture the table holds for the slot name; null when none.
    static engine::Texture2D* getDisplayTex(const std::string& slotName);

    // Sets on the slot the attachment that the named skin holds for it under the slot's own name.
    static void changeSkin(engine::SkeletonRenderer* node, const std::string& skinName, const std::string& slotName);

    // A new page "SelfAtlasPage" in the atlas for the texture, with the first page's format,
    // filters and wraps. Null without atlas or texture.
    static engine::spAtlasPage* copyAtlasPage(engine::spAtlas* atlas, engine::spAtlasPage* page,
                                              engine::Texture2D* texture);
    // The region covers the whole page and moves onto it (its x and y stay).
    static void setAtlasRegion(engine::spAtlasRegion* region, engine::spAtlasPage* page);

    // Recompute the page coordinates from the region coordinates and the region's range on the
    // page (a region stored turned on the page turns its coordinates too). Display coordinates
    // are left alone.
    static void meshAttachment_updateUVs(engine::spMeshAttachment* attachment);
    static void weightedMeshAttachment_updateUVs(engine::spWeightedMeshAttachment* attachment);

    // Adds 1 to counter when a ray from p towards +x crosses the edge a-b (horizontal edges and
    // the lower end excluded): an odd count over a polygon's edges means p is inside.
    static void isCross(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& p, int& counter);
    // Not offered: always false.
    static bool isPointInSlot(engine::spSlot* slot, const engine::Vec2& point);
    // Not offered: do nothing.
    static void addDisplayToBone(engine::SkeletonRenderer* node, const std::string& name, engine::Sprite* sprite);
    static void addDisplayToSlot(engine::SkeletonRenderer* node, const std::string& name, engine::Sprite* sprite);
    static void addRTDisplayToSlot(engine::SkeletonRenderer* node, const std::string& name, engine::Sprite* sprite);

private:
    static void updatePageUVs(engine::spMeshBase* mesh);
    static bool changeMeshDisplay(engine::SkeletonRenderer* node, engine::spMeshBase* mesh, engine::Texture2D* texture,
                                  const std::string& slotName);
    static void remember(const std::string& slotName, engine::Texture2D* texture);
};
