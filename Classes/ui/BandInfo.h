#pragma once
#include <string>

#include "engine/base/Ref.h"

// One entry of the band ranking: a rival from the ranking table, or the player's own band.
class BandInfo : public engine::Ref {
public:
    static BandInfo* create();
    static BandInfo* create(const std::string& name, int liveCount, int fans);

    const std::string& getName() const { return _name; }
    int getLiveCount() const { return _liveCount; }
    int getFans() const { return _fans; }
    void setName(const std::string& name) { _name = name; }
    void setLiveCount(int liveCount) { _liveCount = liveCount; }
    void setFans(int fans) { _fans = fans; }

protected:
    BandInfo() = default;

private:
    std::string _name = "\n";
    int _liveCount = 0;
    int _fans = 0;
};
