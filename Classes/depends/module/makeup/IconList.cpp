#include "IconList.h"

#include "FileUtility.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"

engine::Vector<engine::Node*> IconList::load(const std::string& folder, const char* owner) {
    const int count = FileUtility::getImgFileCount(folder);
    ENGINE_LOGI("icon count = %d", count);
    engine::Vector<engine::Node*> icons;
    size_t found = 0;  // cells up to the last icon found
    for (int i = 1; i <= count; ++i) {
        if (engine::Sprite* icon = engine::Sprite::create(folder + "/" + std::to_string(i) + ".png")) {
            icons.pushBack(icon);
            found = icons.size();
        } else if (engine::Sprite* empty = engine::Sprite::create()) {
            // Left out, every later cell would name the wrong item.
            icons.pushBack(empty);
        }
    }
    // Past the last icon the count took in files that are no icons: no cells for them.
    while (icons.size() > found) icons.erase(icons.size() - 1);
    // An empty cell takes the size of the icons around it, so the grid keeps its rhythm.
    engine::Size cell;
    for (size_t i = 0; i < icons.size() && cell.width <= 0.f; ++i)
        if (static_cast<engine::Sprite*>(icons.at(i))->getTexture()) cell = icons.at(i)->getContentSize();
    for (size_t i = 0; i < icons.size(); ++i) {
        if (static_cast<engine::Sprite*>(icons.at(i))->getTexture()) continue;
        ENGINE_LOGW("%s: icon %s/%zu.png is missing; its cell stays empty", owner, folder.c_str(), i + 1);
        icons.at(i)->setContentSize(cell);
    }
    return icons;
}
