/*
 * Turns skeleton JSON into skeleton data in one pass: bones, then slots, then skins, then
 * animations. The order matters because each section resolves names against the ones read before
 * it, such as a slot's bone or a timeline's slot index. A small reader fetches typed values and
 * remembers the first mismatch, while structural faults return at once. Either way the load gives
 * null with the reason in _error, and the partly built data is discarded. Positions and lengths
 * are multiplied by scale during reading; angles, scale factors and weights are not.
 */
#include "engine/skeleton/SkeletonJson.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/platform/AssetRecord.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

using json = nlohmann::json;

// JSON numbers are doubles; keep them inside float range before narrowing.
float toFloat(const json& v) { return float(std::clamp(v.get<double>(), -1e30, 1e30)); }

// Reads values of the expected kind; the first mismatch is kept as the error and later reads
// give defaults, so a caller checks ok() once per object.
class Reader {
public:
    // An empty message means no error, so a text passed to fail() must not be empty.
    bool ok() const { return _error.empty(); }
    const std::string& error() const { return _error; }
    void fail(const std::string& what) {
        if (_error.empty()) _error = what;
    }

    // An absent key gives the default without an error; a JSON null is present and not a number,
    // so it is an error here, unlike in str().
    float num(const json& o, const char* key, float def) {
        auto it = o.find(key);
        if (it == o.end()) return def;
        if (!it->is_number()) {
            fail(std::string("\"") + key + "\" is not a number");
            return def;
        }
        return toFloat(*it);
    }
    // Null counts as absent, so a file may write a null name and get the default.
    std::string str(const json& o, const char* key, const std::string& def) {
        auto it = o.find(key);
        if (it == o.end() || it->is_null()) return def;
        if (!it->is_string()) {
            fail(std::string("\"") + key + "\" is not a text");
            return def;
        }
        return it->get<std::string>();
    }
    bool boolean(const json& o, const char* key, bool def) {
        auto it = o.find(key);
        if (it == o.end()) return def;
        if (!it->is_boolean()) {
            fail(std::string("\"") + key + "\" is not true or false");
            return def;
        }
        return it->get<bool>();
    }
    // Takes eight hex digits, two per channel, mapped from 0..255 to 0..1: "ff8000ff" gives 1,
    // 128/255 (about 0.5), 0 and 1. A value that is not a text becomes an empty string and fails
    // the length check.
    Color4F color(const json& o, const char* key, const Color4F& def) {
        auto it = o.find(key);
        if (it == o.end()) return def;
        std::string hex = it->is_string() ? it->get<std::string>() : "";
        if (hex.size() != 8 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
            fail(std::string("\"") + key + "\" is not an rrggbbaa colour");
            return def;
        }
        // std::stoul throws on text that is not a number; the digit check above rules that out.
        auto byte = [&](int i) { return float(std::stoul(hex.substr(size_t(i) * 2, 2), nullptr, 16)) / 255.f; };
        return Color4F(byte(0), byte(1), byte(2), byte(3));
    }
    // An array of numbers (empty when absent).
    std::vector<float> floats(const json& o, const char* key) {
        std::vector<float> out;
        auto it = o.find(key);
        if (it == o.end()) return out;
        if (!it->is_array()) {
            fail(std::string("\"") + key + "\" is not a list");
            return out;
        }
        for (const json& v : *it) {
            if (!v.is_number()) {
                fail(std::string("\"") + key + "\" holds a non-number");
                // A partly read list is not returned, so the caller sees either the full list or
                // an empty one.
                return {};
            }
            out.push_back(toFloat(v));
        }
        return out;
    }
    // Null means either absent or of the wrong kind, and only the second sets the error; callers
    // therefore check ok() after the block that uses the result. The pointer refers into the
    // parsed document and is valid as long as that is.
    const json* object(const json& o, const char* key) {
        auto it = o.find(key);
        if (it == o.end()) return nullptr;
        if (!it->is_object()) {
            fail(std::string("\"") + key + "\" is not an object");
            return nullptr;
        }
        return &*it;
    }
    const json* array(const json& o, const char* key) {
        auto it = o.find(key);
        if (it == o.end()) return nullptr;
        if (!it->is_array()) {
            fail(std::string("\"") + key + "\" is not a list");
            return nullptr;
        }
        return &*it;
    }
    // An absent curve and "linear" both keep the default-constructed curve. Four numbers are read
    // as two control points, x before y.
    spCurve curve(const json& frame) {
        spCurve c;
        auto it = frame.find("curve");
        if (it == frame.end()) return c;
        if (it->is_string() && *it == "stepped") {
            c.kind = spCurve::Kind::Stepped;
        } else if (it->is_string() && *it == "linear") {
        } else if (it->is_array() && it->size() == 4 && std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_number(); })) {
            c.kind = spCurve::Kind::Bezier;
            // The control x values are held in 0..1, so a cubic running from 0 to 1 cannot turn
            // back in time. The y values are left free and may overshoot.
            c.cx1 = std::clamp(toFloat((*it)[0]), 0.f, 1.f);
            c.cy1 = toFloat((*it)[1]);
            c.cx2 = std::clamp(toFloat((*it)[2]), 0.f, 1.f);
            c.cy2 = toFloat((*it)[3]);
        } else {
            fail("a curve is neither \"linear\", \"stepped\" nor four numbers");
        }
        return c;
    }

