/*
 * Finds broken or incomplete game resources by decoding them with the engine's own readers,
 * SDL_mixer and FreeType, and by comparing them with a JSON manifest of what the code needs. The
 * checks walk a tree for files by suffix, add a line of text to a Problems list for what they
 * find, and go on to the next file after a failure. loadManifest supplies the JSON they take, and
 * shownCharacters gathers characters from sources, tables and layouts in the form checkFonts
 * accepts. checkRecord instead follows a tab-separated record of a run and rereads its files with
 * the readers named there. Armature and particle checks go through shared engine state (log
 * capture, autorelease pool, data caches), which they release as they go.
 */
#include "AssetCheck.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/ArmatureDataManager.h"
#include "engine/editor/LayoutReader.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/renderer/Image.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonJson.h"

namespace fs = std::filesystem;

namespace assetcheck {
namespace {

// Compares backwards from the last character, so "Hero.PNG" ends with ".png". The length test has
// to come first: std::equal is given no end for s and would run past its front if the suffix were
// longer.
bool endsWithNoCase(const std::string& s, const std::string& suffix) {
    if (s.size() < suffix.size()) return false;
    return std::equal(suffix.rbegin(), suffix.rend(), s.rbegin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// A file that cannot be opened comes back as an empty string, the same as an empty file, so
// callers that must tell the two apart test for the file first. Binary mode keeps the bytes as
// they are on disk.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Encodes one code point as one to four UTF-8 bytes: a lead byte with the top bits, then six bits
// per following byte. U+00E9 takes the second branch: 0xC0 | 3 is C3 and 0x80 | 0x29 is A9. The
// caller passes a valid code point; the range is not tested here.
std::string utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string describe(char32_t c) {
    // Sixteen bytes are enough: "U+", at most eight hex digits of a 32-bit value and the
    // terminator make eleven.
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    return "'" + utf8(c) + "' (" + code + ")";
}

// Tests the rule's keys in the order size, cell, transparent_border and returns the first one
// broken, worded to follow the file's name. An empty string means the picture passes; a key the
// rule does not have asks for nothing.
std::string imageProblem(const engine::Image& image, const nlohmann::json& rule) {
    const int w = image.getWidth(), h = image.getHeight();
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    if (rule.contains("size")) {
        const int rw = rule["size"][0], rh = rule["size"][1];
        if (w != rw || h != rh) return "is " + size + ", the code needs " + std::to_string(rw) + "x" + std::to_string(rh);
    }
    if (rule.contains("cell")) {
        const int cw = rule["cell"][0], ch = rule["cell"][1];
        const int cells = rule.value("cells", 1);
        // Both sides must divide exactly, and the grid must hold enough cells. A 256x128 picture
        // with 64x64 cells has 4 * 2 = 8, so it passes for cells up to 8, while a 260-pixel width
        // fails on the remainder of 4. The manifest must give cell sides other than zero, since
        // they are divisors.
        if (w % cw != 0 || h % ch != 0 || (w / cw) * (h / ch) < cells)
            return "is " + size + ", not a grid of at least " + std::to_string(cells) + " cells of " +
                   std::to_string(cw) + "x" + std::to_string(ch);
    }
    if (rule.contains("transparent_border")) {
        // Width in pixels of the frame on all four sides that has to be fully transparent.
        const int b = rule["transparent_border"];
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // With b = 2 and w = 64 the border columns are 0, 1, 62 and 63; rows work the same
                // way. An alpha of 1 is already enough to fail, and the scan stops at the first
                // such pixel.
                const bool border = x < b || y < b || x >= w - b || y >= h - b;
                if (border && image.getPixel(x, y).a != 0)
                    return "has an opaque pixel at (" + std::to_string(x) + ", " + std::to_string(y) +
                           ") inside its " + std::to_string(b) + "-pixel transparent border";
            }
    }
    return {};
}

// The mixer needs an open device even to decode; a dummy driver does when there is no sound card.
class Mixer {
public:
    // Goes through three steps, each needing the one before, and returns at the first that fails
    // with the library's error text in _why. The flags record how far it got, so the destructor
    // can undo just that part.
    Mixer() {
        // Has to come before the audio subsystem starts, because SDL reads the variable then. A
        // driver already chosen in the environment is kept.
        if (!SDL_getenv("SDL_AUDIODRIVER")) SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            _why = SDL_GetError();
            return;
        }
        _sdl = true;
        // Mix_Init returns a mask of the decoders that are available, so the MP3 bit is picked out
        // of it.
        if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
            _why = std::string("no MP3 decoder: ") + Mix_GetError();
            return;
        }
        _mix = true;
        // Mix_LoadWAV converts what it decodes to the format of the opened device, so this must
        // succeed before any sound is loaded.
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            _why = Mix_GetError();
            return;
        }
        _open = true;
    }
    // Undoes the steps in reverse order, and skips those that did not succeed. Chunks must be
    // freed before the mixer goes out of scope.
    ~Mixer() {
        if (_open) Mix_CloseAudio();
        if (_mix) Mix_Quit();
        if (_sdl) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    bool ready() const { return _open; }
    const std::string& why() const { return _why; }

private:
    // Each flag is set right after its own step succeeds, so _open implies the other two.
    bool _sdl = false, _mix = false, _open = false;
    std::string _why;
};

// A statement whose text before the literal calls a log or an assert: its texts are for developers.
bool isDiagnostic(const std::string& statementBefore) {
    // Searches anywhere in the statement, so a literal counts as diagnostic even as a later
    // argument: in LOGE("a", "b") both do, because LOGE( stands before each. The pattern is static
    // so that it is compiled once, not for each literal.
    static const std::regex call(R"((\b\w*LOG\w*|\blog\w*|\blog::\w+|\b\w*ASSERT\w*|\bassert|__android_log_\w+)\s*\()");
    return std::regex_search(statementBefore, call);
}

// Decodes the literal whose opening quote is at open; returns the index after its closing quote.
size_t readLiteral(const std::string& s, size_t open, std::string& text) {
    text.clear();
    // The R directly before the quote marks a raw string, in which backslashes and inner quotes
    // are plain text.
    if (open > 0 && s[open - 1] == 'R') {  // raw string: R"delim( ... )delim"
        const size_t paren = s.find('(', open);
        if (paren == std::string::npos) return s.size();
        // The delimiter is what stands between the quote and the parenthesis. For R"x(a"b)x" it is
        // x, so the end looked for is )x" and the quote inside the text does not stop the search.
        const std::string close = ")" + s.substr(open + 1, paren - open - 1) + "\"";
        const size_t end = s.find(close, paren);
        // An unterminated raw string returns the size of the source with text left empty, which
        // ends the caller's scan.
        if (end == std::string::npos) return s.size();
        text = s.substr(paren + 1, end - paren - 1);
        return end + close.size();
    }
    size_t i = open + 1;
    // A line end stops the literal too, so an unpaired quote swallows at most the rest of its
    // line.
    while (i < s.size() && s[i] != '"' && s[i] != '\n') {
        // A backslash that is the very last character has nothing to escape and is kept as it is.
        if (s[i] != '\\' || i + 1 >= s.size()) {
            text += s[i++];
            continue;
        }
        const char e = s[i + 1];
        i += 2;
        switch (e) {
            case 'n': text += '\n'; break;
            case 't': text += '\t'; break;
            case 'r': text += '\r'; break;
            case '0': text += '\0'; break;
            // Takes as many hex digits as follow, as C++ does, and keeps the low byte: \x41 gives
            // 4, then 4 * 16 + 1 = 65, the letter A. Characters spelled as several \x bytes are
            // put together later by decodeUtf8.
            case 'x': {
                unsigned v = 0;
                for (; i < s.size() && std::isxdigit(static_cast<unsigned char>(s[i])); ++i) {
                    const char d = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
                    // Digits sort below letters in ASCII, so one comparison tells them apart; the
                    // digit was lowercased first, so 'a' is the right base for ten to fifteen.
                    v = v * 16 + static_cast<unsigned>(d <= '9' ? d - '0' : d - 'a' + 10);
                }
                text += static_cast<char>(v & 0xFF);
                break;
            }
            default: text += e; break;  // \" \\ \' \?
        }
    }
    // Can be one more than the size when the source ends inside the literal, so the caller must
    // compare with < and not with !=.
    return i + 1;
}

// Prefixes tried between the tree's root and a resource name. A folder carries its own slash
// because inTree adds none there: "ui/" and "a.png" give ui/a.png under the tree.
const char* const kSearchPaths[] = {"", "ui/", "res/"};

// Resolves a name as it is written inside a layout, armature or particle file. A folder of that
// name does not count.
bool inTree(const std::string& tree, const std::string& name) {
    for (const char* sp : kSearchPaths)
        if (fs::is_regular_file(tree + "/" + sp + name)) return true;
    return false;
}

// Walks the whole document and takes strings stored under "text" or "placeholder". When such a key
// holds an object or array instead, the walk goes on into it, so texts nested there are still
// found.
void collectTexts(const nlohmann::json& j, std::vector<std::string>& out) {
    if (j.is_object()) {
        for (const auto& [key, value] : j.items()) {
            if ((key == "text" || key == "placeholder") && value.is_string())
                out.push_back(value.get<std::string>());
            else
                collectTexts(value, out);
        }
    } else if (j.is_array()) {
        for (const auto& v : j) collectTexts(v, out);
    }
}

// The warnings and errors the engine logs while it lives, with the tree's own path taken out so
// that lines name files as the rest of the check does.
class ReaderLog {
public:
    // Notes how many records there are already, so that lines() leaves out those from earlier
    // captures.
    explicit ReaderLog(const std::string& tree) : _tree(tree + "/"), _from(engine::log::captured().size()) {
        engine::log::startCapture();
    }
    // Capture ends with the scope, so callers read lines() or joined() before the object is
    // destroyed and keep it in a block around the one load they watch.
    ~ReaderLog() { engine::log::stopCapture(); }
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        const std::vector<engine::LogRecord> records = engine::log::captured();
        for (size_t i = _from; i < records.size(); ++i) {
            if (records[i].priority < engine::LogPriority::Warn) continue;
            std::string m = records[i].message;
            // Removes each occurrence, turning tree/ui/a.plist into ui/a.plist. The loop ends
            // because _tree holds at least its slash, so each erase shortens the message.
            for (size_t at; (at = m.find(_tree)) != std::string::npos;) m.erase(at, _tree.size());
            out.push_back(m);
        }
        return out;
    }
    std::string joined() const {
        std::string s;
        for (const std::string& l : lines()) s += (s.empty() ? "" : "; ") + l;
        return s;
    }

private:
    std::string _tree;
    // Index of the first captured record that belongs to this object.
    size_t _from;
};

