#include "engine/editor/LayoutReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/2d/Node.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/editor/AudioComponent.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/WidgetSupport.h"

namespace engine::editor {

namespace {

using Json = nlohmann::json;
constexpr const char* kTag = "layout";
constexpr int kMaxDepth = 64;
constexpr double kInf = std::numeric_limits<double>::infinity();
// The largest coordinate, size, scale or other number a layout may hold.
constexpr double kMaxNumber = 1e7;
// Glyphs are drawn at the font size: beyond this a text would only exhaust memory.
constexpr double kMaxFontSize = 512;

// --- the format ---------------------------------------------------------------------------

enum class KeyType { STRING, NUMBER, INT, BOOL, VEC2, SIZE, SCALE, COLOR3, COLOR4, MARGIN, EDGES, TITLE, CHILDREN, COMPONENTS, ENUM };

struct KeySpec {
    const char* name;
    KeyType type;
    double min = -kInf;
    double max = kInf;
    std::vector<std::string> choices = {};
    bool file = false;  // names a file the layout needs
};

const std::vector<KeySpec>& baseKeys() {
    static const std::vector<KeySpec> keys = {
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

const std::vector<KeySpec>& sizeKeys() {
    static const std::vector<KeySpec> keys = {{"size", KeyType::SIZE}, {"percentSize", KeyType::VEC2}};
    return keys;
}

const std::vector<KeySpec>& widgetKeys() {
    static const std::vector<KeySpec> keys = {
        {"touchEnabled", KeyType::BOOL},
        {"enabled", KeyType::BOOL},
        {"bright", KeyType::BOOL},
        {"swallowTouches", KeyType::BOOL},
        {"textureType", KeyType::ENUM, -kInf, kInf, {"file", "frame"}},
    };
    return keys;
}

struct KindSpec {
    std::string kind;
    bool widget;
    bool sizable;
    std::vector<KeySpec> keys;
};

KeySpec fileKey(const char* name) { return {name, KeyType::STRING, -kInf, kInf, {}, true}; }

const std::vector<KeySpec>& layoutKeys() {
    static const std::vector<KeySpec> keys = {
        {"backgroundColor", KeyType::COLOR3},
        {"backgroundOpacity", KeyType::NUMBER, 0, 255},
        fileKey("backgroundImage"),
        {"clipping", KeyType::BOOL},
    };
    return keys;
}

std::vector<KeySpec> joined(std::vector<KeySpec> a, const std::vector<KeySpec>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<KindSpec>& kinds() {
    static const std::vector<KindSpec> specs = {
        {"Node", false, true, {}},
        {"Sprite", false, false, {fileKey("texture"), {"flipX", KeyType::BOOL}, {"flipY", KeyType::BOOL},
                                  {"textureType", KeyType::ENUM, -kInf, kInf, {"file", "frame"}}}},
        {"ImageView", true, true, {fileKey("texture")}},
        {"Button", true, true, {fileKey("normal"), fileKey("pressed"), fileKey("disabled"), {"title", KeyType::TITLE},
                                {"pressedAction", KeyType::BOOL}, {"zoomScale", KeyType::NUMBER}}},
        {"CheckBox", true, true, {fileKey("background"), fileKey("backgroundSelected"), fileKey("cross"),
                                  fileKey("backgroundDisabled"), fileKey("crossDisabled"), {"selected", KeyType::BOOL}}},
        {"Text", true, true, {{"text", KeyType::STRING}, fileKey("font"), {"fontSize", KeyType::NUMBER, 1, kMaxFontSize},
                              {"textColor", KeyType::COLOR4},
                              {"hAlign", KeyType::ENUM, -kInf, kInf, {"left", "center", "right"}},
                              {"vAlign", KeyType::ENUM, -kInf, kInf, {"top", "center", "bottom"}}}},
        {"TextAtlas", true, true, {{"text", KeyType::STRING}, fileKey("charMap"), {"itemWidth", KeyType::INT, 1, kInf},
                                   {"itemHeight", KeyType::INT, 1, kInf}, {"startChar", KeyType::STRING}}},
        {"TextField", true, true, {{"text", KeyType::STRING}, {"placeholder", KeyType::STRING}, fileKey("font"),
                                   {"fontSize", KeyType::NUMBER, 1, kMaxFontSize}, {"textColor", KeyType::COLOR4},
                                   {"placeholderColor", KeyType::COLOR4}, {"maxLength", KeyType::INT, 0, kInf}}},
        {"Slider", true, true, {fileKey("bar"), fileKey("progressBar"), fileKey("ball"), fileKey("ballPressed"),
                                fileKey("ballDisabled"), {"percent", KeyType::INT, 0, kInf},
                                {"maxPercent", KeyType::INT, 1, kInf}}},
        {"LoadingBar", true, true, {fileKey("texture"), {"percent", KeyType::NUMBER, 0, 100},
                                    {"direction", KeyType::ENUM, -kInf, kInf, {"left", "right"}}}},
        {"Layout", true, true, layoutKeys()},
        {"Panel", true, true, layoutKeys()},
        {"ScrollView", true, true,
         joined(layoutKeys(), {{"direction", KeyType::ENUM, -kInf, kInf, {"vertical", "horizontal", "both", "none"}},
                               {"innerSize", KeyType::SIZE},
                               {"bounce", KeyType::BOOL},
                               {"inertia", KeyType::BOOL},
                               {"scrollBar", KeyType::BOOL}})},
    };
    return specs;
}

const KindSpec* findKind(const std::string& kind) {
    for (const KindSpec& k : kinds())
        if (k.kind == kind) return &k;
    return nullptr;
}

std::string kindList() {
    std::string out;
    for (const KindSpec& k : kinds()) out += (out.empty() ? "" : ", ") + k.kind;
    return out;
}

const std::vector<std::string>& easeNames() {
    static const std::vector<std::string> names = {"linear",   "constant", "quadIn",    "quadOut",
                                                   "quadInOut", "sineIn",  "sineOut",   "sineInOut",
                                                   "backIn",   "backOut",  "backInOut"};
    return names;
}

const std::vector<std::string>& propertyNames() {
    static const std::vector<std::string> names = {"position", "scale", "rotation", "opacity",
                                                   "visible",  "color", "texture"};
    return names;
}

size_t indexOf(const std::vector<std::string>& list, const std::string& s) {
    return static_cast<size_t>(std::find(list.begin(), list.end(), s) - list.begin());
}

// --- reading values (after the check: types are right) --------------------------------------

std::string str(const Json& j, const char* key, const std::string& fallback = "") {
    auto it = j.find(key);
    return (it != j.end() && it->is_string()) ? it->get<std::string>() : fallback;
}
double num(const Json& j, const char* key, double fallback) {
    auto it = j.find(key);
    return (it != j.end() && it->is_number()) ? it->get<double>() : fallback;
}
bool flag(const Json& j, const char* key, bool fallback) {
    auto it = j.find(key);
    return (it != j.end() && it->is_boolean()) ? it->get<bool>() : fallback;
}
bool has(const Json& j, const char* key) { return j.is_object() && j.find(key) != j.end(); }
float f(const Json& v) { return v.is_number() ? v.get<float>() : 0.f; }
Vec2 vec2(const Json& j, const char* key, const Vec2& fallback) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != 2) return fallback;
    return Vec2(f((*it)[0]), f((*it)[1]));
}
uint8_t byteOf(const Json& v) { return static_cast<uint8_t>(std::clamp(std::lround(v.get<double>()), 0L, 255L)); }
Color4B color4(const Json& j, const char* key, const Color4B& fallback) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() < 3) return fallback;
    const Json& a = *it;
    return Color4B(byteOf(a[0]), byteOf(a[1]), byteOf(a[2]), a.size() > 3 ? byteOf(a[3]) : uint8_t(255));
}
Color3B color3(const Json& j, const char* key, const Color3B& fallback) {
    Color4B c = color4(j, key, Color4B(fallback.r, fallback.g, fallback.b, 255));
    return Color3B(c.r, c.g, c.b);
}

// --- the check ------------------------------------------------------------------------------

class Checker {
public:
    explicit Checker(LayoutReport& report) : _r(report) {}

