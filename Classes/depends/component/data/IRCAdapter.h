#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "IAPAdapter.h"
#include "engine/base/Geometry.h"

// Tags of the unlock badges on an item cell; an owned or free item has none of them.
enum ItemLockState : int32_t {
    kItemLockLocked = 20,    // a rewarded-video item while no rewarded video is ready
    kItemLockRewarded = 30,  // unlocked by watching a rewarded video
    kItemLockVGC = 40,       // bought with fans: the coin badge with the price
};

// The grid adapter of the styling modules: besides the selection marker it puts an unlock badge
// on every item the player does not own yet (from the item catalogue), swaps the video and lock
// badges as rewarded videos become ready or not, drops the badges of items that became owned,
// and reports presses to a touch callback.
class IRCAdapter : public IAPAdapter {
public:
    enum TouchEventType : int32_t { PRESSED = 0, RELEASED = 1, CANCELLED = 2 };
    using TouchEventCall = std::function<void(engine::Node*, TouchEventType)>;

    static constexpr const char* kDigitMap = "ui/public/lock_star_digit.png";
    static constexpr int kDigitWidth = 14;
    static constexpr int kDigitHeight = 18;
    static constexpr const char* kRewardPlacement = "freeElement";

    static IRCAdapter* createWithFiles(GridView* grid, const std::string& lockPicture, const std::string& rewardPicture,
                                       const std::string& coinPicture, const std::string& markerPicture);
    IRCAdapter(GridView* grid, const std::string& lockPicture, const std::string& rewardPicture,
               const std::string& coinPicture, const std::string& markerPicture);
    ~IRCAdapter() override;

    virtual int64_t getLastSelected() const { return _lastSelected; }
    virtual void setLastSelected(int64_t index) { _lastSelected = index; }
    virtual TouchEventCall getTouchEventCall() const { return _touchEventCall; }
    virtual void setTouchEventCall(const TouchEventCall& call) { _touchEventCall = call; }
    virtual std::string getRewardPath() const { return _rewardPicture; }
    virtual void setRewardPath(const std::string& path) { _rewardPicture = path; }
    virtual std::string getCoinPath() const { return _coinPicture; }
    virtual void setCoinPath(const std::string& path) { _coinPicture = path; }
    virtual int32_t getLockZorder() const { return _lockZ; }
    virtual void setLockZorder(int32_t z) { _lockZ = z; }
    virtual int32_t getRewardZorder() const { return _rewardZ; }
    virtual void setRewardZorder(int32_t z) { _rewardZ = z; }
    virtual int32_t getCoinZorder() const { return _coinZ; }
    virtual void setCoinZorder(int32_t z) { _coinZ = z; }
    virtual int32_t getSelectedZorder() const { return _selectedZ; }
    virtual void setSelectedZorder(int32_t z) { _selectedZ = z; }
    virtual engine::Vec2 getLockPosition() const { return _lockPosition; }
    virtual void setLockPosition(const engine::Vec2& p) { _lockPosition = p; }
    virtual engine::Vec2 getRewardPosition() const { return _rewardPosition; }
    virtual void setRewardPosition(const engine::Vec2& p) { _rewardPosition = p; }
    virtual engine::Vec2 getCoinPosition() const { return _coinPosition; }
    virtual void setCoinPosition(const engine::Vec2& p) { _coinPosition = p; }
    virtual engine::Vec2 getSelectedPosition() const { return _selectedPosition; }
    virtual void setSelectedPosition(const engine::Vec2& p) { _selectedPosition = p; }

    void itemView(engine::Node* cell, int64_t index) override;
    void itemRefresh(engine::Node* cell, int64_t index) override;
    void itemDown(engine::Node* cell) override;
    void itemUp(engine::Node* cell) override;
    void itemCancel(engine::Node* cell) override;

    engine::Node* getItem(int64_t index) const;  // 0-based; null outside
    int64_t getIndexByNode(engine::Node* cell) const;  // 1-based; -1 for anything else
    // The cell's centre in world coordinates; (0, 0) outside 1 ... count.
    engine::Vec2 getItemWorldPos(int64_t index) const;
    int64_t getChooseIndex() const { return getRemembered(_currentKey); }
    engine::Vector<engine::Node*> getItems() const { return _datas; }

    // Whether a rewarded video is ready (the ads facade unless another answer is set).
    void setRewardReadyCheck(const std::function<bool()>& check) { _rewardReady = check; }

protected:
    void showVideoBadge(engine::Node* cell);
    void addBadge(engine::Node* cell, const std::string& picture, int tag, int z, const engine::Vec2& at);
    bool isRewardReady() const;

    int64_t _lastSelected = -1;
    TouchEventCall _touchEventCall;
    std::string _rewardPicture;
    std::string _coinPicture;
    int32_t _lockZ = 10;
    int32_t _rewardZ = 10;
    int32_t _coinZ = 10;
    int32_t _selectedZ = 15;
    engine::Vec2 _lockPosition{0.75f, 0.25f};
    engine::Vec2 _rewardPosition{0.75f, 0.25f};
    engine::Vec2 _coinPosition{0.75f, 0.2f};
    engine::Vec2 _selectedPosition{0.5f, 0.5f};
    std::function<bool()> _rewardReady;
};
