// Writes the fuzz target's seed files (made with giflib's encoder) and empties its work folder.
#include <filesystem>
#include <fstream>
#include <string>

#include "../game/gif/GifFixture.h"

using namespace gif_fixture;
namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const fs::path seeds = argv[1], work = argv[2];
    fs::remove_all(work);
    fs::create_directories(work);
    fs::create_directories(seeds);

    std::vector<File> files;
    File simple;
    simple.width = 4;
    simple.height = 3;
    simple.globalMap = rampMap(4);
    simple.frames = {solid(0, 0, 4, 3, 1), solid(1, 1, 2, 1, 2)};
    files.push_back(simple);

    File disposals;
    disposals.width = 6;
    disposals.height = 4;
    disposals.globalMap = rampMap(16);
    disposals.background = 3;
    for (int d = 0; d < 4; ++d) {
        Frame fr = solid(d, d % 3, 3, 2, uint8_t(4 + d));
        fr.disposal = d;
        fr.transparent = d == 1 ? 5 : -1;
        disposals.frames.push_back(fr);
    }
    Frame outside = solid(5, 3, 4, 4, 7);
    outside.localMap = rampMap(8);
    outside.interlace = true;
    disposals.frames.push_back(outside);
    files.push_back(disposals);

    File odd;
    odd.width = 3;
    odd.height = 9;
    odd.globalMap = rampMap(2);
    odd.background = 9;
    Frame inter;
    inter.width = 3;
    inter.height = 9;
    inter.interlace = true;
    inter.rawControl = {{0, 3, 0}, {9, 7, 0, 1}};
    for (int i = 0; i < 27; ++i) inter.pixels.push_back(uint8_t(i % 4));
    odd.frames = {inter};
    files.push_back(odd);

    // Noise: the code table grows through every code width (giflib's encoder clears it when full).
    File noise;
    noise.width = 60;
    noise.height = 40;
    noise.globalMap = rampMap(256);
    Frame grain;
    grain.width = 60;
    grain.height = 40;
    uint32_t state = 99;
    for (int i = 0; i < 60 * 40; ++i) grain.pixels.push_back(uint8_t((state = state * 1664525u + 1013904223u) >> 24));
    noise.frames = {grain};
    files.push_back(noise);

    std::vector<std::vector<uint8_t>> raw;
    // Frame descriptors far beyond the budgets on a small canvas: a 2 GiB raster, then nine
    // 4096 x 4096 rasters in all. Refused before anything of their size is allocated.
    raw.push_back(rawFile(16, 16, {{0, 0, 65535, 32767}}));
    raw.push_back(rawFile(16, 16, std::vector<RawFrame>(9, RawFrame{0, 0, 4096, 4096})));
    // A first frame covering the canvas with a 256-colour map whose pixels stop at once.
    raw.push_back(rawFile(24, 8, {{0, 0, 24, 8}, {4, 2, 30, 3}}, 8));
    // Long runs from an encoder that never clears its table.
    std::vector<uint8_t> runs;
    for (int i = 0; i < 3000; ++i) runs.push_back(uint8_t((i / 7 + i / 130) % 3));
    raw.push_back(rawFile(1, 3000, {{0, 0, 1, 3000, lzwWithoutClear(runs, 2)}}, 2));

    int n = 0;
    auto write = [&](const std::vector<uint8_t>& bytes) {
        std::ofstream(seeds / ("seed" + std::to_string(n++) + ".gif"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    };
    for (const File& f : files) {
        const std::vector<uint8_t> bytes = encode(f);
        if (bytes.empty()) return 1;
        write(bytes);
    }
    for (const auto& bytes : raw) write(bytes);
    return 0;
}
