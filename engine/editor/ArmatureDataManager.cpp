/*
 * Reads JSON armature exports into ArmatureData and AnimationData and keeps both by armature name.
 * The readers at the top replace absent or mistyped values with defaults; readBone and
 * readMovement build on them, and addArmatureFileInfo drives the whole load. Two tables record
 * where data came from: _filesArmatures lists the names a file added, and _owners gives the file
 * that holds a name now. Removal needs both, because a later file may have taken a name over.
 * Files are identified by the key from keyFor, so every access to these tables by file has to go
 * through it.
 */
#include "engine/editor/ArmatureDataManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/platform/AssetRecord.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

using json = nlohmann::json;

constexpr const char* kTag = "armature";

ArmatureDataManager* s_instance = nullptr;

// Lenient readers: a missing key or a value of the wrong kind gives the default.
double number(const json& o, const char* key, double fallback) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_number()) return fallback;
    double v = it->get<double>();
    return std::isfinite(v) ? v : fallback;
}

float numberF(const json& o, const char* key, float fallback) {
    double v = number(o, key, fallback);
    // Narrowing a double beyond float's range is undefined, so the value is clamped first; 1e300
    // becomes the largest float.
    constexpr double kMax = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(v, -kMax, kMax));
}

// Rounds down and then clamps, so 2.7 gives 2 and −0.5 gives −1 before the limits apply. Clamping
// as a double keeps the cast within int, and the fallback is clamped as well.
int integer(const json& o, const char* key, int fallback, int lo = -1000000, int hi = 1000000) {
    double v = number(o, key, fallback);
    return static_cast<int>(std::clamp(std::floor(v), double(lo), double(hi)));
}

bool boolean(const json& o, const char* key, bool fallback) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_number()) return it->get<double>() != 0.0;
    return fallback;
}

std::string text(const json& o, const char* key) {
    auto it = o.find(key);
    return (it != o.end() && it->is_string()) ? it->get<std::string>() : std::string();
}

// The result points into the parsed document and lives only as long as that does.
const json* array(const json& o, const char* key) {
    auto it = o.find(key);
    return (it != o.end() && it->is_array()) ? &*it : nullptr;
}

// Position, scales, skews, and a clockwise rotation in degrees that adds to the skews.
void readPlacement(const json& o, BaseData& d, bool relative) {
    // A missing key keeps what d already holds, so a fresh BaseData stays at no offset, no skew
    // and scale 1. For a key frame that means no change from the setup pose.
    d.x = numberF(o, "x", d.x);
    d.y = numberF(o, "y", d.y);
    d.scaleX = numberF(o, "scaleX", d.scaleX);
    d.scaleY = numberF(o, "scaleY", d.scaleY);
    d.skewX = numberF(o, "skewX", d.skewX);
    d.skewY = numberF(o, "skewY", d.skewY);
    // Skews are read in radians but the rotation in degrees: a rotation of 90 adds about 1.571 to
    // skewX and takes the same from skewY.
    const float rotation = degreesToRadians(numberF(o, "rotation", 0.f));
    d.skewX += rotation;
    d.skewY -= rotation;
    d.zOrder = integer(o, "z", relative ? 0 : d.zOrder);
}

TweenEasing easingByName(const std::string& name) {
    static const std::pair<const char*, TweenEasing> table[] = {
        {"linear", TweenEasing::LINEAR},       {"quadIn", TweenEasing::QUAD_IN},   {"quadOut", TweenEasing::QUAD_OUT},
        {"quadInOut", TweenEasing::QUAD_IN_OUT}, {"sineIn", TweenEasing::SINE_IN}, {"sineOut", TweenEasing::SINE_OUT},
        {"sineInOut", TweenEasing::SINE_IN_OUT},
    };
    for (const auto& [n, e] : table)
        if (name == n) return e;
    // An unknown or empty name falls back to linear.
    return TweenEasing::LINEAR;
}

// A picture path relative to the export's folder when such a file exists, else a resource name.
std::string resolveImage(const std::string& folder, const std::string& image) {
    // Absolute paths are left alone, and an empty folder means the export's path had no directory
    // part to prepend.
    if (image.empty() || image.front() == '/' || folder.empty()) return image;
    std::string local = folder + image;
    return FileUtils::getInstance()->isFileExist(local) ? local : image;
}

