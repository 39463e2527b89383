/*
 * Runs the dress-up screen: it fills a grid with the icons of a category and dresses an armature
 * or a skeleton model in the item that is clicked. The init variants share the same set-up steps,
 * after which changeGridData supplies the grid and itemClick handles the choice. Icon lists are
 * cached per category, and the clothes change itself is left to GameData. The remaining methods
 * draw pictures at another scale into textures and put scaled nodes on the bones of the armature.
 */
#include "DressLayer.h"

#include <cstdio>

#include "GameData.h"
#include "GridView.h"
#include "IAPAdapter.h"
#include "IRCManager.h"
#include "IconList.h"
#include "engine/2d/Director.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/editor/Armature.h"
#include "engine/editor/ArmatureData.h"
#include "engine/editor/Bone.h"
#include "engine/editor/Skin.h"
#include "engine/renderer/Texture2D.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {

const char* const kNoModel = "dress model 未初始化...";
const char* const kNoAdapter = "数据适配器Apdapter未初始化";

}  // namespace

DressLayer::DressLayer() { _iconCache.max_load_factor(1.f); }

DressLayer::~DressLayer() = default;

bool DressLayer::initWithCSBFile(const std::string& path) {
    // The set-up steps run only after the base class has succeeded, so a failed load leaves the
    // model and the grid untouched.
    if (!GuitarGameBaseLayer::initWithCSBFile(path)) return false;
    runSetUpSteps();
    return true;
}

bool DressLayer::initWithFile(const std::string& path) {
    if (!StudioLayer::initWithFile(path)) return false;
    runSetUpSteps();
    return true;
}

bool DressLayer::initWithNoFile() {
    // Calls the plain layer init directly, past the base versions that load a file, and then takes
    // the same steps.
    if (!CFLayer::init()) return false;
    runSetUpSteps();
    return true;
}

void DressLayer::runSetUpSteps() {
    initModel();
    replaceModel();
    initGridAndAdapter();
}

void DressLayer::itemClick(GridView*, long index) {
    if (!_adapter) {
        ENGINE_LOGE("DressLayer: item %ld clicked without an adapter; nothing changes", index);
        return;
    }
    // A stale or foreign index would dress the model in an item the grid does not show.
    if (index < 1 || index > _adapter->getCount() || !_adapter->getDatas().at(static_cast<size_t>(index - 1))) {
        ENGINE_LOGW("DressLayer: item %ld is not a cell of %s (%lld cells); nothing changes", index,
                    _adapter->getType().c_str(), static_cast<long long>(_adapter->getCount()));
        return;
    }
    const std::string type = _adapter->getType();
    // An item that still needs a video or fans changes neither the clothes nor the selection.
    if (IRCManager::getInstance()->isFree(type, index) != 0) return;
    // The armature takes precedence; the skeleton is dressed only when there is none.
    if (_armature) {
        changeClothes(type, index, true);
    } else if (_skeleton) {
        changeClothesWithSpine(type, index, true);
    }
    _adapter->setChoose(index);
}

void DressLayer::changeGridData(const std::string& category) {
    engine::Vector<engine::Node*> icons = getIconData(category);
    if (!_adapter) {
        ENGINE_LOGE("%s (%s:%d)", kNoAdapter, __FILE__, __LINE__);
        return;
    }
    // The data goes in before the default choice, so that item 1 is picked from the new category
    // rather than the previous one.
    _adapter->setData(icons, category, 1);
    _adapter->defaultChoose(1);
}

std::string DressLayer::getIconPath(const std::string& category) {
    return getDressRootPath() + "/" + category + "/icon";
}

engine::Vector<engine::Node*> DressLayer::getIconData(const std::string& category) {
    // A cached category hands back the same node objects as before, not fresh copies, so changes
    // made to an icon are still there on the next visit.
    return isIconLoaded(category) ? getIconDataInMap(category) : loadIconData(category);
}

engine::Vector<engine::Node*> DressLayer::getIconDataInMap(const std::string& category) {
    auto it = _iconCache.find(category);
    return it == _iconCache.end() ? engine::Vector<engine::Node*>() : it->second;
}

bool DressLayer::isIconLoaded(const std::string& category) { return _iconCache.count(category) != 0; }

engine::Vector<engine::Node*> DressLayer::loadIconData(const std::string& category) {
    engine::Vector<engine::Node*> icons = IconList::load(getIconPath(category), "DressLayer");
    // An empty list is cached as well, so a category whose icons could not be loaded is not tried
    // again by getIconData.
    _iconCache.emplace(category, icons);
    return icons;
}

void DressLayer::changeMakeUps(const std::map<std::string, engine::Sprite*>& sprites, float scale) {
    // Tested here as well as in changeSkinWithScale, so a missing model gives one log line instead
    // of one per sprite.
    if (!_armature) {
        ENGINE_LOGE("%s", kNoModel);
        return;
    }
    for (const auto& [bone, sprite] : sprites) changeSkinWithScale(bone, sprite, scale);
}

void DressLayer::changeClothes(const std::string& category, long index, bool hideMissing) {
    // The callback ignores its argument and gives the same root path for any category. It captures
    // this, so it must not be called after the layer is gone.
    GameData::getInstance()->changeClothes(
        _armature, category, index, [this](const std::string&) { return getDressRootPath(); }, hideMissing);
}