// The names an entry of the manifest lists under key that have() does not know.
void checkNames(const std::string& rel, const nlohmann::json& entry, const char* key, const char* what,
                const std::function<bool(const std::string&)>& have, Problems& problems) {
    // A key the entry does not have gives an empty list and so demands nothing. A value that is
    // not a list of strings makes the JSON library throw.
    for (const std::string& name : entry.value(key, std::vector<std::string>{}))
        if (!have(name)) problems.push_back(rel + ": has no " + what + " \"" + name + "\"");
}

// The checks' main loops visit files that exist, so a listed file that is absent would go
// unnoticed without this separate pass.
void checkListedExist(const std::string& tree, const nlohmann::json& listed, Problems& problems) {
    for (const auto& [rel, entry] : listed.items())
        if (!fs::is_regular_file(tree + "/" + rel)) problems.push_back(rel + ": listed in the manifest but not in the tree");
}

// The tree's files with the suffix and the listed files that are in the tree, sorted.
std::vector<std::string> withListed(const std::string& tree, std::vector<std::string> files, const nlohmann::json& listed) {
    // Lets the manifest bring in files with some other suffix. Those already found are skipped so
    // that no file is checked twice, and absent ones are left to checkListedExist.
    for (const auto& [rel, entry] : listed.items())
        if (std::find(files.begin(), files.end(), rel) == files.end() && fs::is_regular_file(tree + "/" + rel))
            files.push_back(rel);
    std::sort(files.begin(), files.end());
    return files;
}