    void run(const Json& doc) {
        if (!doc.is_object()) {
            _r.errors.push_back("the file is not a JSON object");
            return;
        }
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            const std::string& k = it.key();
            if (k != "format" && k != "version" && k != "root" && k != "timeline" && k != "comment")
                _r.warnings.push_back("unknown top-level key \"" + k + "\"");
        }
        if (str(doc, "format") != LayoutReader::FORMAT) {
            _r.errors.push_back(std::string("\"format\" must be \"") + LayoutReader::FORMAT + "\"");
            return;
        }
        if (has(doc, "version")) {
            const Json& v = doc["version"];
            if (!v.is_number_integer() || v.get<long long>() < 1)
                _r.errors.push_back("\"version\" must be a whole number from 1");
            else if (v.get<long long>() > LayoutReader::VERSION)
                _r.errors.push_back("version " + std::to_string(v.get<long long>()) + " is newer than this reader (" +
                                    std::to_string(LayoutReader::VERSION) + ")");
        }
        auto root = doc.find("root");
        if (root == doc.end() || !root->is_object()) {
            _r.errors.push_back("\"root\" must be a node object");
            return;
        }
        checkNode(*root, "", 0, 0);
        auto timeline = doc.find("timeline");
        if (timeline != doc.end()) {
            _r.hasTimeline = true;
            checkTimeline(*timeline, *root);
        }
        std::sort(_files.begin(), _files.end());
        _files.erase(std::unique(_files.begin(), _files.end()), _files.end());
        _r.files = _files;
    }

private:
    void error(const std::string& where, const std::string& what) { _r.errors.push_back(where + ": " + what); }
    void warn(const std::string& where, const std::string& what) { _r.warnings.push_back(where + ": " + what); }

