// Writes the seed corpora of the reader fuzz targets and empties their work folders. Seeds come
// from the built asset tree (layouts, exports, skeletons, atlases, particles, tables, pictures),
// the editor's fixture layouts, pictures and stores made here in the formats' other variants, the
// committed seeds of features the assets do not use (tests/fuzz/seeds/<target>/) and the inputs
// of earlier findings (tests/fuzz/regressions/<target>/).
//   reader_fuzz_seeds <asset tree> <source tree> <output folder>
#include <cstdio>
#include <cstring>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>
#include <png.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "SecretUtility.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

const char* const kTargets[] = {"layout_reader", "armature_reader", "skeleton_json", "atlas_reader",
                                "particle_reader", "csv_reader",      "image_decoder", "user_default"};
// Bigger seeds only slow every run down; the mutations find the same paths from small ones.
constexpr uintmax_t kMaxSeed = 24 * 1024;

fs::path g_out;
int g_failures = 0;

fs::path seeds(const std::string& target) { return g_out / (target + "_seeds"); }

void put(const std::string& target, const std::string& name, const Bytes& bytes) {
    std::ofstream out(seeds(target) / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
        std::cerr << "cannot write seed " << target << "/" << name << "\n";
        ++g_failures;
    }
}

Bytes readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Every file below the tree whose name ends in one of the suffixes, small enough to be a seed.
std::vector<fs::path> assetFiles(const fs::path& tree, std::initializer_list<const char*> suffixes) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(tree, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file() || it->file_size() > kMaxSeed) continue;
        const std::string name = it->path().filename().string();
        for (const char* s : suffixes)
            if (name.size() > std::strlen(s) && name.compare(name.size() - std::strlen(s), std::string::npos, s) == 0)
                found.push_back(it->path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::string seedName(const fs::path& tree, const fs::path& file) {
    std::string rel = fs::relative(file, tree).string();
    for (char& c : rel)
        if (c == '/') c = '_';
    return rel;
}

// A 5 x 4 picture in a libpng format (grey, grey + alpha, RGB, RGBA, colour-mapped, 16-bit).
Bytes png(png_uint_32 format) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = 5;
    image.height = 4;
    image.format = format;
    Bytes pixels(PNG_IMAGE_SIZE(image));
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i * 37 + 11);
    std::vector<png_color> map;
    if (format & PNG_FORMAT_FLAG_COLORMAP) {
        image.colormap_entries = 8;
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] %= 8;
    }
    Bytes colormap(PNG_IMAGE_COLORMAP_SIZE(image), 0x7f);
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(image, size, 0, pixels.data(), 0, colormap.data())) return {};
    Bytes out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, colormap.data())) return {};
    out.resize(size);
    return out;
}

// A 9 x 7 JPEG: colour or grey, baseline or progressive.
Bytes jpeg(bool grey, bool progressive) {
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &mem, &size);
    info.image_width = 9;
    info.image_height = 7;
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 80, TRUE);
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    Bytes row(size_t(info.image_width) * info.input_components);
    while (info.next_scanline < info.image_height) {
        for (size_t i = 0; i < row.size(); ++i) row[i] = uint8_t(i * 29 + info.next_scanline * 41);
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes out(mem, mem + size);
    std::free(mem);
    return out;
}

