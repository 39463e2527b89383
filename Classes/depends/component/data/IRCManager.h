#pragma once
#include <cstdint>
#include <string>

#include "CSVItem.h"
#include "QVStoreService.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

// How a catalogue item is unlocked, as isFree() answers it.
enum ItemUnlockKind : int32_t {
    kItemUnlockFree = 0,      // no unlock needed, or owned already
    kItemUnlockRewarded = 1,  // by watching a rewarded video
    kItemUnlockVGC = 2,       // by paying fans (the item's coin cell)
};

// The item catalogue ("Configs/Kelvra_006_IRC.csv") and the fans balance ("data_key_vgc").
// Items are addressed by category (their "sort" cell) and 1-based position within it, in table
// order, or by id. Owned flags and the balance live in the user-default store.
class IRCManager : public engine::Ref {
public:
    static constexpr const char* kCatalogueFile = "Configs/Kelvra_006_IRC.csv";
    static constexpr const char* kVGCKey = "data_key_vgc";

    static IRCManager* getInstance();

    // Empties the catalogue and loads the table. Rows with the same id share one owned flag, and
    // an empty id keeps its flag under the empty key (with a warning). A row is left out, with
    // a log line, only when its id is a key the game stores something else under: its owned
    // flag would read and overwrite that value. Type and coin cells that are not whole numbers
    // are logged and read as 0. An unreadable or empty table is logged.
    void initConfig(const std::string& path);
    void clearDatas();

    virtual engine::Vector<CSVItem*> getItemCollector() const { return _itemCollector; }
    virtual void setItemCollector(const engine::Vector<CSVItem*>& items) { _itemCollector = items; }

    // The n-th item of the category (positions 1 and below give the first); null beyond the end.
    CSVItem* findCSVItem(const std::string& category, int64_t position) const;
    CSVItem* findCSVItem(const std::string& id) const;

    // ItemUnlockKind of the item: 0 for owned or unknown items and for a type cell of 3.
    int32_t isFree(const std::string& category, int64_t position);
    // The item's coin amount: a price is negative. A positive amount is offered only in some
    // seconds of the wall clock (the same answer all through one second); 0 when owned.
    int32_t getVGC(const std::string& category, int64_t position);
    void purchase(const std::string& category, int64_t position);
    void purchase(const std::string& id);

    // Adds to the balance (saturating at the 32-bit limits) and flushes.
    void addVGC(int32_t amount);
    int32_t getTotalVGC();

    // Launch step: a rewarded video unlocks an item until the next launch, so the owned flag of
    // every type-1 item is cleared, except where an item of another kind shares the id (that
    // flag may have been paid for). Flushes once. Returns how many flags were cleared.
    int relockRewardedItems();

    void showOppoMoreGame();
    bool getSwitchState(const char* name);
    void showUserCenter();
    bool showRatingntrance();

    ~IRCManager() override;

private:
    IRCManager();
    static bool isReservedKey(const std::string& key);

    QVStoreService _storeService;
    engine::Vector<CSVItem*> _itemCollector;
};
