/*
 * Keeps a clock over a subclass's frames and puts off the costly work: the info is fetched at
 * first need, and bitmap() composites only when a change is pending.
 */
#include "Movie.h"

void Movie::ensureInfo() {
    // A failure is stored as zeros, and as the duration is then no longer kUnset, onGetInfo is not
    // asked again.
    if (fInfo.fDuration == kUnset && !onGetInfo(&fInfo)) {
        fInfo.fDuration = 0;
        fInfo.fWidth = 0;
        fInfo.fHeight = 0;
        fInfo.fIsOpaque = false;
    }
}

uint32_t Movie::duration() {
    ensureInfo();
    return fInfo.fDuration;
}

uint32_t Movie::width() {
    ensureInfo();
    return fInfo.fWidth;
}

uint32_t Movie::height() {
    ensureInfo();
    return fInfo.fHeight;
}

bool Movie::isOpaque() {
    ensureInfo();
    return fInfo.fIsOpaque;
}

bool Movie::setTime(uint32_t ms) {
    const uint32_t d = duration();
    // A time equal to the duration still shows the last frame; only later times wrap.
    if (d > 0 && ms > d) ms %= d;
    bool changed = false;
    if (ms != fCurrTime) {
        fCurrTime = ms;
        changed = onSetTime(ms);
        // Or-ed in, so a change not yet drawn survives a later setTime that brings none.
        fNeedBitmap |= changed;
    }
    return changed;
}

Bitmap* Movie::bitmap() {
    if (fCurrTime == kUnset) setTime(0);
    if (fNeedBitmap) {
        // On failure fNeedBitmap stays set, so the next call tries again.
        if (!onGetBitmap(&fBitmap)) return nullptr;
        fNeedBitmap = false;
    }
    return &fBitmap;
}