// A store the store itself wrote, with a value of every type, as the target's raw-file input.
Bytes storeFile(const fs::path& scratch) {
    engine::FileUtils::getInstance()->setWritablePath(scratch.string() + "/");
    engine::UserDefault* ud = engine::UserDefault::getInstance();
    ud->setBoolForKey("kMusicOn", true);
    ud->setIntegerForKey("kUserLiveNumber", 3);
    ud->setFloatForKey("kVolume", 0.75f);
    ud->setDoubleForKey("kLastPlayed", 1.5e9);
    ud->setStringForKey("kPlayerName", "Rocky");
    ud->flush();
    engine::UserDefault::destroyInstance();
    Bytes out{0};  // mode byte: the rest is the file
    const Bytes file = readFile(scratch / engine::UserDefault::kFileName);
    out.insert(out.end(), file.begin(), file.end());
    return file.empty() ? Bytes{} : out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: reader_fuzz_seeds <asset tree> <source tree> <output>\n";
        return 2;
    }
    engine::log::setEcho(false);
    const fs::path tree = argv[1], source = argv[2];
    g_out = argv[3];
    for (const char* t : kTargets) {
        fs::remove_all(g_out / (std::string(t) + "_work"));
        fs::create_directories(g_out / (std::string(t) + "_work"));
        fs::remove_all(seeds(t));
        fs::create_directories(seeds(t));
        for (const char* kind : {"seeds", "regressions"}) {
            const fs::path dir = source / "tests/fuzz" / kind / t;
            if (!fs::is_directory(dir)) continue;
            for (const auto& e : fs::directory_iterator(dir))
                if (e.is_regular_file())
                    fs::copy_file(e.path(), seeds(t) / (std::string(kind) + "_" + e.path().filename().string()));
        }
    }

    auto copyAll = [&](const char* target, std::initializer_list<const char*> suffixes) {
        const auto files = assetFiles(tree, suffixes);
        if (files.empty()) {
            std::cerr << "no " << target << " seeds in " << tree << "\n";
            ++g_failures;
        }
        for (const fs::path& f : files) put(target, seedName(tree, f), readFile(f));
    };
    copyAll("layout_reader", {".csb"});
    for (const fs::path& f : assetFiles(source / "tests/engine/editor/fixtures", {".csb"}))
        put("layout_reader", "fixture_" + f.filename().string(), readFile(f));
    copyAll("armature_reader", {".ExportJson"});
    copyAll("skeleton_json", {".json"});
    copyAll("atlas_reader", {".atlas"});
    copyAll("particle_reader", {".plist"});
    copyAll("image_decoder", {".png", ".jpg", ".jpeg"});

    // Tables: the first byte of the target's input says plain (0) or scrambled (1).
    for (const fs::path& f : assetFiles(tree, {".csv"})) {
        Bytes plain = readFile(f), scrambled = plain;
        SecretUtility::scramble(scrambled);
        plain.insert(plain.begin(), 0);
        scrambled.insert(scrambled.begin(), 1);
        put("csv_reader", seedName(tree, f), plain);
        put("csv_reader", "scrambled_" + seedName(tree, f), scrambled);
    }

    const std::pair<const char*, png_uint_32> pngs[] = {
        {"grey", PNG_FORMAT_GRAY},          {"grey_alpha", PNG_FORMAT_GA},
        {"rgb", PNG_FORMAT_RGB},            {"rgba", PNG_FORMAT_RGBA},
        {"palette", PNG_FORMAT_RGB_COLORMAP}, {"rgba16", PNG_FORMAT_LINEAR_RGB_ALPHA},
    };
    for (const auto& [name, format] : pngs) put("image_decoder", std::string("made_") + name + ".png", png(format));
    put("image_decoder", "made_colour.jpg", jpeg(false, false));
    put("image_decoder", "made_grey.jpg", jpeg(true, false));
    put("image_decoder", "made_progressive.jpg", jpeg(false, true));

    // Stores: one the store wrote, and rows for each table shape the target knows.
    char tmpl[] = "/tmp/bs-fuzz-seeds-XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    put("user_default", "store_written.bin", storeFile(tmpl));
    fs::remove_all(tmpl);
    // Mode byte (odd: rows; bits 1-3 the table shape), then per row: key length (+ 0x80 for a blob
    // key) and key, the type code, the value kind and the value.
    for (uint8_t shape = 0; shape < 8; ++shape) {
        Bytes rows = {uint8_t(1 | (shape << 1)),
                      4, 'k', 'o', 'n', '1', 1, 0, 65,                       // bool true
                      3, 'l', 'v', 'l', 2, 0, 70,                            // integer 6
                      3, 'v', 'o', 'l', 3, 3, 8, 0, 0, 0, 0, 0, 0, 0xe8, 0x3f,  // float 0.75 as 8 bytes
                      4, 'n', 'a', 'm', 'e', 5, 2, 5, 'R', 'o', 'c', 'k', 'y',  // string
                      2, 'd', 'd', 4, 1, 0, 0, 0, 0, 0, 0, 0xf8, 0x3f};  // a real, not a blob
        put("user_default", "rows_shape" + std::to_string(shape) + ".bin", rows);
    }
    for (const char* t : kTargets)
        if (fs::is_empty(seeds(t))) {
            std::cerr << "no seeds for " << t << "\n";
            ++g_failures;
        }
    return g_failures ? 1 : 0;
}
