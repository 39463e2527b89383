/*
 * Loads the item table into memory and answers how each item is unlocked, what it costs and
 * whether it is owned, and keeps the fans balance. initConfig has to run before lookups can find
 * anything; the lookups then scan the rows in table order. Owned flags are reached through the
 * CSVItem objects, while the balance is read and written directly in the user-default store, so
 * both share one key space and ids that clash with other saved keys are refused at load. The last
 * few methods only forward to the store service.
 */
#include "IRCManager.h"

#include <cmath>
#include <limits>
#include <random>
#include <unordered_set>

#include "CSVParse.h"
#include "CellNumber.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

namespace {

// Keys the game keeps other values under in the same store. An item id equal to one of them
// would read and overwrite that value as its owned flag.
const char* const kReservedKeys[] = {
    IRCManager::kVGCKey, "user_key_level", "AllAudio", "VoiceAudio", "BgMusic", "EffectMusic", "BgVolume",
    "EffectVolume", "Year", "Day", "isFirstInstall", "isFirstGuideword", "isFinishMakeup", "isFinishGuitar",
    "isFinishDress", "isFinishStage", "isFinishLive", "BandNameKey", "kUserRankingNumber", "kUserLiveNumber",
    "kFirstEnterMapScene", "kShouldGuideToDress", "kShouldGuideTapTodoList", "mapToHome", "KEY_RATED_FLAG",
    "key_free", "key_timer", "key_left_show_coin_btn_num", "ONEDAY_CLICK_ADS_TIME_KEY", "CLICK_ADS_COUNT_KEY",
    "LAST_CLICK_ADS_TIME_KEY", "ShareAndroid",
};
// The free store's per-row keys all start with this.
const char kRewardRowPrefix[] = "ADS_REWARD_ITEM_PREFIX_";

// One draw of 0..99 per wall-clock second, from a generator of our own so that the process's
// rand() sequence is left alone.
int drawForCurrentSecond() {
    // The seed is the whole second, split into two 32-bit halves because seed_seq works on 32-bit
    // values. Equal seconds therefore give equal draws, however often a caller asks. The cast to
    // unsigned comes before the shift so that the shift works on plain bits.
    const auto second = static_cast<int64_t>(std::floor(engine::Clock::get()->wallSeconds()));
    std::seed_seq seed{static_cast<uint32_t>(second), static_cast<uint32_t>(static_cast<uint64_t>(second) >> 32)};
    std::mt19937 generator(seed);
    return static_cast<int>(generator() % 100u);
}

}  // namespace

IRCManager* IRCManager::getInstance() {
    static IRCManager instance;
    return &instance;
}

IRCManager::IRCManager() = default;
IRCManager::~IRCManager() = default;

bool IRCManager::isReservedKey(const std::string& key) {
    for (const char* reserved : kReservedKeys) {
        if (key == reserved) return true;
    }
    // The size less one leaves out the terminator, which no longer key would match. A key shorter
    // than the prefix compares unequal, and the empty key is simply not reserved.
    return key.compare(0, sizeof kRewardRowPrefix - 1, kRewardRowPrefix) == 0;
}

void IRCManager::initConfig(const std::string& path) {
    // Emptied before the file is opened, so a failed load leaves no rows of an earlier table
    // behind.
    clearDatas();
    CSVParse* reader = CSVParse::create(path.c_str(), false);
    if (!reader) {
        ENGINE_LOGE("IRCManager: %s cannot be read; the catalogue is empty and every item reads as free", path.c_str());
        return;
    }
    if (reader->getRows() < 2) {
        ENGINE_LOGE("IRCManager: %s has no item rows; the catalogue is empty and every item reads as free",
                    path.c_str());
        return;
    }
    // Row 0 holds the column names, so items start at row 1.
    for (uint32_t r = 1; r < reader->getRows(); ++r) {
        CSVItem* item = CSVItem::create(reader, static_cast<int>(r));
        const std::string id = item->getID();
        if (isReservedKey(id)) {
            ENGINE_LOGE("IRCManager: %s row %u: id \"%s\" is a key of other saved data; the row is left out",
                        path.c_str(), r, id.c_str());
            continue;
        }
        // Repeated ids are allowed: such rows share one owned flag. So is an empty id, whose flag
        // lives under the empty key, but it is more likely a slip in the table.
        if (id.empty())
            ENGINE_LOGW("IRCManager: %s row %u has no id; its owned flag is kept under \"\"", path.c_str(), r);
        // Checked once at load, where the row number is known for the log. The row is kept
        // whatever the cells hold.
        checkNumberCell(item->getType(), path, r, "type");
        checkNumberCell(item->getCoin(), path, r, "coin");
        _itemCollector.pushBack(item);
    }
}