    bool isColor(const Json& v, size_t minSize, size_t maxSize) {
        if (!v.is_array() || v.size() < minSize || v.size() > maxSize) return false;
        for (const Json& c : v)
            if (!c.is_number() || c.get<double>() < 0 || c.get<double>() > 255) return false;
        return true;
    }
    static bool isCoordinate(const Json& v) {
        return v.is_number() && std::fabs(v.get<double>()) <= kMaxNumber;
    }
    static bool isVec2(const Json& v) { return v.is_array() && v.size() == 2 && isCoordinate(v[0]) && isCoordinate(v[1]); }
    static std::string formatNumber(double d) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.10g", d);
        return buf;
    }

    // True when the value has the key's type.
    bool checkValue(const Json& v, const KeySpec& spec, const std::string& where) {
        const std::string key = std::string("\"") + spec.name + "\"";
        auto bad = [&](const std::string& expected) {
            error(where, key + " must be " + expected);
            return false;
        };
        switch (spec.type) {
            case KeyType::STRING:
                if (!v.is_string()) return bad("text");
                if (spec.file && !v.get<std::string>().empty()) _files.push_back(v.get<std::string>());
                return true;
            case KeyType::NUMBER:
            case KeyType::INT: {
                const bool integer = spec.type == KeyType::INT;
                if (integer ? !v.is_number_integer() : !v.is_number()) return bad(integer ? "a whole number" : "a number");
                // Values outside these bounds would not survive the conversion to int or float.
                const double lo = std::max(spec.min, integer ? double(std::numeric_limits<int>::min()) : -kMaxNumber);
                const double hi = std::min(spec.max, integer ? double(std::numeric_limits<int>::max()) : kMaxNumber);
                const double d = v.get<double>();
                if (d < lo || d > hi) return bad("from " + formatNumber(lo) + " to " + formatNumber(hi));
                return true;
            }
            case KeyType::BOOL: return v.is_boolean() ? true : bad("true or false");
            case KeyType::VEC2: return isVec2(v) ? true : bad("[x, y]");
            case KeyType::SIZE:
                return (isVec2(v) && v[0].get<double>() >= 0 && v[1].get<double>() >= 0) ? true
                                                                                          : bad("[width, height], not negative");
            case KeyType::SCALE: return (isCoordinate(v) || isVec2(v)) ? true : bad("a number or [x, y]");
            case KeyType::COLOR3: return isColor(v, 3, 3) ? true : bad("[r, g, b] from 0 to 255");
            case KeyType::COLOR4: return isColor(v, 3, 4) ? true : bad("[r, g, b] or [r, g, b, a] from 0 to 255");
            case KeyType::ENUM: {
                if (!v.is_string() || indexOf(spec.choices, v.get<std::string>()) == spec.choices.size()) {
                    std::string list;
                    for (const auto& c : spec.choices) list += (list.empty() ? "\"" : ", \"") + c + "\"";
                    return bad("one of " + list);
                }
                return true;
            }
            case KeyType::MARGIN:
                return checkObject(v, where, key,
                                   {{"left", KeyType::NUMBER}, {"top", KeyType::NUMBER}, {"right", KeyType::NUMBER},
                                    {"bottom", KeyType::NUMBER}});
            case KeyType::EDGES:
                return checkObject(v, where, key,
                                   {{"horizontal", KeyType::ENUM, -kInf, kInf, {"none", "left", "right", "stretch"}},
                                    {"vertical", KeyType::ENUM, -kInf, kInf, {"none", "top", "bottom", "stretch"}}});
            case KeyType::TITLE:
                return checkObject(v, where, key,
                                   {{"text", KeyType::STRING}, fileKey("font"), {"fontSize", KeyType::NUMBER, 1, kMaxFontSize},
                                    {"color", KeyType::COLOR3}});
            case KeyType::CHILDREN:
            case KeyType::COMPONENTS: return v.is_array() ? true : bad("a list");
        }
        return true;
    }

    bool checkObject(const Json& v, const std::string& where, const std::string& key, const std::vector<KeySpec>& keys) {
        if (!v.is_object()) {
            error(where, key + " must be an object");
            return false;
        }
        bool ok = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            auto spec = std::find_if(keys.begin(), keys.end(), [&](const KeySpec& s) { return it.key() == s.name; });
            if (spec == keys.end()) {
                if (it.key() != "comment") warn(where, key + " has an unknown key \"" + it.key() + "\"");
                continue;
            }
            ok = checkValue(*it, *spec, where + " " + key) && ok;
        }
        return ok;
    }

    void checkNode(const Json& j, const std::string& parentPath, int depth, size_t index) {
        if (!j.is_object()) {
            error(parentPath.empty() ? "root" : parentPath, "child " + std::to_string(index) + " is not an object");
            return;
        }
        const std::string kind = str(j, "kind");
        const std::string name = str(j, "name");
        std::string path = parentPath.empty() ? "" : parentPath + "/";
        path += name.empty() ? (kind.empty() ? "?" : kind) : name;
        const std::string where = "node " + path;
        if (depth > kMaxDepth) {
            error(where, "nested deeper than " + std::to_string(kMaxDepth) + " levels");
            return;
        }
        const KindSpec* spec = findKind(kind);
        if (!spec) {
            error(where, kind.empty() ? "\"kind\" is missing" : "unknown kind \"" + kind + "\" (known: " + kindList() + ")");
            return;
        }
        _r.nodes.push_back({path, kind, name});
        for (auto it = j.begin(); it != j.end(); ++it) {
            const KeySpec* key = nullptr;
            for (const auto* list : {&baseKeys(), &spec->keys, spec->sizable ? &sizeKeys() : nullptr,
                                     spec->widget ? &widgetKeys() : nullptr}) {
                if (!list) continue;
                for (const KeySpec& k : *list)
                    if (it.key() == k.name) key = &k;
            }
            if (!key) {
                warn(where, "key \"" + it.key() + "\" is not used by " + kind);
                continue;
            }
            checkValue(*it, *key, where);
        }
        if (auto c = j.find("components"); c != j.end() && c->is_array()) {
            for (size_t i = 0; i < c->size(); ++i) checkComponent((*c)[i], where, name);
        }
        if (auto c = j.find("children"); c != j.end() && c->is_array()) {
            for (size_t i = 0; i < c->size(); ++i) checkNode((*c)[i], path, depth + 1, i);
        }
    }

    void checkComponent(const Json& c, const std::string& where, const std::string& ownerName) {
        if (!c.is_object() || str(c, "kind") != "Audio") {
            error(where, "a component must be an object of kind \"Audio\"");
            return;
        }
        checkObject(c, where, "component",
                    {{"kind", KeyType::STRING}, {"name", KeyType::STRING}, fileKey("file"), {"loop", KeyType::BOOL},
                     {"volume", KeyType::NUMBER, 0, 1}});
        if (str(c, "file").empty()) error(where, "an Audio component needs a \"file\"");
    }

    // --- timeline ---
    static const Json* findJsonNode(const Json& root, const std::string& path) {
        if (path.empty()) return &root;
        const Json* at = &root;
        size_t begin = 0;
        while (true) {
            const size_t slash = path.find('/', begin);
            const std::string part = path.substr(begin, slash == std::string::npos ? std::string::npos : slash - begin);
            const Json* found = nullptr;
            if (auto c = at->find("children"); c != at->end() && c->is_array())
                for (const Json& child : *c)
                    if ((found = seek(child, part, 0))) break;
            if (!found) return nullptr;
            at = found;
            if (slash == std::string::npos) return at;
            begin = slash + 1;
        }
    }
    static const Json* seek(const Json& node, const std::string& name, int depth) {
        if (!node.is_object() || depth > kMaxDepth) return nullptr;
        if (str(node, "name") == name) return &node;
        if (auto c = node.find("children"); c != node.end() && c->is_array())
            for (const Json& child : *c)
                if (const Json* f = seek(child, name, depth + 1)) return f;
        return nullptr;
    }

    void checkTimeline(const Json& t, const Json& root) {
        const std::string where = "timeline";
        if (!t.is_object()) {
            error(where, "must be an object");
            return;
        }
        for (auto it = t.begin(); it != t.end(); ++it) {
            const std::string& k = it.key();
            if (k != "frameRate" && k != "duration" && k != "animations" && k != "tracks" && k != "comment")
                warn(where, "unknown key \"" + k + "\"");
        }
        if (has(t, "frameRate")) checkValue(t["frameRate"], {"frameRate", KeyType::NUMBER, 1e-3, kInf}, where);
        long long duration = -1;
        if (has(t, "duration") && checkValue(t["duration"], {"duration", KeyType::INT, 0, kInf}, where))
            duration = t["duration"].get<long long>();
        long long lastFrame = 0;

        std::set<std::string> names;
        if (auto a = t.find("animations"); a != t.end()) {
            if (!a->is_array()) error(where, "\"animations\" must be a list");
            else
                for (size_t i = 0; i < a->size(); ++i) {
                    const Json& anim = (*a)[i];
                    const std::string w = where + " animation " + std::to_string(i);
                    if (!checkObject(anim, w, "animation",
                                     {{"name", KeyType::STRING}, {"start", KeyType::INT, 0, kInf},
                                      {"end", KeyType::INT, 0, kInf}}))
                        continue;
                    const std::string name = str(anim, "name");
                    if (name.empty() || !has(anim, "start") || !has(anim, "end")) {
                        error(w, "an animation needs a \"name\", a \"start\" and an \"end\"");
                        continue;
                    }
                    if (!names.insert(name).second) error(w, "the name \"" + name + "\" is used twice");
                    const long long start = anim["start"].get<long long>(), end = anim["end"].get<long long>();
                    if (end < start) error(w, "\"" + name + "\" ends before it starts");
                    lastFrame = std::max(lastFrame, end);
                    _r.animations.push_back({name, static_cast<int>(start), static_cast<int>(end)});
                }
        }

        std::set<std::pair<std::string, std::string>> seen;
        if (auto tracks = t.find("tracks"); tracks != t.end()) {
            if (!tracks->is_array()) error(where, "\"tracks\" must be a list");
            else
                for (size_t i = 0; i < tracks->size(); ++i) lastFrame = std::max(lastFrame, checkTrack((*tracks)[i], i, root, seen));
        }
        if (duration >= 0 && lastFrame > duration)
            error(where, "frame " + std::to_string(lastFrame) + " lies past the duration " + std::to_string(duration));
    }

    // The track's last key frame (0 when it has none).
    long long checkTrack(const Json& track, size_t index, const Json& root, std::set<std::pair<std::string, std::string>>& seen) {
        const std::string w = "timeline track " + std::to_string(index);
        if (!checkObject(track, w, "track",
                         {{"node", KeyType::STRING},
                          {"property", KeyType::ENUM, -kInf, kInf, propertyNames()},
                          {"frames", KeyType::CHILDREN}}))
            return 0;
        if (!has(track, "property") || !has(track, "frames")) {
            error(w, "a track needs a \"property\" and \"frames\"");
            return 0;
        }
        const std::string node = str(track, "node");
        const std::string property = str(track, "property");
        const Json* target = findJsonNode(root, node);
        if (!target) error(w, "no node \"" + node + "\" below the root");
        if (!seen.insert({node, property}).second)
            error(w, "a second \"" + property + "\" track for \"" + node + "\" (one track per node and property)");
        if (target && property == "texture") {
            const std::string kind = str(*target, "kind");
            if (kind != "Sprite" && kind != "ImageView" && kind != "Button")
                error(w, "texture frames need a Sprite, an ImageView or a Button, not " + kind);
        }
        KeySpec value{"value", KeyType::VEC2};
        switch (indexOf(propertyNames(), property)) {
            case 0: value.type = KeyType::VEC2; break;
            case 1: value.type = KeyType::SCALE; break;
            case 2: value.type = KeyType::NUMBER; break;
            case 3: value = {"value", KeyType::NUMBER, 0, 255}; break;
            case 4: value.type = KeyType::BOOL; break;
            case 5: value.type = KeyType::COLOR3; break;
            default: value = fileKey("value"); break;
        }
        long long previous = -1;
        const Json& frames = track["frames"];
        for (size_t k = 0; k < frames.size(); ++k) {
            const Json& key = frames[k];
            const std::string kw = w + " frame " + std::to_string(k);
            if (!checkObject(key, kw, "key frame",
                             {{"frame", KeyType::INT, 0, kInf}, value, {"ease", KeyType::ENUM, -kInf, kInf, easeNames()}}))
                continue;
            if (!has(key, "frame") || !has(key, "value")) {
                error(kw, "a key frame needs a \"frame\" and a \"value\"");
                continue;
            }
            const long long frame = key["frame"].get<long long>();
            if (frame <= previous) error(kw, "key frames must go up in frame order");
            previous = std::max(previous, frame);
        }
        return std::max(previous, 0LL);
    }

    LayoutReport& _r;
    std::vector<std::string> _files;
};

