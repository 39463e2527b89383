#pragma once
#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class ParticleSystemQuad;
}  // namespace engine

class GridView;
class GuitarGameBaseLayer;
class IRCAdapter;

// The unlock flow of the modules' item grids and tools, one for the make-up and the guitar: a
// cell with the store lock opens the store; a cell with the video badge plays the unlock sound
// and sparkle and, after a moment with the screen locked, asks a rewarded video; a priced cell
// shows its price on the first tap and is bought with fans on the second tap in a row. Only the newest video
// request waits for an outcome: an outcome for any other grants nothing.
class ItemUnlockFlow {
public:
    enum class Kind { None, Tool, Item };
    struct Request {
        Kind kind = Kind::None;
        std::string name;
        int64_t index = 0;
    };

    static constexpr const char* kVideoUnlockSound = "sounds/ui/video_unlock.mp3";
    static constexpr const char* kGotSound = "sound/got.mp3";
    static constexpr const char* kUnlockParticle = "particle/unlock.plist";
    static constexpr int kEffectZOrder = 100;
    static constexpr float kItemVideoDelay = 0.5f;
    static constexpr float kScreenLockSeconds = 1.f;
    static constexpr int kRewardCodeGranted = 1;

    // Item index (1-based) of the category shown by the adapter was tapped. True when it may be
    // put on now: no lock, or bought with this tap. The owner's fans counter shows prices; its
    // UI layer holds the sparkle; its scene is locked while a video is asked.
    bool tapItem(GuitarGameBaseLayer* owner, IRCAdapter* adapter, GridView* grid, const std::string& category,
                 long index);
    // This request becomes the waiting one at once (the music pauses for the video).
    void askVideo(Kind kind, const std::string& name, int64_t index);
    // The owner's scene swallows touches for a moment, while the video comes up.
    void lockScreen(engine::Node* owner);
    // A price shown for a cell of another category than the one shown no longer buys.
    void forgetPriceUnless(const std::string& shownCategory);
    // A video outcome: the screen unlocked, the music back, the waiting request ended. The
    // request when granted (bought, the got sound played), else one of kind None.
    Request takeOutcome(engine::Node* owner, int code, bool skip, const std::string& rewardName, int rewardIndex);

    const Request& pending() const { return _pending; }
    const std::string& pricedCategory() const { return _pricedCategory; }
    long pricedIndex() const { return _pricedIndex; }

    static constexpr const char* kPriceBadge = "ui/public/lock_sun.png";

    // The badging adapter of a module's item grid: the store lock, the video badge, the price
    // badge given and the selection marker, drawn under the item. Null when it cannot be made.
    static IRCAdapter* createGridAdapter(GridView* grid, const char* priceBadge = kPriceBadge);
    // One of the bursts a chosen item sets off, drawn by rand().
    static const char* randomChoiceBurst();
    // A particle that removes itself when it has played; null (logged by the engine) without
    // its file.
    static engine::ParticleSystemQuad* addParticle(engine::Node* parent, const char* file, const engine::Vec2& at,
                                                   int zOrder);

private:
    Request _pending;
    std::string _pricedCategory;
    long _pricedIndex = 0;
};
