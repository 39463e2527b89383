#pragma once
#include <string>

#include "StudioLayer.h"
#include "engine/base/Geometry.h"
#include "engine/base/WeakPtr.h"
#include "engine/text/TextLayout.h"

namespace engine {
class Node;
namespace ui {
class Text;
}
}  // namespace engine

// The fans counter of a scene ("res/fans.csb"), found by the node name
// "VirtualCurrencyLayerCommonName". It shows the balance kept by IRCManager, floats signed
// amounts, flies stars to itself, shows the tap-again confirmations and opens the band ranking
// from its 177 x 50 region. Floating texts, pictures, tap hints and stars go on the running
// scene, not on the counter.
//
// A flying star's fans are owed from the moment it leaves: they are credited when it arrives
// (1 s later) or, when its scene goes first, as the star is destroyed; never twice, never lost.
// Engine thread only.
class VirtualCurrencyLayer : public StudioLayer {
public:
    static constexpr const char* kCommonName = "VirtualCurrencyLayerCommonName";
    static constexpr const char* kLayout = "res/fans.csb";
    static constexpr const char* kStarPicture = "res/assets_ld/public/fans/fans.png";
    static constexpr const char* kAmountFont = "res/assets_ld/ARLRDBD.TTF";
    static constexpr const char* kConfirmFont = "fonts/minijiantikatong.TTF";
    static constexpr const char* kConfirmPicture = "ui/public/tipClick.png";
    static constexpr const char* kClickLayout = "res/click.csb";
    static constexpr const char* kTapSound = "sounds/ui/get_star.mp3";
    static constexpr const char* kFlySound = "sounds/ui/the stars flash.mp3";
    static constexpr const char* kPaySound = "sounds/ui/pay_to_unlock.mp3";
    static constexpr const char* kConfirmBuy = "再次点击,确认购买";
    static constexpr const char* kConfirmShort = "去搜集更多的阳光吧";
    static constexpr int kPopupZOrder = 200;
    static constexpr int kStarZOrder = 65534;
    static constexpr int kConfirmTextTag = 10001;
    static constexpr int kConfirmImageTag = 10002;
    static constexpr float kRankingWidth = 177.f;
    static constexpr float kRankingHeight = 50.f;

    static VirtualCurrencyLayer* create();
    bool init() override;

    // Pulses ("star") and rewrites the balance.
    void updateUI();
    // Adds at once (negative spends; no bound), then updateUI.
    void addVirtualCurrency(int n);
    // Floating amount and a star flying from pos; with credit the balance grows by n when the
    // star arrives (or goes), and the counter refreshes then in any case.
    void addVirtualCurrencyWithAction(int n, const engine::Vec2& pos, bool credit);
    void showText(int n, const engine::Vec2& pos, const engine::Vec2& anchor, engine::TextHAlignment h,
                  engine::TextVAlignment v);
    void showConfirmTextOrGoShop(int price, const engine::Vec2& pos, const engine::Vec2& anchor,
                                 engine::TextHAlignment h, engine::TextVAlignment v);
    void showConfirmImageOrGoShop(int price, const engine::Vec2& pos, const engine::Vec2& anchor);
    void showClickTipAnimation(const engine::Vec2& pos);
    // True while any confirmation of the kind is rising.
    bool isShowingConfirmText() const { return _confirmTexts > 0; }
    bool isShowingConfirmImage() const { return _confirmImages > 0; }
    void show();
    void hide() {}
    void uiClick(engine::Ref* sender, engine::ui::Widget::TouchEventType phase);

    void onEnter() override;
    void onExit() override;

    // World point the stars fly to: (0, 0) until "star_in" has ended.
    const engine::Vec2& getStarTargetPos() const { return m_starTargetPos; }
    // World rectangle of the ranking region, frozen when "star_in" ended; empty before.
    const engine::Rect& getRankingRect() const { return _rankingRect; }
    // The balance as the counter writes it, and whether "w" shows with it.
    static std::string balanceText(int balance);
    static bool showsTenThousands(int balance) { return balance > 10000; }
    // Fans of stars still flying, owed but not credited yet.
    static long long getPendingCredit();
    // A reward of n fans from the screen centre: a star flies to the running scene's counter and
    // credits them as it arrives; without a counter they are added at once.
    static void payOnRunningScene(int n);

protected:
    VirtualCurrencyLayer();
    ~VirtualCurrencyLayer() override;

private:
    struct PendingCredit;
    struct ConfirmMark;

    void writeBalance();
    void onStarInEnded();
    void playTimeline(const char* name);
    // Every counter alive writes the balance again (a credit settled after a scene change).
    static void refreshAll();

    engine::ui::Text* m_pCountText = nullptr;
    engine::Node* _tenThousands = nullptr;
    engine::Vec2 m_starTargetPos;
    engine::Rect _rankingRect;
    int _confirmTexts = 0;
    int _confirmImages = 0;
};