// --- parsing with a readable error ---------------------------------------------------------------

struct ErrorCatcher : nlohmann::json_sax<Json> {
    std::string message;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        message = ex.what();
        return false;
    }
};

// Parses and checks; false with the report's errors when the text is no usable layout.
bool parseAndCheck(const std::string& text, Json* doc, LayoutReport* report) {
    *doc = Json::parse(text, nullptr, false);
    if (doc->is_discarded()) {
        ErrorCatcher catcher;
        Json::sax_parse(text, &catcher);
        report->errors.push_back("not valid JSON: " + (catcher.message.empty() ? std::string("unreadable") : catcher.message));
        return false;
    }
    Checker(*report).run(*doc);
    return report->ok();
}

void logProblems(const std::string& source, const LayoutReport& report) {
    if (!report.errors.empty()) {
        const size_t more = report.errors.size() - 1;
        ENGINE_LOG(Error, kTag, "cannot load layout %s: %s%s", source.c_str(), report.errors.front().c_str(),
                   more ? (" (and " + std::to_string(more) + " more)").c_str() : "");
    }
    const size_t shown = std::min<size_t>(report.warnings.size(), 5);
    for (size_t i = 0; i < shown; ++i)
        ENGINE_LOG(Warn, kTag, "layout %s: %s", source.c_str(), report.warnings[i].c_str());
    if (report.warnings.size() > shown)
        ENGINE_LOG(Warn, kTag, "layout %s: %zu more warnings", source.c_str(), report.warnings.size() - shown);
}

