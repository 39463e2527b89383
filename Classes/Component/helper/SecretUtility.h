#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Byte scrambler for data files: XOR with a five-entry key. The scramble is its own inverse.
class SecretUtility {
public:
    // The file's bytes (resolved through the search paths) after scrambling; empty when unreadable.
    static std::vector<uint8_t> encryptFile(const std::string& path);
    // Same as encryptFile.
    static std::vector<uint8_t> decryptFile(const std::string& path);
    // Scrambles a buffer in place with the configured key (byte 0 uses key entry 0).
    static void scramble(std::vector<uint8_t>& bytes);
};
