/*
 * Turns layout text into a LayoutDescription in two stages: parse reads the JSON and has
 * checkDocument judge it, and only a document without errors is described. describeNode walks the
 * tree from the root, reading each node through NodeKeys, which hides keys the node's kind does
 * not use. describeTimeline turns the tracks and animations into TimelineData. The describing code
 * leans on the check for required keys and value types, so it must not run on an unchecked
 * document.
 */
#include "engine/editor/LayoutParser.h"

#include <algorithm>
#include <cmath>

#include "engine/editor/LayoutChecker.h"
#include "engine/editor/LayoutFormat.h"

namespace engine::editor::layout {

namespace {

// Only what the nlohmann parser says went wrong: the document itself is parsed without it.
struct ErrorCatcher : nlohmann::json_sax<Json> {
    // Stays empty unless parse_error runs; parse then reports "unreadable" instead.
    std::string message;
    // This and the other event handlers return true only to keep the parser going until it meets
    // the error.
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
        // Returning false ends the parse, so the first error is the one kept.
        return false;
    }
};

// --- values (after the check: the types are right, and a fallback stands in for an absent key)

float f(const Json& v) { return v.is_number() ? v.get<float>() : 0.f; }

// Anything but an array of exactly two entries gives the fallback; an entry that is no number
// reads as 0.
Vec2 vec2(const Json* v, const Vec2& fallback) {
    if (!v || !v->is_array() || v->size() != 2) return fallback;
    return Vec2(f((*v)[0]), f((*v)[1]));
}

// Rounds, then clamps, so 127.5 gives 128, 300 gives 255 and -4 gives 0. The value must be a
// number, since get throws on other types. The long bounds match what lround returns, as clamp
// needs one type.
uint8_t byteOf(const Json& v) { return static_cast<uint8_t>(std::clamp(std::lround(v.get<double>()), 0L, 255L)); }

Color4B color4(const Json* v, const Color4B& fallback) {
    if (!v || !v->is_array() || v->size() < 3) return fallback;
    const Json& a = *v;
    // Alpha is optional: [255, 0, 0] comes out opaque.
    return Color4B(byteOf(a[0]), byteOf(a[1]), byteOf(a[2]), a.size() > 3 ? byteOf(a[3]) : uint8_t(255));
}

// Goes through color4 to share its rounding and fallback; the alpha added to the fallback is
// dropped again.
Color3B color3(const Json* v, const Color3B& fallback) {
    const Color4B c = color4(v, Color4B(fallback.r, fallback.g, fallback.b, 255));
    return Color3B(c.r, c.g, c.b);
}

// A node's keys as its kind uses them: any other key reads as absent (the checker only warned
// of it, and left its value unchecked).
class NodeKeys {
public:
    // Keeps a reference to the node, so the JSON document must outlive this object. The kind may
    // be null, and then every key reads as absent.
    NodeKeys(const Json& node, const KindRule* kind) : _node(node), _kind(kind) {}
    const Json* find(const char* key) const {
        // The rule is looked up before the value, so "size" on a Sprite gives null even when the
        // file has it. The other readers go through here; reading the JSON directly would let
        // unchecked values in.
        return _kind && findNodeKey(*_kind, key) ? layout::find(_node, key) : nullptr;
    }
    bool has(const char* key) const { return find(key) != nullptr; }
    // The layout:: prefix is needed here and below, because the member of the same name hides the
    // free function.
    std::string str(const char* key, const std::string& fallback = "") const { return layout::str(find(key), fallback); }
    double num(const char* key, double fallback) const { return layout::num(find(key), fallback); }
    bool flag(const char* key, bool fallback) const { return layout::flag(find(key), fallback); }
    Vec2 vec2(const char* key) const { return layout::vec2(find(key), Vec2::ZERO); }
    // Empty only when the key is absent or not used by the kind; a given [0, 0] is kept as a
    // value, so the builder can tell the two apart.
    std::optional<Vec2> optionalVec2(const char* key) const {
        return has(key) ? std::optional<Vec2>(vec2(key)) : std::nullopt;
    }
    std::optional<Size> optionalSize(const char* key) const {
        return has(key) ? std::optional<Size>(Size(vec2(key).x, vec2(key).y)) : std::nullopt;
    }

private:
    const Json& _node;
    const KindRule* _kind;
};

// An absent key arrives as an empty string and falls through to LEFT; vAlign ends in TOP the same
// way.
TextHAlignment hAlign(const std::string& s) {
    return s == "center" ? TextHAlignment::CENTER : s == "right" ? TextHAlignment::RIGHT : TextHAlignment::LEFT;
}
TextVAlignment vAlign(const std::string& s) {
    return s == "center" ? TextVAlignment::CENTER : s == "bottom" ? TextVAlignment::BOTTOM : TextVAlignment::TOP;
}

// The two axes are independent: with only "horizontal" set to "stretch", the vertical edge is
// NONE.
EdgesDescription edges(const Json& e) {
    using H = ui::LayoutParameter::Horizontal;
    using V = ui::LayoutParameter::Vertical;
    const std::string h = str(e, "horizontal", "none"), v = str(e, "vertical", "none");
    return {h == "left" ? H::LEFT : h == "right" ? H::RIGHT : h == "stretch" ? H::STRETCH : H::NONE,
            v == "top" ? V::TOP : v == "bottom" ? V::BOTTOM : v == "stretch" ? V::STRETCH : V::NONE};
}

// Also called with a LoadingBar's "left" or "right", which end in VERTICAL; the field matters only
// for a scroll view.
ui::ScrollView::Direction scrollDirection(const std::string& d) {
    using D = ui::ScrollView::Direction;
    return d == "horizontal" ? D::HORIZONTAL : d == "both" ? D::BOTH : d == "none" ? D::NONE : D::VERTICAL;
}

// Runs for a plain Node or a Sprite too; the keys they do not use give the defaults.
void describeWidget(const NodeKeys& n, NodeDescription& d) {
    // Left unset when the key is absent, so that "not given" differs from false.
    if (n.has("touchEnabled")) d.touchEnabled = n.flag("touchEnabled", false);
    d.enabled = n.flag("enabled", true);
    d.bright = n.flag("bright", true);
    d.swallowTouches = n.flag("swallowTouches", true);
    d.textureType = n.str("textureType") == "frame" ? ui::Widget::TextureResType::PLIST : ui::Widget::TextureResType::LOCAL;
}

void describePictures(const NodeKeys& n, NodeDescription& d) {
    // Pairs each key with the address of its field, so the assignment below reaches d although the
    // pairs are copies. The first entry spells out std::pair because the list's type is deduced
    // from it; the rest convert to it. A new picture field needs an entry here.
    for (auto [key, field] : {std::pair{"texture", &d.texture}, {"normal", &d.normal}, {"pressed", &d.pressed},
                              {"disabled", &d.disabled}, {"background", &d.background},
                              {"backgroundSelected", &d.backgroundSelected}, {"cross", &d.cross},
                              {"backgroundDisabled", &d.backgroundDisabled}, {"crossDisabled", &d.crossDisabled},
                              {"bar", &d.bar}, {"progressBar", &d.progressBar}, {"ball", &d.ball},
                              {"ballPressed", &d.ballPressed}, {"ballDisabled", &d.ballDisabled}})
        *field = n.str(key);
}

// Reads the keys of all kinds without branching on the kind: NodeKeys makes the foreign ones
// absent, so their fields get defaults. A key that two kinds share, such as "direction", is read
// once for each meaning.
void describeKind(const NodeKeys& n, NodeDescription& d) {
    d.flipX = n.flag("flipX", false);
    d.flipY = n.flag("flipY", false);
    // The title is a nested object, so its keys are read directly, not through n, whose rules
    // cover only the node's own keys.
    if (const Json* t = n.find("title"))
        d.title = TitleDescription{str(*t, "text"), str(*t, "font"), static_cast<float>(num(*t, "fontSize", 14)),
                                   color3(find(*t, "color"), Color3B::WHITE)};
    d.pressedAction = n.flag("pressedAction", false);
    // The value stays unset when the key is absent; 0.1 would stand in only for a value that is no
    // number.
    if (n.has("zoomScale")) d.zoomScale = static_cast<float>(n.num("zoomScale", 0.1));
    d.selected = n.flag("selected", false);

    d.text = n.str("text");
    d.font = n.str("font");
    d.placeholder = n.str("placeholder");
    d.charMap = n.str("charMap");
    d.startChar = n.str("startChar", "0");
    d.fontSize = static_cast<float>(n.num("fontSize", 20));
    d.itemWidth = static_cast<int>(n.num("itemWidth", 1));
    d.itemHeight = static_cast<int>(n.num("itemHeight", 1));
    d.textColor = color4(n.find("textColor"), Color4B::WHITE);
    if (const Json* c = n.find("placeholderColor")) d.placeholderColor = color4(c, Color4B::WHITE);
    d.hAlign = hAlign(n.str("hAlign"));
    d.vAlign = vAlign(n.str("vAlign"));
    if (n.has("maxLength")) d.maxLength = static_cast<int>(n.num("maxLength", 0));

    // Kept as a double, so a LoadingBar's 33.5 is not cut to 33.
    d.percent = n.num("percent", 0);
    d.maxPercent = static_cast<int>(n.num("maxPercent", 100));
    d.barDirection = n.str("direction") == "right" ? ui::LoadingBar::Direction::RIGHT : ui::LoadingBar::Direction::LEFT;

    if (const Json* c = n.find("backgroundColor")) d.backgroundColor = color3(c, Color3B::WHITE);
    d.backgroundOpacity = static_cast<uint8_t>(n.num("backgroundOpacity", 255));
    if (n.has("backgroundImage")) d.backgroundImage = n.str("backgroundImage");
    if (n.has("clipping")) d.clipping = n.flag("clipping", false);
    d.scrollDirection = scrollDirection(n.str("direction", "vertical"));
    d.innerSize = n.optionalSize("innerSize");
    d.bounce = n.flag("bounce", false);
    d.inertia = n.flag("inertia", true);
    d.scrollBar = n.flag("scrollBar", true);
}

// Calls itself for each child, one level of stack per level of the tree, and returns the whole
// subtree by value.
NodeDescription describeNode(const Json& j) {
    NodeDescription d;
    // Read straight from the JSON, because the rules that NodeKeys needs are found by the kind.
    d.kind = str(j, "kind");
    const NodeKeys n(j, findKind(d.kind));
    d.name = n.str("name");
    if (n.has("tag")) d.tag = static_cast<int>(n.num("tag", -1));
    d.zOrder = static_cast<int>(n.num("zOrder", 0));
    d.position = n.vec2("position");
    d.anchor = n.optionalVec2("anchor");
    // A single number scales both axes: 2 gives (2, 2). An array gives each axis its own.
    if (const Json* s = n.find("scale")) d.scale = s->is_number() ? Vec2(s->get<float>(), s->get<float>()) : vec2(s, Vec2::ZERO);
    d.rotation = static_cast<float>(n.num("rotation", 0));
    d.visible = n.flag("visible", true);
    // Rounds to the nearest whole value, so 127.6 gives 128. The cast relies on the key's range of
    // 0 to 255, as a larger number would wrap.
    d.opacity = static_cast<uint8_t>(std::lround(n.num("opacity", 255)));
    d.color = color3(n.find("color"), Color3B::WHITE);
    d.percentPosition = n.optionalVec2("percentPosition");
    if (const Json* m = n.find("margin"))
        d.margin = ui::Margin(static_cast<float>(num(*m, "left", 0)), static_cast<float>(num(*m, "top", 0)),
                              static_cast<float>(num(*m, "right", 0)), static_cast<float>(num(*m, "bottom", 0)));
    if (const Json* e = n.find("edges")) d.edges = edges(*e);
    d.size = n.optionalSize("size");
    d.percentSize = n.optionalVec2("percentSize");

    describeWidget(n, d);
    describePictures(n, d);
    describeKind(n, d);

    // Runs after d.name is set, since a component without a name takes the node's.
    if (const Json* c = n.find("components"))
        for (const Json& comp : *c)
            d.components.push_back({str(comp, "name", d.name), str(comp, "file"), flag(comp, "loop", false),
                                    static_cast<float>(num(comp, "volume", 1))});
    if (const Json* c = n.find("children"))
        for (const Json& child : *c) d.children.push_back(describeNode(child));
    return d;
}

// Animation ends and key frames are tracked in last, which becomes the duration when the file
// gives none.
std::shared_ptr<TimelineData> describeTimeline(const Json& t) {
    auto data = std::make_shared<TimelineData>();
    data->frameRate = static_cast<float>(num(t, "frameRate", 60));
    int last = 0;
    if (const Json* a = find(t, "animations"))
        for (const Json& anim : *a) {
            AnimationInfo info{str(anim, "name"), static_cast<int>(num(anim, "start", 0)),
                               static_cast<int>(num(anim, "end", 0))};
            last = std::max(last, info.endIndex);
            data->animations.push_back(info);
        }
    if (const Json* tracks = find(t, "tracks"))
        for (const Json& tj : *tracks) {
            Track track;
            track.node = str(tj, "node");
            // An unknown name would give an index past the enum's names, so the property must have
            // passed the check. The same goes for ease below, where an absent key reads as
            // "linear".
            track.property = static_cast<TrackProperty>(indexOf(propertyNames(), str(tj, "property")));
            // Indexing a const JSON object needs the key to exist, so "frames" here and "value"
            // below must be there already.
            for (const Json& kj : tj["frames"]) {
                KeyFrame key;
                key.frame = static_cast<int>(num(kj, "frame", 0));
                key.ease = static_cast<Ease>(indexOf(easeNames(), str(kj, "ease", "linear")));
                const Json& v = kj["value"];
                // A key stores its value by property: x and y for a pair, x alone for a single
                // number, x, y and z for a colour, text for a file name.
                switch (track.property) {
                    case TrackProperty::POSITION:
                    case TrackProperty::SCALE:
                        // A scale may be one number, used for both axes, as on a node.
                        if (v.is_number()) {
                            key.x = key.y = v.get<float>();
                        } else {
                            key.x = f(v[0]);
                            key.y = f(v[1]);
                        }
                        break;
                    case TrackProperty::ROTATION:
                    // Opacity keeps its 0 to 255 scale and its fraction.
                    case TrackProperty::OPACITY: key.x = f(v); break;
                    // A boolean is stored as 1 or 0, as x is a number.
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
    // With an animation ending at 40 and a last key at 55, the duration is 55. A given duration
    // wins even when it is shorter.
    data->duration = has(t, "duration") ? static_cast<int>(num(t, "duration", 0)) : last;
    return data;
}

}  // namespace

// Returns false with the reason in the report's errors. The description is written only after the
// check passes, so a failure leaves it untouched; passing null checks the text without describing
// it.
bool parse(const std::string& text, LayoutReport& report, LayoutDescription* description) {
    // The arguments mean no callback and no exceptions, so bad text gives a discarded value, which
    // carries no message.
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        ErrorCatcher catcher;
        // Parses the text a second time, on failure only, to get the message.
        Json::sax_parse(text, &catcher);
        report.errors.push_back("not valid JSON: " + (catcher.message.empty() ? std::string("unreadable") : catcher.message));
        return false;
    }
    checkDocument(doc, report);
    // Must come before describeNode, which takes required keys and value types for granted.
    if (!report.ok()) return false;
    if (description) {
        description->root = describeNode(doc["root"]);
        const Json* timeline = find(doc, "timeline");
        description->timeline = timeline ? describeTimeline(*timeline) : nullptr;
    }
    return true;
}

}  // namespace engine::editor::layout