// Reads the file; false (with a log line) when there is none.
bool readLayoutFile(const std::string& path, std::string* text) {
    FileUtils* files = FileUtils::getInstance();
    const std::string full = path.empty() ? "" : files->fullPathForFilename(path);
    if (full.empty()) {
        ENGINE_LOG(Error, kTag, "cannot load layout %s: no such file", path.c_str());
        return false;
    }
    *text = files->getStringFromFile(path);  // it resolves the name itself
    return true;
}

// --- building -----------------------------------------------------------------------------

ui::Widget::TextureResType resType(const Json& j) {
    return str(j, "textureType") == "frame" ? ui::Widget::TextureResType::PLIST : ui::Widget::TextureResType::LOCAL;
}

Node* createOfKind(const std::string& kind, const Json& j) {
    const auto type = resType(j);
    if (kind == "Node") return Node::create();
    if (kind == "Sprite") {
        Sprite* s = Sprite::create();
        if (s) ui::support::loadSpriteTexture(s, str(j, "texture"), type);
        return s;
    }
    if (kind == "ImageView") return ui::ImageView::create(str(j, "texture"), type);
    if (kind == "Button") return ui::Button::create(str(j, "normal"), str(j, "pressed"), str(j, "disabled"), type);
    if (kind == "CheckBox")
        return ui::CheckBox::create(str(j, "background"), str(j, "backgroundSelected"), str(j, "cross"),
                                    str(j, "backgroundDisabled"), str(j, "crossDisabled"), type);
    if (kind == "Text")
        return ui::Text::create(str(j, "text"), str(j, "font"), static_cast<float>(num(j, "fontSize", 20)));
    if (kind == "TextAtlas")
        return ui::TextAtlas::create(str(j, "text"), str(j, "charMap"), static_cast<int>(num(j, "itemWidth", 1)),
                                     static_cast<int>(num(j, "itemHeight", 1)), str(j, "startChar", "0"));
    if (kind == "TextField")
        return ui::TextField::create(str(j, "placeholder"), str(j, "font"), static_cast<float>(num(j, "fontSize", 20)));
    if (kind == "Slider") return ui::Slider::create();
    if (kind == "LoadingBar") return ui::LoadingBar::create(str(j, "texture"), type, 0.f);
    if (kind == "Layout" || kind == "Panel") return ui::Layout::create();
    if (kind == "ScrollView") return ui::ScrollView::create();
    return nullptr;
}

