/*
 * Builds a ranking from a table of rivals plus the player's own entry, and shows it when the
 * player's place has changed. init does all the work in a fixed order: load the rivals, insert the
 * player, fill the rows. showInNode then compares the resulting rank with the stored one and
 * either attaches the panel or drops it. Once shown, the timeline's last-frame callback drives the
 * rest: standby stores the rank after the entry animation, and closeStep removes the panel after
 * the exit one.
 */
#include "RankOrderLayer.h"

#include <cstdlib>

#include "CSVParse.h"
#include "IRCManager.h"
#include "NoBannerNode.h"
#include "QVAdsManager.h"
#include "QVAudioUtil.h"
#include "StringHelper.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/platform/UserDefault.h"
#include "engine/text/Label.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
const char* const kTag = "RankOrderLayer";

// With nothing stored yet the rank counts as 10, so a first ranking at place 10 is not shown
// unless forced, and one at place 7 shows a gain of 3.
int storedRank() {
    return UserDefault::getInstance()->getIntegerForKey(RankOrderLayer::kRankingKey, RankOrderLayer::kDefaultRank);
}
}  // namespace

RankOrderLayer::~RankOrderLayer() = default;

bool RankOrderLayer::showInNode(Node* parent, bool force, const CloseCallback& close) {
    if (parent == nullptr) {
        ENGINE_LOG(Warn, kTag, "no parent for the band ranking: nothing shown");
        return false;
    }
    // The panel has to be built before the decision, because its rank is worked out in init. The
    // RefPtr holds it until it is attached or let go by an early return.
    RefPtr<RankOrderLayer> panel = create();
    if (!panel) return false;
    if (storedRank() == panel->getCurrentRankNumber() && !force) return false;
    parent->addChild(panel.get(), kZOrder);
    panel->setCloseCallback(close);
    QVAudioUtil::getInstance()->playEffect(kPopSound, false);
    return true;
}

RankOrderLayer* RankOrderLayer::create() {
    auto* panel = new RankOrderLayer();
    if (panel->init()) {
        panel->autorelease();
        return panel;
    }
    delete panel;
    return nullptr;
}

bool RankOrderLayer::init() {
    // The base takes a missing layout as a layer without a root; a ranking without rows is none.
    if (!StudioLayer::initWithCSBFile(kLayout) || getRootNode() == nullptr) {
        ENGINE_LOG(Warn, kTag, "the layout %s could not be loaded: no band ranking", kLayout);
        return false;
    }
    // The order matters: the live count goes into the player's entry, and updateUI indexes the
    // list with the rank that updateRankInfos sets. That step inserts a new player entry on each
    // call, so it must follow a fresh initRankInfos or the player would be listed twice.
    _liveCount = UserDefault::getInstance()->getIntegerForKey(kLiveNumberKey, 0);
    initRankInfos();
    updateRankInfos();
    updateUI();
    return true;
}

void RankOrderLayer::initRankInfos() {
    _infos.clear();
    CSVParse* table = CSVParse::create(kTable, false);
    if (table == nullptr) {
        ENGINE_LOG(Warn, kTag, "the table %s could not be read: the player's band is ranked alone", kTable);
        return;
    }
    // Starts at 1, so row 0 does not become a band. atoi turns text that is not a number into 0,
    // which ranks such a band as having no fans.
    for (uint32_t row = 1; row < table->getRows(); ++row)
        _infos.emplace_back(BandInfo::create(table->getDatas(row, "bandName"),
                                             std::atoi(table->getDatas(row, "liveCount")),
                                             std::atoi(table->getDatas(row, "fansNumber"))));
    // Nine rivals and the player fill the ten rows. Another count is logged but still works, since
    // updateUI hides spare rows and leaves out surplus bands.
    if (_infos.size() != kRows - 1)
        ENGINE_LOG(Info, kTag, "the table %s lists %zu rival bands (the panel is made for %d)", kTable,
                   _infos.size(), kRows - 1);
}

void RankOrderLayer::updateRankInfos() {
    const int fans = IRCManager::getInstance()->getTotalVGC();
    // A tie goes to the player; below every rival the player comes right after the last one, so
    // the rank always names the entry's place in the list, whatever the table's length.
    size_t place = _infos.size();
    // The scan stops at the first rival with no more fans than the player, so the table must list
    // rivals from most fans to fewest. With rivals at 900, 500 and 100, a player with 500 gets
    // place 1 and rank 2, ahead of the equal rival; a player with 50 gets place 3 and rank 4.
    for (size_t i = 0; i < _infos.size(); ++i) {
        if (_infos[i]->getFans() <= fans) {
            place = i;
            break;
        }
    }
    _rank = static_cast<int>(place) + 1;
    const std::string name = UserDefault::getInstance()->getStringForKey(kBandNameKey, "");
    _infos.insert(_infos.begin() + static_cast<std::ptrdiff_t>(place), BandInfo::create(name, _liveCount, fans));
}

