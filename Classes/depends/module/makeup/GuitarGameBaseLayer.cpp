/*
 * Counts a module's tool uses, pays its first-use fans and takes the player back to the map. A
 * reward runs from payFirstUseReward through payFirstUseFans to the use count, then to the fans
 * counter or straight to the balance, and last to the to-do task. Counts and progress ratios live
 * in the shared GameData under the module's name, so they outlast the screen.
 */
#include "GuitarGameBaseLayer.h"

#include "GameData.h"
#include "IRCManager.h"
#include "NodeHelper.h"
#include "QVAdsManager.h"
#include "QVAudioUtil.h"
#include "SceneEnter.h"
#include "TodoManager.h"
#include "VirtualCurrencyLayer.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

namespace {
const char* const kFansCounterName = "VirtualCurrencyLayerCommonName";
}

GuitarGameBaseLayer::~GuitarGameBaseLayer() = default;

bool GuitarGameBaseLayer::initWithCSBFile(const std::string& path) {
    if (!StudioLayer::initWithCSBFile(path)) return false;
    QVAudioUtil::getInstance()->clearModelEffectResource();
    _fansCounter = VirtualCurrencyLayer::create();
    if (!_fansCounter) {
        ENGINE_LOGE("GuitarGameBaseLayer: the fans counter %s could not be made", kFansCounterName);
        // The screen still opens without a counter, so code that uses _fansCounter has to test it
        // for null.
        return true;
    }
    addToUILayer(_fansCounter, kFansZOrder, 0);
    return true;
}

void GuitarGameBaseLayer::increaseToolUseCountByMouldeName(const std::string& module, int32_t total) {
    GameData* data = GameData::getInstance();
    int32_t count = 1;
    auto it = data->toolUseCounts.find(module);
    if (it != data->toolUseCounts.end()) {
        count = it->second + 1;
        // The old entry goes first because emplace leaves an existing key untouched, and the count
        // would stay at its old value.
        data->toolUseCounts.erase(it);
    }
    data->toolUseCounts.emplace(module, count);
    // The use is already counted here; only the division below needs a positive total. A third use
    // out of 4 stores 3 / 4 = 0.75.
    if (total <= 0) {
        ENGINE_LOGE("GuitarGameBaseLayer: %s has total %d; its progress is left as it was", module.c_str(), total);
        return;
    }
    float ratio = static_cast<float>(static_cast<double>(count) / static_cast<double>(total));
    data->moduleProgress.erase(module);
    data->moduleProgress.emplace(module, ratio);
}

void GuitarGameBaseLayer::payFirstUseReward(const std::string& module, int32_t total, const engine::Vec2& from,
                                            int most) {
    payFirstUseFans(module, total, from, most);
    TodoManager::getInstance()->setTaskFinishedWithName(module, true);
}

void GuitarGameBaseLayer::payFirstUseFans(const std::string& module, int32_t total, const engine::Vec2& from,
                                          int most) {
    increaseToolUseCountByMouldeName(module, total);
    const int amount = NodeHelper::getInstance()->randomI(2, most);
    if (_fansCounter) {
        _fansCounter->addVirtualCurrencyWithAction(amount, from, true);
    } else {
        // No counter to fly to: the fans are credited all the same.
        ENGINE_LOGE("%s: no fans counter, %d fans credited without the star", module.c_str(), amount);
        IRCManager::getInstance()->addVGC(amount);
    }
}

void GuitarGameBaseLayer::leaveToMap(const char* taskGivenUp) {
    QVAdsManager::getInstance()->showFullScreenVideoAd("back");
    // Null means that no task is given up, and the to-do list is not touched.
    if (taskGivenUp) TodoManager::getInstance()->setTaskFinishedWithName(taskGivenUp, false);
    SceneEnter::getInstance()->enterScene(SceneEnter::MAP, ADS_TYPE_FULLSCREEN);
}

void GuitarGameBaseLayer::finishToMap(const std::string& module, const char* finishedKey) {
    // A module left with its task still open does not replace the map's latest finish.
    if (TodoManager::getInstance()->isFinishedTask(module))
        GameData::getInstance()->setRecentlyFinishedModuleName(module);
    SceneEnter::getInstance()->enterScene(SceneEnter::MAP, ADS_TYPE_FULLSCREEN);
    if (!finishedKey) return;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey(finishedKey, true);
    store->flush();
}
