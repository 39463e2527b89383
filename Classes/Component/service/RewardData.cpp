/*
 * Creates reward records through the engine's object factory.
 */
#include "RewardData.h"

RewardData* RewardData::create() { return engine::createObject<RewardData>(); }
