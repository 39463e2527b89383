/*
 * Checks a JSON layout document against the tables of allowed keys and fills a report with errors,
 * warnings, nodes, animations and file names. run looks at the top level, then checkNode walks the
 * node tree and checkTimeline follows, resolving the node paths of its tracks in that same tree.
 * Both hand values to checkValue and checkObject, which call each other for nested objects. A
 * problem is recorded and the walk goes on where it can, so one pass reports many mistakes.
 * Unknown keys are only warnings.
 */
#include "engine/editor/LayoutChecker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace engine::editor::layout {

namespace {

// Meant for a single run: _files gathers names during the walk and is not emptied afterwards. The
// report is held by reference and must outlive the checker.
class Checker {
public:
    explicit Checker(LayoutReport& report) : _r(report) {}

    // A document that is no object, has the wrong format or lacks a root object ends the check at
    // once, leaving the report's file list untouched. A bad version is only recorded, and the
    // nodes are still checked.
    void run(const Json& doc) {
        if (!doc.is_object()) {
            _r.errors.push_back("the file is not a JSON object");
            return;
        }
        // indexOf gives the size of the list when the key is not in it.
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (indexOf(documentKeys(), it.key()) == documentKeys().size())
                _r.warnings.push_back("unknown top-level key \"" + it.key() + "\"");
        if (str(doc, "format") != LayoutReader::FORMAT) {
            _r.errors.push_back(std::string("\"format\" must be \"") + LayoutReader::FORMAT + "\"");
            return;
        }
        // A missing version is accepted. One written as 1.0 is not, because the JSON library
        // stores it as a floating-point number.
        if (const Json* v = find(doc, "version")) {
            if (!v->is_number_integer() || v->get<long long>() < 1)
                _r.errors.push_back("\"version\" must be a whole number from 1");
            else if (v->get<long long>() > LayoutReader::VERSION)
                _r.errors.push_back("version " + std::to_string(v->get<long long>()) + " is newer than this reader (" +
                                    std::to_string(LayoutReader::VERSION) + ")");
        }
        const Json* root = find(doc, "root");
        if (!root || !root->is_object()) {
            _r.errors.push_back("\"root\" must be a node object");
            return;
        }
        checkNode(*root, "", 0, 0);
        if (const Json* timeline = find(doc, "timeline")) {
            _r.hasTimeline = true;
            checkTimeline(*timeline, *root);
        }
        // unique only drops equal neighbours, so the names must be sorted first: b.png, a.png,
        // b.png ends as a.png, b.png.
        std::sort(_files.begin(), _files.end());
        _files.erase(std::unique(_files.begin(), _files.end()), _files.end());
        _r.files = _files;
    }

private:
    void error(const std::string& where, const std::string& what) { _r.errors.push_back(where + ": " + what); }
    void warn(const std::string& where, const std::string& what) { _r.warnings.push_back(where + ": " + what); }

    // The size limits are inclusive, and so are 0 and 255; fractions such as 127.5 pass.
    static bool isColor(const Json& v, size_t minSize, size_t maxSize) {
        if (!v.is_array() || v.size() < minSize || v.size() > maxSize) return false;
        for (const Json& c : v)
            if (!c.is_number() || c.get<double>() < 0 || c.get<double>() > 255) return false;
        return true;
    }
    static bool isCoordinate(const Json& v) { return v.is_number() && std::fabs(v.get<double>()) <= kMaxNumber; }
    static bool isVec2(const Json& v) { return v.is_array() && v.size() == 2 && isCoordinate(v[0]) && isCoordinate(v[1]); }
    // Ten significant digits without trailing zeros, so 1.0 is printed as 1 and 0.5 as 0.5; the
    // longest result fits the buffer easily.
    static std::string formatNumber(double d) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.10g", d);
        return buf;
    }

