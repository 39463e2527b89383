#pragma once
#include <cstdint>

#include "Bitmap.h"

// A time-based picture sequence: set a time, then ask for the canvas at that time.
class Movie {
public:
    static constexpr uint32_t kUnset = 0xFFFFFFFFu;

    struct Info {
        uint32_t fDuration = kUnset;  // milliseconds
        uint32_t fWidth = 0;
        uint32_t fHeight = 0;
        bool fIsOpaque = false;
    };

    Movie(const Movie&) = delete;
    Movie& operator=(const Movie&) = delete;

    uint32_t duration();
    uint32_t width();
    uint32_t height();
    bool isOpaque();

    // Times past the duration wrap around it. True when the frame to show changed.
    bool setTime(uint32_t ms);
    bool appendTime(uint32_t ms) { return setTime(fCurrTime + ms); }
    // The canvas composited for the current time; null when compositing fails.
    Bitmap* bitmap();

protected:
    Movie() = default;

    virtual bool onGetInfo(Info* info) = 0;
    virtual bool onSetTime(uint32_t ms) = 0;
    virtual bool onGetBitmap(Bitmap* bm) = 0;

public:
    virtual ~Movie() = default;

protected:
    void ensureInfo();

    Bitmap fBitmap;
    Info fInfo;
    uint32_t fCurrTime = kUnset;
    bool fNeedBitmap = true;
};
