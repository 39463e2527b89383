/*
 * Wraps one CSV row as named columns. The constructor fills the members, but the row data held
 * through CSVData stays the source: each getter reads its column again and overwrites the member.
 */
#include "AdsRewardItemData.h"

AdsRewardItemData::AdsRewardItemData(CSVParse* reader, int row) : CSVData(reader, row) {
    _name = getData(kNameColumn);
    _description = getData(kDescriptionColumn);
    _mode = getData(kModeColumn);
    _target = getData(kTargetColumn);
    _reference = getData(kReferenceColumn);
}

AdsRewardItemData* AdsRewardItemData::create(CSVParse* reader, int row) {
    auto* item = new AdsRewardItemData(reader, row);
    item->autorelease();
    return item;
}

// A setter has to write through insertData, since the next getter call replaces the member with
// the column's text. setName also changes getKey, so progress stored under the old name is no
// longer found.
#define ADS_REWARD_COLUMN(Getter, Setter, member, column) \
    std::string AdsRewardItemData::Getter() {             \
        member = getData(column);                         \
        return member;                                    \
    }                                                     \
    void AdsRewardItemData::Setter(std::string value) {   \
        member = value;                                   \
        insertData(column, member);                       \
    }

ADS_REWARD_COLUMN(getName, setName, _name, kNameColumn)
ADS_REWARD_COLUMN(getDescription, setDescription, _description, kDescriptionColumn)
ADS_REWARD_COLUMN(getMode, setMode, _mode, kModeColumn)
ADS_REWARD_COLUMN(getTarget, setTarget, _target, kTargetColumn)
ADS_REWARD_COLUMN(getReference, setReference, _reference, kReferenceColumn)

#undef ADS_REWARD_COLUMN
