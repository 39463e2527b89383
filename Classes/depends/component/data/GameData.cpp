#include "GameData.h"

#include "CSVParse.h"
#include "CellNumber.h"
#include "engine/2d/Director.h"
#include "engine/2d/Node.h"
#include "engine/2d/Scheduler.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"

GameData::GameData() = default;

// Engine objects still held here (shutdown() not called) are left alone: at process exit the
// engine they belong to may be gone already.
GameData::~GameData() = default;

template <typename T>
void GameData::hold(T*& slot, T* object) {
    if (slot == object) return;
    if (object) object->retain();
    if (slot) slot->release();
    slot = object;
}

void GameData::setDressModel(engine::Node* model) { hold(_dressModel, model); }
void GameData::setMakeUpSprite(engine::Sprite* sprite) { hold(_makeUpSprite, sprite); }
void GameData::setMakeUpSpriteEyelash(engine::Sprite* sprite) { hold(_makeUpSpriteEyelash, sprite); }

void GameData::clearMakeUpSprite() {
    hold<engine::Sprite>(_makeUpSprite, nullptr);
    hold<engine::Sprite>(_makeUpSpriteEyelash, nullptr);
}

void GameData::shutdown() {
    hold<engine::Node>(_dressModel, nullptr);
    clearMakeUpSprite();
    engine::Director::getInstance()->getScheduler()->unschedule(kShareTimerKey, this);
}

void GameData::initConfig(const std::string& path) {
    _typeNames.clear();
    CSVParse* reader = CSVParse::create(path.c_str(), false);
    if (!reader) {
        ENGINE_LOGE("csv file has some problems.");
        return;
    }
    csvParse(reader);
}

void GameData::csvParse(CSVParse* reader) {
    clearIndexData();
    if (!reader) return;
    // Rebuilt from the header, so a second table does not append to the first one's types.
    _typeNames.clear();
    for (uint32_t c = 1;; ++c) {
        std::string name = reader->getData(0, c);
        if (name.empty()) break;
        _typeNames.push_back(name);
    }
    for (uint32_t r = 1; r < reader->getRows(); ++r) {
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
    director->getScheduler()->schedule([this](float) { shareEnabled = true; }, this, 0.f, 0, 30.f,
                                       director->isPaused(), kShareTimerKey);
}
