#pragma once
#include <cstddef>
#include <cstdint>

#include "GifFrame.h"
#include "Movie.h"

struct GifFileType;

// An animated GIF decoded whole with giflib and composited into an RGBA canvas on demand,
// by time (the Movie interface) or by frame number. Not reference-counted: the creator deletes it.
class GIFMovie : public Movie {
public:
    // Canvases above this many pixels are refused: the size comes from the file.
    static constexpr size_t kMaxCanvasPixels = size_t(4096) * 4096;

    // A decoder that has loaded the file, or null.
    static GIFMovie* create(const char* path);

    GIFMovie() = default;
    ~GIFMovie() override;

    // Reads the file through the engine's file utilities and decodes it.
    virtual bool init(const char* path);
    // Decodes a GIF held in memory; the bytes are not kept.
    bool initWithData(const uint8_t* data, size_t size);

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

    // The decoded file, for subclasses that inspect it.
    GifFileType* gifFile() const { return fGIF; }

private:
    void close();
    void disposeFrameIfNeeded(Bitmap* bm, int prev, int cur);
    void drawFrame(Bitmap* bm, int index) const;

    GifFileType* fGIF = nullptr;
    int fCurrIndex = -1;
    int fLastDrawIndex = -1;
    Bitmap fBackup;
    // The colour the canvas is erased with before frame 0 and by disposal 2; one per decoder so
    // that decoders of different files do not leak colours into each other.
    Rgba fPaintingColor;
};
