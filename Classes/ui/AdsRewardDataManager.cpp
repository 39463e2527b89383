/*
 * Joins two sources: the rows, read from a CSV file into memory by the constructor, and the
 * counts, kept in UserDefault under keys built from each row's key. Callers pass names, which
 * getRewardItem turns into rows before a count is read or written. A finished video raises the
 * count, the store screen compares it with getTargetCount, and a paid claim sets it back to 0.
 */
#include "AdsRewardDataManager.h"

#include <set>

#include "CSVParse.h"
#include "CellNumber.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

namespace {
const char* const kTag = "AdsRewardDataManager";
}  // namespace

AdsRewardDataManager::AdsRewardDataManager() { loadTable(kTableFile); }

void AdsRewardDataManager::loadTable(const std::string& path) {
    // Clearing comes first, so a file that cannot be read leaves an empty table, not the old rows.
    rewardItems.clear();
    CSVParse* reader = CSVParse::create(path.c_str(), false);
    if (reader == nullptr) {
        ENGINE_LOG(Warn, kTag, "%s cannot be read: the free store has no rows", path.c_str());
        return;
    }
    std::set<std::string> seen;
    // Row 0 is the header: a table of 4 rows gives items for rows 1 to 3.
    for (uint32_t r = 1; r < reader->getRows(); ++r) {
        AdsRewardItemData* item = AdsRewardItemData::create(reader, static_cast<int>(r));
        const std::string name = item->getName();
        if (name.empty()) ENGINE_LOG(Warn, kTag, "%s row %u has no name: no card can show it", path.c_str(), r);
        if (!seen.insert(name).second)
            ENGINE_LOG(Warn, kTag, "%s row %u: \"%s\" again; the rows share one progress", path.c_str(), r,
                       name.c_str());
        int64_t target = 0;
        if (!leadingInt64(item->getTarget(), &target) || target < 1)
            ENGINE_LOG(Error, kTag, "%s row %u (\"%s\"): target \"%s\" is no positive number; the row cannot be earned",
                       path.c_str(), r, name.c_str(), item->getTarget().c_str());
        // A row with a bad target is reported above but still added; isEarnable is what later
        // keeps it from being claimed.
        rewardItems.pushBack(item);
    }
}

AdsRewardItemData* AdsRewardDataManager::getRewardItem(const std::string& name) {
    AdsRewardItemData* found = nullptr;
    // There is no early exit, so the last match wins: with one name on rows 2 and 5, row 5 is
    // returned.
    for (AdsRewardItemData* item : rewardItems)
        if (item->getName() == name) found = item;
    return found;
}

std::vector<std::string> AdsRewardDataManager::getRewardItemName() {
    std::vector<std::string> names;
    names.reserve(rewardItems.size());
    for (AdsRewardItemData* item : rewardItems) names.push_back(item->getName());
    return names;
}

void AdsRewardDataManager::increaseItemSuccessCount(const std::string& name, int n) {
    AdsRewardItemData* item = getRewardItem(name);
    if (item == nullptr) {
        ENGINE_LOG(Warn, kTag, "no row \"%s\": %d video(s) not counted", name.c_str(), n);
        return;
    }
    auto* store = engine::UserDefault::getInstance();
    // For a row named "hat" the key is ADS_REWARD_ITEM_PREFIX_hat_COUNT_SUFIX; a stored 2 with n
    // of 1 becomes 3.
    const std::string key = item->getKey() + kCountSuffix;
    store->setIntegerForKey(key, store->getIntegerForKey(key, 0) + n);
    store->flush();
}

int AdsRewardDataManager::getItemCurrentCount(const std::string& name) {
    AdsRewardItemData* item = getRewardItem(name);
    if (item == nullptr) return 0;
    return engine::UserDefault::getInstance()->getIntegerForKey(item->getKey() + kCountSuffix, 0);
}

void AdsRewardDataManager::clearCurrentRewardItemData(const std::string& name) {
    AdsRewardItemData* item = getRewardItem(name);
    if (item == nullptr) {
        ENGINE_LOG(Warn, kTag, "no row \"%s\" to clear", name.c_str());
        return;
    }
    auto* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(item->getKey() + kCountSuffix, 0);
    // The claim has been paid: its reset must not wait for a later write to reach the disk.
    store->flush();
    randomNextRewardProductID(name);
}

std::string AdsRewardDataManager::getRewardProductID(const std::string& name) {
    AdsRewardItemData* item = getRewardItem(name);
    if (item == nullptr) return "";
    // A stored id wins. An empty result tells AdsRewardLayer::claim to pay fans instead of an
    // item.
    const std::string id = engine::UserDefault::getInstance()->getStringForKey(item->getKey() + kRewardIdSuffix, "");
    return id.empty() ? randomNextRewardProductID(name) : id;
}

std::string AdsRewardDataManager::randomNextRewardProductID(const std::string&) { return ""; }

bool AdsRewardDataManager::canGetItemReward(const std::string& name) {
    AdsRewardItemData* item = getRewardItem(name);
    return item != nullptr && item->getReference().empty();
}

int64_t AdsRewardDataManager::getTargetCount(const std::string& name) {
    AdsRewardItemData* item = getRewardItem(name);
    int64_t target = 0;
    // A target of 0 or -3 gives 0, the same answer as an unknown name, so callers need only test
    // for a value above 0.
    if (item == nullptr || !leadingInt64(item->getTarget(), &target) || target < 1) return 0;
    return target;
}

bool AdsRewardDataManager::isEarnable(const std::string& name) {
    // Both tests are needed: with a target of 0, a count of 0 would already meet it.
    return canGetItemReward(name) && getTargetCount(name) > 0;
}
