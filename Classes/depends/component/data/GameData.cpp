/*
 * Holds the clothing indices per model and puts the matching pictures on armatures or skeletons.
 * The table fills a current and a default map alike; later picks change the current one, and
 * resetModelIndex copies the defaults back. changedByIndexData walks the current model's map and
 * hands each type to the bone or the slot version of the clothes change, both of which choose
 * pictures through partPicture. The model and sprites kept here are retained, so shutdown has to
 * run while the engine is alive.
 */
#include "GameData.h"

#include <cinttypes>

#include "CSVParse.h"
#include "CellNumber.h"
#include "SpineUtils.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scheduler.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/editor/Armature.h"
#include "engine/editor/Bone.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/TextureCache.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {

const char kNoModel[] = "没有初始化dress界面的模特...";

std::string partName(const std::string& type, int part) { return type + "_" + std::to_string(part); }

// root/type/index_part.png, or root/type/index.png for part 0.
std::string picturePath(const std::string& root, const std::string& type, int64_t index, int part) {
    std::string path = root + "/" + type + "/" + std::to_string(index);
    // Appended piecewise: "_" + std::to_string() trips a false -Wrestrict in GCC 12 at -O2.
    if (part > 0) path.append("_").append(std::to_string(part));
    return path + ".png";
}

// The picture part k of an item shows: its own, else for part 1 the item's whole picture. Empty
// when the package has neither, and for item 0 (nothing chosen): items leave parts bare, and a
// picture that is not there is not asked for, so it is no failed load.
std::string partPicture(const GameData::RootPathFunc& rootPath, const std::string& type, int64_t index, int k) {
    auto* files = engine::FileUtils::getInstance();
    const std::string own = picturePath(rootPath(type), type, index, k);
    if (index > 0 && files->isFileExist(own)) return own;
    // For index 5, part 1 tries 5_1.png and then 5.png; part 2 tries only 5_2.png, so a whole
    // picture is not repeated on further parts.
    if (k != 1) return {};
    const std::string whole = picturePath(rootPath(type), type, index, 0);
    return index > 0 && files->isFileExist(whole) ? whole : std::string();
}

}  // namespace

GameData::GameData() = default;

// Engine objects still held here (shutdown() not called) are left alone: at process exit the
// engine they belong to may be gone already.
GameData::~GameData() = default;

template <typename T>
void GameData::hold(T*& slot, T* object) {
    if (slot == object) return;
    // Retain comes before release because the old object may hold the last other reference to the
    // new one.
    if (object) object->retain();
    if (slot) slot->release();
    slot = object;
}

void GameData::setDressModel(engine::SkeletonAnimation* model) { hold(_dressModel, model); }
void GameData::setMakeUpSprite(engine::Sprite* sprite) { hold(_makeUpSprite, sprite); }
void GameData::setMakeUpSpriteEyelash(engine::Sprite* sprite) { hold(_makeUpSpriteEyelash, sprite); }

void GameData::clearMakeUpSprite() {
    // The type is spelled out because it cannot be deduced from nullptr.
    hold<engine::Sprite>(_makeUpSprite, nullptr);
    hold<engine::Sprite>(_makeUpSpriteEyelash, nullptr);
}

void GameData::shutdown() {
    hold<engine::SkeletonAnimation>(_dressModel, nullptr);
    clearMakeUpSprite();
    // The timer's callback captures this object, so it must not stay scheduled.
    engine::Director::getInstance()->getScheduler()->unschedule(kShareTimerKey, this);
}

void GameData::initConfig(const std::string& path) {
    // The type list is emptied even if the table cannot be opened, while both index maps stay as
    // they are.
    _typeNames.clear();
    CSVParse* reader = CSVParse::create(path.c_str(), false);
    if (!reader) {
        ENGINE_LOGE("csv file has some problems.");
        return;
    }
    csvParse(reader);
    if (reader->getRows() < 2) {
        ENGINE_LOGE("GameData: %s has no rows; no model has default clothes", path.c_str());
        return;
    }
    // This pass only reports: csvParse has already stored every malformed cell as 0.
    for (uint32_t r = 1; r < reader->getRows(); ++r) {
        checkNumberCell(reader->getDatas(r, "modelId"), path, r, "modelId");
        for (const std::string& type : _typeNames)
            checkNumberCell(reader->getDatas(r, type.c_str()), path, r, type.c_str());
    }
}

void GameData::csvParse(CSVParse* reader) {
    // Only the current indices are dropped, even for a null reader. Defaults stay and are
    // overwritten entry by entry, so a model absent from the new table keeps its old ones.
    clearIndexData();
    if (!reader) return;
    // Rebuilt from the header, so a second table does not append to the first one's types.
    _typeNames.clear();
    // Types start at column 1; column 0 is left out of the list.
    for (uint32_t c = 1;; ++c) {
        std::string name = reader->getData(0, c);
        if (name.empty()) break;
        _typeNames.push_back(name);
    }
    for (uint32_t r = 1; r < reader->getRows(); ++r) {
        // A blank or malformed modelId reads as 0, so such rows all write to model 0, the last one
        // winning for each type.
        const int32_t model = cellToInt(reader->getDatas(r, "modelId"));
        for (const std::string& type : _typeNames) {
            const int64_t index = cellToInt(reader->getDatas(r, type.c_str()));
            insertIndexData(model, type, index);
            insertDefaultIndexData(model, type, index);
        }
    }
}