TextHAlignment hAlign(const std::string& s) {
    return s == "center" ? TextHAlignment::CENTER : s == "right" ? TextHAlignment::RIGHT : TextHAlignment::LEFT;
}
TextVAlignment vAlign(const std::string& s) {
    return s == "center" ? TextVAlignment::CENTER : s == "bottom" ? TextVAlignment::BOTTOM : TextVAlignment::TOP;
}

void applyLayoutData(Node* node, const Json& j) {
    const bool wanted = has(j, "percentPosition") || has(j, "percentSize") || has(j, "margin") || has(j, "edges");
    ui::LayoutParameter* p = ui::Helper::getLayoutParameter(node);
    if (!p) {
        if (!wanted) return;
        p = ui::LayoutComponent::bind(node)->getParameter();
    }
    if (has(j, "percentPosition")) {
        p->setPositionType(ui::LayoutParameter::PositionType::PERCENT);
        p->setPositionPercent(vec2(j, "percentPosition", Vec2::ZERO));
    }
    if (has(j, "percentSize")) {
        p->setSizeType(ui::LayoutParameter::SizeType::PERCENT);
        p->setSizePercent(vec2(j, "percentSize", Vec2::ZERO));
    }
    if (auto m = j.find("margin"); m != j.end()) {
        p->setMargin(ui::Margin(static_cast<float>(num(*m, "left", 0)), static_cast<float>(num(*m, "top", 0)),
                                static_cast<float>(num(*m, "right", 0)), static_cast<float>(num(*m, "bottom", 0))));
    }
    if (auto e = j.find("edges"); e != j.end()) {
        const std::string h = str(*e, "horizontal", "none"), v = str(*e, "vertical", "none");
        using H = ui::LayoutParameter::Horizontal;
        using V = ui::LayoutParameter::Vertical;
        p->setHorizontalEdge(h == "left" ? H::LEFT : h == "right" ? H::RIGHT : h == "stretch" ? H::STRETCH : H::NONE);
        p->setVerticalEdge(v == "top" ? V::TOP : v == "bottom" ? V::BOTTOM : v == "stretch" ? V::STRETCH : V::NONE);
    }
}

