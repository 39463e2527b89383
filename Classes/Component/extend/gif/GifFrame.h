#pragma once
#include <cstdint>

class Bitmap;

namespace gif {

// A frame's display time and its number in the file; an index of all ones means "no frame".
struct FrameData {
    static constexpr uint32_t kNoIndex = 0xFFFFFFFFu;

    FrameData(uint32_t duration, uint32_t index) : m_duration(duration), m_index(index) {}

    uint32_t m_duration;  // milliseconds
    uint32_t m_index;
};

}  // namespace gif

// One composited frame: the decoder's own canvas (not owned, overwritten by the next request)
// and the frame's data.
struct GifFrame {
    GifFrame() = default;
    GifFrame(Bitmap* bm, gif::FrameData data) : m_bm(bm), m_frameData(data) {}

    Bitmap* m_bm = nullptr;
    gif::FrameData m_frameData{gif::FrameData::kNoIndex, gif::FrameData::kNoIndex};
};
