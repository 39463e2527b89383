#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Map.h"
#include "engine/base/Ref.h"
#include "engine/editor/ArmatureData.h"

namespace engine {

// The armature data of loaded export files (docs/armature-format.md), by armature name. Files are
// read synchronously. Armatures made from the data keep what they use, so removing a file never
// pulls data from under a living armature; it only stops new ones from being made.
class ArmatureDataManager : public Ref {
public:
    static ArmatureDataManager* getInstance();
    static void destroyInstance();

    // Reads the export and adds its armatures and movements. A file already loaded is kept as it
    // is (remove it first to read it again). False, with a log line, for a missing or malformed
    // file; entries that make no sense (a bone without a name, say) are skipped with a log line.
    bool addArmatureFileInfo(const std::string& configFilePath);
    // Drops what the file added; nothing for a file never loaded.
    void removeArmatureFileInfo(const std::string& configFilePath);
    bool isFileLoaded(const std::string& configFilePath) const;

    ArmatureData* getArmatureData(const std::string& name) const { return _armatures.at(name); }
    AnimationData* getAnimationData(const std::string& name) const { return _animations.at(name); }
    // Data made in code; a later file or call with the same name replaces it.
    void addArmatureData(const std::string& name, ArmatureData* data, const std::string& configFilePath = "");
    void addAnimationData(const std::string& name, AnimationData* data, const std::string& configFilePath = "");
    void removeArmatureData(const std::string& name);
    void removeAnimationData(const std::string& name);

private:
    ArmatureDataManager() = default;
    std::string keyFor(const std::string& path) const;
    void own(const std::string& name, const std::string& file);

    Map<std::string, ArmatureData*> _armatures;
    Map<std::string, AnimationData*> _animations;
    std::unordered_map<std::string, std::vector<std::string>> _filesArmatures;  // file key -> names it added
    std::unordered_map<std::string, std::string> _owners;                       // name -> file key
};

}  // namespace engine
