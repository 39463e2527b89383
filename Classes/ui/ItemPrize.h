#pragma once
#include <functional>
#include <string>
#include <vector>

class CSVItem;
namespace engine {
class Texture2D;
}

// Catalogue items as prizes. An item's picture is <kind>/<sort>/icon/<n>.png with n its id's
// leading number mod 100, the first of the dress-up, make-up and stage folders that loads.
// Answers are kept per picture name, so asking again touches no file. Engine thread only.
class ItemPrize {
public:
    static constexpr const char* kIconFormats[] = {"ui/dress/%s/icon/%d.png", "ui/makeup/%s/icon/%d.png",
                                                   "ui/stage/%s/icon/%d.png"};

    // Whether a picture loads; the texture cache by default. Setting one (null: the default)
    // forgets the answers kept.
    using Probe = std::function<bool(const std::string& path)>;
    static void setProbe(Probe probe);
    static void forget();

    // The item's picture name, "" when none of the three loads (or the item is null).
    static std::string iconPath(CSVItem* item);
    // Its texture, null without a picture.
    static engine::Texture2D* icon(CSVItem* item);

    // What the prize wheel may give: items not owned yet, unlocked by fans, with a picture.
    // Video items are left out (every launch takes their owned flag back), as are free ones.
    static std::vector<CSVItem*> candidates();
};
