// libFuzzer target: any text given to the atlas reader is read or refused cleanly (a refusal says
// which line, or that the text holds no page), and every region it reads lies on a page and can be found by its name.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/skeleton/Atlas.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    // Pictures are not loaded: page textures need GL and say nothing about the text.
    std::unique_ptr<engine::spAtlas> atlas = engine::spAtlas::createFromText(text, "pages", false, &error);
    if (!atlas) {
        if (error.rfind("line ", 0) != 0 && error != "holds no page") __builtin_trap();
        return 0;
    }
    for (const auto& region : atlas->regions) {
        if (!region->page || atlas->findPage(region->page->name) == nullptr) __builtin_trap();
        if (!atlas->findRegion(region->name)) __builtin_trap();
        region->updateUVs();
    }
    for (const auto& page : atlas->pages) page->applyTexParameters();  // no texture: nothing to set
    engine::spAtlasPage* added = atlas->addPage("added.png");
    atlas->addRegion("added", added)->updateUVs();
    return 0;
}