private:
    std::string _error;
};

// A whole number in [0, limit); range first, so no conversion can overflow.
bool isIndex(float v, size_t limit) { return v >= 0.f && v < float(limit) && v == std::floor(v); }

// Checks triangle indexes and appends them as 16-bit values. An empty list passes. On failure the
// output may already hold some indexes, so the caller must drop the mesh.
bool validTriangles(const std::vector<float>& tris, size_t vertexCount, std::vector<uint16_t>* out) {
    if (tris.size() % 3 != 0) return false;
    for (float t : tris) {
        // The cap keeps the narrowing below exact: with 70000 vertices, index 65535 is accepted
        // and 65536 is refused.
        if (!isIndex(t, std::min<size_t>(vertexCount, 65536))) return false;
        out->push_back(uint16_t(t));
    }
    return true;
}

}  // namespace

// Puts the path in front of the parser's message, so a caller can show the error as it stands. The
// load note is marked done only when data came back.
std::unique_ptr<spSkeletonData> spSkeletonJson::readSkeletonDataFile(const std::string& path) {
    AssetLoadNote note(path, "skeleton");
    FileUtils* fu = FileUtils::getInstance();
    if (!fu->isFileExist(path)) {
        _error = "skeleton file not found: " + path;
        return nullptr;
    }
    auto data = readSkeletonData(fu->getStringFromFile(path));
    if (!data) _error = path + ": " + _error;
    else note.done();
    return data;
}

