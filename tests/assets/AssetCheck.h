#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The part of the asset check that needs the game's own readers: images through engine::Image,
// sounds through the mixer the game plays them with, fonts through FreeType, layouts through the
// layout reader. Every check gives one line per problem, empty when the tree is sound.
namespace assetcheck {

using Problems = std::vector<std::string>;

// The manifest kept with the code (tools/assets-manifest.json); false with a reason when it cannot
// be read.
bool loadManifest(const std::string& path, nlohmann::json& manifest, std::string& why);

// Files of the tree whose names end with one of the suffixes (any case), as sorted paths relative
// to the tree with '/' separators.
std::vector<std::string> treeFiles(const std::string& tree, const std::vector<std::string>& suffixes);

// Every PNG and JPEG decodes; the images the manifest lists exist and meet its constraints
// ("size": [w, h]; "cell": [w, h] with "cells": n, a grid of at least n glyph cells;
// "transparent_border": n pixels of alpha 0 around the picture).
Problems checkImages(const std::string& tree, const nlohmann::json& manifest);

// Every MP3 decodes to some samples.
Problems checkSounds(const std::string& tree);

// Every font of the tree has a glyph for each of the characters.
Problems checkFonts(const std::string& tree, const std::u32string& characters);

// Every layout (".csb", and every file the manifest lists under "layouts") passes the layout
// reader's check without errors or warnings, every file it names is in the tree (at its root or
// under the game's search paths "ui/" and "res/"), and it has the nodes and the timeline
// animations the manifest lists for it.
Problems checkLayouts(const std::string& tree, const nlohmann::json& manifest);

// The layout files of the tree: ".csb" files and those the manifest lists.
std::vector<std::string> layoutFiles(const std::string& tree, const nlohmann::json& manifest);

// The texts a layout shows (its "text" and "placeholder" values); empty for a file that is not JSON.
std::vector<std::string> layoutTexts(const std::string& layoutJson);

// What the game may show: printable ASCII, the characters of the code's string literals (log and
// assert texts left out), of every table and of every layout text in the tree.
std::u32string shownCharacters(const std::string& classesDir, const std::string& tree);

// The string literals of a C++ source text, decoded, leaving out comments and the texts of log
// and assert calls.
std::vector<std::string> shownLiterals(const std::string& source);

// UTF-8 to code points; malformed bytes are skipped.
std::u32string decodeUtf8(const std::string& text);

}  // namespace assetcheck
