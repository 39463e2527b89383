// Decoding and compositing GIFs with GIFMovie, against giflib's bare DGifSlurp of the same bytes:
// a 480 x 480 animation of 60 frames, and one large 2048 x 2048 picture. The goal: decoding plus
// compositing every frame takes no longer than giflib's slurp alone.
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <cstring>

#include "../tests/game/gif/GifFixture.h"
#include "Component/extend/gif/GIFMovie.h"

namespace {

// The picture is square, side by side pixels. The frame count also serves as the key by which
// fixtureBytes tells the two fixtures apart.
struct Fixture {
    int side;
    int frames;
};
constexpr Fixture kAnimation{480, 60};
constexpr Fixture kLargePicture{2048, 1};

// Moving rings with a light dither: compresses like a rendered animation, not like flat colour.
std::vector<uint8_t> makeRings(const Fixture& fx) {
    using namespace gif_fixture;
    File f;
    f.width = f.height = fx.side;
    f.globalMap = rampMap(256);
    // A fixed seed makes each run encode the same bytes, so timings stay comparable. The sequence
    // runs on across frames, so the dither is not repeated from one to the next.
    uint32_t noise = 12345;
    for (int i = 0; i < fx.frames; ++i) {
        Frame fr;
        fr.width = fr.height = fx.side;
        fr.delay = 4;
        fr.disposal = 1;
        fr.pixels.resize(size_t(fx.side) * fx.side);
        for (int y = 0; y < fx.side; ++y)
            for (int x = 0; x < fx.side; ++x) {
                // The centre of the rings moves 2 pixels right per frame: at side 480 it is x =
                // 240 in frame 0 and x = 260 in frame 10.
                const int dx = x - fx.side / 2 - i * 2, dy = y - fx.side / 2;
                noise = noise * 1664525u + 1013904223u;
                // The top three bits are all zero for about one pixel in eight; those pixels add 0
                // to 7 from the next bits down, and the rest stay exact.
                const int dither = (noise >> 29) == 0 ? int(noise >> 24 & 7) : 0;
                // 100 pixels from the centre in frame 0, 10000 / 97 gives index 103 before dither.
                // The mask wraps larger sums into 0..255.
                fr.pixels[size_t(y) * fx.side + x] = uint8_t(((dx * dx + dy * dy) / 97 + i + dither) & 0xFF);
            }
        f.frames.push_back(std::move(fr));
    }
    return encode(f);
}

// Both fixtures are built on the first call, whichever is asked for. The benchmarks call this
// before their timed loop, so encoding is not measured.
const std::vector<uint8_t>& fixtureBytes(const Fixture& fx) {
    static const std::vector<uint8_t> animation = makeRings(kAnimation);
    static const std::vector<uint8_t> large = makeRings(kLargePicture);
    return fx.frames == kAnimation.frames ? animation : large;
}

struct Reader {
    const uint8_t* data;
    size_t size, pos;
};

int readMemory(GifFileType* gif, GifByteType* buf, int len) {
    auto* r = static_cast<Reader*>(gif->UserData);
    // Clipping to what is left keeps pos at or below size; at the end of the data the count falls
    // to 0.
    const size_t n = std::min(size_t(len), r->size - r->pos);
    std::memcpy(buf, r->data + r->pos, n);
    r->pos += n;
    return int(n);
}

void giflibSlurp(benchmark::State& state, const Fixture& fx) {
    const auto& bytes = fixtureBytes(fx);
    for (auto _ : state) {
        // A new reader for each pass, because the previous one has been read forward.
        Reader r{bytes.data(), bytes.size(), 0};
        int err = 0;
        GifFileType* gif = DGifOpen(&r, readMemory, &err);
        if (gif == nullptr || DGifSlurp(gif) != GIF_OK || gif->ImageCount != fx.frames)
            state.SkipWithError("slurp failed");
        benchmark::DoNotOptimize(gif->SavedImages);
        DGifCloseFile(gif, &err);
    }
    // Items are frames, so the reported rate is frames per second and compares across the
    // benchmarks.
    state.SetItemsProcessed(state.iterations() * fx.frames);
}

void decodeAndComposite(benchmark::State& state, const Fixture& fx) {
    const auto& bytes = fixtureBytes(fx);
    for (auto _ : state) {
        // Built inside the loop, so each pass pays for decoding again as well as for compositing.
        GIFMovie movie;
        if (!movie.initWithData(bytes.data(), bytes.size())) state.SkipWithError("decode failed");
        for (int i = 0; i < fx.frames; ++i) benchmark::DoNotOptimize(movie.getGifFrameByIndex(i).m_bm->getRGBA());
    }
    state.SetItemsProcessed(state.iterations() * fx.frames);
}

// Compositing on a file loaded once: each pass restarts at frame 0 (an animation that loops).
void compositeOnly(benchmark::State& state, const Fixture& fx) {
    const auto& bytes = fixtureBytes(fx);
    GIFMovie movie;
    // Loaded outside the timed loop, which leaves only the frame requests to be measured.
    if (!movie.initWithData(bytes.data(), bytes.size())) state.SkipWithError("decode failed");
    for (auto _ : state)
        for (int i = 0; i < fx.frames; ++i) benchmark::DoNotOptimize(movie.getGifFrameByIndex(i).m_bm->getRGBA());
    state.SetItemsProcessed(state.iterations() * fx.frames);
}

}  // namespace

BENCHMARK_CAPTURE(giflibSlurp, Animation, kAnimation)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeAndComposite, Animation, kAnimation)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(compositeOnly, Animation, kAnimation)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(giflibSlurp, LargePicture, kLargePicture)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeAndComposite, LargePicture, kLargePicture)->Unit(benchmark::kMillisecond);
