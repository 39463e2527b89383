/*
 * Puts unlock badges and a hidden selection marker on the cells of an item grid, and passes
 * presses on to a callback. itemView dresses a cell and itemRefresh later brings its badges up to
 * date. Both ask IRCManager for the unlock kind of the item at that position under _currentKey,
 * the inherited category. Badges are found again by their tag on the cell, so adding, swapping and
 * removing them needs no other bookkeeping. Badge and marker positions are fractions of the cell
 * size, not points.
 */
#include "IRCAdapter.h"

#include <cstdio>
#include <cstdlib>

#include "IRCManager.h"
#include "QVAdsManager.h"
#include "engine/text/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"

IRCAdapter* IRCAdapter::createWithFiles(GridView* grid, const std::string& lockPicture,
                                        const std::string& rewardPicture, const std::string& coinPicture,
                                        const std::string& markerPicture) {
    auto* adapter = new IRCAdapter(grid, lockPicture, rewardPicture, coinPicture, markerPicture);
    adapter->autorelease();
    return adapter;
}

IRCAdapter::IRCAdapter(GridView* grid, const std::string& lockPicture, const std::string& rewardPicture,
                       const std::string& coinPicture, const std::string& markerPicture)
    : IAPAdapter(grid, lockPicture, markerPicture), _rewardPicture(rewardPicture), _coinPicture(coinPicture) {}

IRCAdapter::~IRCAdapter() = default;

bool IRCAdapter::isRewardReady() const {
    // An empty std::function throws when called, so it is tested first; without a check the ads
    // manager answers.
    if (_rewardReady) return _rewardReady();
    return QVAdsManager::getInstance()->isRewardAvailable(kRewardPlacement);
}

void IRCAdapter::addBadge(engine::Node* cell, const std::string& picture, int tag, int z, const engine::Vec2& at) {
    engine::Sprite* badge = engine::Sprite::create(picture);
    if (!badge) {
        ENGINE_LOGE("IRCAdapter: badge picture \"%s\" missing", picture.c_str());
        return;
    }
    // With the default lock position (0.75, 0.25), a 200 x 120 cell gets its badge at (150, 30).
    const engine::Size size = cell->getContentSize();
    badge->setPosition(at.x * size.width, at.y * size.height);
    cell->addChild(badge, z, tag);
}

// Never both: the video badge while a rewarded video is ready, else the lock.
void IRCAdapter::showVideoBadge(engine::Node* cell) {
    // Clearing both tags first keeps repeated calls from stacking badges and drops the old one
    // when readiness has changed.
    cell->removeChildByTag(kItemLockRewarded);
    cell->removeChildByTag(kItemLockLocked);
    if (isRewardReady())
        addBadge(cell, _rewardPicture, kItemLockRewarded, _rewardZ, _rewardPosition);
    else
        addBadge(cell, _lockPicture, kItemLockLocked, _lockZ, _lockPosition);
}

void IRCAdapter::itemView(engine::Node* cell, int64_t index) {
    if (!cell) return;
    IRCManager* catalogue = IRCManager::getInstance();
    const int32_t kind = catalogue->isFree(_currentKey, index);
    if (kind == kItemUnlockRewarded) {
        showVideoBadge(cell);
    } else if (kind == kItemUnlockVGC) {
        const int32_t price = catalogue->getVGC(_currentKey, index);
        // Prices are negative, so an amount of 0 or more gets no coin badge. The tag test keeps a
        // cell that is viewed again from getting a second one.
        if (price < 0 && !cell->getChildByTag(kItemLockVGC)) {
            addBadge(cell, _coinPicture, kItemLockVGC, _coinZ, _coinPosition);
            // addBadge returns nothing and adds nothing when the picture is missing, so the badge
            // is looked up by its tag.
            if (engine::Node* badge = cell->getChildByTag(kItemLockVGC)) {
                char text[16];
                // The label shows the price without its sign: -250 reads as 250. A 32-bit number
                // takes at most 11 characters and the terminator, so it fits.
                std::snprintf(text, sizeof text, "%d", std::abs(price));
                if (engine::Label* label = engine::Label::createWithCharMap(kDigitMap, kDigitWidth, kDigitHeight, '0')) {
                    label->setString(text);
                    const engine::Size size = badge->getContentSize();
                    label->setPosition(size.width / 2, size.height / 2);
                    badge->addChild(label);
                }
            }
        }
    }
    // The marker is added whatever the unlock kind, once per cell, and stays hidden until
    // something shows it.
    if (!_markerPicture.empty() && !cell->getChildByTag(kMarkerTag)) {
        if (engine::Sprite* marker = engine::Sprite::create(_markerPicture)) {
            const engine::Size size = cell->getContentSize();
            marker->setLocalZOrder(_selectedZ);
            marker->setPosition(_selectedPosition.x * size.width, _selectedPosition.y * size.height);
            cell->addChild(marker, _selectedZ, kMarkerTag);
            marker->setVisible(false);
        }
    }
}

void IRCAdapter::itemRefresh(engine::Node* cell, int64_t index) {
    if (!cell) return;
    const int32_t kind = IRCManager::getInstance()->isFree(_currentKey, index);
    if (kind == kItemUnlockFree) {
        for (int tag : {kItemLockLocked, kItemLockRewarded, kItemLockVGC}) {
            if (cell->getChildByTag(tag)) {
                cell->removeChildByTag(tag);
                break;
            }
        }
    } else if (kind == kItemUnlockRewarded) {
        // Runs again on each refresh because readiness may have changed since the badge was
        // placed.
        showVideoBadge(cell);
    }
}

void IRCAdapter::itemDown(engine::Node* cell) {
    IAPAdapter::itemDown(cell);
    if (_touchEventCall) _touchEventCall(cell, PRESSED);
}

void IRCAdapter::itemUp(engine::Node* cell) {
    IAPAdapter::itemUp(cell);
    if (_touchEventCall) _touchEventCall(cell, RELEASED);
}

void IRCAdapter::itemCancel(engine::Node* cell) {
    IAPAdapter::itemCancel(cell);
    if (_touchEventCall) _touchEventCall(cell, CANCELLED);
}

engine::Node* IRCAdapter::getItem(int64_t index) const {
    // The negative test has to come before the cast, which would turn -1 into a huge unsigned
    // index.
    if (index < 0 || index >= static_cast<int64_t>(_datas.size())) return nullptr;
    return _datas.at(static_cast<size_t>(index));
}

int64_t IRCAdapter::getIndexByNode(engine::Node* cell) const {
    if (!cell || _datas.empty()) return -1;
    const long i = _datas.getIndex(cell);
    // The cell at 0-based place 4 answers 5. That suits getItemWorldPos, while getItem needs it
    // reduced by one.
    return i < 0 ? -1 : i + 1;
}

engine::Vec2 IRCAdapter::getItemWorldPos(int64_t index) const {
    // Index 0 becomes -1 here, for which getItem answers null, so the result is the zero vector.
    engine::Node* cell = getItem(index - 1);
    if (!cell) return engine::Vec2::ZERO;
    const engine::Size size = cell->getContentSize();
    return cell->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}