// Cuts the last extension but keeps the folder: "spine/hero.json" gives "spine/hero", ready for
// another extension to be added.
std::string stem(const std::string& rel) {
    const size_t dot = rel.find_last_of('.');
    return dot == std::string::npos ? rel : rel.substr(0, dot);
}

// Keeps the trailing slash, so a file name can be appended directly: "spine/hero.atlas" gives
// "spine/". A file at the root gives an empty string.
std::string folderOf(const std::string& rel) {
    const size_t slash = rel.find_last_of('/');
    return slash == std::string::npos ? std::string() : rel.substr(0, slash + 1);
}

}  // namespace

// Returns false with the reason in why when the file does not open or parse; manifest is to be
// used only after true.
bool loadManifest(const std::string& path, nlohmann::json& manifest, std::string& why) {
    std::ifstream in(path);
    if (!in) {
        why = "cannot open " + path;
        return false;
    }
    // The last argument turns exceptions off; a syntax error then shows as a discarded value,
    // which is tested next.
    manifest = nlohmann::json::parse(in, nullptr, false);
    if (manifest.is_discarded()) {
        why = path + " is not valid JSON";
        return false;
    }
    return true;
}

// Returns paths relative to the tree with forward slashes on all platforms, because they are
// looked up as keys in the manifest. Sorting keeps the order of problems the same from run to run,
// which directory order does not promise.
std::vector<std::string> treeFiles(const std::string& tree, const std::vector<std::string>& suffixes) {
    std::vector<std::string> out;
    std::error_code ec;
    // The error_code forms do not throw: a tree that is not there gives an empty list, and an
    // error on the way ends the walk with what was found so far.
    for (fs::recursive_directory_iterator it(tree, ec), end; it != end && !ec; it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        const std::string name = it->path().filename().string();
        if (std::any_of(suffixes.begin(), suffixes.end(), [&](const std::string& s) { return endsWithNoCase(name, s); }))
            out.push_back(fs::relative(it->path(), tree).generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

Problems checkImages(const std::string& tree, const nlohmann::json& manifest) {
    Problems problems;
    const nlohmann::json rules = manifest.value("images", nlohmann::json::object());
    for (const std::string& rel : treeFiles(tree, {".png", ".jpg", ".jpeg"})) {
        const std::string bytes = readFile(tree + "/" + rel);
        // The handle must take hold of the picture before the pool is cleared, or nothing would
        // keep it alive. Clearing for each file stops pictures from piling up over a large tree.
        engine::RefPtr<engine::Image> image(engine::Image::create());
        engine::AutoreleasePool::getInstance()->clear();  // the handle keeps the one picture alive
        if (!image->initWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) {
            problems.push_back(rel + ": does not decode");
            continue;
        }
        // Decoding can succeed without giving any pixels, and the rules below assume a picture
        // with an area.
        if (image->getWidth() <= 0 || image->getHeight() <= 0) {
            problems.push_back(rel + ": is empty");
            continue;
        }
        if (rules.contains(rel)) {
            const std::string p = imageProblem(*image, rules[rel]);
            if (!p.empty()) problems.push_back(rel + ": " + p);
        }
    }
    for (const auto& [rel, rule] : rules.items())
        if (!fs::is_regular_file(tree + "/" + rel)) problems.push_back(rel + ": listed in the manifest but not in the tree");
    return problems;
}

Problems checkSounds(const std::string& tree) {
    Problems problems;
    const std::vector<std::string> sounds = treeFiles(tree, {".mp3"});
    // Returns before the mixer is made, so a tree without sounds can be checked where audio cannot
    // start.
    if (sounds.empty()) return problems;
    Mixer mixer;
    // One line stands for all the sounds here, since none of them can be judged without the mixer.
    if (!mixer.ready()) return {"cannot open the mixer to decode sounds: " + mixer.why()};
    for (const std::string& rel : sounds) {
        Mix_Chunk* chunk = Mix_LoadWAV((tree + "/" + rel).c_str());
        if (!chunk) {
            problems.push_back(rel + ": does not decode: " + Mix_GetError());
            continue;
        }
        // alen is the length in bytes after decoding, so this catches a file that is accepted but
        // holds no audio.
        if (chunk->alen == 0) problems.push_back(rel + ": decodes to no samples");
        Mix_FreeChunk(chunk);
    }
    return problems;
}

// Asks each font for a glyph for each of the characters and reports one line per font. If FreeType
// itself does not start, that is the single problem returned.
Problems checkFonts(const std::string& tree, const std::u32string& characters) {
    Problems problems;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return {"FreeType does not start"};
    for (const std::string& rel : treeFiles(tree, {".ttf", ".ttc", ".otf"})) {
        FT_Face face = nullptr;
        // Face 0 is the one opened, so for a .ttc collection the first font in it is the one
        // tested.
        if (FT_New_Face(library, (tree + "/" + rel).c_str(), 0, &face) != 0) {
            problems.push_back(rel + ": FreeType cannot open it");
            continue;
        }
        std::vector<char32_t> missing;
        // FreeType answers with index 0 when the font's character map has no entry for a
        // character.
        for (char32_t c : characters)
            if (FT_Get_Char_Index(face, c) == 0) missing.push_back(c);
        // Released before the early continue below, so a complete font and an incomplete one both
        // free their face.
        FT_Done_Face(face);
        if (missing.empty()) continue;
        std::string list;
        // Names at most twelve characters and counts the rest: with 15 missing the line ends in
        // "and 3 more".
        for (size_t i = 0; i < missing.size() && i < 12; ++i) list += (i ? ", " : "") + describe(missing[i]);
        if (missing.size() > 12) list += " and " + std::to_string(missing.size() - 12) + " more";
        problems.push_back(rel + ": no glyph for " + list);
    }
    FT_Done_FreeType(library);
    return problems;
}

// Joins the .csb files with listed files of any suffix that exist, each once and in sorted order.
// checkLayouts uses this same list.
std::vector<std::string> layoutFiles(const std::string& tree, const nlohmann::json& manifest) {
    std::vector<std::string> files = treeFiles(tree, {".csb"});
    const nlohmann::json listed = manifest.value("layouts", nlohmann::json::object());
    for (const auto& [rel, entry] : listed.items())
        if (std::find(files.begin(), files.end(), rel) == files.end() && fs::is_regular_file(tree + "/" + rel))
            files.push_back(rel);
    std::sort(files.begin(), files.end());
    return files;
}

Problems checkLayouts(const std::string& tree, const nlohmann::json& manifest) {
    Problems problems;
    const nlohmann::json wanted = manifest.value("layouts", nlohmann::json::object());
    for (const std::string& rel : layoutFiles(tree, manifest)) {
        const engine::editor::LayoutReport report = engine::editor::LayoutReader::checkFile(tree + "/" + rel);
        for (const std::string& e : report.errors) problems.push_back(rel + ": " + e);
        for (const std::string& w : report.warnings) problems.push_back(rel + ": warning: " + w);
        // What an unreadable layout holds cannot be relied on, so its lists are not compared; its
        // errors are already in the problems.
        if (!report.ok()) continue;
        for (const std::string& file : report.files)
            if (!inTree(tree, file)) problems.push_back(rel + ": names \"" + file + "\", which is not in the tree");
        // The tests above apply to each readable layout; those below need an entry in the
        // manifest.
        if (!wanted.contains(rel)) continue;
        for (const std::string& name : wanted[rel].value("nodes", std::vector<std::string>{})) {
            const bool found = std::any_of(report.nodes.begin(), report.nodes.end(),
                                           [&](const auto& n) { return n.name == name; });
            if (!found) problems.push_back(rel + ": has no node \"" + name + "\"");
        }
        for (const std::string& name : wanted[rel].value("timelines", std::vector<std::string>{})) {
            const bool found = std::any_of(report.animations.begin(), report.animations.end(),
                                           [&](const auto& a) { return a.name == name; });
            if (!found) problems.push_back(rel + ": has no timeline animation \"" + name + "\"");
        }
        // A code that steps to a frame of an animation (a button frozen at frame 30 of "standby")
        // needs that many frames in it.
        const nlohmann::json frameNeeds = wanted[rel].value("timeline_frames", nlohmann::json::object());
        for (const auto& [name, needed] : frameNeeds.items()) {
            // A name that matches no animation passes silently here; the "timelines" list is what
            // demands that it exists. Animations that share the name are each measured.
            for (const auto& a : report.animations) {
                if (a.name != name) continue;
                // Both ends belong to the animation: from 10 to 39 is 39 - 10 + 1 = 30 frames.
                const int frames = a.endIndex - a.startIndex + 1;
                if (frames < needed.get<int>())
                    problems.push_back(rel + ": timeline animation \"" + name + "\" has " + std::to_string(frames) +
                                       " frames, the code needs " + std::to_string(needed.get<int>()));
            }
        }
    }
    for (const auto& [rel, entry] : wanted.items())
        if (!fs::is_regular_file(tree + "/" + rel)) problems.push_back(rel + ": listed in the manifest but not in the tree");
    return problems;
}

// Takes the layout's content, not its path. Content that is not JSON gives an empty list, so such
// a layout adds no characters.
std::vector<std::string> layoutTexts(const std::string& layoutJson) {
    std::vector<std::string> out;
    const nlohmann::json j = nlohmann::json::parse(layoutJson, nullptr, false);
    if (!j.is_discarded()) collectTexts(j, out);
    return out;
}

// Decodes leniently: bytes that form no valid sequence are left out and decoding goes on, so one
// bad byte does not lose the rest of the text.
std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte tell how many bytes follow: 110 means one, 1110 two,
        // 11110 three. A continuation byte in lead position gives -1 and is skipped below.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        // The second test catches a sequence cut off by the end of the text, so the loop below
        // cannot read beyond it.
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
            ++i;
            continue;
        }
        // Masks the length bits off the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
        // following bytes. For E4 BD A0 that leaves 4, then 4 << 6 | 0x3D = 0x13D, then 0x13D << 6
        // | 0x20 = 0x4F60.
        char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((n & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (n & 0x3F);
        }
        // Steps over the lead byte alone, so a good character that begins right after it is still
        // decoded.
        if (!ok) {
            ++i;
            continue;
        }
        out += c;
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// Scans C++ source one token at a time, without a full parser, and returns the string literals
// that are not arguments of a log or assert. From LOGE("bad"); label("Hi"); it keeps just Hi.
std::vector<std::string> shownLiterals(const std::string& s) {
    std::vector<std::string> out;
    // Start of the current statement; the text from here to a literal is what isDiagnostic looks
    // at.
    size_t statement = 0;
    for (size_t i = 0; i < s.size();) {
        const char c = s[i];
        const char next = i + 1 < s.size() ? s[i + 1] : '\0';
        // Comments are skipped whole, so quotes and apostrophes in them do not open literals.
        if (c == '/' && next == '/') {
            i = s.find('\n', i);
            if (i == std::string::npos) break;
        } else if (c == '/' && next == '*') {
            i = s.find("*/", i + 2);
            if (i == std::string::npos) break;
            i += 2;
        } else if (c == '\'') {
            // Character literals are passed over so that '"' does not start a string. A backslash
            // takes the next character with it, which keeps '\'' in one piece.
            for (++i; i < s.size() && s[i] != '\'' && s[i] != '\n'; ++i)
                if (s[i] == '\\') ++i;
            ++i;
        } else if (c == '"') {
            std::string text;
            const size_t end = readLiteral(s, i, text);
            // Even a dropped literal has to be read to its end first, or its closing quote would
            // be taken for the start of another.
            if (!isDiagnostic(s.substr(statement, i - statement))) out.push_back(text);
            i = end;
        } else if (c == '#') {
            // Preprocessor lines (#include "x.h") name files, not texts.
            const size_t lineStart = s.rfind('\n', i);
            const size_t from = lineStart == std::string::npos ? 0 : lineStart + 1;
            // A # begins a directive when nothing but blanks stands before it on its line;
            // elsewhere it is an ordinary character.
            if (s.find_first_not_of(" \t", from) == i) {
                i = s.find('\n', i);
                if (i == std::string::npos) break;
                // Moves the statement past the directive, so a #define of a logging macro does not
                // make the next literal look like a log text.
                statement = i;
            } else {
                ++i;
            }
        } else {
            // Braces end a statement as well as semicolons, so a log call in one block does not
            // hide the texts of the next.
            if (c == ';' || c == '{' || c == '}') statement = i + 1;
            ++i;
        }
    }
    return out;
}

// Collects into a set, so the result has each character once and in ascending order.
std::u32string shownCharacters(const std::string& classesDir, const std::string& tree) {
    std::set<char32_t> chars;
    // Printable ASCII, 0x20 to 0x7E, is included from the start, which covers numbers and other
    // text put together at run time that no literal holds.
    for (char32_t c = 0x20; c < 0x7F; ++c) chars.insert(c);
    auto add = [&](const std::string& text) {
        // Line breaks, tabs and other control characters are dropped, because fonts are not
        // expected to have glyphs for them.
        for (char32_t c : decodeUtf8(text))
            if (c >= 0x20 && c != 0x7F) chars.insert(c);
    };
    for (const std::string& rel : treeFiles(classesDir, {".cpp", ".h"}))
        for (const std::string& literal : shownLiterals(readFile(classesDir + "/" + rel))) add(literal);
    // Tables are taken whole, separators included, whereas layouts below give just their text
    // fields.
    for (const std::string& rel : treeFiles(tree, {".csv"})) add(readFile(tree + "/" + rel));
    for (const std::string& rel : treeFiles(tree, {".csb"}))
        for (const std::string& t : layoutTexts(readFile(tree + "/" + rel))) add(t);
    return std::u32string(chars.begin(), chars.end());
}

}  // namespace assetcheck

namespace assetcheck {

// Loads each armature file through the shared manager, takes handles on what it made, removes the
// file from the manager and then compares the handles with the manifest.
Problems checkArmatures(const std::string& tree, const nlohmann::json& manifest) {
    Problems problems;
    const nlohmann::json wanted = manifest.value("armatures", nlohmann::json::object());
    engine::ArmatureDataManager* manager = engine::ArmatureDataManager::getInstance();
    for (const std::string& rel : withListed(tree, treeFiles(tree, {".exportjson"}), wanted)) {
        // The reader's objects are autoreleased; the handles below keep what is looked at.
        engine::AutoreleasePool::getInstance()->clear();
        const std::string path = tree + "/" + rel;
        std::vector<engine::RefPtr<engine::ArmatureData>> armatures;
        std::vector<engine::RefPtr<engine::AnimationData>> animations;
        {
            // Lives in its own block so that capture covers the load and nothing after it.
            ReaderLog log(tree);
            if (!manager->addArmatureFileInfo(path)) {
                problems.push_back(rel + ": does not load: " + log.joined());
                continue;
            }
            for (const std::string& line : log.lines()) problems.push_back(rel + ": warning: " + line);
        }
        // The reader says which armatures it made only by name: the names come from the file.
        const nlohmann::json root = nlohmann::json::parse(readFile(path), nullptr, false);
        for (const auto& a : root.value("armatures", nlohmann::json::array())) {
            const std::string name = a.is_object() ? a.value("name", std::string()) : std::string();
            // Handles are taken while the file is still registered. The animations of an armature
            // are looked up under the armature's own name.
            if (engine::ArmatureData* data = manager->getArmatureData(name)) {
                armatures.emplace_back(data);
                if (engine::AnimationData* animation = manager->getAnimationData(name)) animations.emplace_back(animation);
            }
        }
        // Comes after the handles are taken, so the data stays alive for the tests below whatever
        // the manager lets go of.
        manager->removeArmatureFileInfo(path);

        for (const auto& armature : armatures)
            for (const auto& bone : armature->getBones())
                for (const engine::DisplayData& display : bone->displays) {
                    // Empty names and absolute paths are not looked up; other names must be found
                    // under one of the search paths.
                    if (display.name.empty() || display.name.front() == '/' || inTree(tree, display.name)) continue;
                    problems.push_back(rel + ": bone \"" + bone->name + "\" shows \"" + display.name +
                                       "\", which is not in the tree");
                }
        if (!wanted.contains(rel)) continue;
        const nlohmann::json& entry = wanted[rel];
        // The answers are for the file as a whole: a bone or movement counts as present when any
        // one of its armatures or animations has it.
        checkNames(rel, entry, "armatures", "armature", [&](const std::string& n) {
            return std::any_of(armatures.begin(), armatures.end(), [&](const auto& a) { return a->name == n; });
        }, problems);
        checkNames(rel, entry, "bones", "bone", [&](const std::string& n) {
            return std::any_of(armatures.begin(), armatures.end(), [&](const auto& a) { return a->getBoneData(n); });
        }, problems);
        checkNames(rel, entry, "movements", "movement", [&](const std::string& n) {
            return std::any_of(animations.begin(), animations.end(), [&](const auto& a) { return a->getMovement(n); });
        }, problems);
    }
    checkListedExist(tree, wanted, problems);
    engine::AutoreleasePool::getInstance()->clear();
    // Drops the singleton, so a later check starts with a manager of its own. The manager pointer
    // above must not be used after this.
    engine::ArmatureDataManager::destroyInstance();
    return problems;
}

// Works in two passes: first each atlas by itself with its page pictures, then each skeleton
// together with the atlas it needs.
Problems checkSkeletons(const std::string& tree, const nlohmann::json& manifest) {
    Problems problems;
    const nlohmann::json wanted = manifest.value("skeletons", nlohmann::json::object());
    for (const std::string& rel : treeFiles(tree, {".atlas"})) {
        std::string why;
        auto atlas = engine::spAtlas::createFromText(readFile(tree + "/" + rel), tree + "/" + folderOf(rel), false, &why);
        if (!atlas) {
            problems.push_back(rel + ": does not read: " + why);
            continue;
        }
        for (const auto& page : atlas->pages)
            if (!fs::is_regular_file(tree + "/" + folderOf(rel) + page->name))
                problems.push_back(rel + ": page picture \"" + page->name + "\" is not beside it");
    }
    // Skeletons: beside an atlas of their name, and those listed.
    std::vector<std::pair<std::string, std::string>> skeletons;  // file, atlas
    for (const std::string& rel : treeFiles(tree, {".json"})) {
        // Listed files are added by the loop after this one; taking them here too would check them
        // twice. Other .json files count as skeletons when an atlas of the same stem is beside
        // them, so plain data files are left alone.
        if (wanted.contains(rel)) continue;
        if (fs::is_regular_file(tree + "/" + stem(rel) + ".atlas")) skeletons.emplace_back(rel, stem(rel) + ".atlas");
    }
    // An entry can name its atlas, as a path from the tree's root. Without one, "spine/hero.json"
    // is paired with "spine/hero.atlas".
    for (const auto& [rel, entry] : wanted.items())
        if (fs::is_regular_file(tree + "/" + rel)) skeletons.emplace_back(rel, entry.value("atlas", stem(rel) + ".atlas"));
    std::sort(skeletons.begin(), skeletons.end());
    for (const auto& [rel, atlasRel] : skeletons) {
        if (!fs::is_regular_file(tree + "/" + atlasRel)) {
            problems.push_back(rel + ": its atlas \"" + atlasRel + "\" is not in the tree");
            continue;
        }
        // The atlas is declared before the reader and the data, so it is destroyed after both of
        // them.
        auto atlas = engine::spAtlas::createFromText(readFile(tree + "/" + atlasRel), tree + "/" + folderOf(atlasRel), false);
        if (!atlas) continue;  // told above
        engine::spSkeletonJson reader(atlas.get());
        std::unique_ptr<engine::spSkeletonData> data = reader.readSkeletonDataFile(tree + "/" + rel);
        if (!data) {
            std::string why = reader.getError();
            // Takes the tree's path out of the reader's message, as ReaderLog does for logged
            // lines.
            for (size_t at; (at = why.find(tree + "/")) != std::string::npos;) why.erase(at, tree.size() + 1);
            problems.push_back(rel + ": does not read with \"" + atlasRel + "\": " + why);
            continue;
        }
        if (!wanted.contains(rel)) continue;
        const nlohmann::json& entry = wanted[rel];
        checkNames(rel, entry, "bones", "bone", [&](const std::string& n) { return data->findBone(n) != nullptr; }, problems);
        checkNames(rel, entry, "slots", "slot", [&](const std::string& n) { return data->findSlot(n) != nullptr; }, problems);
        checkNames(rel, entry, "skins", "skin", [&](const std::string& n) { return data->findSkin(n) != nullptr; }, problems);
        checkNames(rel, entry, "animations", "animation",
                   [&](const std::string& n) { return data->findAnimation(n) != nullptr; }, problems);
    }
    checkListedExist(tree, wanted, problems);
    return problems;
}

Problems checkParticles(const std::string& tree, const nlohmann::json& manifest) {
    Problems problems;
    const nlohmann::json listed = manifest.value("particles", nlohmann::json::object());
    for (const std::string& rel : withListed(tree, treeFiles(tree, {".plist"}), listed)) {
        const std::string path = tree + "/" + rel;
        std::shared_ptr<const engine::ParticleDescription> description;
        {
            ReaderLog log(tree);
            description = engine::ParticleDescription::load(path);
            // Clears the cached entry whether or not the load worked; the shared pointer keeps
            // this description alive for the texture test.
            engine::ParticleSystem::removeCachedDescription(path);
            if (!description) {
                problems.push_back(rel + ": does not load: " + log.joined());
                continue;
            }
            for (const std::string& line : log.lines()) problems.push_back(rel + ": warning: " + line);
        }
        // Resolved beside the description when it is there; otherwise a resource name.
        const std::string& texture = description->texture;
        // A description without a texture name, or with an absolute path, is not looked up in the
        // tree.
        if (!texture.empty() && texture.front() != '/' && !inTree(tree, texture))
            problems.push_back(rel + ": names \"" + texture + "\", which is not in the tree");
    }
    checkListedExist(tree, listed, problems);
    return problems;
}

namespace {

// Why the file does not read with the reader the record names; empty when it does.
std::string rereadProblem(const std::string& reader, const std::string& path, const std::string& tree) {
    // Tested before the reader is chosen, because for readers not handled below it is the one
    // thing demanded.
    if (!fs::is_regular_file(path)) return "is not there";
    if (reader == "image") {
        const std::string bytes = readFile(path);
        engine::RefPtr<engine::Image> image(engine::Image::create());
        engine::AutoreleasePool::getInstance()->clear();
        return image->initWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())
                   ? ""
                   : "does not decode";
    }
    if (reader == "layout" || reader == "timeline") {
        const engine::editor::LayoutReport report = engine::editor::LayoutReader::checkFile(path);
        // Gives the first error alone, since the answer becomes part of a single line in
        // checkRecord.
        return report.ok() ? "" : "does not read: " + (report.errors.empty() ? std::string() : report.errors.front());
    }
    if (reader == "sound") {
        // Opened and closed again for each recorded sound. The returned text is built before the
        // mixer is destroyed, so the error message is still there to copy.
        Mixer mixer;
        if (!mixer.ready()) return "cannot be decoded here: " + mixer.why();
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) return std::string("does not decode: ") + Mix_GetError();
        Mix_FreeChunk(chunk);
        return "";
    }
    if (reader == "particle") {
        ReaderLog log(tree);
        const bool ok = engine::ParticleDescription::load(path) != nullptr;
        engine::ParticleSystem::removeCachedDescription(path);
        return ok ? "" : "does not load: " + log.joined();
    }
    if (reader == "armature") {
        engine::ArmatureDataManager* manager = engine::ArmatureDataManager::getInstance();
        ReaderLog log(tree);
        // The result is kept so that the file can be removed from the manager on success and
        // failure alike before returning.
        const bool ok = manager->addArmatureFileInfo(path);
        manager->removeArmatureFileInfo(path);
        engine::AutoreleasePool::getInstance()->clear();
        return ok ? "" : "does not load: " + log.joined();
    }
    if (reader == "atlas") {
        std::string why;
        return engine::spAtlas::createFromText(readFile(path), fs::path(path).parent_path().string(), false, &why)
                   ? ""
                   : "does not read: " + why;
    }
    if (reader == "skeleton") {
        // The skeleton needs its atlas to resolve attachments: the one beside it.
        const std::string atlasPath = fs::path(path).replace_extension(".atlas").string();
        auto atlas = engine::spAtlas::createFromText(readFile(atlasPath), fs::path(path).parent_path().string(), false);
        if (!atlas) return "has no atlas beside it that reads";
        engine::spSkeletonJson json(atlas.get());
        return json.readSkeletonDataFile(path) ? "" : "does not read: " + json.getError();
    }
    if (reader == "font") {
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0) return "cannot be opened here: FreeType does not start";
        FT_Face face = nullptr;
        const bool ok = FT_New_Face(library, path.c_str(), 0, &face) == 0;
        // A face exists just when opening worked, while the library is released in both cases.
        if (ok) FT_Done_Face(face);
        FT_Done_FreeType(library);
        return ok ? "" : "FreeType cannot open it";
    }
    // Tables and animations are read whole by the game's own code: being there is what they need.
    return "";
}

}  // namespace