void applyKindData(Node* node, const std::string& kind, const Json& j) {
    if (auto* s = dynamic_cast<Sprite*>(node)) {
        s->setFlippedX(flag(j, "flipX", false));
        s->setFlippedY(flag(j, "flipY", false));
    }
    if (auto* b = dynamic_cast<ui::Button*>(node)) {
        if (auto t = j.find("title"); t != j.end()) {
            b->setTitleFontSize(static_cast<float>(num(*t, "fontSize", 14)));
            b->setTitleColor(color3(*t, "color", Color3B::WHITE));
            b->setTitleFontName(str(*t, "font"));
            b->setTitleText(str(*t, "text"));
        }
        b->setPressedActionEnabled(flag(j, "pressedAction", false));
        if (has(j, "zoomScale")) b->setZoomScale(static_cast<float>(num(j, "zoomScale", 0.1)));
    }
    if (auto* c = dynamic_cast<ui::CheckBox*>(node)) c->setSelected(flag(j, "selected", false));
    if (auto* t = dynamic_cast<ui::Text*>(node); t && kind == "Text") {
        t->setTextColor(color4(j, "textColor", Color4B::WHITE));
        t->setTextHorizontalAlignment(hAlign(str(j, "hAlign")));
        t->setTextVerticalAlignment(vAlign(str(j, "vAlign")));
    }
    if (auto* t = dynamic_cast<ui::TextField*>(node)) {
        t->setTextColor(color4(j, "textColor", Color4B::WHITE));
        t->setPlaceHolderColor(color4(j, "placeholderColor", t->getPlaceHolderColor()));
        if (has(j, "maxLength")) {
            t->setMaxLengthEnabled(true);
            t->setMaxLength(static_cast<int>(num(j, "maxLength", 0)));
        }
        t->setString(str(j, "text"));
    }
    if (auto* s = dynamic_cast<ui::Slider*>(node)) {
        const auto type = resType(j);
        s->loadBarTexture(str(j, "bar"), type);
        s->loadProgressBarTexture(str(j, "progressBar"), type);
        s->loadSlidBallTextures(str(j, "ball"), str(j, "ballPressed"), str(j, "ballDisabled"), type);
        s->setMaxPercent(static_cast<int>(num(j, "maxPercent", 100)));
        s->setPercent(static_cast<int>(num(j, "percent", 0)));
    }
    if (auto* l = dynamic_cast<ui::LoadingBar*>(node)) {
        l->setDirection(str(j, "direction") == "right" ? ui::LoadingBar::Direction::RIGHT : ui::LoadingBar::Direction::LEFT);
        l->setPercent(static_cast<float>(num(j, "percent", 0)));
    }
    if (auto* l = dynamic_cast<ui::Layout*>(node)) {
        if (has(j, "backgroundColor")) {
            l->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
            l->setBackGroundColor(color3(j, "backgroundColor", Color3B::WHITE));
        }
        l->setBackGroundColorOpacity(static_cast<uint8_t>(num(j, "backgroundOpacity", 255)));
        if (has(j, "backgroundImage")) l->setBackGroundImage(str(j, "backgroundImage"), resType(j));
        if (kind != "ScrollView") l->setClippingEnabled(flag(j, "clipping", false));
    }
    if (auto* s = dynamic_cast<ui::ScrollView*>(node)) {
        const std::string d = str(j, "direction", "vertical");
        using D = ui::ScrollView::Direction;
        s->setDirection(d == "horizontal" ? D::HORIZONTAL : d == "both" ? D::BOTH : d == "none" ? D::NONE : D::VERTICAL);
        s->setClippingEnabled(flag(j, "clipping", true));
        s->setBounceEnabled(flag(j, "bounce", false));
        s->setInertiaScrollEnabled(flag(j, "inertia", true));
        s->setScrollBarEnabled(flag(j, "scrollBar", true));
    }
}

Node* buildNode(const Json& j) {
    const std::string kind = str(j, "kind");
    Node* node = createOfKind(kind, j);
    if (!node) return nullptr;
    auto* widget = dynamic_cast<ui::Widget*>(node);

    node->setName(str(j, "name"));
    if (has(j, "tag")) node->setTag(static_cast<int>(num(j, "tag", Node::INVALID_TAG)));
    applyKindData(node, kind, j);

    // A size from the file is the size: the widget's picture or text fits it.
    const bool sized = has(j, "size") || has(j, "percentSize");
    if (widget && sized) widget->ignoreContentAdaptWithSize(false);
    if (has(j, "size")) {
        const Vec2 s = vec2(j, "size", Vec2::ZERO);
        node->setContentSize(Size(s.x, s.y));
    }
    if (auto* scroll = dynamic_cast<ui::ScrollView*>(node); scroll && has(j, "innerSize")) {
        const Vec2 s = vec2(j, "innerSize", Vec2::ZERO);
        scroll->setInnerContainerSize(Size(s.x, s.y));
    }

    if (has(j, "anchor")) node->setAnchorPoint(vec2(j, "anchor", Vec2::ZERO));
    node->setPosition(vec2(j, "position", Vec2::ZERO));
    if (auto s = j.find("scale"); s != j.end()) {
        if (s->is_number())
            node->setScale(s->get<float>());
        else
            node->setScale(f((*s)[0]), f((*s)[1]));
    }
    node->setRotation(static_cast<float>(num(j, "rotation", 0)));
    node->setVisible(flag(j, "visible", true));
    node->setCascadeColorEnabled(true);
    node->setCascadeOpacityEnabled(true);
    node->setOpacity(static_cast<uint8_t>(std::lround(num(j, "opacity", 255))));
    node->setColor(color3(j, "color", Color3B::WHITE));
    applyLayoutData(node, j);

    if (widget) {
        if (has(j, "touchEnabled")) widget->setTouchEnabled(flag(j, "touchEnabled", false));
        widget->setEnabled(flag(j, "enabled", true));
        widget->setBright(flag(j, "bright", true));
        widget->setSwallowTouches(flag(j, "swallowTouches", true));
    }

    if (auto c = j.find("components"); c != j.end()) {
        for (const Json& comp : *c) {
            AudioComponent* audio = AudioComponent::create();
            audio->setName(str(comp, "name", node->getName()));
            audio->setFile(str(comp, "file"));
            audio->setLoop(flag(comp, "loop", false));
            audio->setVolume(static_cast<float>(num(comp, "volume", 1)));
            if (!node->addComponent(audio))
                ENGINE_LOG(Warn, kTag, "node %s: a second component named %s is left out", node->getName().c_str(),
                           audio->getName().c_str());
        }
    }
    if (auto c = j.find("children"); c != j.end()) {
        for (const Json& child : *c) {
            Node* n = buildNode(child);
            if (n) node->addChild(n, static_cast<int>(num(child, "zOrder", 0)));
        }
    }
    return node;
}

