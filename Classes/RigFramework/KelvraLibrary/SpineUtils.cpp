/*
 * Replaces the picture a skeleton slot draws and offers helpers for skins, atlas pages and point
 * tests. A display change checks node, slot, attachment and texture, then branches on the
 * attachment's kind: a region takes the whole picture, while a mesh gets texture coordinates
 * rescaled from its atlas region to the new picture. Accepted textures are also entered in a table
 * keyed by slot name alone, so equal slot names in two skeletons share one entry. The table has no
 * lock, so its users must stay on one thread.
 */
#include "SpineUtils.h"

#include <map>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

namespace {

using TextureTable = std::map<std::string, engine::RefPtr<engine::Texture2D>>;

// Made on first use and never destroyed by static destruction: its textures belong to the GL
// context, which is gone by then. clearDisplayTexs empties it while the engine runs.
TextureTable*& table() {
    // Returned by reference so that remember can create the table through it. Until then it is
    // null, which the readers treat as an empty table.
    static TextureTable* instance = nullptr;
    return instance;
}

}  // namespace

void SpineUtils::remember(const std::string& slotName, engine::Texture2D* texture) {
    if (!table()) table() = new TextureTable();
    (*table())[slotName] = texture;
}

// The pointer is borrowed from the table's reference: a later display change for the same name or
// clearDisplayTexs may end its life, so a caller that keeps it needs a reference of its own.
engine::Texture2D* SpineUtils::getDisplayTex(const std::string& slotName) {
    if (!table()) return nullptr;
    auto it = table()->find(slotName);
    return it == table()->end() ? nullptr : it->second.get();
}

void SpineUtils::clearDisplayTexs() {
    if (table()) table()->clear();
}

bool SpineUtils::changeDisplay(engine::SkeletonRenderer* node, const std::string& slotName,
                               const std::string& imagePath) {
    // The picture is loaded before the slot is looked up, so a wrong slot name still costs the
    // load.
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(imagePath);
    if (!texture) {
        ENGINE_LOGE("SpineUtils: picture %s for slot %s not loaded", imagePath.c_str(), slotName.c_str());
        return false;
    }
    return changeDisplay(node, slotName, texture);
}

bool SpineUtils::changeDisplayByRendertextrure(engine::SkeletonRenderer* node, const std::string& slotName,
                                               engine::Texture2D* texture) {
    return changeDisplay(node, slotName, texture);
}

// The replacement is set on the attachment, not on the slot. When changeSkin puts another
// attachment on the slot, the replacement stays behind on the old one.
bool SpineUtils::changeDisplay(engine::SkeletonRenderer* node, const std::string& slotName,
                               engine::Texture2D* texture) {
    engine::spSlot* slot = node ? node->findSlot(slotName) : nullptr;
    if (!slot) {
        ENGINE_LOGE("SpineUtils: no slot named %s", slotName.c_str());
        return false;
    }
    if (!slot->attachment) {
        ENGINE_LOGE("SpineUtils: slot %s shows no attachment", slotName.c_str());
        return false;
    }
    if (!texture) {
        ENGINE_LOGE("SpineUtils: no texture for slot %s", slotName.c_str());
        return false;
    }
    switch (slot->attachment->type) {
        case engine::SP_ATTACHMENT_REGION: {
            auto* region = static_cast<engine::spRegionAttachment*>(slot->attachment);
            remember(slotName, texture);
            region->displayTexture = texture;
            // The whole picture, unturned: corners (0, 1), (0, 0), (1, 0), (1, 1).
            region->setUVs(0.f, 0.f, 1.f, 1.f, false);
            return true;
        }
        case engine::SP_ATTACHMENT_MESH:
        case engine::SP_ATTACHMENT_WEIGHTED_MESH:
            return changeMeshDisplay(node, static_cast<engine::spMeshBase*>(slot->attachment), texture, slotName);
        // Other kinds count as success although what they draw does not change; the texture can
        // then be fetched with getDisplayTex.
        default:
            remember(slotName, texture);
            return true;
    }
}