    // True when the value has the key's type.
    bool checkValue(const Json& v, const KeyRule& rule, const std::string& where) {
        const std::string key = std::string("\"") + rule.name + "\"";
        // Records the error and returns false, so a case can report and leave in one statement.
        auto bad = [&](const std::string& expected) {
            error(where, key + " must be " + expected);
            return false;
        };
        switch (rule.type) {
            case KeyType::STRING:
                if (!v.is_string()) return bad("text");
                // An empty file name is valid text but names no file, so it stays out of the list.
                if (rule.file && !v.get<std::string>().empty()) _files.push_back(v.get<std::string>());
                return true;
            case KeyType::NUMBER:
            case KeyType::INT: {
                const bool integer = rule.type == KeyType::INT;
                // The type is tested before the number is read. A whole-number key refuses 3.0,
                // while a number key takes both 3 and 3.0.
                if (integer ? !v.is_number_integer() : !v.is_number()) return bad(integer ? "a whole number" : "a number");
                const Range r = numberRange(rule);
                const double d = v.get<double>();
                // Both ends of the range are allowed values.
                if (d < r.lo || d > r.hi) return bad("from " + formatNumber(r.lo) + " to " + formatNumber(r.hi));
                return true;
            }
            case KeyType::BOOL: return v.is_boolean() ? true : bad("true or false");
            case KeyType::VEC2: return isVec2(v) ? true : bad("[x, y]");
            case KeyType::SIZE:
                // Zero is allowed: [0, 20] passes and [-1, 20] does not.
                return (isVec2(v) && v[0].get<double>() >= 0 && v[1].get<double>() >= 0) ? true
                                                                                          : bad("[width, height], not negative");
            case KeyType::SCALE: return (isCoordinate(v) || isVec2(v)) ? true : bad("a number or [x, y]");
            case KeyType::COLOR3: return isColor(v, 3, 3) ? true : bad("[r, g, b] from 0 to 255");
            case KeyType::COLOR4: return isColor(v, 3, 4) ? true : bad("[r, g, b] or [r, g, b, a] from 0 to 255");
            case KeyType::ENUM: {
                // The text test must come first, because get<std::string> throws on a value of
                // another type.
                if (!v.is_string() || indexOf(rule.choices, v.get<std::string>()) == rule.choices.size()) {
                    std::string list;
                    for (const auto& c : rule.choices) list += (list.empty() ? "\"" : ", \"") + c + "\"";
                    return bad("one of " + list);
                }
                return true;
            }
            case KeyType::MARGIN: return checkObject(v, where, key, marginKeys());
            case KeyType::EDGES: return checkObject(v, where, key, edgesKeys());
            case KeyType::TITLE: return checkObject(v, where, key, titleKeys());
            // Only the list itself is tested here; checkNode goes through the elements afterwards.
            case KeyType::CHILDREN:
            case KeyType::COMPONENTS: return v.is_array() ? true : bad("a list");
        }
        return true;
    }

