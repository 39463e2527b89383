/*
 * Holds one reference on the current sprite frame, given back on replacement or destruction; null
 * clears it.
 */
#include "GifSprieFrame.h"

#include "engine/2d/SpriteFrame.h"

GifSprieFrame::~GifSprieFrame() {
    if (m_spriteFrame != nullptr) m_spriteFrame->release();
}

void GifSprieFrame::setSpriteFrame(engine::SpriteFrame* frame) {
    if (frame != nullptr) frame->retain();
    if (m_spriteFrame != nullptr) m_spriteFrame->release();
    m_spriteFrame = frame;
}
