/*
 * Manages one raw pixel block for a canvas whose size callers set in the public fields before
 * allocating. Fills and addressing trust those fields, so the size must not change while pixels
 * are held.
 */
#include "Bitmap.h"

#include <algorithm>
#include <new>

#include "engine/base/Log.h"

Bitmap::~Bitmap() { resetBitmap(); }

bool Bitmap::allocateBitmap() {
    ENGINE_ASSERT(m_data == nullptr && getPixelLenth() > 0, "m_data == NULL && m_width * m_hight > 0");
    if (m_data != nullptr || getPixelLenth() == 0) return false;
    // Raw storage: the pixels are written before they are read, and filling a large canvas only
    // to overwrite it costs as much as compositing it.
    m_data = static_cast<Rgba*>(::operator new[](getByteLength(), std::nothrow));
    if (m_data == nullptr) {
        ENGINE_LOGE("Bitmap: no memory for %ux%u pixels", m_width, m_hight);
        return false;
    }
    return true;
}

void Bitmap::resetBitmap() {
    ::operator delete[](m_data);
    // Null lets allocateBitmap run again and makes a repeated reset harmless; the size is kept.
    m_data = nullptr;
}

void Bitmap::eraseColor(Rgba c) {
    // Opaque colours skip this because the shift divides by 256: 255 * 255 >> 8 is 254. Red 200 at
    // alpha 128 becomes 100.
    if (c.alpha != 255) {
        c.red = static_cast<uint8_t>((c.red * c.alpha) >> 8);
        c.green = static_cast<uint8_t>((c.green * c.alpha) >> 8);
        c.blue = static_cast<uint8_t>((c.blue * c.alpha) >> 8);
    }
    if (m_data != nullptr) std::fill(m_data, m_data + getPixelLenth(), c);
}

void Bitmap::swap(Bitmap& other) {
    TSwap(m_data, other.m_data);
    TSwap(m_width, other.m_width);
    TSwap(m_hight, other.m_hight);
}

Bitmap* Bitmap::getDebugBitmap() {
    Bitmap* bm = new Bitmap();
    bm->m_width = 64;
    bm->m_hight = 64;
    bm->allocateBitmap();
    for (uint32_t y = 0; y < 64; ++y) {
        // Rows 0 to 19, 20 to 39 and 40 to 63 form the bands.
        Rgba c = y < 20 ? Rgba(255, 255, 0, 0) : y < 40 ? Rgba(255, 0, 255, 0) : Rgba(255, 0, 0, 255);
        std::fill(bm->getAddr(0, y), bm->getAddr(0, y) + 64, c);
    }
    return bm;
}
