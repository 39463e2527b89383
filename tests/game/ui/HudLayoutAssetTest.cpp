// The HUD layouts as built into the asset tree: the buttons the layers dispatch on, no node
// sounds (the layers play every click themselves), no buttons the layers make themselves, and
// timelines that never change a button's picture (the layers swap those).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

// With exceptions off, a missing or malformed file comes back as a discarded value, which the
// is_object() check in the test reports instead of a throw.
nlohmann::json load(const std::string& rel) {
    std::ifstream in(std::string(BS_ASSET_TREE) + "/" + rel);
    return nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
}

// A multiset, so that a name used twice counts as 2 and fails the "exactly one" checks. Nameless
// nodes are tallied apart, buttons on one side and the rest on the other.
struct Tree {
    std::multiset<std::string> names;
    int emptyButtons = 0, emptyOthers = 0;
};

Tree walk(const nlohmann::json& root) {
    Tree t;
    // A std::function, because the lambda calls itself for the children and needs a name to do so.
    std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& n) {
        const std::string name = n.value("name", "");
        // The conditional picks one of the two counters and the ++ then raises the one picked.
        if (name.empty()) (n.value("kind", "") == "Button" ? t.emptyButtons : t.emptyOthers)++;
        t.names.insert(name);
        // A marker among the names: its count is the number of nodes that carry components.
        if (n.contains("components")) t.names.insert("<component>");
        // A leaf without "children" yields an empty array, which ends the recursion.
        for (const auto& c : n.value("children", nlohmann::json::array())) visit(c);
    };
    visit(root);
    return t;
}

TEST(HudLayoutAssets, TheModuleAndMapLayoutsCarryWhatTheLayersExpectAndNothingTheyMake) {
    struct Case {
        const char* file;
        std::vector<std::string> present, absent, timelines;
        int emptyButtons;
    };
    const std::vector<std::string> common = {"default", "btn_in", "btn_out", "btn_fold_open", "btn_fold_unfold"};
    const Case cases[] = {
        {"res/btn_ui.csb",
         {"btn_home", "btn_map", "btn_next", "btn_setting", "btn_rateus", "fold", "btn_shop", "btn_music", "btn_forparrents"},
         {"btn_photos", "btn_save", "btn_share", "btn_pre", "btn_done"},
         common, 1},
        {"res/map_btn_ui.csb", {"btn_home", "btn_setting", "btn_rateus", "fold"},
         {"btn_map", "btn_next", "btn_photos", "btn_save", "btn_share", "btn_pre", "btn_done"},
         {"default", "btn_in", "btn_out", "btn_fold_open", "btn_fold_unfold", "btn_getfree_out"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const nlohmann::json file = load(c.file);
        ASSERT_TRUE(file.is_object());
        const Tree tree = walk(file["root"]);
        // Exactly one, because the layers find a node by name and take the first: a second
        // btn_home would stay on screen unmanaged.
        for (const auto& name : c.present) EXPECT_EQ(tree.names.count(name), 1u) << name;
        for (const auto& name : c.absent) EXPECT_EQ(tree.names.count(name), 0u) << name;
        EXPECT_EQ(tree.emptyButtons, c.emptyButtons) << "the more-games button";
        EXPECT_EQ(tree.emptyOthers, 0) << "every other node named";
        EXPECT_EQ(tree.names.count("<component>"), 0u) << "no node sounds";
        for (const auto& name : tree.names)
            EXPECT_EQ(name.find("_Audio"), std::string::npos) << name;
        std::set<std::string> animations;
        // Collected in a set, so an animation listed twice still counts once.
        for (const auto& a : file["timeline"]["animations"]) animations.insert(a.value("name", ""));
        for (const auto& name : c.timelines) EXPECT_EQ(animations.count(name), 1u) << name;
        for (const auto& track : file["timeline"]["tracks"]) EXPECT_NE(track.value("property", ""), "texture");
    }
}

}  // namespace
