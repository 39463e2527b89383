/*
 * Makes autoreleased BandInfo objects, either as constructed or with name, live count and fans
 * filled in.
 */
#include "BandInfo.h"

BandInfo* BandInfo::create() {
    auto* info = new BandInfo();
    info->autorelease();
    return info;
}

BandInfo* BandInfo::create(const std::string& name, int liveCount, int fans) {
    BandInfo* info = create();
    info->_name = name;
    info->_liveCount = liveCount;
    info->_fans = fans;
    return info;
}