bool SpineUtils::changeMeshDisplay(engine::SkeletonRenderer* node, engine::spMeshBase* mesh,
                                   engine::Texture2D* texture, const std::string& slotName) {
    // The page the mesh's own region lies on; the atlas's first page only for a mesh without one.
    const engine::spAtlasPage* page = mesh->region ? mesh->region->page : nullptr;
    if (!page && node->getAtlas() && !node->getAtlas()->pages.empty()) page = node->getAtlas()->pages.front().get();
    const engine::Size size = texture->getContentSize();
    // Page sizes scale and picture sizes divide in the code below, so zero would flatten or break
    // the coordinates. The check stands before remember so that a refusal leaves both the table
    // and the mesh as they were.
    if (!page || page->width <= 0 || page->height <= 0 || size.width <= 0.f || size.height <= 0.f) {
        ENGINE_LOGE("SpineUtils: slot %s: the mesh page or the picture has no size", slotName.c_str());
        return false;
    }
    remember(slotName, texture);
    mesh->displayTexture = texture;
    updatePageUVs(mesh);

    // The region's picture as it is shown (not as it is stored on the page), in pixels.
    const float w = (mesh->regionU2 - mesh->regionU) * float(page->width);
    const float h = (mesh->regionV2 - mesh->regionV) * float(page->height);
    // A region stored turned has its sides swapped on the page. With a 1024 x 512 page, a u range
    // of 0.125 and a v range of 0.5 cover 128 x 256 pixels; turned, the picture is shown 256 wide
    // and 128 high.
    const float shownWidth = mesh->regionRotate ? (mesh->regionV2 - mesh->regionV) * float(page->height) : w;
    const float shownHeight = mesh->regionRotate ? (mesh->regionU2 - mesh->regionU) * float(page->width) : h;
    const size_t count = mesh->getVertexCount();
    mesh->displayVertices.resize(count);
    for (size_t k = 0; k < count; ++k) {
        // The region coordinate times the shown size is a pixel position, and dividing by the new
        // picture's size makes it a coordinate there. For a region shown 100 pixels wide and a
        // picture of 200, u = 1 becomes 0.5, so the mesh draws the left half at unchanged scale.
        // regionUVs must hold two values for each vertex.
        mesh->displayVertices[k].texCoords.u = mesh->regionUVs[2 * k] * shownWidth / size.width;
        mesh->displayVertices[k].texCoords.v = mesh->regionUVs[2 * k + 1] * shownHeight / size.height;
    }
    return true;
}

// Maps coordinates within the region, 0 to 1, onto the region's range on the page. For a turned
// region with u 0.5..0.75 and v 0..0.5, the top-left (0, 0) lands at (0.75, 0) and the top-right
// (1, 0) at (0.75, 0.5).
void SpineUtils::updatePageUVs(engine::spMeshBase* mesh) {
    mesh->uvs.assign(mesh->regionUVs.size(), 0.f);
    const float w = mesh->regionU2 - mesh->regionU;
    const float h = mesh->regionV2 - mesh->regionV;
    for (size_t i = 0; i + 1 < mesh->regionUVs.size(); i += 2) {
        const float s = mesh->regionUVs[i];
        const float t = mesh->regionUVs[i + 1];
        if (mesh->regionRotate) {
            // Stored turned a quarter clockwise: the picture's top edge runs down the right side.
            mesh->uvs[i] = mesh->regionU + (1.f - t) * w;
            mesh->uvs[i + 1] = mesh->regionV + s * h;
        } else {
            mesh->uvs[i] = mesh->regionU + s * w;
            mesh->uvs[i + 1] = mesh->regionV + t * h;
        }
    }
}

void SpineUtils::meshAttachment_updateUVs(engine::spMeshAttachment* attachment) {
    if (attachment) updatePageUVs(attachment);
}

void SpineUtils::weightedMeshAttachment_updateUVs(engine::spWeightedMeshAttachment* attachment) {
    if (attachment) updatePageUVs(attachment);
}