void DressLayer::changeClothesWithSpine(const std::string& category, long index, bool hideMissing) {
    GameData::getInstance()->changeClothesWithSpine(
        _skeleton, category, index, [this](const std::string&) { return getDressRootPath(); }, hideMissing);
}

std::string DressLayer::getIconName(const std::string& category, int i) {
    // Uses a fixed "dress/" root, unlike getIconPath: category "hair" and number 3 give
    // "dress/hair/icon/3.png".
    return "dress/" + category + "/icon/" + std::to_string(i) + ".png";
}

engine::Sprite* DressLayer::renderScaled(const std::string& path, float scale) {
    engine::Sprite* picture = engine::Sprite::create(path);
    if (!picture) {
        ENGINE_LOGE("DressLayer: no picture %s to scale", path.c_str());
        return nullptr;
    }
    return drawScaled(picture, scale, path);
}

engine::Sprite* DressLayer::drawScaled(engine::Sprite* picture, float scale, const std::string& what) {
    // The picture may be shown elsewhere: it is drawn from the origin and gets its placement back.
    const engine::Vec2 anchor = picture->getAnchorPoint();
    const engine::Vec2 position = picture->getPosition();
    // Both axes are saved separately because setScale below overwrites the two with one value.
    const float scaleX = picture->getScaleX();
    const float scaleY = picture->getScaleY();
    const bool flippedY = picture->isFlippedY();
    // Drawn upright whatever the sprite's own flip: a capture's texture starts at the bottom.
    engine::Texture2D* texture = picture->getTexture();
    picture->setFlippedY(texture && texture->isBottomUp());
    // With anchor and position at zero the lower left corner lands on the texture's origin. A
    // centred anchor would push part of the picture outside.
    picture->setAnchorPoint(engine::Vec2::ZERO);
    picture->setPosition(engine::Vec2::ZERO);
    const engine::Size size = picture->getContentSize();
    picture->setScale(scale);
    // The fraction is cut off: 101 points at scale 0.5 give 50 pixels. A 3 x 3 picture at 0.25
    // comes down to 0, and then no texture is made.
    const int width = static_cast<int>(size.width * scale);
    const int height = static_cast<int>(size.height * scale);
    engine::RenderTexture* target = width > 0 && height > 0 ? engine::RenderTexture::create(width, height) : nullptr;
    if (target) {
        target->begin();
        picture->visit(engine::Director::getInstance()->getRenderer(), engine::Mat4::IDENTITY,
                       engine::FLAGS_DIRTY_MASK);
        target->end();
    }
    // Restored before the failure test, so the caller's sprite gets its placement back on both
    // paths.
    picture->setAnchorPoint(anchor);
    picture->setPosition(position);
    picture->setScaleX(scaleX);
    picture->setScaleY(scaleY);
    picture->setFlippedY(flippedY);
    if (!target) {
        ENGINE_LOGE("DressLayer: %s at scale %g gives no %d x %d texture", what.c_str(), scale, width, height);
        return nullptr;
    }
    engine::Sprite* result = target->getSprite();
    result->getTexture()->setAntiAliasTexParameters();
    return result;
}

engine::Sprite* DressLayer::getScaleSprite(const std::string& path, float scale) { return renderScaled(path, scale); }

engine::Skin* DressLayer::getScaleSkin(const std::string& path, float scale) {
    engine::Sprite* drawn = renderScaled(path, scale);
    // The skin is built from the frame alone, which does not carry the sprite's own flip, so that
    // is set again below.
    engine::Skin* skin = drawn ? engine::Skin::createWithSpriteFrame(drawn->getSpriteFrame()) : nullptr;
    if (skin) skin->setFlippedY(true);  // the texture's rows start at the bottom
    return skin;
}

void DressLayer::changeSkinWithScale(const std::string& boneName, engine::Node* node, float scale) {
    if (!_armature) {
        ENGINE_LOGE("%s", kNoModel);
        return;
    }
    engine::Bone* bone = _armature->getBone(boneName);
    // The bone is what receives the picture, while its data holds the rest position used for the
    // offset; both must exist.
    engine::ArmatureData* data = _armature->getArmatureData();
    engine::BoneData* boneData = data ? data->getBoneData(boneName) : nullptr;
    if (!bone || !boneData || !node) {
        ENGINE_LOGW("DressLayer: bone %s %s; nothing changes", boneName.c_str(),
                    node ? "is not in the model" : "was given no picture");
        return;
    }
    // The offset keeps the bone's rest point in place while the node shrinks or grows around it.
    // With x = 40 and scale 0.5 the node moves to 20, and a point at 40 inside it lands on 20 + 40
    // * 0.5 = 40. At scale 1 the offset is zero.
    node->setPosition(engine::Vec2(boneData->x * (1.f - scale), boneData->y * (1.f - scale)));
    node->setScale(scale);
    // The node goes into display slot 0, and that slot is then selected so that the bone shows it.
    bone->addDisplay(node, 0);
    bone->changeDisplayWithIndex(0, true);
}
