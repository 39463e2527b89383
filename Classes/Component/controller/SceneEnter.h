#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "KLAdsDelegate.h"
#include "SingleTon.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

// The one door between scenes after the logo. Each change counts the entry, decides which ad it
// carries, shows the loading page with the target's textures to preload and hands the loading
// flow the factory that builds the target scene (through a 1 s fade).
class SceneEnter : public SingleTon<SceneEnter> {
    friend class SingleTon<SceneEnter>;

public:
    enum SceneType : int {
        STORE = 0,  // the map's store popup: no scene
        HOME = 1,
        MAP = 2,
        MAKEUP = 3,
        DRESSUP = 4,
        STAGE = 5,
        GUITAR = 6,
        LIVE = 7,
        HAIR = 8,
        ACHIEVEMENT = 9,
    };
    // The router's ad kinds are the ads facade's.
    using AdsType = ADS_TYPE;
    // A new engine scene (the 1 s fade into the target), or null when none could be made.
    using SceneFactory = std::function<engine::Scene*()>;
    using SceneCollector = std::map<SceneType, SceneFactory>;

    static constexpr const char* kFirstInstallKey = "isFirstInstall";
    // The asking dialog: its own yes/no layout (an empty path would load no panel and ask
    // nothing; the rate-us panel's words would ask the wrong question) and its show animation.
    static constexpr const char* kDialogLayout = "res/yesno.csb";
    static constexpr const char* kDialogAnimation = "exit";

    ~SceneEnter() override;

    virtual SceneCollector getSceneCollector() const { return _sceneCollector; }
    virtual void setSceneCollector(const SceneCollector& collector) { _sceneCollector = collector; }
    virtual std::vector<std::string> getAsyncImgFiles() const { return _asyncImgFiles; }
    virtual void setAsyncImgFiles(const std::vector<std::string>& files) { _asyncImgFiles = files; }
    virtual int getCounter() const { return _counter; }
    virtual void setCounter(int counter) { _counter = counter; }

    // Refused, with a log line, while another change is under way.
    void enterScene(SceneType type, AdsType ads);
    // By registered class name ("HomeScene", "MapScene", ...); an unknown name changes nothing.
    void enterScene(const std::string& name, AdsType ads);
    // Asks first with the yes/no dialog on the running scene; yes enters the scene, no does
    // nothing. The node is not used: the panel shrinks towards the centre of the design area.
    void dialogEnterScene(SceneType type, engine::Node* node, AdsType ads);
    // Asks before quitting, the panel shrinking towards the node's centre; yes ends the director.
    void dialogExit(engine::Node* node);

    SceneFactory getSceneByType(SceneType type) const;
    // The type's list as registered (files the asset tree lacks included).
    std::vector<std::string> getPreloadList(SceneType type) const;
    // The paths of the list that the asset tree holds, in order; a missing one is left out and
    // reported once a run (with one warning), whatever the number of changes that name it.
    std::vector<std::string> presentFiles(const std::vector<std::string>& files);
    // Missing preloads are reported again (a new run of the flow, as tests make).
    void clearMissingPreloadReports() { _reportedMissing.clear(); }
    bool isShowAds() const { return _counter != 0 && _counter % 4 == 0; }
    bool isShowRateUs() const { return _counter != 0 && _counter % 5 == 0; }

    // The scene the game is in (home after the logo): the last one entered through here.
    SceneType getCurrentType() const { return _currentType; }
    void setCurrentType(SceneType type) { _currentType = type; }

private:
    SceneEnter();
    void registerScene(SceneType type, const std::string& name, const std::function<engine::Scene*()>& createScene);
    void registerPreload(SceneType type, const std::vector<std::string>& files);
    // The fade into a freshly made scene of that type, or null.
    engine::Scene* buildScene(SceneType type) const;

    SceneCollector _sceneCollector;
    std::vector<std::string> _asyncImgFiles;
    std::map<SceneType, std::vector<std::string>> _preloadLists;
    std::map<std::string, SceneType> _sceneNames;
    int _counter = 0;
    SceneType _currentType = HOME;
    std::set<std::string> _reportedMissing;
};
