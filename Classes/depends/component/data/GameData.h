#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "SingleTon.h"

class CSVParse;
namespace engine {
class Armature;
class SkeletonAnimation;
class SkeletonRenderer;
class Sprite;
}  // namespace engine

// What the modules hand to one another during one run: the model and its clothing indices per
// type (defaults from "ui/dress/DefaultClothes.csv"), the made-up face sprites, the stage choices,
// module progress and a few flags. Nothing is persisted.
//
// It holds engine objects, so the application calls shutdown() while the engine still runs; the
// destructor at process exit leaves engine objects alone.
class GameData : public SingleTon<GameData> {
    friend class SingleTon<GameData>;

public:
    static constexpr const char* kDefaultClothesFile = "ui/dress/DefaultClothes.csv";
    static constexpr const char* kShareTimerKey = "delayResetShareStatus";

    enum MType : int32_t {
        MakeUp = 1,
        Hair,
        Guitar,
        Dress,
        Stage,
        Live,
    };

    using IndexMap = std::map<std::string, int64_t>;

    // The getters of references give them without retaining; the setters retain the new object
    // and release the old one.
    virtual engine::SkeletonAnimation* getDressModel() const { return _dressModel; }
    virtual void setDressModel(engine::SkeletonAnimation* model);
    virtual engine::Sprite* getMakeUpSprite() const { return _makeUpSprite; }
    virtual void setMakeUpSprite(engine::Sprite* sprite);
    virtual engine::Sprite* getMakeUpSpriteEyelash() const { return _makeUpSpriteEyelash; }
    virtual void setMakeUpSpriteEyelash(engine::Sprite* sprite);

    virtual int32_t getModeId() const { return _modeId; }
    virtual void setModeId(int32_t id) { _modeId = id; }
    virtual int32_t getPkTotalScore() const { return _pkTotalScore; }
    virtual void setPkTotalScore(int32_t score) { _pkTotalScore = score; }
    virtual bool getHomeBanner() const { return _homeBanner; }
    virtual void setHomeBanner(bool on) { _homeBanner = on; }
    virtual int64_t getWallpaperIdx() const { return _wallpaperIdx; }
    virtual void setWallpaperIdx(int64_t i) { _wallpaperIdx = i; }
    virtual int64_t getFloorIdx() const { return _floorIdx; }
    virtual void setFloorIdx(int64_t i) { _floorIdx = i; }
    virtual int64_t getPianoIdx() const { return _pianoIdx; }
    virtual void setPianoIdx(int64_t i) { _pianoIdx = i; }
    virtual int64_t getDrumIdx() const { return _drumIdx; }
    virtual void setDrumIdx(int64_t i) { _drumIdx = i; }
    virtual int64_t getBassIdx() const { return _bassIdx; }
    virtual void setBassIdx(int64_t i) { _bassIdx = i; }
    virtual int64_t getMicrophoneIdx() const { return _microphoneIdx; }
    virtual void setMicrophoneIdx(int64_t i) { _microphoneIdx = i; }
    virtual bool getModuleDouble() const { return _moduleDouble; }
    virtual void setModuleDouble(bool on) { _moduleDouble = on; }
    virtual bool getFinishModuleTask() const { return _finishModuleTask; }
    virtual void setFinishModuleTask(bool on) { _finishModuleTask = on; }

    // Loads the default-clothes table: header "modelId" then one type per column up to the
    // first empty header cell; a row per model. Unreadable: logged, the maps stay as they were.
    void initConfig(const std::string& path);
    void csvParse(CSVParse* reader);

    void insertIndexData(int32_t modelId, const std::string& type, int64_t index);
    void insertDefaultIndexData(int32_t modelId, const std::string& type, int64_t index);
    void insertIndexData(const std::string& type, int64_t index);
    // The current model's index of the type; 0 when none.
    int64_t getIndexByType(const std::string& type) const;
    IndexMap getCurModelIndexMap() const;
    std::vector<std::string> getTypeNames() const { return _typeNames; }
    // The model's current clothes become its defaults (none when it has no defaults).
    void resetModelIndex(int32_t modelId);
    void clearIndexData() { _curIndexMap.clear(); }

    int32_t getMFinishedStar(MType type) const;
    void insertMFinishedStar(MType type, int32_t stars) { _finishedStars[type] = stars; }
    void clearMFinishedStar() { _finishedStars.clear(); }

    void clearMakeUpSprite();

    void setRecentlyFinishedModuleName(const std::string& name) { _recentlyFinishedModuleName = name; }
    std::string getRecentlyFinishedModuleName() const { return _recentlyFinishedModuleName; }

    // --- clothes on models ------------------------------------------------------------------
    // Every clothing type has numbered parts on a model, bones of an armature or slots of a
    // skeleton named type_1, type_2, ... up to the first missing number. Part k of index i shows
    // the picture root/type/i_k.png, or root/type/i.png for a one-part item (tried for part 1
    // only), where root = rootPath(type), a folder without trailing slash.
    using RootPathFunc = std::function<std::string(const std::string& type)>;

    // Applies every (type, index) of the current model, hiding parts without a picture.
    void changedByIndexData(engine::Armature* model, const RootPathFunc& rootPath);
    void changedByIndexData(engine::SkeletonRenderer* model, const RootPathFunc& rootPath);
    // Puts the index's pictures on the type's parts; a part without a picture is hidden when
    // hideMissing is set (display -1 on a bone, alpha 0 on a slot) and left alone otherwise.
    // Textures nothing holds any longer are dropped from the cache afterwards.
    void changeClothes(engine::Armature* model, const std::string& type, int64_t index, const RootPathFunc& rootPath,
                       bool hideMissing);
    void changeClothesWithSpine(engine::SkeletonRenderer* model, const std::string& type, int64_t index,
                                const RootPathFunc& rootPath, bool hideMissing);
    // Shows (alpha 1) or hides (alpha 0) one slot by its full name.
    void setSlotsVisiable(engine::SkeletonRenderer* model, const std::string& slotName, bool visible);

    // Sets shareEnabled again 30 s from now (on the engine's scheduler; the timer starts paused
    // when the director is paused now).
    void delayResetShareStatus();

    // Releases the held engine objects and the share timer; the application calls it before
    // the engine goes. Everything else keeps its value.
    void shutdown();

    std::map<std::string, int32_t> toolUseCounts;
    std::map<std::string, float> moduleProgress;
    bool shareEnabled = true;

    ~GameData() override;

private:
    GameData();
    template <typename T>
    static void hold(T*& slot, T* object);

    engine::SkeletonAnimation* _dressModel = nullptr;
    engine::Sprite* _makeUpSprite = nullptr;
    engine::Sprite* _makeUpSpriteEyelash = nullptr;
    int32_t _modeId = 1;
    int32_t _pkTotalScore = 0;
    bool _homeBanner = false;
    int64_t _wallpaperIdx = 1;
    int64_t _floorIdx = 1;
    int64_t _pianoIdx = 1;
    int64_t _drumIdx = 1;
    int64_t _bassIdx = 1;
    int64_t _microphoneIdx = 1;
    bool _moduleDouble = false;
    bool _finishModuleTask = false;
    std::vector<std::string> _typeNames;
    std::map<int32_t, IndexMap> _curIndexMap;
    std::map<int32_t, IndexMap> _defaultIndexMap;
    std::map<MType, int32_t> _finishedStars;
    std::string _recentlyFinishedModuleName;
};
