#include "GifLineDecoder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

bool GifLineDecoder::fail(const char* why) {
    fError = why;
    fEnded = true;
    return false;
}

bool GifLineDecoder::start(const uint8_t* file, size_t size, size_t offset, size_t pixels) {
    fData = file;
    fSize = size;
    fPos = offset;
    fBlockLeft = 0;
    fEnded = false;
    fBits = 0;
    fBitCount = 0;
    fCount = 0;
    fCapacity = pixels;
    fError = "";
    if (file == nullptr || offset >= size) return fail("no pixel data");
    if (pixels > UINT32_MAX) return fail("frame too large");  // table entries keep 32-bit places
    fMinCodeBits = file[fPos++];
    if (fMinCodeBits > 8) return fail("code size above 8 bits");
    // Kept from frame to frame: only a larger frame grows it.
    if (fPixels.size() < pixels) fPixels.resize(pixels);
    fClear = 1 << fMinCodeBits;
    fEnd = fClear + 1;
    fCodeBits = fMinCodeBits + 1;
    fMaxCode = 1 << fCodeBits;
    fRunning = fEnd + 1;
    fNext = fEnd + 1;
    fPrev = -1;
    return true;
}

bool GifLineDecoder::decodeTo(size_t count) {
    count = std::min(count, fCapacity);
    if (fCount >= count) return true;
    if (fEnded) return false;

    // The hot state lives in locals for the loop and goes back into the members on every exit
    // (pixel stores may alias any member, which would reload them after each one).
    uint8_t* const out = fPixels.data();
    const uint8_t* const data = fData;
    const size_t size = fSize, capacity = fCapacity;
    const int clear = fClear, end = fEnd, minCodeBits = fMinCodeBits;
    size_t in = fPos, blockLeft = fBlockLeft;
    size_t pos = fCount;
    uint64_t bits = fBits;
    int bitCount = fBitCount;
    int codeBits = fCodeBits, running = fRunning, maxCode = fMaxCode, next = fNext, prev = fPrev;
    size_t prevPos = fPrevPos, prevLen = fPrevLen;
    const char* why = nullptr;

    while (pos < count) {
        while (bitCount < codeBits) {
            if (blockLeft == 0) {
                // A sub-block of length 0 ends the frame's data.
                if (in >= size || data[in] == 0) break;
                blockLeft = data[in++];
            }
            if (in >= size) break;
            bits |= static_cast<uint64_t>(data[in++]) << bitCount;
            bitCount += 8;
            --blockLeft;
        }
        if (bitCount < codeBits) {
            why = "pixel data ends before the frame is complete";
            break;
        }
        const int code = static_cast<int>(bits & ((1u << codeBits) - 1));
        bits >>= codeBits;
        bitCount -= codeBits;
        // Every code read counts, the first after a clear included, until the table is full.
        if (running < kMaxCodes + 1 && ++running > maxCode && codeBits < kMaxCodeBits) {
            maxCode <<= 1;
            ++codeBits;
        }

        if (code == clear) {
            codeBits = minCodeBits + 1;
            maxCode = 1 << codeBits;
            running = end + 1;
            next = end + 1;
            prev = -1;
            continue;
        }
        if (code == end) {
            why = "end code before the frame is complete";
            break;
        }

        const size_t room = capacity - pos;
        size_t length = 1;
        if (code < clear) {
            out[pos] = static_cast<uint8_t>(code);
        } else if (prev < 0) {
            why = "code outside the table";  // the first code after a clear must be a pixel
            break;
        } else if (code < next || (code == next && next < kMaxCodes)) {
            // A known string was written at its entry's place; the string this code defines is
            // the previous one and that string's first pixel.
            const bool defines = code == next;
            const size_t from = defines ? prevPos : fOffset[code];
            length = defines ? prevLen + 1 : fLength[code];
            const size_t copied = defines ? prevLen : length;
            // The source ends at or before pos, so the copy never overlaps what it writes.
            if (copied <= 16 && room >= 16 && from + 16 <= capacity) {
                uint8_t chunk[16];
                std::memcpy(chunk, out + from, 16);
                std::memcpy(out + pos, chunk, 16);  // bytes past the string are overwritten later
            } else {
                std::memcpy(out + pos, out + from, std::min(copied, room));
            }
            if (defines && prevLen < room) out[pos + prevLen] = out[prevPos];
        } else {
            why = "code outside the table";
            break;
        }

        if (prev >= 0 && next < kMaxCodes) {
            fOffset[next] = static_cast<uint32_t>(prevPos);
            fLength[next] = static_cast<uint16_t>(prevLen + 1);
            ++next;
        }
        prev = code;
        prevPos = pos;
        prevLen = length;
        // A string running past the end of what may be decoded is cut; the frame is then over.
        pos += std::min(length, room);
    }

    fPos = in;
    fBlockLeft = blockLeft;
    fCount = pos;
    fBits = bits;
    fBitCount = bitCount;
    fCodeBits = codeBits;
    fRunning = running;
    fMaxCode = maxCode;
    fNext = next;
    fPrev = prev;
    fPrevPos = prevPos;
    fPrevLen = prevLen;
    return why == nullptr || fail(why);
}