    bool checkObject(const Json& v, const std::string& where, const std::string& key, const std::vector<KeyRule>& keys) {
        if (!v.is_object()) {
            error(where, key + " must be an object");
            return false;
        }
        // Only keys that are present are looked at, so a true result does not mean the object is
        // complete; callers test for the keys they need. An unknown key leaves the result true,
        // and "comment" passes without a warning.
        bool ok = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            const KeyRule* rule = findKey(keys, it.key());
            if (!rule) {
                if (it.key() != "comment") warn(where, key + " has an unknown key \"" + it.key() + "\"");
                continue;
            }
            // checkValue stands on the left of && so that it still runs, and reports, after an
            // earlier key has failed.
            ok = checkValue(*it, *rule, where + " " + key) && ok;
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
        // The path joins names with slashes and uses the kind for a nameless node: a root named
        // menu with an unnamed Button below it gives "menu" and "menu/Button". It starts with the
        // root's name, unlike the paths in timeline tracks, which start below the root.
        std::string path = parentPath.empty() ? "" : parentPath + "/";
        path += name.empty() ? (kind.empty() ? "?" : kind) : name;
        const std::string where = "node " + path;
        // The root is at depth 0, so a node at exactly kMaxDepth is still accepted. Returning here
        // also bounds the recursion.
        if (depth > kMaxDepth) {
            error(where, "nested deeper than " + std::to_string(kMaxDepth) + " levels");
            return;
        }
        const KindRule* rule = findKind(kind);
        if (!rule) {
            error(where, kind.empty() ? "\"kind\" is missing" : "unknown kind \"" + kind + "\" (known: " + kindList() + ")");
            // Without a known kind there is no key table to check against, so the node's children
            // are not visited either.
            return;
        }
        // Added before the keys are checked, so a node with bad values is still listed, and
        // parents come before their children.
        _r.nodes.push_back({path, kind, name});
        for (auto it = j.begin(); it != j.end(); ++it) {
            const KeyRule* key = findNodeKey(*rule, it.key());
            if (!key) {
                warn(where, "key \"" + it.key() + "\" is not used by " + kind);
                continue;
            }
            checkValue(*it, *key, where);
        }
        // checkValue has already reported a value that is no list, so here it is skipped quietly.
        if (const Json* c = find(j, "components"); c && c->is_array())
            for (size_t i = 0; i < c->size(); ++i) checkComponent((*c)[i], where);
        if (const Json* c = find(j, "children"); c && c->is_array())
            for (size_t i = 0; i < c->size(); ++i) checkNode((*c)[i], path, depth + 1, i);
    }

    void checkComponent(const Json& c, const std::string& where) {
        if (!c.is_object() || str(c, "kind") != kComponentKind) {
            error(where, std::string("a component must be an object of kind \"") + kComponentKind + "\"");
            return;
        }
        checkObject(c, where, "component", componentKeys());
        // checkObject accepts an empty text and does not notice a missing key, so the file is
        // asked for here.
        if (str(c, "file").empty()) error(where, std::string("an ") + kComponentKind + " component needs a \"file\"");
    }

    // --- timeline ---
    static const Json* findJsonNode(const Json& root, const std::string& path) {
        // Each part of the path is looked for among the descendants of the node found before it,
        // and the first match is final. With "menu/ok" the first node named menu is taken, then
        // the first ok somewhere under it, so levels in between may be left out. An empty path
        // means the root, whose own name is not matched.
        if (path.empty()) return &root;
        const Json* at = &root;
        size_t begin = 0;
        while (true) {
            const size_t slash = path.find('/', begin);
            const std::string part = path.substr(begin, slash == std::string::npos ? std::string::npos : slash - begin);
            const Json* found = nullptr;
            if (const Json* c = find(*at, "children"); c && c->is_array())
                for (const Json& child : *c)
                    if ((found = seek(child, part, 0))) break;
            if (!found) return nullptr;
            at = found;
            if (slash == std::string::npos) return at;
            begin = slash + 1;
        }
    }
    static const Json* seek(const Json& node, const std::string& name, int depth) {
        // The depth limit is needed here too: this search walks the raw JSON, including branches
        // checkNode stopped at. A node is compared before its children, so the outer one of two
        // equal names on a branch wins.
        if (!node.is_object() || depth > kMaxDepth) return nullptr;
        if (str(node, "name") == name) return &node;
        if (const Json* c = find(node, "children"); c && c->is_array())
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
        for (auto it = t.begin(); it != t.end(); ++it)
            if (indexOf(timelineKeys(), it.key()) == timelineKeys().size()) warn(where, "unknown key \"" + it.key() + "\"");
        if (const Json* rate = find(t, "frameRate")) checkValue(*rate, frameRateKey(), where);
        // Stays -1 when the duration is absent or invalid, which turns off the comparison at the
        // end.
        long long duration = -1;
        if (const Json* d = find(t, "duration"); d && checkValue(*d, durationKey(), where)) duration = d->get<long long>();
        long long lastFrame = 0;

        std::set<std::string> names;
        if (const Json* a = find(t, "animations")) {
            if (!a->is_array()) error(where, "\"animations\" must be a list");
            else
                for (size_t i = 0; i < a->size(); ++i) {
                    const Json& anim = (*a)[i];
                    const std::string w = where + " animation " + std::to_string(i);
                    // The reads below rely on this order: checkObject has proved the types and has
                    // proves the keys exist, since operator[] on a const object must not be given
                    // a missing key.
                    if (!checkObject(anim, w, "animation", animationKeys())) continue;
                    const std::string name = str(anim, "name");
                    if (name.empty() || !has(anim, "start") || !has(anim, "end")) {
                        error(w, "an animation needs a \"name\", a \"start\" and an \"end\"");
                        continue;
                    }
                    if (!names.insert(name).second) error(w, "the name \"" + name + "\" is used twice");
                    const long long start = anim["start"].get<long long>(), end = anim["end"].get<long long>();
                    // Equal start and end pass, as an animation of a single frame.
                    if (end < start) error(w, "\"" + name + "\" ends before it starts");
                    lastFrame = std::max(lastFrame, end);
                    _r.animations.push_back({name, static_cast<int>(start), static_cast<int>(end)});
                }
        }

        std::set<std::pair<std::string, std::string>> seen;
        if (const Json* tracks = find(t, "tracks")) {
            if (!tracks->is_array()) error(where, "\"tracks\" must be a list");
            else
                for (size_t i = 0; i < tracks->size(); ++i) lastFrame = std::max(lastFrame, checkTrack((*tracks)[i], i, root, seen));
        }
        // The duration itself is still a valid frame: with a duration of 60, a last frame of 60
        // passes and 75 is an error.
        if (duration >= 0 && lastFrame > duration)
            error(where, "frame " + std::to_string(lastFrame) + " lies past the duration " + std::to_string(duration));
    }

