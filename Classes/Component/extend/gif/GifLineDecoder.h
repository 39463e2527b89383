#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Decodes the LZW-compressed pixels of one GIF frame straight from the file's data sub-blocks, as
// far as the caller asks, so that a frame can be painted into the canvas line by line as it is
// decoded. One decoder serves the frames of a file one after another and keeps one buffer, as
// large as the part of a frame that was asked for.
//
// Codes are read and the table grows exactly as giflib's own decoder does, so well-formed frames
// give the same pixels. A table entry is kept as the place its string was written to in the
// buffer, so each code's pixels are copied in one go instead of traced through the table.
class GifLineDecoder {
public:
    // Starts a frame whose minimum code size byte lies at offset in the file's bytes, which the
    // caller keeps while the frame is read; at most `pixels` pixels will be decoded. False when
    // there is no usable code size.
    bool start(const uint8_t* file, size_t size, size_t offset, size_t pixels);
    // Decodes until the first `count` pixels (in file order, at most the number given to start)
    // are in pixels(). False when the frame's data ends or breaks before that; the pixels
    // decoded so far stay, and the frame is over.
    bool decodeTo(size_t count);
    const uint8_t* pixels() const { return fPixels.data(); }
    // Why the last start or decodeTo failed; empty text when neither did.
    const char* error() const { return fError; }

private:
    static constexpr int kMaxCodes = 4096;
    static constexpr int kMaxCodeBits = 12;

    bool fail(const char* why);

    const uint8_t* fData = nullptr;
    size_t fSize = 0;
    size_t fPos = 0;
    size_t fBlockLeft = 0;  // bytes left in the current data sub-block
    bool fEnded = true;
    uint64_t fBits = 0;
    int fBitCount = 0;

    int fClear = 0;
    int fEnd = 0;
    int fMinCodeBits = 0;
    int fCodeBits = 0;
    int fRunning = 0;  // giflib's running code: decides when the code width grows
    int fMaxCode = 0;
    int fNext = 0;        // the table entry the next string code defines
    int fPrev = -1;       // the previous code; -1 right after a clear
    size_t fPrevPos = 0;  // where the previous code's string starts in the buffer
    size_t fPrevLen = 0;

    uint32_t fOffset[kMaxCodes];
    uint16_t fLength[kMaxCodes];

    std::vector<uint8_t> fPixels;
    size_t fCapacity = 0;  // pixels this frame may decode (the buffer can be larger)
    size_t fCount = 0;     // pixels decoded so far (strings may run past what was asked)

    const char* fError = "";
};