void IRCManager::clearDatas() { _itemCollector.clear(); }

CSVItem* IRCManager::findCSVItem(const std::string& category, int64_t position) const {
    for (CSVItem* item : _itemCollector) {
        // The decrement runs only for rows of the right category, because && stops early. For
        // position 2 the first match brings it to 1 and the second to 0, which is returned.
        if (item->getSort() == category && --position <= 0) return item;
    }
    return nullptr;
}

CSVItem* IRCManager::findCSVItem(const std::string& id) const {
    for (CSVItem* item : _itemCollector) {
        // The first row with the id wins when several share it.
        if (item->getID() == id) return item;
    }
    return nullptr;
}

int32_t IRCManager::isFree(const std::string& category, int64_t position) {
    CSVItem* item = findCSVItem(category, position);
    // Ownership is tested before the type cell, so an owned item reads as free whatever its kind.
    // An unknown position also reads as free, which means a wrong category never shows up as a
    // locked item.
    if (!item || item->isPurchase()) return kItemUnlockFree;
    const int32_t kind = cellToInt(item->getType());
    return kind == 3 ? kItemUnlockFree : kind;
}

int32_t IRCManager::getVGC(const std::string& category, int64_t position) {
    CSVItem* item = findCSVItem(category, position);
    if (!item || item->isPurchase()) return 0;
    const std::string coin = item->getCoin();
    if (coin.empty()) return 0;
    const int32_t amount = cellToInt(coin);
    // Prices and zero skip the draw, so a price is the same at any time.
    if (amount <= 0) return amount;
    // Draws 0 to 49 offer the amount and 50 to 99 give 0: with a coin cell of 30, a draw of 49
    // answers 30 and a draw of 50 answers 0.
    return drawForCurrentSecond() > 49 ? 0 : amount;
}

void IRCManager::purchase(const std::string& category, int64_t position) {
    // Marks the item as owned without looking at the balance; taking the price is up to the
    // caller, through addVGC with a negative amount.
    if (CSVItem* item = findCSVItem(category, position)) item->purchase();
}

void IRCManager::purchase(const std::string& id) {
    if (CSVItem* item = findCSVItem(id)) item->purchase();
}

void IRCManager::addVGC(int32_t amount) {
    // Added in 64 bits so that the sum cannot wrap before it is clamped: 2147483647 plus 5 is
    // stored as 2147483647.
    const int64_t sum = int64_t{getTotalVGC()} + amount;
    const int64_t lo = std::numeric_limits<int32_t>::min();
    const int64_t hi = std::numeric_limits<int32_t>::max();
    auto* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(kVGCKey, static_cast<int32_t>(sum < lo ? lo : (sum > hi ? hi : sum)));
    store->flush();
}

int32_t IRCManager::getTotalVGC() { return engine::UserDefault::getInstance()->getIntegerForKey(kVGCKey, 0); }

int IRCManager::relockRewardedItems() {
    // Ids that some item of another unlock kind also uses.
    std::unordered_set<std::string> keptIds;
    // A full pass of its own, because a row that shares the id may stand later in the table than
    // the rewarded one.
    for (CSVItem* item : _itemCollector) {
        if (cellToInt(item->getType()) != kItemUnlockRewarded) keptIds.insert(item->getKey());
    }
    auto* store = engine::UserDefault::getInstance();
    int cleared = 0;
    for (CSVItem* item : _itemCollector) {
        if (cellToInt(item->getType()) != kItemUnlockRewarded) continue;
        const std::string key = item->getKey();
        if (keptIds.count(key)) continue;
        // Only flags that are set get written and counted, so the result is 0 when no rewarded
        // item was unlocked.
        if (store->getBoolForKey(key, false)) {
            item->storeOwnedFlag(false);
            ++cleared;
        }
    }
    store->flush();
    return cleared;
}

void IRCManager::showOppoMoreGame() { _storeService.showOppoMoreGame(); }
bool IRCManager::getSwitchState(const char* name) { return _storeService.getSwitchState(name); }
void IRCManager::showUserCenter() { _storeService.showUserCenter(); }
bool IRCManager::showRatingntrance() { return _storeService.showRatingntrance(); }
