/*
 * XORs file bytes with a repeating key, so encryptFile and decryptFile share one path: resolve the
 * name, read, scramble.
 */
#include "SecretUtility.h"

#include "GameConfig.h"
#include "engine/platform/FileUtils.h"

namespace {
// Taken from the configuration once, when the library is loaded.
const std::array<uint32_t, 5> s_key = GameConfig::kFileScrambleKey;
}  // namespace

void SecretUtility::scramble(std::vector<uint8_t>& bytes) {
    // The low byte of each 32-bit key entry is used, and the key repeats after five bytes: byte 7
    // takes entry 2.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= static_cast<uint8_t>(s_key[i % s_key.size()] & 0xFFu);
}

std::vector<uint8_t> SecretUtility::encryptFile(const std::string& path) {
    auto* files = engine::FileUtils::getInstance();
    std::string full = files->fullPathForFilename(path);
    if (full.empty()) return {};
    std::vector<uint8_t> bytes = files->getDataFromFile(full);
    scramble(bytes);
    return bytes;
}

std::vector<uint8_t> SecretUtility::decryptFile(const std::string& path) { return encryptFile(path); }
