#pragma once
// The layout format's rules in one place (docs/layout-format.md): the keys of each kind with
// their types and ranges, and the timeline's names. The checker applies them and the parser
// reads only what they allow, so the two agree. Internal to the layout reader.
#include <cstddef>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine::editor::layout {

using Json = nlohmann::json;

constexpr double kInf = std::numeric_limits<double>::infinity();
// Deeper node trees are refused: checking and reading recurse once per level.
constexpr int kMaxDepth = 64;
// The largest coordinate, size, scale or other number a layout may hold.
constexpr double kMaxNumber = 1e7;
// Glyphs are drawn at the font size: beyond this a text would only exhaust memory.
constexpr double kMaxFontSize = 512;

enum class KeyType { STRING, NUMBER, INT, BOOL, VEC2, SIZE, SCALE, COLOR3, COLOR4, MARGIN, EDGES, TITLE, CHILDREN, COMPONENTS, ENUM };

struct KeyRule {
    const char* name;
    KeyType type;
    double min = -kInf;  // NUMBER and INT: within numberRange's bounds
    double max = kInf;
    std::vector<std::string> choices = {};  // ENUM
    bool file = false;                      // names a file the layout needs
};

struct KindRule {
    std::string kind;
    bool widget;
    bool sizable;  // takes "size" and "percentSize"
    std::vector<KeyRule> keys;  // its own, besides those of every node (and of widgets)
};

// The range a NUMBER or INT key allows: its own bounds, within what a float or an int holds.
struct Range {
    double lo, hi;
};
Range numberRange(const KeyRule& rule);

// Every kind of node, in the order error messages list them.
const std::vector<KindRule>& kinds();
const KindRule* findKind(const std::string& kind);
std::string kindList();
// The rule of a key on a node of the kind; null when the kind does not use the key.
const KeyRule* findNodeKey(const KindRule& kind, const std::string& key);
const KeyRule* findKey(const std::vector<KeyRule>& keys, const std::string& key);

// The objects inside a node.
const std::vector<KeyRule>& marginKeys();
const std::vector<KeyRule>& edgesKeys();
const std::vector<KeyRule>& titleKeys();
const std::vector<KeyRule>& componentKeys();
constexpr const char* kComponentKind = "Audio";

// The file and its timeline. "comment" is allowed in every object besides these.
const std::vector<std::string>& documentKeys();
const std::vector<std::string>& timelineKeys();
const KeyRule& frameRateKey();
const KeyRule& durationKey();
const std::vector<KeyRule>& animationKeys();
const std::vector<KeyRule>& trackKeys();
// A key frame's keys on a track of the property (its "value" follows the property).
std::vector<KeyRule> keyFrameKeys(const std::string& property);
// Whether texture frames may run on a node of the kind.
bool takesTextureFrames(const std::string& kind);

// Ease and track property names, in the order of their enums.
const std::vector<std::string>& easeNames();
const std::vector<std::string>& propertyNames();
// The position of s in the list (the list's size when it is not there).
size_t indexOf(const std::vector<std::string>& list, const std::string& s);

// --- values read with a fallback (a value of another type reads as the fallback) ---------------

// The key's value; null when the key is absent or the object is no object.
const Json* find(const Json& object, const char* key);
std::string str(const Json* value, const std::string& fallback = "");
double num(const Json* value, double fallback);
bool flag(const Json* value, bool fallback);

inline bool has(const Json& object, const char* key) { return find(object, key) != nullptr; }
inline std::string str(const Json& object, const char* key, const std::string& fallback = "") {
    return str(find(object, key), fallback);
}
inline double num(const Json& object, const char* key, double fallback) { return num(find(object, key), fallback); }
inline bool flag(const Json& object, const char* key, bool fallback) { return flag(find(object, key), fallback); }

}  // namespace engine::editor::layout
