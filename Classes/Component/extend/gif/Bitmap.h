#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Rgba.h"

template <typename T>
inline void TSwap(T& a, T& b) {
    T tmp = a;
    a = b;
    b = tmp;
}

// A canvas of width x height pixels, rows top to bottom, no padding.
class Bitmap {
public:
    Bitmap() = default;
    virtual ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    // Allocates width x height pixels (contents undefined). Only on a bitmap without pixels
    // and with a non-empty size; false (and an assertion report) otherwise or when memory runs out.
    bool allocateBitmap();
    void resetBitmap();

    bool hasData() const { return m_data != nullptr; }
    bool isValid() const { return m_width > 0 && m_hight > 0 && hasData(); }
    size_t getPixelLenth() const { return static_cast<size_t>(m_width) * m_hight; }
    size_t getByteLength() const { return getPixelLenth() * sizeof(Rgba); }
    Rgba* getRGBA() const { return m_data; }
    Rgba* getAddr(uint32_t x, uint32_t y) const { return m_data + static_cast<size_t>(y) * m_width + x; }

    // Fills every pixel; a colour that is not opaque is premultiplied first.
    void eraseColor(Rgba c);
    // Exchanges pixels and size with the other bitmap; nothing is copied.
    void swap(Bitmap& other);

    // A 64 x 64 picture (red, green and blue bands) for checking an upload path; owned by the caller.
    static Bitmap* getDebugBitmap();

    uint32_t m_width = 0;
    uint32_t m_hight = 0;

private:
    Rgba* m_data = nullptr;
};