void RankOrderLayer::updateUI() {
    Node* panel = findViewByName<Node>(getRootNode(), "Panel_sub");
    if (panel == nullptr) {
        ENGINE_LOG(Warn, kTag, "the layout %s has no \"Panel_sub\": no rows shown", kLayout);
    } else {
        if (auto* concerts = dynamic_cast<ui::Text*>(panel->seekByName("concerts_q")))
            concerts->setString(StringHelper::formatInt("%d", _liveCount));
        if (auto* fans = dynamic_cast<ui::Text*>(panel->seekByName("fans_q")))
            fans->setString(StringHelper::formatInt("%d", IRCManager::getInstance()->getTotalVGC()));
        // Past the last row the player takes the last row, so the own band is always on the list.
        const int playerRow = _rank < kRows ? _rank : kRows;
        for (int k = 1; k <= kRows; ++k) {
            Node* row = panel->seekByName(StringHelper::formatInt(kRowFormat, k));
            if (row == nullptr) {
                ENGINE_LOG(Warn, kTag, "the layout %s has no row \"%s\"", kLayout, StringHelper::formatInt(kRowFormat, k).c_str());
                continue;
            }
            // The player's row is settled first. At rank 12, row 10 shows the entry at index 11,
            // and the bands ranked 10 and 11 are not listed. Other rows show the entry of their
            // own number, and rows past the end of the list get null and are hidden.
            const BandInfo* entry = k == playerRow ? _infos[static_cast<size_t>(_rank - 1)].get()
                                    : static_cast<size_t>(k - 1) < _infos.size()
                                        ? _infos[static_cast<size_t>(k - 1)].get()
                                        : nullptr;
            row->setVisible(entry != nullptr);
            if (entry == nullptr) continue;
            auto* background = dynamic_cast<Sprite*>(row->seekByName("option_d_1"));
            if (background) background->setTexture(k == playerRow ? kPlayerRowPicture : kRowPicture);
            if (k == playerRow) {
                // A smaller rank is better, so a negative change is a gain: from stored rank 8 to
                // 5 the change is -3 and the badge reads 3. An equal or worse rank gets no badge.
                const int change = _rank - storedRank();
                if (change < 0) {
                    Sprite* badge = Sprite::create(kBadgePicture);
                    if (badge) {
                        Label* gained = Label::createWithTTF(StringHelper::formatInt("%d", -change), kBadgeFont, 15, Size::ZERO,
                                                             TextHAlignment::LEFT, TextVAlignment::BOTTOM);
                        if (gained) {
                            // Anchored at its bottom right corner, the number ends at the badge's
                            // right edge and grows leftwards as digits are added.
                            gained->setAnchorPoint(Vec2(1.f, 0.f));
                            gained->setPosition(Vec2(badge->getContentSize().width, -3.f));
                            gained->setTextColor(Color4B(99, 255, 213, 255));
                            badge->addChild(gained);
                        }
                        const Vec2 at(row->getContentSize().width - 40.f, row->getContentSize().height / 2.f);
                        badge->setPosition(at);
                        row->addChild(badge, 0, kBadgeTag);
                        // The jump's target is the badge's own position, so each repeat bounces it
                        // 5 units up and back without moving it along the row.
                        badge->runAction(RepeatForever::create(JumpTo::create(0.6f, at, 5.f, 1)));
                    }
                }
            }
            if (auto* band = dynamic_cast<ui::Text*>(row->seekByName("band_1"))) {
                band->setFontName(kNameFont);
                band->setString(entry->getName());
            }
            if (auto* concerts = dynamic_cast<ui::Text*>(row->seekByName("concerts_1")))
                concerts->setString(StringHelper::formatInt("%d", entry->getLiveCount()));
            if (auto* fans = dynamic_cast<ui::Text*>(row->seekByName("fans_1")))
                fans->setString(StringHelper::formatInt("%d", entry->getFans()));
        }
    }
    if (editor::ActionTimeline* timeline = getActionTimeLine()) {
        timeline->setLastFrameCallFunc([this] { standby(); });
        timeline->play("ranking_in", false);
    }
}

// Runs once the entry animation has ended. From here the stored rank equals the shown one, so an
// unforced showInNode stays quiet until the rank changes again. The callback is cleared so that
// the looping animation does not store the rank on every pass.
void RankOrderLayer::standby() {
    UserDefault::getInstance()->setIntegerForKey(kRankingKey, _rank);
    UserDefault::getInstance()->flush();
    if (editor::ActionTimeline* timeline = getActionTimeLine()) {
        timeline->clearLastFrameCallFunc();
        timeline->play("ranking_standby", true);
    }
}

void RankOrderLayer::onButtonClick(Ref* sender, ui::Widget::TouchEventType phase) {
    if (phase != ui::Widget::TouchEventType::ENDED) return;
    auto* node = dynamic_cast<Node*>(sender);
    if (node == nullptr || node->getName() != "btn_close" || _closing) return;
    _closing = true;
    QVAudioUtil::getInstance()->playEffect(kClickSound, false);
    editor::ActionTimeline* timeline = getActionTimeLine();
    // Without a timeline no last frame would ever call closeStep, so the panel closes at once.
    if (timeline == nullptr) {
        closeStep();
        return;
    }
    // Replaces the standby step: a panel closed during "ranking_in" leaves the stored rank alone.
    timeline->setLastFrameCallFunc([this] { closeStep(); });
    timeline->play("ranking_out", false);
}

void RankOrderLayer::closeStep() {
    if (editor::ActionTimeline* timeline = getActionTimeLine()) timeline->clearLastFrameCallFunc();
    // The removal may free the panel: the callback is taken out first.
    CloseCallback close = std::move(_close);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    _close = nullptr;
    // Keeps the panel alive until this method returns, even if its parent held the last reference.
    RefPtr<RankOrderLayer> keep(this);
    if (getParent()) removeFromParent();
    if (close) close();
}

bool RankOrderLayer::onBackKeyDown() { return false; }

void RankOrderLayer::onEnter() {
    StudioLayer::onEnter();
    QVAdsManager::getInstance()->showBannerAds();
}

void RankOrderLayer::onEnterTransitionDidFinish() { StudioLayer::onEnterTransitionDidFinish(); }
void RankOrderLayer::onExitTransitionDidStart() { StudioLayer::onExitTransitionDidStart(); }

void RankOrderLayer::onExit() {
    QVAdsManager::getInstance()->setBannerVisibility(NoBannerNode::_iBannerCount < 1);
    StudioLayer::onExit();
}