std::unique_ptr<spSkeletonData> spSkeletonJson::readSkeletonData(const std::string& text) {
    // Clears the message of an earlier load, since one reader object can be used several times.
    _error.clear();
    // With exceptions switched off, a syntax error gives a discarded value, which the next check
    // turns into an ordinary failure.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        _error = "not a JSON object";
        return nullptr;
    }
    Reader rd;
    // Stores the reason and yields a null pointer, so that "return fail(...)" ends the load in one
    // statement.
    auto fail = [&](const std::string& what) {
        _error = what;
        return nullptr;
    };
    // Any JSON object would otherwise read as a skeleton with nothing in it.
    if (!root.contains("bones")) return fail("not a skeleton: no \"bones\" section");
    auto data = std::make_unique<spSkeletonData>();
    if (const json* sk = rd.object(root, "skeleton")) {
        data->width = rd.num(*sk, "width", 0.f) * scale;
        data->height = rd.num(*sk, "height", 0.f) * scale;
    }

    // Bones: parents listed before their children.
    if (const json* bones = rd.array(root, "bones")) {
        for (const json& b : *bones) {
            if (!b.is_object()) return fail("a bone is not an object");
            auto bd = std::make_unique<spBoneData>();
            // The index equals the bone's position in data->bones because a bone is appended only
            // once it is complete. Timelines and weighted meshes refer to bones by this number.
            bd->index = int(data->bones.size());
            bd->name = rd.str(b, "name", "");
            if (bd->name.empty()) return fail("a bone has no name");
            // Names must be unique because parents, slots and timelines find bones by name, and a
            // lookup would reach only the first.
            if (data->findBone(bd->name)) return fail("bone " + bd->name + " is listed twice");
            std::string parent = rd.str(b, "parent", "");
            if (!parent.empty()) {
                // The search covers only bones already appended, and this one is not among them
                // yet. A bone thus cannot be its own parent, and cycles cannot arise. A bone
                // without a parent name keeps a null parent.
                bd->parent = data->findBone(parent);
                if (!bd->parent) return fail("bone " + bd->name + ": parent " + parent + " not listed before it");
            }
            bd->length = rd.num(b, "length", 0.f) * scale;
            bd->x = rd.num(b, "x", 0.f) * scale;
            bd->y = rd.num(b, "y", 0.f) * scale;
            bd->rotation = rd.num(b, "rotation", 0.f);
            bd->scaleX = rd.num(b, "scaleX", 1.f);
            bd->scaleY = rd.num(b, "scaleY", 1.f);
            bd->inheritScale = rd.boolean(b, "inheritScale", true);
            bd->inheritRotation = rd.boolean(b, "inheritRotation", true);
            if (!rd.ok()) return fail("bone " + bd->name + ": " + rd.error());
            data->bones.push_back(std::move(bd));
        }
    }
    // Catches a "bones" entry that is not a list: the reader returned null for it and the loop was
    // skipped.
    if (!rd.ok()) return fail(rd.error());
    // A list that is present but empty passes the earlier check for the section, so it is refused
    // here.
    if (data->bones.empty()) return fail("not a skeleton: the \"bones\" section lists no bone");

    if (const json* slots = rd.array(root, "slots")) {
        for (const json& s : *slots) {
            if (!s.is_object()) return fail("a slot is not an object");
            auto sd = std::make_unique<spSlotData>();
            // As with bones, the index is the position in the list; skins and slot timelines store
            // it.
            sd->index = int(data->slots.size());
            sd->name = rd.str(s, "name", "");
            if (sd->name.empty()) return fail("a slot has no name");
            if (data->findSlot(sd->name)) return fail("slot " + sd->name + " is listed twice");
            std::string bone = rd.str(s, "bone", "");
            // Bone names are never empty, so a slot that leaves out its bone finds nothing and
            // fails here.
            sd->boneData = data->findBone(bone);
            if (!sd->boneData) return fail("slot " + sd->name + ": bone not found: " + bone);
            sd->color = rd.color(s, "color", Color4F(1, 1, 1, 1));
            sd->attachmentName = rd.str(s, "attachment", "");
            // A missing blend means normal, while an unknown word fails the load instead of
            // falling back.
            std::string blend = rd.str(s, "blend", "normal");
            if (blend == "normal") sd->blendMode = spBlendMode::Normal;
            else if (blend == "additive") sd->blendMode = spBlendMode::Additive;
            else if (blend == "multiply") sd->blendMode = spBlendMode::Multiply;
            else if (blend == "screen") sd->blendMode = spBlendMode::Screen;
            else return fail("slot " + sd->name + ": unknown blend " + blend);
            if (!rd.ok()) return fail("slot " + sd->name + ": " + rd.error());
            data->slots.push_back(std::move(sd));
        }
    }
    if (!rd.ok()) return fail(rd.error());

    // Skins: skin name -> slot name -> attachment name -> attachment.
    if (const json* skins = rd.object(root, "skins")) {
        // A default nlohmann::json object iterates in key order, so skins are stored sorted by
        // name, not in file order.
        for (const auto& [skinName, slotMap] : skins->items()) {
            if (!slotMap.is_object()) return fail("skin " + skinName + " is not an object");
            auto skin = std::make_unique<spSkin>(skinName);
            for (const auto& [slotName, attachments] : slotMap.items()) {
                int slotIndex = data->findSlotIndex(slotName);
                if (slotIndex < 0) return fail("skin " + skinName + ": slot not found: " + slotName);
                if (!attachments.is_object()) return fail("skin " + skinName + ": slot " + slotName + " is not an object");
                for (const auto& [attName, a] : attachments.items()) {
                    std::string where = "skin " + skinName + ", slot " + slotName + ", attachment " + attName;
                    if (!a.is_object()) return fail(where + ": not an object");
                    std::string type = rd.str(a, "type", "region");
                    // The atlas region is looked up by path, which defaults to the attachment's
                    // name; giving a path lets several names share one region.
                    std::string path = rd.str(a, "path", attName);
                    spAtlasRegion* region = nullptr;
                    // Bounding boxes have no image and skip the lookup, so they load even without
                    // an atlas. The drawable types need their region, and the code below
                    // dereferences it without a further test.
                    if (type == "region" || type == "mesh" || type == "weightedmesh") {
                        region = _atlas ? _atlas->findRegion(path) : nullptr;
                        if (!region) return fail(where + ": region not found in the atlas: " + path);
                    }
                    std::unique_ptr<spAttachment> made;
                    if (type == "region") {
                        auto r = std::make_unique<spRegionAttachment>(attName);
                        r->path = path;
                        r->region = region;
                        r->x = rd.num(a, "x", 0.f) * scale;
                        r->y = rd.num(a, "y", 0.f) * scale;
                        r->rotation = rd.num(a, "rotation", 0.f);
                        r->scaleX = rd.num(a, "scaleX", 1.f);
                        r->scaleY = rd.num(a, "scaleY", 1.f);
                        // Without a size the region's original size is used, and scale applies to
                        // that too: an original width of 64 at scale 0.5 gives 32.
                        r->width = rd.num(a, "width", float(region->originalWidth)) * scale;
                        r->height = rd.num(a, "height", float(region->originalHeight)) * scale;
                        r->color = rd.color(a, "color", Color4F(1, 1, 1, 1));
                        r->displayTexture = region->page ? region->page->rendererObject.get() : nullptr;
                        r->setUVs(region->u, region->v, region->u2, region->v2, region->rotate);
                        // Called last, once position, rotation, scale, size and region have their
                        // final values.
                        r->updateOffset();
                        made = std::move(r);
                    } else if (type == "mesh" || type == "weightedmesh") {
                        std::unique_ptr<spMeshBase> m;
                        std::vector<float> uvs = rd.floats(a, "uvs");
                        std::vector<float> verts = rd.floats(a, "vertices");
                        if (uvs.empty() || uvs.size() % 2 != 0) return fail(where + ": uvs must hold u, v pairs");
                        // Fixes the number of vertices that the positions, the weighted list and
                        // the triangle indexes are checked against: 8 uv values mean 4 vertices.
                        size_t count = uvs.size() / 2;
                        if (type == "mesh") {
                            auto mesh = std::make_unique<spMeshAttachment>(attName);
                            if (verts.size() != uvs.size()) return fail(where + ": one x, y per uv pair expected");
                            for (float& v : verts) v *= scale;
                            mesh->vertices = std::move(verts);
                            m = std::move(mesh);
                        } else {
                            auto wm = std::make_unique<spWeightedMeshAttachment>(attName);
                            // Per vertex: bone count, then bone index, x, y, weight for each bone.
                            size_t i = 0, vertices = 0;
                            // Walks a list whose records differ in length, so i is moved past the
                            // count first and then by 4 for each bone.
                            while (i < verts.size()) {
                                float countValue = verts[i++];
                                // The limit keeps the inner loop inside the list. With 9 values
                                // left to read in all, taking the count leaves 8, and 8 / 4 + 1 =
                                // 3 permits a count of 1 or 2; two bones use exactly those 8
                                // values.
                                if (countValue < 1.f || !isIndex(countValue, (verts.size() - i) / 4 + 1))
                                    return fail(where + ": bad weighted vertex list");
                                int bonesHere = int(countValue);
                                // The bones list mixes counts and indexes, while weights holds x,
                                // y, weight for each bone. A vertex tied to bones 4 and 7 adds 2,
                                // 4, 7 to bones and six numbers to weights.
                                wm->bones.push_back(bonesHere);
                                for (int k = 0; k < bonesHere; ++k, i += 4) {
                                    float bi = verts[i];
                                    if (!isIndex(bi, data->bones.size()))
                                        return fail(where + ": bone index out of range");
                                    wm->bones.push_back(int(bi));
                                    wm->weights.push_back(verts[i + 1] * scale);
                                    wm->weights.push_back(verts[i + 2] * scale);
                                    // The weight is a share, not a length, so scale is left out.
                                    wm->weights.push_back(verts[i + 3]);
                                }
                                ++vertices;
                            }
                            if (vertices != count) return fail(where + ": one weighted vertex per uv pair expected");
                            m = std::move(wm);
                        }
                        // If "triangles" has the wrong kind, the reader gives an empty list, which
                        // passes here; the ok() check after the type branches then refuses the
                        // attachment.
                        if (!validTriangles(rd.floats(a, "triangles"), count, &m->triangles))
                            return fail(where + ": triangles must be vertex index triples");
                        m->path = path;
                        m->region = region;
                        m->regionUVs = std::move(uvs);
                        // Limited to the vertex count before the conversion to int: a hull of 7 on
                        // a mesh with 4 vertices becomes 4.
                        m->hullLength = int(std::clamp(rd.num(a, "hull", 0.f), 0.f, float(count)));
                        m->width = rd.num(a, "width", 0.f) * scale;
                        m->height = rd.num(a, "height", 0.f) * scale;
                        m->color = rd.color(a, "color", Color4F(1, 1, 1, 1));
                        m->regionU = region->u;
                        m->regionV = region->v;
                        m->regionU2 = region->u2;
                        m->regionV2 = region->v2;
                        m->regionRotate = region->rotate;
                        m->displayTexture = region->page ? region->page->rendererObject.get() : nullptr;
                        // Comes after the uvs and the region's rectangle and rotation are stored,
                        // since the texture coordinates depend on both.
                        m->updateUVs();
                        made = std::move(m);
                    } else if (type == "boundingbox") {
                        auto bb = std::make_unique<spBoundingBoxAttachment>(attName);
                        bb->vertices = rd.floats(a, "vertices");
                        // Three points are the least that enclose an area, hence six numbers. A
                        // list the reader rejected comes back empty and fails here as well.
                        if (bb->vertices.size() < 6 || bb->vertices.size() % 2 != 0)
                            return fail(where + ": a bounding box needs three or more x, y points");
                        for (float& v : bb->vertices) v *= scale;
                        made = std::move(bb);
                    } else {
                        return fail(where + ": unknown type " + type);
                    }
                    // One check covers the reads of the whole attachment; defaults given after a
                    // mismatch never reach the skin.
                    if (!rd.ok()) return fail(where + ": " + rd.error());
                    skin->addAttachment(slotIndex, attName, std::move(made));
                }
            }
            // The raw pointer is taken before the move, which would leave skin null. It stays
            // valid because the vector takes over the pointer and the skin itself does not move.
            // Without a skin of this name, defaultSkin remains null.
            if (skinName == "default") data->defaultSkin = skin.get();
            data->skins.push_back(std::move(skin));
        }
    }
    if (!rd.ok()) return fail(rd.error());

    // Animations: name -> {"bones": {bone: {rotate|translate|scale: [frames]}}, "slots": {...}}.
    if (const json* anims = rd.object(root, "animations")) {
        for (const auto& [animName, anim] : anims->items()) {
            if (!anim.is_object()) return fail("animation " + animName + " is not an object");
            auto animation = std::make_unique<spAnimation>();
            animation->name = animName;
            std::string where = "animation " + animName;
            // Frames must come in time order.
            auto frameTime = [&](const json& f, float previous, const std::string& what) -> float {
                if (!f.is_object()) {
                    rd.fail(what + ": a frame is not an object");
                    return 0.f;
                }
                auto it = f.find("time");
                if (it == f.end() || !it->is_number()) {
                    rd.fail(what + ": a frame has no time");
                    return 0.f;
                }
                float t = toFloat(*it);
                if (t < previous || t < 0.f) rd.fail(what + ": frames out of time order");
                return t;
            };
            if (const json* bones = rd.object(anim, "bones")) {
                for (const auto& [boneName, timelines] : bones->items()) {
                    // Timelines store the index, not the name, so a bone the skeleton lacks is
                    // refused while loading.
                    int boneIndex = data->findBoneIndex(boneName);
                    if (boneIndex < 0) return fail(where + ": bone not found: " + boneName);
                    if (!timelines.is_object()) return fail(where + ": bone " + boneName + " is not an object");
                    for (const auto& [kind, frames] : timelines.items()) {
                        std::string what = where + ", bone " + boneName + ", " + kind;
                        if (!frames.is_array()) return fail(what + ": not a list");
                        std::unique_ptr<spCurveTimeline> tl;
                        if (kind == "rotate") {
                            auto r = std::make_unique<spRotateTimeline>();
                            r->boneIndex = boneIndex;
                            float prev = 0.f;
                            for (const json& f : frames) {
                                prev = frameTime(f, prev, what);
                                // Leaves only the frame loop; the check after the timeline
                                // branches turns the error into a failed load.
                                if (!rd.ok()) break;
                                r->addFrame({prev, rd.num(f, "angle", 0.f)}, rd.curve(f));
                            }
                            tl = std::move(r);
                        } else if (kind == "translate" || kind == "scale") {
                            std::unique_ptr<spCurveTimeline> t;
                            // Scale frames are ratios: a missing axis means 1 and the loader's
                            // scale is not applied. Translate frames are distances: at scale 0.5
                            // an x of 10 becomes 5, and a missing axis is 0.
                            float def = kind == "scale" ? 1.f : 0.f, factor = kind == "scale" ? 1.f : scale;
                            if (kind == "scale") {
                                auto s = std::make_unique<spScaleTimeline>();
                                s->boneIndex = boneIndex;
                                t = std::move(s);
                            } else {
                                auto s = std::make_unique<spTranslateTimeline>();
                                s->boneIndex = boneIndex;
                                t = std::move(s);
                            }
                            float prev = 0.f;
                            for (const json& f : frames) {
                                prev = frameTime(f, prev, what);
                                if (!rd.ok()) break;
                                t->addFrame({prev, rd.num(f, "x", def) * factor, rd.num(f, "y", def) * factor},
                                            rd.curve(f));
                            }
                            tl = std::move(t);
                        } else {
                            return fail(what + ": unknown timeline");
                        }
                        if (!rd.ok()) return fail(rd.error());
                        // The animation lasts as long as its longest timeline. This is read before
                        // the push, which moves tl away.
                        animation->duration = std::max(animation->duration, tl->getDuration());
                        // A timeline without frames is valid in the file but is not stored.
                        if (tl->getFrameCount() > 0) animation->timelines.push_back(std::move(tl));
                    }
                }
            }
            if (const json* slots = rd.object(anim, "slots")) {
                for (const auto& [slotName, timelines] : slots->items()) {
                    int slotIndex = data->findSlotIndex(slotName);
                    if (slotIndex < 0) return fail(where + ": slot not found: " + slotName);
                    if (!timelines.is_object()) return fail(where + ": slot " + slotName + " is not an object");
                    for (const auto& [kind, frames] : timelines.items()) {
                        std::string what = where + ", slot " + slotName + ", " + kind;
                        if (!frames.is_array()) return fail(what + ": not a list");
                        float prev = 0.f;
                        if (kind == "attachment") {
                            auto t = std::make_unique<spAttachmentTimeline>();
                            t->slotIndex = slotIndex;
                            for (const json& f : frames) {
                                prev = frameTime(f, prev, what);
                                if (!rd.ok()) break;
                                // Attachment frames take no curve. A missing or null name is
                                // stored as an empty text, and names are not looked up in the
                                // skins here.
                                t->addFrame(prev, rd.str(f, "name", ""));
                            }
                            if (!rd.ok()) return fail(rd.error());
                            animation->duration = std::max(animation->duration, t->getDuration());
                            if (!t->frames.empty()) animation->timelines.push_back(std::move(t));
                        } else if (kind == "color") {
                            auto t = std::make_unique<spColorTimeline>();
                            t->slotIndex = slotIndex;
                            for (const json& f : frames) {
                                prev = frameTime(f, prev, what);
                                if (!rd.ok()) break;
                                Color4F c = rd.color(f, "color", Color4F(1, 1, 1, 1));
                                // The colour is stored as five numbers, time first and then the
                                // four channels in 0..1; a frame without a colour counts as opaque
                                // white.
                                t->addFrame({prev, c.r, c.g, c.b, c.a}, rd.curve(f));
                            }
                            if (!rd.ok()) return fail(rd.error());
                            animation->duration = std::max(animation->duration, t->getDuration());
                            if (t->getFrameCount() > 0) animation->timelines.push_back(std::move(t));
                        } else {
                            return fail(what + ": unknown timeline");
                        }
                    }
                }
            }
            // Catches a "bones" or "slots" entry that is not an object, for which the loops above
            // were skipped.
            if (!rd.ok()) return fail(rd.error());
            // An animation without timelines is still stored, so it can be found by name.
            data->animations.push_back(std::move(animation));
        }
    }
    // Reached with an error when "animations" itself is of the wrong kind; a file that leaves the
    // section out loads normally.
    if (!rd.ok()) return fail(rd.error());
    return data;
}

}  // namespace engine