BoneData* readBone(const json& b, const std::string& folder, const std::string& file) {
    std::string name = text(b, "name");
    if (name.empty()) {
        ENGINE_LOG(Warn, kTag, "%s: a bone without a name is skipped", file.c_str());
        return nullptr;
    }
    BoneData* bone = BoneData::create();
    bone->name = name;
    bone->parentName = text(b, "parent");
    readPlacement(b, *bone, false);
    if (const json* displays = array(b, "displays")) {
        for (const json& d : *displays) {
            // An entry that is not an object takes no slot, so display indices count only the
            // entries kept.
            if (!d.is_object()) continue;
            DisplayData display;
            display.type = DisplayType::SPRITE;
            display.name = resolveImage(folder, text(d, "image"));
            readPlacement(d, display.skinData, false);
            bone->displays.push_back(std::move(display));
        }
    }
    const int count = static_cast<int>(bone->displays.size());
    // The index is held within the displays that exist: with three of them, 7 becomes 2. Without
    // displays both limits are −1, so the result is −1 whatever the file says.
    bone->displayIndex = integer(b, "display", count > 0 ? 0 : -1, -1, std::max(count - 1, -1));
    return bone;
}

// Needs the armature's bones to be in place already, since tracks are matched to bones by name and
// take their default display from them. Keys are gathered per bone, sorted, and then handed to the
// movement; a track left without keys is dropped.
MovementData* readMovement(const json& m, const ArmatureData& armature, const std::string& file) {
    std::string name = text(m, "name");
    if (name.empty()) {
        ENGINE_LOG(Warn, kTag, "%s: a movement of %s without a name is skipped", file.c_str(), armature.name.c_str());
        return nullptr;
    }
    MovementData* movement = MovementData::create();
    movement->name = name;
    movement->durationTo = integer(m, "durationTo", 0, 0);
    movement->loop = boolean(m, "loop", true);
    int lastFrame = 0;
    auto tracks = m.find("bones");
    if (tracks != m.end() && tracks->is_object()) {
        for (auto it = tracks->begin(); it != tracks->end(); ++it) {
            if (!it.value().is_array()) continue;
            const BoneData* bone = armature.getBoneData(it.key());
            if (!bone) {
                ENGINE_LOG(Warn, kTag, "%s: movement %s names the unknown bone %s", file.c_str(), name.c_str(),
                           it.key().c_str());
                continue;
            }
            MovementBoneData track;
            track.name = it.key();
            for (const json& f : it.value()) {
                if (!f.is_object()) continue;
                FrameData frame;
                frame.frameIndex = integer(f, "frame", 0, 0);
                readPlacement(f, frame, true);
                frame.a = static_cast<uint8_t>(integer(f, "opacity", 255, 0, 255));
                // Marks that the key names an opacity at all, which the value alone can't tell, as
                // 255 is also the default.
                frame.isUseColorInfo = f.contains("opacity");
                const int displays = static_cast<int>(bone->displays.size());
                frame.displayIndex = integer(f, "display", bone->displayIndex, -1, 1000000);
                // An index past the last display returns to the bone's setup display instead of
                // being clamped to the last one. With two displays, 5 selects the setup display,
                // while −1 stays −1.
                if (frame.displayIndex >= displays) frame.displayIndex = bone->displayIndex;
                frame.tween = boolean(f, "tween", true);
                frame.easing = easingByName(text(f, "easing"));
                track.frames.push_back(frame);
            }
            if (track.frames.empty()) continue;
            // Keys may come in any order in the file, but the track must ascend. The stable sort
            // leaves keys on the same frame in file order, and back() is the latest key only after
            // it has run.
            std::stable_sort(track.frames.begin(), track.frames.end(),
                             [](const FrameData& a, const FrameData& b) { return a.frameIndex < b.frameIndex; });
            lastFrame = std::max(lastFrame, track.frames.back().frameIndex);
            movement->addMovementBoneData(std::move(track));
        }
    }
    // A duration in the file wins, even one shorter than the last key. Otherwise the longest track
    // decides: last keys at 12 and 30 give 30.
    movement->duration = integer(m, "duration", lastFrame, 0);
    return movement;
}

}  // namespace

ArmatureDataManager* ArmatureDataManager::getInstance() {
    if (!s_instance) s_instance = new ArmatureDataManager();
    return s_instance;
}

void ArmatureDataManager::destroyInstance() {
    if (s_instance) s_instance->release();
    s_instance = nullptr;
}

// Different spellings that resolve to the same full path share one key. A path that can't be
// resolved stands for itself.
std::string ArmatureDataManager::keyFor(const std::string& path) const {
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    return full.empty() ? path : full;
}

bool ArmatureDataManager::isFileLoaded(const std::string& path) const { return _filesArmatures.count(keyFor(path)) != 0; }

