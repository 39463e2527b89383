#pragma once
#include <functional>
#include <string>
#include <vector>

#include "BandInfo.h"
#include "StudioLayer.h"
#include "engine/base/RefPtr.h"

// The band ranking panel ("res/ranking.csb"): the rivals of "Configs/Rankingconfig.csv" with the
// player's band placed among them by fans, the first ten rows listed, the player's highlighted,
// and a bouncing badge with the places gained since the rank was last stored. The rank is stored
// when "ranking_in" plays to its end. Engine thread only.
class RankOrderLayer : public StudioLayer {
public:
    using CloseCallback = std::function<void()>;

    static constexpr const char* kLayout = "res/ranking.csb";
    static constexpr const char* kTable = "Configs/Rankingconfig.csv";
    static constexpr const char* kBandNameKey = "BandNameKey";
    static constexpr const char* kLiveNumberKey = "kUserLiveNumber";
    static constexpr const char* kRankingKey = "kUserRankingNumber";
    static constexpr const char* kRowFormat = "option_%d";
    static constexpr const char* kRowPicture = "res/assets_ld/ranking/option_d.png";
    static constexpr const char* kPlayerRowPicture = "res/assets_ld/ranking/option_s.png";
    static constexpr const char* kBadgePicture = "res/assets_ld/ranking/up_bg.png";
    static constexpr const char* kBadgeFont = "res/assets_ld/ARLRDBD.TTF";
    static constexpr const char* kNameFont = "fonts/zhankugaoduanhei.ttf";
    static constexpr const char* kPopSound = "sounds/ui/bt_pop.mp3";
    static constexpr const char* kClickSound = "sounds/ui/bt_common.mp3";
    static constexpr int kRows = 10;
    static constexpr int kDefaultRank = 10;
    static constexpr int kZOrder = 200;
    static constexpr int kBadgeTag = 7001;

    // Builds a panel and shows it on the parent when the stored rank differs from the new one or
    // when forced; whether it was shown. Not shown: discarded, the close function not called.
    static bool showInNode(engine::Node* parent, bool force, const CloseCallback& close);
    static RankOrderLayer* create();

    bool init() override;
    void initRankInfos();
    void updateRankInfos();
    void updateUI();

    int getCurrentRankNumber() const { return _rank; }
    void setCloseCallback(const CloseCallback& close) { _close = close; }
    const std::vector<engine::RefPtr<BandInfo>>& getRankInfos() const { return _infos; }

    void onButtonClick(engine::Ref* sender, engine::ui::Widget::TouchEventType phase) override;
    // Never taken: the key goes on to the layer beneath.
    bool onBackKeyDown() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onExitTransitionDidStart() override;

protected:
    RankOrderLayer() = default;
    ~RankOrderLayer() override;

private:
    void standby();
    void closeStep();

    std::vector<engine::RefPtr<BandInfo>> _infos;
    int _rank = 0;
    CloseCallback _close;
    int _liveCount = 0;
    bool _closing = false;
};