// Each line holds a verdict, a reader and a path. Verdicts other than "ok" are reported as they
// stand; files that were fine during the run are read again to see whether they still are.
Problems checkRecord(const std::string& tree, const std::string& recordFile) {
    std::ifstream in(recordFile);
    if (!in) return {recordFile + ": the asset record cannot be read"};
    Problems problems;
    std::string line;
    // Counts from 1 and also counts malformed lines, so the number in a message matches the line
    // in a text editor.
    for (int n = 1; std::getline(in, line); ++n) {
        // A missing first tab makes b npos too, so one test below covers both. In
        // "ok<TAB>image<TAB>ui/a.png" the tabs are at 2 and 8, so the reader is the 8 - 2 - 1 = 5
        // characters from 3. Further tabs stay in the path.
        const size_t a = line.find('\t'), b = a == std::string::npos ? a : line.find('\t', a + 1);
        if (b == std::string::npos) {
            problems.push_back(recordFile + ":" + std::to_string(n) + ": not \"verdict<TAB>reader<TAB>path\"");
            continue;
        }
        const std::string verdict = line.substr(0, a), reader = line.substr(a + 1, b - a - 1), rel = line.substr(b + 1);
        if (verdict != "ok") {
            problems.push_back(rel + ": the " + reader + " reader found it " + verdict + " during the run");
            continue;
        }
        // An absolute path in the record is used as it is; others are taken from the tree's root.
        const std::string path = !rel.empty() && rel.front() == '/' ? rel : tree + "/" + rel;
        const std::string why = rereadProblem(reader, path, tree);
        if (!why.empty()) problems.push_back(rel + ": read during the run, but " + why);
    }
    return problems;
}

}  // namespace assetcheck
