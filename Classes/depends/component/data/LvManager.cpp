/*
 * Works out the player's level by comparing the saved fans balance with the thresholds of a level
 * table. The table is read when the first getInstance() builds the object, and the level is
 * computed anew on every call, so it follows each change of the balance. Only syncUserLevel writes
 * anything: it stores the computed level as the last one seen.
 */
#include "LvManager.h"

#include <algorithm>

#include "CSVParse.h"
#include "CellNumber.h"
#include "IRCManager.h"
#include "NodeHelper.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

LvManager* LvManager::m_pInstance = nullptr;

LvManager* LvManager::getInstance() {
    if (!m_pInstance) m_pInstance = new LvManager();
    return m_pInstance;
}

LvManager::LvManager() { loadTable(kTableFile); }

LvManager::~LvManager() = default;

void LvManager::loadTable(const std::string& path) {
    _table = CSVParse::create(path.c_str(), false);
    if (!_table) {
        ENGINE_LOGE("LvManager: cannot read %s; every level answer is 0", path.c_str());
        return;
    }
    if (_table->getRows() < 2) ENGINE_LOGE("LvManager: %s has no level rows; every level answer is 0", path.c_str());
    for (uint32_t r = 1; r < _table->getRows(); ++r) {
        // These three columns are read as numbers later; achievementName is text and is not
        // checked.
        for (const char* column : {"level", "upgradeFansNumber", "obtainFansNumber"})
            checkNumberCell(_table->getDatas(r, column), path, r, column);
    }
}

uint32_t LvManager::rows() const { return _table ? _table->getRows() : 0; }

int32_t LvManager::cell(uint32_t row, const char* column) const {
    // Row 0 is the header: its cells are column names, never values.
    if (!_table || row == 0 || row >= rows()) return 0;
    return cellToInt(_table->getDatas(row, column));
}

int32_t LvManager::getCurrentFansNumber() {
    return engine::UserDefault::getInstance()->getIntegerForKey(IRCManager::kVGCKey, 0);
}

int32_t LvManager::getLevel() {
    const int32_t fans = getCurrentFansNumber();
    const uint32_t n = rows();
    int32_t result = 0;
    for (uint32_t i = 1; i < n; ++i) {
        // The first threshold above the fans count ends the search, so thresholds must ascend.
        // With thresholds 10, 100 and 300, 150 fans stop at row 3 and take the level of row 2; 5
        // fans stop at row 1 and read the header row, which cell() answers with 0.
        if (fans < cell(i, "upgradeFansNumber")) {
            result = cell(i - 1, "level");
            break;
        }
        if (i == n - 1) result = getMaxLevel();
    }
    return std::min(result, getMaxLevel());
}

int32_t LvManager::getMaxLevel() {
    const uint32_t n = rows();
    return n < 2 ? 0 : cell(n - 1, "level");
}

int32_t LvManager::getUpgradeFansNumber(int32_t level) {
    for (uint32_t i = 1; i < rows(); ++i) {
        if (cell(i, "level") == level) return cell(i, "upgradeFansNumber");
    }
    return 0;
}

std::string LvManager::getCurrentAchievementName() {
    const int32_t level = getLevel();
    // The level serves as a row number here, so the name fits only while the level cells count 1,
    // 2, 3 in step with the rows.
    if (level < 1 || static_cast<uint32_t>(level) >= rows()) return std::string();
    return _table->getDatas(static_cast<uint32_t>(level), "achievementName");
}

int32_t LvManager::getFansNumberByLevel(int32_t level) {
    // Widened before adding so that the largest level cannot overflow. Level 2 reads row 3; a cell
    // of 200 there gives 201 to 250.
    const int64_t row = int64_t{level} + 1;
    const int64_t base = (row >= 1 && row < int64_t{rows()}) ? cell(static_cast<uint32_t>(row), "obtainFansNumber") : 0;
    const int64_t total = base + NodeHelper::getInstance()->randomI(1, 50);
    return static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
}

int32_t LvManager::getSavedLevel() { return engine::UserDefault::getInstance()->getIntegerForKey(kSavedLevelKey, 0); }

void LvManager::syncUserLevel() {
    const int32_t level = getLevel();
    // Any difference counts, so the saved level also goes down when fans were spent.
    if (level == getSavedLevel()) return;
    auto* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(kSavedLevelKey, level);
    store->flush();
}
