#pragma once
#include <array>
#include <cstdint>

// Build-time settings of the game, kept in one place so that no code that uses them spells them.
namespace GameConfig {

// Key of the data-file scrambler: byte i of a file is XORed with the low byte of entry i mod 5.
// A file scrambled with one key reads back only with the same key.
inline constexpr std::array<uint32_t, 5> kFileScrambleKey = {0x5A, 0xC3, 0x17, 0x8E, 0x3D};

}  // namespace GameConfig
