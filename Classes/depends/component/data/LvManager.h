#pragma once
#include <cstdint>
#include <string>

#include "engine/base/RefPtr.h"

class CSVParse;

// The player's level from the fans count ("data_key_vgc") and the level table
// "Configs/LVConfig.csv" (columns "level", "upgradeFansNumber", "obtainFansNumber",
// "achievementName"; one row per level, ascending). The last level the player was told about is
// kept under "user_key_level". An unreadable table answers as a table without rows.
class LvManager {
public:
    static constexpr const char* kTableFile = "Configs/LVConfig.csv";
    static constexpr const char* kSavedLevelKey = "user_key_level";

    static LvManager* getInstance();

    // Reads the table again (the first getInstance() reads kTableFile).
    void loadTable(const std::string& path);

    int32_t getCurrentFansNumber();
    // The level of the last row whose threshold the fans count reaches; 0 below the first.
    int32_t getLevel();
    // The level cell of the last row; 0 without rows.
    int32_t getMaxLevel();
    // Threshold of the first row of that level; 0 when none.
    int32_t getUpgradeFansNumber(int32_t level);
    // The achievement of the row numbered getLevel(); "" for level 0 or a level without a row.
    std::string getCurrentAchievementName();
    // obtainFansNumber of row level + 1 (0 without such a row) plus a random 1 to 50.
    int32_t getFansNumberByLevel(int32_t level);
    int32_t getSavedLevel();
    // Stores getLevel() when it differs from the saved level, and flushes.
    void syncUserLevel();

    virtual ~LvManager();

private:
    LvManager();
    uint32_t rows() const;
    int32_t cell(uint32_t row, const char* column) const;

    static LvManager* m_pInstance;
    engine::RefPtr<CSVParse> _table;
};