    // The track's last key frame (0 when it has none).
    long long checkTrack(const Json& track, size_t index, const Json& root, std::set<std::pair<std::string, std::string>>& seen) {
        // A track too broken to read returns 0, which cannot raise the caller's maximum. An
        // unknown node or a repeated track is only reported, and its key frames are still checked.
        const std::string w = "timeline track " + std::to_string(index);
        if (!checkObject(track, w, "track", trackKeys())) return 0;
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
            if (!takesTextureFrames(kind)) error(w, "texture frames need a Sprite, an ImageView or a Button, not " + kind);
        }
        // The property decides which rules a key frame's keys are held to, so the table is fetched
        // for each track.
        const std::vector<KeyRule> keys = keyFrameKeys(property);
        long long previous = -1;
        const Json& frames = track["frames"];
        for (size_t k = 0; k < frames.size(); ++k) {
            const Json& key = frames[k];
            const std::string kw = w + " frame " + std::to_string(k);
            if (!checkObject(key, kw, "key frame", keys)) continue;
            if (!has(key, "frame") || !has(key, "value")) {
                error(kw, "a key frame needs a \"frame\" and a \"value\"");
                continue;
            }
            const long long frame = key["frame"].get<long long>();
            // Frames must rise strictly: in 0, 10, 10, 5 both the second 10 and the 5 are
            // reported. Starting previous at -1 lets the first key sit on frame 0.
            if (frame <= previous) error(kw, "key frames must go up in frame order");
            // Keeping the highest frame means one that steps back does not lower the mark for
            // those after it, nor the returned last frame.
            previous = std::max(previous, frame);
        }
        // With no readable key frame previous is still -1, which becomes 0.
        return std::max(previous, 0LL);
    }

    LayoutReport& _r;
    std::vector<std::string> _files;
};

}  // namespace

// Errors, warnings, nodes and animations are added to what the report already holds, while its
// file list is replaced, so callers should pass a fresh report.
void checkDocument(const Json& doc, LayoutReport& report) { Checker(report).run(doc); }

}  // namespace engine::editor::layout
