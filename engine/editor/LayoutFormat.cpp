/*
 * Holds the layout format as tables of rules, where a rule names a key, its value type and, where
 * it matters, its range or choices. A lookup starts with findKind; findNodeKey then searches the
 * shared lists and the kind's own, so one call covers a whole node. Smaller lists describe the
 * objects inside a node, the timeline and the key frames, whose value rule depends on the track's
 * property. The tables are function-local statics built on first use, so pointers into them stay
 * good and one can call another while it is being built. The value readers at the end fall back
 * instead of throwing.
 */
#include "engine/editor/LayoutFormat.h"

#include <algorithm>

#include "engine/editor/ActionTimeline.h"

namespace engine::editor::layout {

namespace {

// The infinite bounds only fill the places before the last member, which marks the value as a file
// name. A plain STRING rule would leave that mark off.
KeyRule fileKey(const char* name) { return {name, KeyType::STRING, -kInf, kInf, {}, true}; }

// The parser compares against these same spellings, so a choice added or renamed here needs its
// mapping there too, or it reads as that mapping's default.
KeyRule enumKey(const char* name, std::vector<std::string> choices) {
    return {name, KeyType::ENUM, -kInf, kInf, std::move(choices)};
}

// Searched for every kind without a condition. "comment" is listed so that it counts as a known
// key, though the parser has no field for it.
const std::vector<KeyRule>& baseKeys() {
    static const std::vector<KeyRule> keys = {
        {"kind", KeyType::STRING},
        {"name", KeyType::STRING},
        {"tag", KeyType::INT},
        {"position", KeyType::VEC2},
        {"percentPosition", KeyType::VEC2},
        {"anchor", KeyType::VEC2},
        {"scale", KeyType::SCALE},
        {"rotation", KeyType::NUMBER},
        {"visible", KeyType::BOOL},
        {"opacity", KeyType::NUMBER, 0, 255},
        {"color", KeyType::COLOR3},
        {"zOrder", KeyType::INT},
        {"margin", KeyType::MARGIN},
        {"edges", KeyType::EDGES},
        {"components", KeyType::COMPONENTS},
        {"children", KeyType::CHILDREN},
        {"comment", KeyType::STRING},
    };
    return keys;
}

// Used only for sizable kinds. Sprite is the one kind with that flag off, so on it both keys are
// unknown and the parser leaves the two sizes unset.
const std::vector<KeyRule>& sizeKeys() {
    static const std::vector<KeyRule> keys = {{"size", KeyType::SIZE}, {"percentSize", KeyType::VEC2}};
    return keys;
}

// Node and Sprite are not widgets, so these do not reach them; Sprite repeats textureType among
// its own keys because it needs that one.
const std::vector<KeyRule>& widgetKeys() {
    static const std::vector<KeyRule> keys = {
        {"touchEnabled", KeyType::BOOL},
        {"enabled", KeyType::BOOL},
        {"bright", KeyType::BOOL},
        {"swallowTouches", KeyType::BOOL},
        enumKey("textureType", {"file", "frame"}),
    };
    return keys;
}

// Shared by Layout and Panel as it stands, and by ScrollView with more keys added.
const std::vector<KeyRule>& layoutKeys() {
    static const std::vector<KeyRule> keys = {
        {"backgroundColor", KeyType::COLOR3},
        {"backgroundOpacity", KeyType::NUMBER, 0, 255},
        fileKey("backgroundImage"),
        {"clipping", KeyType::BOOL},
    };
    return keys;
}

// Takes the first list by value, so the shared static list it is called with is copied, not
// extended.
std::vector<KeyRule> joined(std::vector<KeyRule> a, const std::vector<KeyRule>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

// Narrows a rule's own bounds, never widens them: percent on a Slider, 0 to infinity, becomes 0 to
// 2147483647, opacity stays 0 to 255, and an unbounded rotation becomes -1e7 to 1e7.
Range numberRange(const KeyRule& rule) {
    // Values outside these bounds would not survive the conversion to int or float.
    if (rule.type == KeyType::INT)
        return {std::max(rule.min, double(std::numeric_limits<int>::min())),
                std::min(rule.max, double(std::numeric_limits<int>::max()))};
    return {std::max(rule.min, -kMaxNumber), std::min(rule.max, kMaxNumber)};
}

// Each row gives the name, widget, sizable and the kind's own keys, by position. Lower bounds of 1
// on itemWidth, itemHeight and maxPercent rule out zero.
const std::vector<KindRule>& kinds() {
    static const std::vector<KindRule> rules = {
        {"Node", false, true, {}},
        {"Sprite", false, false,
         {fileKey("texture"), {"flipX", KeyType::BOOL}, {"flipY", KeyType::BOOL}, enumKey("textureType", {"file", "frame"})}},
        {"ImageView", true, true, {fileKey("texture")}},
        {"Button", true, true, {fileKey("normal"), fileKey("pressed"), fileKey("disabled"), {"title", KeyType::TITLE},
                                {"pressedAction", KeyType::BOOL}, {"zoomScale", KeyType::NUMBER}}},
        {"CheckBox", true, true, {fileKey("background"), fileKey("backgroundSelected"), fileKey("cross"),
                                  fileKey("backgroundDisabled"), fileKey("crossDisabled"), {"selected", KeyType::BOOL}}},
        {"Text", true, true, {{"text", KeyType::STRING}, fileKey("font"), {"fontSize", KeyType::NUMBER, 1, kMaxFontSize},
                              {"textColor", KeyType::COLOR4}, enumKey("hAlign", {"left", "center", "right"}),
                              enumKey("vAlign", {"top", "center", "bottom"})}},
        {"TextAtlas", true, true, {{"text", KeyType::STRING}, fileKey("charMap"), {"itemWidth", KeyType::INT, 1, kInf},
                                   {"itemHeight", KeyType::INT, 1, kInf}, {"startChar", KeyType::STRING}}},
        {"TextField", true, true, {{"text", KeyType::STRING}, {"placeholder", KeyType::STRING}, fileKey("font"),
                                   {"fontSize", KeyType::NUMBER, 1, kMaxFontSize}, {"textColor", KeyType::COLOR4},
                                   {"placeholderColor", KeyType::COLOR4}, {"maxLength", KeyType::INT, 0, kInf}}},
        {"Slider", true, true, {fileKey("bar"), fileKey("progressBar"), fileKey("ball"), fileKey("ballPressed"),
                                fileKey("ballDisabled"), {"percent", KeyType::INT, 0, kInf},
                                {"maxPercent", KeyType::INT, 1, kInf}}},
        {"LoadingBar", true, true,
         {fileKey("texture"), {"percent", KeyType::NUMBER, 0, 100}, enumKey("direction", {"left", "right"})}},
        {"Layout", true, true, layoutKeys()},
        {"Panel", true, true, layoutKeys()},
        {"ScrollView", true, true,
         joined(layoutKeys(), {enumKey("direction", {"vertical", "horizontal", "both", "none"}),
                               {"innerSize", KeyType::SIZE},
                               {"bounce", KeyType::BOOL},
                               {"inertia", KeyType::BOOL},
                               {"scrollBar", KeyType::BOOL}})},
    };
    return rules;
}

// The match is exact, so "button" finds nothing. With a null result the parser's NodeKeys treats
// every key as absent.
const KindRule* findKind(const std::string& kind) {
    for (const KindRule& k : kinds())
        if (k.kind == kind) return &k;
    return nullptr;
}

std::string kindList() {
    std::string out;
    // The separator goes before each name but the first, giving "Node, Sprite, ImageView" and so
    // on with no trailing comma.
    for (const KindRule& k : kinds()) out += (out.empty() ? "" : ", ") + k.kind;
    return out;
}

// Compares text, not pointers, since key is a std::string. The result points into the list passed
// in, so it lives only as long as that list.
const KeyRule* findKey(const std::vector<KeyRule>& keys, const std::string& key) {
    auto rule = std::find_if(keys.begin(), keys.end(), [&](const KeyRule& k) { return key == k.name; });
    return rule == keys.end() ? nullptr : &*rule;
}

// For "textureType" an ImageView gets the widget rule, a Sprite its own and a Node null.
const KeyRule* findNodeKey(const KindRule& kind, const std::string& key) {
    const KeyRule* found = nullptr;
    // A later list wins, as a kind's own rule would over one of every node's.
    for (const auto* list :
         {&baseKeys(), &kind.keys, kind.sizable ? &sizeKeys() : nullptr, kind.widget ? &widgetKeys() : nullptr}) {
        // The size and widget lists are null for kinds that do not take them.
        if (!list) continue;
        if (const KeyRule* k = findKey(*list, key)) found = k;
    }
    return found;
}

// No bounds of their own, so negative margins are within range.
const std::vector<KeyRule>& marginKeys() {
    static const std::vector<KeyRule> keys = {
        {"left", KeyType::NUMBER}, {"top", KeyType::NUMBER}, {"right", KeyType::NUMBER}, {"bottom", KeyType::NUMBER}};
    return keys;
}

const std::vector<KeyRule>& edgesKeys() {
    static const std::vector<KeyRule> keys = {enumKey("horizontal", {"none", "left", "right", "stretch"}),
                                              enumKey("vertical", {"none", "top", "bottom", "stretch"})};
    return keys;
}

const std::vector<KeyRule>& titleKeys() {
    static const std::vector<KeyRule> keys = {
        {"text", KeyType::STRING}, fileKey("font"), {"fontSize", KeyType::NUMBER, 1, kMaxFontSize}, {"color", KeyType::COLOR3}};
    return keys;
}

// The kind is a plain string here; the one accepted value is kComponentKind, not a choice in this
// table.
const std::vector<KeyRule>& componentKeys() {
    static const std::vector<KeyRule> keys = {{"kind", KeyType::STRING},
                                              {"name", KeyType::STRING},
                                              fileKey("file"),
                                              {"loop", KeyType::BOOL},
                                              {"volume", KeyType::NUMBER, 0, 1}};
    return keys;
}

// Names only: this list can tell whether a key is known, not what type its value must have.
const std::vector<std::string>& documentKeys() {
    static const std::vector<std::string> keys = {"format", "version", "root", "timeline", "comment"};
    return keys;
}

const std::vector<std::string>& timelineKeys() {
    static const std::vector<std::string> keys = {"frameRate", "duration", "animations", "tracks", "comment"};
    return keys;
}

// The lower bound keeps the rate above zero.
const KeyRule& frameRateKey() {
    static const KeyRule key{"frameRate", KeyType::NUMBER, 1e-3, kInf};
    return key;
}

const KeyRule& durationKey() {
    static const KeyRule key{"duration", KeyType::INT, 0, kInf};
    return key;
}

const std::vector<KeyRule>& animationKeys() {
    static const std::vector<KeyRule> keys = {
        {"name", KeyType::STRING}, {"start", KeyType::INT, 0, kInf}, {"end", KeyType::INT, 0, kInf}};
    return keys;
}

// The choices come from propertyNames, so a new property is accepted here at once. The entries of
// "frames" are key frames, with rules from keyFrameKeys, not child nodes.
const std::vector<KeyRule>& trackKeys() {
    static const std::vector<KeyRule> keys = {
        {"node", KeyType::STRING}, {"property", KeyType::ENUM, -kInf, kInf, propertyNames()}, {"frames", KeyType::CHILDREN}};
    return keys;
}

// Returns a fresh list by value, because the value rule differs by property: "opacity" gives a
// number from 0 to 255, "visible" a boolean. A pointer from findKey into it must not outlive the
// list.
std::vector<KeyRule> keyFrameKeys(const std::string& property) {
    KeyRule value{"value", KeyType::VEC2};
    switch (static_cast<TrackProperty>(indexOf(propertyNames(), property))) {
        case TrackProperty::POSITION: value.type = KeyType::VEC2; break;
        case TrackProperty::SCALE: value.type = KeyType::SCALE; break;
        case TrackProperty::ROTATION: value.type = KeyType::NUMBER; break;
        case TrackProperty::OPACITY: value = {"value", KeyType::NUMBER, 0, 255}; break;
        case TrackProperty::VISIBLE: value.type = KeyType::BOOL; break;
        case TrackProperty::COLOR: value.type = KeyType::COLOR3; break;
        // Reached for "texture", and also for an unknown property, whose index 7 matches no case
        // above.
        default: value = fileKey("value"); break;
    }
    return {{"frame", KeyType::INT, 0, kInf}, value, {"ease", KeyType::ENUM, -kInf, kInf, easeNames()}};
}

// CheckBox, Slider and LoadingBar have pictures too, but give false.
bool takesTextureFrames(const std::string& kind) { return kind == "Sprite" || kind == "ImageView" || kind == "Button"; }

// The parser casts an index in this list straight to Ease, so inserting or reordering a name
// without the same change to the enum shifts the meaning of the names after it.
const std::vector<std::string>& easeNames() {
    static const std::vector<std::string> names = {"linear",   "constant", "quadIn",    "quadOut",
                                                   "quadInOut", "sineIn",  "sineOut",   "sineInOut",
                                                   "backIn",   "backOut",  "backInOut"};
    return names;
}

// Cast by index to TrackProperty, here and in the parser, so the same order rule holds.
const std::vector<std::string>& propertyNames() {
    static const std::vector<std::string> names = {"position", "scale", "rotation", "opacity",
                                                   "visible",  "color", "texture"};
    return names;
}

// With propertyNames, "rotation" gives 2 and an unknown name 7. Check against the size before
// using the result as an index.
size_t indexOf(const std::vector<std::string>& list, const std::string& s) {
    return static_cast<size_t>(std::find(list.begin(), list.end(), s) - list.begin());
}

// A key whose value is JSON null is still present: the pointer is not null, and the typed readers
// below then give their fallback.
const Json* find(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::string str(const Json* value, const std::string& fallback) {
    return (value && value->is_string()) ? value->get<std::string>() : fallback;
}

// Whole numbers and fractions both count as numbers; a quoted "5" does not.
double num(const Json* value, double fallback) {
    return (value && value->is_number()) ? value->get<double>() : fallback;
}

// Only true and false count, so 0 and 1 read as the fallback.
bool flag(const Json* value, bool fallback) {
    return (value && value->is_boolean()) ? value->get<bool>() : fallback;
}

}  // namespace engine::editor::layout
