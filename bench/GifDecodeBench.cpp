// Decoding and compositing a 480 x 480, 60-frame GIF with GIFMovie, against giflib's bare
// DGifSlurp of the same bytes. The goal: compositing adds at most a quarter to giflib's time.
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <cstring>

#include "../tests/game/gif/GifFixture.h"
#include "Component/extend/gif/GIFMovie.h"

namespace {

constexpr int kSide = 480;
constexpr int kFrames = 60;

// Moving rings with a light dither: compresses like a rendered animation, not like flat colour.
const std::vector<uint8_t>& fixtureBytes() {
    static const std::vector<uint8_t> bytes = [] {
        using namespace gif_fixture;
        File f;
        f.width = f.height = kSide;
        f.globalMap = rampMap(256);
        uint32_t noise = 12345;
        for (int i = 0; i < kFrames; ++i) {
            Frame fr;
            fr.width = fr.height = kSide;
            fr.delay = 4;
            fr.disposal = 1;
            fr.pixels.resize(size_t(kSide) * kSide);
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x) {
                    const int dx = x - kSide / 2 - i * 2, dy = y - kSide / 2;
                    noise = noise * 1664525u + 1013904223u;
                    const int dither = (noise >> 29) == 0 ? int(noise >> 24 & 7) : 0;
                    fr.pixels[size_t(y) * kSide + x] = uint8_t(((dx * dx + dy * dy) / 97 + i + dither) & 0xFF);
                }
            f.frames.push_back(std::move(fr));
        }
        return encode(f);
    }();
    return bytes;
}

struct Reader {
    const uint8_t* data;
    size_t size, pos;
};

int readMemory(GifFileType* gif, GifByteType* buf, int len) {
    auto* r = static_cast<Reader*>(gif->UserData);
    const size_t n = std::min(size_t(len), r->size - r->pos);
    std::memcpy(buf, r->data + r->pos, n);
    r->pos += n;
    return int(n);
}

void BM_GiflibSlurp(benchmark::State& state) {
    const auto& bytes = fixtureBytes();
    for (auto _ : state) {
        Reader r{bytes.data(), bytes.size(), 0};
        int err = 0;
        GifFileType* gif = DGifOpen(&r, readMemory, &err);
        if (gif == nullptr || DGifSlurp(gif) != GIF_OK || gif->ImageCount != kFrames)
            state.SkipWithError("slurp failed");
        benchmark::DoNotOptimize(gif->SavedImages);
        DGifCloseFile(gif, &err);
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

void BM_GIFMovieDecodeAndComposite(benchmark::State& state) {
    const auto& bytes = fixtureBytes();
    for (auto _ : state) {
        GIFMovie movie;
        if (!movie.initWithData(bytes.data(), bytes.size())) state.SkipWithError("decode failed");
        for (int i = 0; i < kFrames; ++i) benchmark::DoNotOptimize(movie.getGifFrameByIndex(i).m_bm->getRGBA());
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

// Compositing alone, on a file decoded once: each pass restarts at frame 0.
void BM_GIFMovieCompositeOnly(benchmark::State& state) {
    const auto& bytes = fixtureBytes();
    GIFMovie movie;
    if (!movie.initWithData(bytes.data(), bytes.size())) state.SkipWithError("decode failed");
    for (auto _ : state)
        for (int i = 0; i < kFrames; ++i) benchmark::DoNotOptimize(movie.getGifFrameByIndex(i).m_bm->getRGBA());
    state.SetItemsProcessed(state.iterations() * kFrames);
}

}  // namespace

BENCHMARK(BM_GiflibSlurp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GIFMovieDecodeAndComposite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GIFMovieCompositeOnly)->Unit(benchmark::kMillisecond);
