#include "AchievementReachTipLayer.h"

AchievementReachTipLayer::~AchievementReachTipLayer() = default;
AchievementReachTipLayer* AchievementReachTipLayer::createWithDismissCallback(const DismissCallback&) { return nullptr; }
bool AchievementReachTipLayer::initWithCallback(const DismissCallback&) { return false; }
void AchievementReachTipLayer::updateUI() {}
bool AchievementReachTipLayer::onTouchBegan(engine::Touch*, engine::Event*) { return true; }
void AchievementReachTipLayer::onTouchMoved(engine::Touch*, engine::Event*) {}
void AchievementReachTipLayer::onTouchEnded(engine::Touch*, engine::Event*) {}
void AchievementReachTipLayer::onTouchCancelled(engine::Touch*, engine::Event*) {}
bool AchievementReachTipLayer::onBackKeyDown() { return false; }
void AchievementReachTipLayer::onEnter() { StudioLayer::onEnter(); }
void AchievementReachTipLayer::onEnterTransitionDidFinish() { StudioLayer::onEnterTransitionDidFinish(); }
void AchievementReachTipLayer::onExit() { StudioLayer::onExit(); }