void GameData::insertIndexData(int32_t modelId, const std::string& type, int64_t index) {
    _curIndexMap[modelId][type] = index;
}

void GameData::insertDefaultIndexData(int32_t modelId, const std::string& type, int64_t index) {
    _defaultIndexMap[modelId][type] = index;
}

void GameData::insertIndexData(const std::string& type, int64_t index) { insertIndexData(_modeId, type, index); }

int64_t GameData::getIndexByType(const std::string& type) const {
    auto model = _curIndexMap.find(_modeId);
    // Looked up with find so that asking about an unknown model or type adds no entry.
    if (model == _curIndexMap.end()) return 0;
    auto it = model->second.find(type);
    return it == model->second.end() ? 0 : it->second;
}

GameData::IndexMap GameData::getCurModelIndexMap() const {
    auto model = _curIndexMap.find(_modeId);
    return model == _curIndexMap.end() ? IndexMap() : model->second;
}

void GameData::resetModelIndex(int32_t modelId) {
    auto current = _curIndexMap.find(modelId);
    // Clearing first means a model without defaults ends up with no clothes. With defaults, the
    // whole map is replaced, so types picked outside the table vanish too.
    if (current != _curIndexMap.end()) current->second.clear();
    auto defaults = _defaultIndexMap.find(modelId);
    if (defaults != _defaultIndexMap.end()) _curIndexMap[modelId] = defaults->second;
}

int32_t GameData::getMFinishedStar(MType type) const {
    auto it = _finishedStars.find(type);
    return it == _finishedStars.end() ? 0 : it->second;
}

void GameData::delayResetShareStatus() {
    auto* director = engine::Director::getInstance();
    // Repeat count 0 makes it fire once, after the 30 s delay.
    director->getScheduler()->schedule([this](float) { shareEnabled = true; }, this, 0.f, 0, 30.f,
                                       director->isPaused(), kShareTimerKey);
}

void GameData::changeClothes(engine::Armature* model, const std::string& type, int64_t index,
                             const RootPathFunc& rootPath, bool hideMissing) {
    if (!model) {
        ENGINE_ASSERT(model, kNoModel);
        return;
    }
    for (int k = 1;; ++k) {
        engine::Bone* bone = model->getBone(partName(type, k));
        // Parts must be numbered without gaps: with hat_1 and hat_3 but no hat_2, hat_3 is never
        // reached.
        if (!bone) break;
        // The sprite only carries the picture's frame to the bone's own display.
        const std::string picture = partPicture(rootPath, type, index, k);
        engine::Sprite* carrier = picture.empty() ? nullptr : engine::Sprite::create(picture);
        if (carrier) {
            // Display 0 has to be selected before its node is fetched, since an earlier change may
            // have left the bone at -1.
            bone->changeDisplayWithIndex(0, true);
            if (auto* display = dynamic_cast<engine::Sprite*>(bone->getDisplayRenderNode())) {
                display->setSpriteFrame(carrier->getSpriteFrame());
            }
        } else if (hideMissing) {
            bone->changeDisplayWithIndex(-1, true);
        }
    }
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

void GameData::changeClothesWithSpine(engine::SkeletonRenderer* model, const std::string& type, int64_t index,
                                      const RootPathFunc& rootPath, bool hideMissing) {
    if (!model) {
        ENGINE_ASSERT(model, kNoModel);
        return;
    }
    auto* cache = engine::TextureCache::getInstance();
    for (int k = 1;; ++k) {
        const std::string slotName = partName(type, k);
        engine::spSlot* slot = model->findSlot(slotName);
        if (!slot) break;
        const std::string picture = partPicture(rootPath, type, index, k);
        // A picture that exists but fails to load is handled like a missing one.
        engine::Texture2D* texture = picture.empty() ? nullptr : cache->addImage(picture);
        if (texture) {
            // An earlier item may have hidden this slot with alpha 0, so it is made visible again
            // before the new texture goes in.
            slot->color.a = 1.f;
            SpineUtils::changeDisplay(model, slotName, texture);
        } else if (hideMissing) {
            slot->color.a = 0.f;
        }
    }
    cache->removeUnusedTextures();
}

void GameData::changedByIndexData(engine::Armature* model, const RootPathFunc& rootPath) {
    // Iterates over a copy of the map. A type at index 0 has no picture, so all its parts are
    // hidden.
    for (const auto& [type, index] : getCurModelIndexMap()) {
        ENGINE_LOGD("已经存在的位置信息：%s   -   %" PRId64, type.c_str(), index);
        changeClothes(model, type, index, rootPath, true);
    }
}

void GameData::changedByIndexData(engine::SkeletonRenderer* model, const RootPathFunc& rootPath) {
    for (const auto& [type, index] : getCurModelIndexMap()) {
        ENGINE_LOGD("已经存在的位置信息：%s   -   %" PRId64, type.c_str(), index);
        ENGINE_LOGD("=================>:TYPE:%s - IDX:%" PRId64, type.c_str(), index);
        changeClothesWithSpine(model, type, index, rootPath, true);
    }
}

void GameData::setSlotsVisiable(engine::SkeletonRenderer* model, const std::string& slotName, bool visible) {
    if (!model) {
        ENGINE_ASSERT(model, kNoModel);
        return;
    }
    // Takes the name as given, with the part number already in it; an unknown slot is ignored.
    if (engine::spSlot* slot = model->findSlot(slotName)) slot->color.a = visible ? 1.f : 0.f;
}
