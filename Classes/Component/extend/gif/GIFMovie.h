#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <memory>

#include "GifFrame.h"
#include "GifLineDecoder.h"
#include "Movie.h"

struct GifFileType;

// An animated GIF composited into an RGBA canvas on demand, by time (the Movie interface) or by
// frame number. Loading reads the file with giflib record by record and checks every frame
// descriptor against the raster budgets before anything of its size exists. A frame's pixels are
// decoded only when it is composited, and each line is painted into the canvas as soon as it is
// decoded: the decoder keeps the file's bytes and one buffer for the frame being decoded, not a
// raster per frame. Not reference-counted: the creator deletes it.
class GIFMovie : public Movie {
public:
    // Canvases above this many pixels are refused: the size comes from the file.
    static constexpr size_t kMaxCanvasPixels = size_t(4096) * 4096;
    // Frame sizes come from the file too, and every pixel of a frame costs decoding time each time
    // it is composited: one frame may be as large as the largest canvas, all frames together eight
    // times that.
    static constexpr size_t kMaxFramePixels = kMaxCanvasPixels;
    static constexpr uint64_t kMaxTotalFramePixels = uint64_t(8) * kMaxCanvasPixels;

    // A decoder that has loaded the file, or null.
    static GIFMovie* create(const char* path);

    GIFMovie() = default;
    ~GIFMovie() override;

    // Reads the file through the engine's file utilities and loads it.
    virtual bool init(const char* path);
    // Loads a GIF held in memory (the decoder keeps its own copy of the bytes). The name stands
    // for the file in log lines.
    bool initWithData(const uint8_t* data, size_t size, const char* name = nullptr);

    int getGifCount() const;
    // Frame index composited into the canvas, with its duration; the default frame when the
    // index is out of range. Bypasses the movie time.
    GifFrame getGifFrameByIndex(int index);
    int getCurrentIndex() const { return fCurrIndex; }

    // Display time of a frame in milliseconds (at least 50).
    uint32_t frameDuration(int index) const;

protected:
    bool onGetInfo(Info* info) override;
    bool onSetTime(uint32_t ms) override;
    bool onGetBitmap(Bitmap* bm) override;

    // The loaded file: descriptors, colour maps and extension blocks of every frame (no rasters),
    // for subclasses that inspect it.
    GifFileType* gifFile() const { return fGIF; }

private:
    // What compositing needs of a frame, read once from its graphics control blocks.
    struct FrameInfo {
        size_t rasterOffset = 0;  // file position of the frame's minimum code size byte
        uint32_t duration = 50;
        bool transparent = false;
        int disposal = 0;
        int transparentIndex = -1;
        bool willBeCleared = false;  // some control block asks for disposal 2 or 3
        bool damageLogged = false;
    };
    // The file bytes as giflib reads them while loading.
    struct Input {
        const uint8_t* data = nullptr;
        size_t size = 0;
        size_t pos = 0;
    };

    static int readInput(GifFileType* gif, unsigned char* buffer, int length);

    bool load(std::vector<uint8_t> bytes, const char* name);
    bool readRecords(GifFileType* gif);
    bool readExtension(GifFileType* gif);
    bool skipRaster(GifFileType* gif);
    bool checkFrameBudget(GifFileType* gif, int index, uint64_t* totalPixels);
    void close();
    bool paintsWholeCanvas(int index, const Bitmap& bm) const;
    void disposeFrame(Bitmap* bm, int prev, int cur);
    bool drawFrame(Bitmap* bm, int index);
    void logDamage(int index, const char* why);

    GifFileType* fGIF = nullptr;
    std::vector<uint8_t> fBytes;  // the file: frames are decoded from it when composited
    Input fInput;
    std::unique_ptr<GifLineDecoder> fDecoder;
    std::vector<FrameInfo> fFrames;
    std::vector<uint32_t> fRowOrder;  // frame rows in the order the file holds them
    std::string fName;
    bool fNeedsBackup = false;  // only disposal 3 reads the backup canvas
    int fCurrIndex = -1;
    int fLastDrawIndex = -1;
    Bitmap fBackup;
    // The colour the canvas is erased with before frame 0 and by disposal 2; one per decoder so
    // that decoders of different files do not leak colours into each other.
    Rgba fPaintingColor;
};
