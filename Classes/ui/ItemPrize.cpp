/*
 * Finds the picture of a catalogue item and picks the items that can serve as prizes. Both the
 * texture lookup and the candidate filter go through iconPath, which tries the path formats in
 * order and keeps the outcome in a map that lives as long as the program. Replacing the probe
 * empties that map, because its answers came from the previous probe.
 */
#include "ItemPrize.h"

#include <cstdio>
#include <unordered_map>

#include "CSVItem.h"
#include "CellNumber.h"
#include "IRCManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/TextureCache.h"

namespace {
ItemPrize::Probe& probe() {
    static ItemPrize::Probe p;
    return p;
}
// sort + '/' + index -> the picture that loads, "" for none.
std::unordered_map<std::string, std::string>& answers() {
    static std::unordered_map<std::string, std::string> a;
    return a;
}

bool loads(const std::string& path) {
    // A probe that is set decides alone, without a look at files or textures.
    if (probe()) return probe()(path);
    // Asked first so a folder without the picture leaves no error line of the cache.
    return engine::FileUtils::getInstance()->isFileExist(path) &&
           engine::TextureCache::getInstance()->addImage(path) != nullptr;
}
}  // namespace

void ItemPrize::setProbe(Probe p) {
    probe() = std::move(p);
    forget();
}

void ItemPrize::forget() { answers().clear(); }

std::string ItemPrize::iconPath(CSVItem* item) {
    if (item == nullptr) return "";
    int64_t id = 0;
    leadingInt64(item->getID(), &id);
    // A leading number of 1203 gives 3, so sort "hat" is kept under "hat/3" and tried first as
    // "ui/dress/hat/icon/3.png".
    const int index = static_cast<int>(id % 100);
    const std::string sort = item->getSort();
    std::string key = sort;
    key += '/';
    key += std::to_string(index);
    auto found = answers().find(key);
    if (found != answers().end()) return found->second;
    std::string result;
    for (const char* format : kIconFormats) {
        char path[512];
        std::snprintf(path, sizeof path, format, sort.c_str(), index);
        if (loads(path)) {
            result = path;
            break;
        }
    }
    // An empty result is kept too, so a missing picture is not searched for again until forget
    // runs.
    answers().emplace(std::move(key), result);
    return result;
}

engine::Texture2D* ItemPrize::icon(CSVItem* item) {
    const std::string path = iconPath(item);
    return path.empty() ? nullptr : engine::TextureCache::getInstance()->addImage(path);
}

std::vector<CSVItem*> ItemPrize::candidates() {
    std::vector<CSVItem*> out;
    for (CSVItem* item : IRCManager::getInstance()->getItemCollector()) {
        // The type and ownership tests come first, so pictures are looked up just for the items
        // that pass them.
        if (cellToInt(item->getType()) != kItemUnlockVGC || item->isPurchase()) continue;
        if (iconPath(item).empty()) continue;
        out.push_back(item);
    }
    return out;
}
