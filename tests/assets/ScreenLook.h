// Writes the 640 x 960 screen of a draw test as a PNG file into the folder an environment
// variable names, so the looks of the built art can be looked at; nothing when it is unset.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "../engine/renderer/GLTestSupport.h"
#include "engine/renderer/Image.h"

namespace assettest {

inline bool saveScreenLook(GLuint framebuffer, const char* folderVariable, const std::string& name) {
    const char* dir = std::getenv(folderVariable);
    if (!dir || !*dir) return true;
    std::vector<uint8_t> px(640 * 960 * 4), flipped(px.size());
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glReadPixels(0, 0, 640, 960, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    for (int y = 0; y < 960; ++y) std::copy_n(px.begin() + y * 640 * 4, 640 * 4, flipped.begin() + (959 - y) * 640 * 4);
    engine::RefPtr<engine::Image> img = engine::Image::create();
    if (!img->initWithRawData(flipped.data(), flipped.size(), 640, 960)) return false;
    return img->saveToFile(std::string(dir) + "/" + name + ".png", false);
}

}  // namespace assettest
