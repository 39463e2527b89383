#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"

namespace engine {

// A picture in memory: RGBA, 8 bits per channel, rows top first. Decodes PNG and JPEG (by
// their signatures, whatever the file name says) and saves PNG (with alpha) or JPEG.
class Image : public Ref {
public:
    enum class Format { UNKNOWN, PNG, JPG, RAW };

    static Image* create();
    bool init() { return true; }

    // Through FileUtils' search paths; false for a missing or undecodable file.
    bool initWithImageFile(const std::string& path);
    bool initWithImageData(const uint8_t* data, size_t length);
    // Raw RGBA8 (bitsPerComponent must be 8), rows top first; length must cover w * h * 4.
    bool initWithRawData(const uint8_t* data, size_t length, int width, int height, int bitsPerComponent = 8,
                         bool premultiplied = false);

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    const uint8_t* getData() const { return _data.data(); }
    uint8_t* getData() { return _data.data(); }
    size_t getDataLen() const { return _data.size(); }
    Format getFileType() const { return _format; }
    // JPEG pictures have none; everything else keeps its alpha channel.
    bool hasAlpha() const { return _hasAlpha; }
    // True for read-backs of rendered pixels (already multiplied by their alpha).
    bool hasPremultipliedAlpha() const { return _premultiplied; }
    const std::string& getFilePath() const { return _filePath; }

    // (0, 0) is the top-left pixel; outside the picture gives transparent black (get) or
    // nothing (set).
    Color4B getPixel(int x, int y) const;
    void setPixel(int x, int y, const Color4B& color);

    // ".png" keeps alpha unless isToRGB; ".jpg"/".jpeg" never has alpha. A relative name goes
    // into the writable directory. Premultiplied pixels are stored straight in PNG files.
    // The picture is written to a temporary file in the same directory and renamed over the
    // target once complete: the target holds its old content or the whole new picture, even
    // when the process dies mid-write (a stray hidden temporary file may then remain).
    bool saveToFile(const std::string& filename, bool isToRGB = true) const;

    static bool isPng(const uint8_t* data, size_t length);
    static bool isJpg(const uint8_t* data, size_t length);

private:
    bool decodePng(const uint8_t* data, size_t length);
    bool decodeJpg(const uint8_t* data, size_t length);
    // Into the open file; path names it in log lines.
    bool savePng(FILE* file, const std::string& path, bool isToRGB) const;
    bool saveJpg(FILE* file, const std::string& path) const;

    std::vector<uint8_t> _data;
    int _width = 0;
    int _height = 0;
    Format _format = Format::UNKNOWN;
    bool _hasAlpha = false;
    bool _premultiplied = false;
    std::string _filePath;
};

}  // namespace engine