bool ArmatureDataManager::addArmatureFileInfo(const std::string& path) {
    const std::string key = keyFor(path);
    // Keys entered through own() count as loaded too, so a file named there is not read
    // afterwards.
    if (_filesArmatures.count(key)) return true;

    AssetLoadNote note(path, "armature");
    FileUtils* files = FileUtils::getInstance();
    if (path.empty() || !files->isFileExist(path)) {
        ENGINE_LOG(Error, kTag, "armature file %s not found", path.c_str());
        return false;
    }
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so ends in the error below.
    const json root = json::parse(files->getStringFromFile(path), nullptr, false);
    const json* armatures = root.is_object() ? array(root, "armatures") : nullptr;
    if (!armatures) {
        ENGINE_LOG(Error, kTag, "armature file %s is not an armature export", path.c_str());
        return false;
    }
    const float frameRate = numberF(root, "frameRate", 24.f);
    std::string folder;
    // The trailing slash is kept for joining: "a/b/hero.json" gives "a/b/".
    if (size_t slash = path.find_last_of('/'); slash != std::string::npos) folder = path.substr(0, slash + 1);

    std::vector<std::string> names;
    for (const json& a : *armatures) {
        if (!a.is_object()) continue;
        const std::string name = text(a, "name");
        if (name.empty()) {
            ENGINE_LOG(Warn, kTag, "%s: an armature without a name is skipped", path.c_str());
            continue;
        }
        ArmatureData* armature = ArmatureData::create();
        armature->name = name;
        // Bones go in before the movements, because readMovement looks them up in this armature.
        if (const json* bones = array(a, "bones"))
            for (const json& b : *bones)
                if (b.is_object())
                    if (BoneData* bone = readBone(b, folder, path)) armature->addBoneData(bone);

        AnimationData* animation = AnimationData::create();
        animation->name = name;
        animation->frameRate = frameRate > 0.f ? frameRate : 24.f;
        if (const json* movements = array(a, "movements"))
            for (const json& m : *movements)
                if (m.is_object())
                    if (MovementData* movement = readMovement(m, *armature, path)) animation->addMovement(movement);

        if (_armatures.at(name)) ENGINE_LOG(Info, kTag, "%s replaces the armature %s", path.c_str(), name.c_str());
        _armatures.insert(name, armature);
        _animations.insert(name, animation);
        // Ownership passes to this file, although the name also stays in the list of the file that
        // added it earlier.
        _owners[name] = key;
        names.push_back(name);
    }
    // The entry is made even when no armature was usable, so such a file still counts as loaded.
    _filesArmatures[key] = std::move(names);
    note.done();
    return true;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& path) {
    auto it = _filesArmatures.find(keyFor(path));
    if (it == _filesArmatures.end()) return;
    // A name that a later file took over stays with that file.
    for (const std::string& name : it->second) {
        auto owner = _owners.find(name);
        // If file A added "hero" and file B replaced it, removing A leaves "hero" in place, and
        // removing B drops it without bringing A's data back. A name listed twice by one file is
        // passed over the second time, its owner being gone.
        if (owner == _owners.end() || owner->second != it->first) continue;
        _owners.erase(owner);
        _armatures.erase(name);
        _animations.erase(name);
    }
    _filesArmatures.erase(it);
}

// Ownership is kept per name, not per kind of data, so the latest call decides for the armature
// and the animation together. An empty file clears the owner, and then no file's removal drops the
// name.
void ArmatureDataManager::own(const std::string& name, const std::string& file) {
    if (file.empty()) {
        _owners.erase(name);
        return;
    }
    const std::string key = keyFor(file);
    _owners[name] = key;
    auto& names = _filesArmatures[key];
    // Adding an armature and its animation under one name calls this twice, and the name should be
    // listed once.
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

void ArmatureDataManager::addArmatureData(const std::string& name, ArmatureData* data, const std::string& file) {
    if (!data) return;
    _armatures.insert(name, data);
    own(name, file);
}

void ArmatureDataManager::addAnimationData(const std::string& name, AnimationData* data, const std::string& file) {
    if (!data) return;
    _animations.insert(name, data);
    own(name, file);
}

// Only the data goes; the file still counts as loaded, so reading it again takes a
// removeArmatureFileInfo first.
void ArmatureDataManager::removeArmatureData(const std::string& name) { _armatures.erase(name); }
void ArmatureDataManager::removeAnimationData(const std::string& name) { _animations.erase(name); }

}  // namespace engine