void SpineUtils::changeSkin(engine::SkeletonRenderer* node, const std::string& skinName, const std::string& slotName) {
    engine::spSkin* skin = node ? node->getSkeletonData()->findSkin(skinName) : nullptr;
    if (!skin) {
        ENGINE_LOGE("not found skin named : %s!", skinName.c_str());
        return;
    }
    engine::spSlot* slot = node->findSlot(slotName);
    if (!slot) {
        ENGINE_LOGE("not found slot named : %s!", slotName.c_str());
        return;
    }
    // The slot's name serves as the attachment's name here, so an attachment that the skin holds
    // for this slot under a different name is not found. Each failure in this method leaves the
    // slot's present attachment in place.
    engine::spAttachment* attachment = skin->getAttachment(slot->data->index, slotName);
    if (!attachment) {
        ENGINE_LOGE("not found attachment in skin named : %s!", skinName.c_str());
        return;
    }
    slot->setAttachment(attachment);
}

engine::spAtlasPage* SpineUtils::copyAtlasPage(engine::spAtlas* atlas, engine::spAtlasPage* /*page*/,
                                               engine::Texture2D* texture) {
    if (!atlas || !texture) return nullptr;
    // Pages are held by pointer, so the first one stays where it is when a page is added.
    const engine::spAtlasPage* first = atlas->pages.empty() ? nullptr : atlas->pages.front().get();
    // The first page has to be picked before this call; in an empty atlas the new page would
    // otherwise be taken as its own model.
    engine::spAtlasPage* made = atlas->addPage("SelfAtlasPage");
    if (first) {
        made->format = first->format;
        made->minFilter = first->minFilter;
        made->magFilter = first->magFilter;
        made->uWrap = first->uWrap;
        made->vWrap = first->vWrap;
    }
    made->rendererObject = texture;
    made->width = static_cast<int>(texture->getContentSize().width);
    made->height = static_cast<int>(texture->getContentSize().height);
    return made;
}

void SpineUtils::setAtlasRegion(engine::spAtlasRegion* region, engine::spAtlasPage* page) {
    if (!region || !page) return;
    // Equal stored and original sizes with zero offsets mean that no border was trimmed. The sizes
    // come from the page, so it must have them already, as one from copyAtlasPage does.
    region->width = region->originalWidth = page->width;
    region->height = region->originalHeight = page->height;
    region->offsetX = region->offsetY = 0;
    region->u = region->v = 0.f;
    region->u2 = region->v2 = 1.f;
    region->rotate = false;
    ENGINE_LOGD("ssssssssssss %s", region->page ? region->page->name.c_str() : "");
    region->page = page;
}

void SpineUtils::isCross(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& p, int& counter) {
    if (a.y == b.y) return;
    const float low = a.y < b.y ? a.y : b.y;
    const float high = a.y < b.y ? b.y : a.y;
    if (p.y > high || p.y < low) return;
    // The edge's x at the height of p, with vertical edges answered directly because their slope
    // would divide by zero. For a = (0, 0), b = (4, 2) and p = (1, 1) the slope is 0.5 and x is 2,
    // so the edge lies to the right and counts.
    const float x = a.x == b.x ? a.x : a.x + (p.y - a.y) / ((a.y - b.y) / (a.x - b.x));
    // Leaving out the lower end makes a corner on a rising outline count once, for the edge below
    // it. A peak counts twice and a lowest corner not at all, so both keep the parity. The counter
    // is only added to; the caller starts it at zero.
    if (p.x <= x && p.y != low) ++counter;
}

bool SpineUtils::isPointInSlot(engine::spSlot*, const engine::Vec2&) { return false; }
void SpineUtils::addDisplayToBone(engine::SkeletonRenderer*, const std::string&, engine::Sprite*) {}
void SpineUtils::addDisplayToSlot(engine::SkeletonRenderer*, const std::string&, engine::Sprite*) {}
void SpineUtils::addRTDisplayToSlot(engine::SkeletonRenderer*, const std::string&, engine::Sprite*) {}
