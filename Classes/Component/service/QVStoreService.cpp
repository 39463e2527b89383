/*
 * Forwards each store call to the shared StoreServiceLumo bridge; the facade holds no state, so
 * every answer is fetched anew from there.
 */
#include "QVStoreService.h"

#include "StoreServiceLumo.h"

bool QVStoreService::getSwitchState(const char* name) { return StoreServiceLumo::getInstance()->getSwitchState(name); }
bool QVStoreService::showRatingntrance() { return StoreServiceLumo::getInstance()->showRatingntrance(); }
void QVStoreService::showOppoMoreGame() { StoreServiceLumo::getInstance()->showOppoMoreGame(); }
void QVStoreService::showUserCenter() { StoreServiceLumo::getInstance()->showUserCenter(); }
int64_t QVStoreService::getServerTimeLumo() { return StoreServiceLumo::getInstance()->getServerTime(); }
