#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The part of the asset check that needs the game's own readers: images through engine::Image,
// sounds through the mixer the game plays them with, fonts through FreeType, layouts through the
// layout reader, armatures, skeletons and particles through theirs. Every check gives one line per
// problem, empty when the tree is sound. The readers' own log lines (warnings, reasons for a
// refusal) become problems; the engine log is captured while they read.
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

// Every armature export (".ExportJson") loads through the armature reader without a warning,
// every picture its displays name is in the tree (beside it or as a resource name), and it has the
// "armatures", "bones" and "movements" the manifest lists for it under "armatures" (a bone or a
// movement in any of its armatures).
Problems checkArmatures(const std::string& tree, const nlohmann::json& manifest);

// Every atlas (".atlas") reads and has its page pictures beside it. Every skeleton (a ".json"
// with an atlas of the same name beside it, and every file the manifest lists under "skeletons",
// whose "atlas" may name another) reads through the skeleton reader with that atlas and has the
// "bones", "slots", "skins" and "animations" the manifest lists for it.
Problems checkSkeletons(const std::string& tree, const nlohmann::json& manifest);

// Every particle description (".plist") reads through the particle reader, and the picture it
// names (if any) is in the tree; the files the manifest lists under "particles" are there.
Problems checkParticles(const std::string& tree, const nlohmann::json& manifest);

// A run's asset record (the desktop program's --asset-record file: "verdict<TAB>reader<TAB>path"
// lines): every load the run saw fail, and every file it read that does not read again with the
// reader named (a path relative to the tree, or absolute for a file of the writable folder).
Problems checkRecord(const std::string& tree, const std::string& recordFile);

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
