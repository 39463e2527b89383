/*
 * Holds the details of one reward as plain values behind virtual getters and setters, with no
 * checks between the fields.
 */
#pragma once
#include <cstdint>
#include <string>

#include "SceneManager.h"
#include "engine/base/Ref.h"

// A record of one reward (name, index, product id, skip flag, outcome).
class RewardData : public engine::Ref {
public:
    static RewardData* create();
    bool init() { return true; }
    ~RewardData() override = default;

    virtual std::string getName() const { return _name; }
    // Taken by value and moved in, so a temporary string is stored without another copy.
    virtual void setName(std::string name) { _name = std::move(name); }
    virtual int64_t getIndex() const { return _index; }
    virtual void setIndex(int64_t index) { _index = index; }
    virtual std::string getProductID() const { return _productID; }
    virtual void setProductID(std::string id) { _productID = std::move(id); }
    virtual bool getSkip() const { return _skip; }
    virtual void setSkip(bool skip) { _skip = skip; }
    virtual SceneManager::RewardCode getResultCode() const { return _resultCode; }
    virtual void setResultCode(SceneManager::RewardCode code) { _resultCode = code; }

private:
    std::string _name;
    int64_t _index = 0;
    std::string _productID;
    bool _skip = false;
    // Starts as unavailable, so a record whose outcome was not set does not read as a granted
    // reward.
    SceneManager::RewardCode _resultCode = SceneManager::REWARD_CODE_UNAVAILABLE;
};