std::shared_ptr<TimelineData> buildTimeline(const Json& t) {
    auto data = std::make_shared<TimelineData>();
    data->frameRate = static_cast<float>(num(t, "frameRate", 60));
    int last = 0;
    if (auto a = t.find("animations"); a != t.end())
        for (const Json& anim : *a) {
            AnimationInfo info{str(anim, "name"), static_cast<int>(num(anim, "start", 0)),
                               static_cast<int>(num(anim, "end", 0))};
            last = std::max(last, info.endIndex);
            data->animations.push_back(info);
        }
    if (auto tracks = t.find("tracks"); tracks != t.end())
        for (const Json& tj : *tracks) {
            Track track;
            track.node = str(tj, "node");
            track.property = static_cast<TrackProperty>(indexOf(propertyNames(), str(tj, "property")));
            for (const Json& kj : tj["frames"]) {
                KeyFrame key;
                key.frame = static_cast<int>(num(kj, "frame", 0));
                key.ease = static_cast<Ease>(indexOf(easeNames(), str(kj, "ease", "linear")));
                const Json& v = kj["value"];
                switch (track.property) {
                    case TrackProperty::POSITION:
                    case TrackProperty::SCALE:
                        if (v.is_number()) {
                            key.x = key.y = v.get<float>();
                        } else {
                            key.x = f(v[0]);
                            key.y = f(v[1]);
                        }
                        break;
                    case TrackProperty::ROTATION:
                    case TrackProperty::OPACITY: key.x = f(v); break;
                    case TrackProperty::VISIBLE: key.x = v.get<bool>() ? 1.f : 0.f; break;
                    case TrackProperty::COLOR:
                        key.x = f(v[0]);
                        key.y = f(v[1]);
                        key.z = f(v[2]);
                        break;
                    case TrackProperty::TEXTURE: key.text = v.get<std::string>(); break;
                }
                last = std::max(last, key.frame);
                track.keys.push_back(key);
            }
            data->tracks.push_back(std::move(track));
        }
    data->duration = has(t, "duration") ? static_cast<int>(num(t, "duration", 0)) : last;
    return data;
}

}  // namespace

// --- public ---------------------------------------------------------------------------------------

LayoutReport LayoutReader::check(const std::string& text) {
    LayoutReport report;
    Json doc;
    parseAndCheck(text, &doc, &report);
    return report;
}

LayoutReport LayoutReader::checkFile(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    const std::string full = path.empty() ? "" : files->fullPathForFilename(path);
    if (full.empty()) {
        LayoutReport report;
        report.errors.push_back("no such file: " + path);
        return report;
    }
    return check(files->getStringFromFile(path));
}

Node* LayoutReader::createNodeFromString(const std::string& text, const std::string& source) {
    Json doc;
    LayoutReport report;
    const bool ok = parseAndCheck(text, &doc, &report);
    logProblems(source, report);
    if (!ok) return nullptr;
    Node* root = buildNode(doc["root"]);
    if (!root) {
        ENGINE_LOG(Error, kTag, "cannot load layout %s: its root could not be made", source.c_str());
        return nullptr;
    }
    // Percent sizes and pinned edges against the root's own size; users that resize the root
    // lay it out again.
    ui::Helper::doLayout(root);
    return root;
}

ActionTimeline* LayoutReader::createTimelineFromString(const std::string& text, const std::string& source) {
    Json doc;
    LayoutReport report;
    if (!parseAndCheck(text, &doc, &report)) {
        logProblems(source, report);
        return nullptr;
    }
    auto t = doc.find("timeline");
    if (t == doc.end()) return nullptr;
    return ActionTimeline::create(buildTimeline(*t));
}

Node* LayoutReader::createNode(const std::string& path) {
    std::string text;
    if (!readLayoutFile(path, &text)) return nullptr;
    return createNodeFromString(text, path);
}

ActionTimeline* LayoutReader::createTimeline(const std::string& path) {
    std::string text;
    if (!readLayoutFile(path, &text)) return nullptr;
    return createTimelineFromString(text, path);
}

ui::Widget* LayoutReader::createWidget(const std::string& path) {
    Node* node = createNode(path);
    if (!node) return nullptr;
    auto* widget = dynamic_cast<ui::Widget*>(node);
    if (!widget) ENGINE_LOG(Error, kTag, "layout %s: its root is not a widget", path.c_str());
    return widget;
}

}  // namespace engine::editor
