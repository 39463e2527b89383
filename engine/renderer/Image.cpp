/*
 * Decodes PNG and JPEG data into tightly packed rows of 8-bit RGBA and writes such pixels back to
 * files. Loading chooses the decoder by the first bytes of the data, whereas saving chooses the
 * encoder by the file extension. Both decoders check the size given in the header before they
 * allocate pixels. Saving writes a temporary file beside the target, syncs it and renames it over
 * the target, so a failed save leaves an existing picture as it was.
 */
#include "engine/renderer/Image.h"

#include <fcntl.h>
#include <jpeglib.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/AssetRecord.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

// Only s is folded to lower case, so the suffix must be given in lower case. The folding covers
// ASCII letters and does not depend on the locale.
bool endsWithNoCase(const std::string& s, const char* suffix) {
    size_t n = std::strlen(suffix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        char c = s[s.size() - n + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i]) return false;
    }
    return true;
}

std::string resolveOutputPath(const std::string& filename) {
    // A relative name is appended without a separator, so the writable path has to end with a
    // slash.
    if (!filename.empty() && filename[0] == '/') return filename;
    return FileUtils::getInstance()->getWritablePath() + filename;
}

// A new, hidden file beside the target, made exclusively (never an existing file), with the
// process's usual permissions. Its name goes to tempPath; -1 when none can be made.
int openTempBeside(const std::string& target, std::string* tempPath) {
    // The counter keeps threads of this process apart and the process id keeps processes apart.
    static std::atomic<unsigned> counter{0};
    const size_t slash = target.rfind('/');
    // The temporary file shares the target's directory because rename() cannot cross file systems.
    // For "/a/b.png" in process 12 the first name is "/a/.b.png.tmp12-0".
    const std::string dir = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        *tempPath = dir + "." + name + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
        int fd = ::open(tempPath->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name already taken is worth another try; a missing directory or a denied
        // permission would fail the same way again.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Larger pictures are refused before their pixels are allocated: no texture could hold them, and
// a few bytes of header must not be able to ask for gigabytes.
constexpr uint32_t kMaxSide = 16384;
// This is 16,777,216 pixels, or 64 MiB as RGBA. A picture of 16384 x 1024 just fits, and one of
// 16384 x 1025 is refused although both sides are allowed.
constexpr uint64_t kMaxPixels = uint64_t(4096) * 4096;

bool sizeAllowed(uint32_t width, uint32_t height, const char* kind) {
    if (width <= kMaxSide && height <= kMaxSide && uint64_t(width) * height <= kMaxPixels) return true;
    ENGINE_LOGE("Image: %s of %u x %u pixels refused (at most %u a side and %llu in all)", kind, width, height,
                kMaxSide, static_cast<unsigned long long>(kMaxPixels));
    return false;
}

// libjpeg reports fatal errors through error_exit, which must not return: jump back out.
struct JpegError {
    // This must stay the first member: jpegErrorExit turns libjpeg's pointer to it back into a
    // pointer to the whole JpegError.
    jpeg_error_mgr mgr;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void jpegErrorExit(j_common_ptr info) {
    auto* err = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, err->message);
    std::longjmp(err->jump, 1);
}

// Replaces libjpeg's output of warnings and traces. Damage that libjpeg can work around therefore
// gives a picture and no log line.
void jpegSilence(j_common_ptr, int) {}

// Only plain locals live across setjmp here; the pixels go to a buffer owned by the caller.
bool decodeJpegInto(const uint8_t* data, size_t length, std::vector<uint8_t>* out, int* width, int* height) {
    jpeg_decompress_struct info;
    JpegError err;
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    err.mgr.emit_message = jpegSilence;
    err.message[0] = '\0';
    // The jump target has to be set before the first libjpeg call that can fail. setjmp gives 0
    // here and 1 when jpegErrorExit jumps back. The jump runs no destructors, which is why the
    // pixel vector belongs to the caller.
    if (setjmp(err.jump)) {
        ENGINE_LOGE("Image: JPEG decoding failed: %s", err.message);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(length));
    jpeg_read_header(&info, TRUE);
    if (!sizeAllowed(info.image_width, info.image_height, "JPEG")) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // jpeg_read_header sets a default colour space, so this must follow it, and it must precede
    // jpeg_start_decompress, which fixes the output format. The alpha byte comes out as 255.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    *width = static_cast<int>(info.output_width);
    *height = static_cast<int>(info.output_height);
    size_t stride = static_cast<size_t>(info.output_width) * 4;
    out->resize(stride * info.output_height);
    // libjpeg advances output_scanline itself, so each pass computes the row from it. At a width
    // of 100 the stride is 400 and row 3 starts at byte 1200.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out->data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

bool encodeJpegTo(FILE* file, const uint8_t* rgba, int width, int height, int quality) {
    jpeg_compress_struct info;
    JpegError err;
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    err.mgr.emit_message = jpegSilence;
    if (setjmp(err.jump)) {
        ENGINE_LOGE("Image: JPEG encoding failed: %s", err.message);
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 4;
    info.in_color_space = JCS_EXT_RGBX;  // the alpha byte is skipped
    // The defaults depend on in_color_space, so that field must be set before, and the quality
    // after, or it would be overwritten.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    size_t stride = static_cast<size_t>(width) * 4;
    while (info.next_scanline < info.image_height) {
        // The library's row type is not const, but the compressor only reads the pixels.
        JSAMPROW row = const_cast<uint8_t*>(rgba + stride * info.next_scanline);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::ferror(file) == 0;
}

}  // namespace

Image* Image::create() { return createObject<Image>(); }

bool Image::isPng(const uint8_t* data, size_t length) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    return data && length >= 8 && std::memcmp(data, sig, 8) == 0;
}

bool Image::isJpg(const uint8_t* data, size_t length) {
    return data && length >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

bool Image::initWithImageFile(const std::string& path) {
    std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(path);
    // An empty file takes this path too, since it cannot be told from a failed read.
    if (bytes.empty()) {
        ENGINE_LOGE("Image: cannot read \"%s\"", path.c_str());
        AssetRecord::noteLoad(path, "image", false);
        return false;
    }
    if (!initWithImageData(bytes.data(), bytes.size())) {
        ENGINE_LOGE("Image: cannot decode \"%s\"", path.c_str());
        AssetRecord::note(path, "image", AssetRecord::Verdict::Unreadable);
        return false;
    }
    AssetRecord::note(path, "image", AssetRecord::Verdict::Ok);
    _filePath = path;
    return true;
}

bool Image::initWithImageData(const uint8_t* data, size_t length) {
    // Decoded files carry straight alpha. The flag is reset because the same object may have held
    // premultiplied raw data before.
    _premultiplied = false;
    if (isPng(data, length)) return decodePng(data, length);
    if (isJpg(data, length)) return decodeJpg(data, length);
    return false;
}

bool Image::initWithRawData(const uint8_t* data, size_t length, int width, int height, int bitsPerComponent,
                            bool premultiplied) {
    if (!data || width <= 0 || height <= 0 || bitsPerComponent != 8) return false;
    // The product is taken in size_t because it can exceed an int. A 2 x 2 picture needs 16 bytes;
    // further bytes in the input are ignored.
    size_t need = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (length < need) return false;
    _data.assign(data, data + need);
    _width = width;
    _height = height;
    _format = Format::RAW;
    _hasAlpha = true;
    _premultiplied = premultiplied;
    return true;
}

bool Image::decodePng(const uint8_t* data, size_t length) {
    png_image image;
    // libpng's simplified interface requires a zeroed structure with the version set before the
    // first call.
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, length)) {
        ENGINE_LOGE("Image: PNG decoding failed: %s", image.message);
        return false;
    }
    if (!sizeAllowed(image.width, image.height, "PNG")) {
        png_image_free(&image);
        return false;
    }
    // The format is chosen between the two read steps: PNG_IMAGE_SIZE depends on it, and libpng
    // converts every PNG type to it, giving opaque pictures an alpha of 255.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        ENGINE_LOGE("Image: PNG decoding failed: %s", image.message);
        png_image_free(&image);
        return false;
    }
    _data = std::move(pixels);
    _width = static_cast<int>(image.width);
    _height = static_cast<int>(image.height);
    _format = Format::PNG;
    _hasAlpha = true;
    return true;
}

bool Image::decodeJpg(const uint8_t* data, size_t length) {
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    if (!decodeJpegInto(data, length, &pixels, &w, &h)) return false;
    _data = std::move(pixels);
    _width = w;
    _height = h;
    _format = Format::JPG;
    _hasAlpha = false;
    return true;
}

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color4B(0, 0, 0, 0);
    // With a width of 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* p = _data.data() + (static_cast<size_t>(y) * _width + x) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

// A position outside the picture is ignored. The colour is stored as given, so for a premultiplied
// image the caller must pass premultiplied values.
void Image::setPixel(int x, int y, const Color4B& c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    uint8_t* p = _data.data() + (static_cast<size_t>(y) * _width + x) * 4;
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

bool Image::saveToFile(const std::string& filename, bool isToRGB) const {
    if (_data.empty() || _width <= 0 || _height <= 0) return false;
    const std::string path = resolveOutputPath(filename);
    const bool png = endsWithNoCase(path, ".png");
    if (!png && !endsWithNoCase(path, ".jpg") && !endsWithNoCase(path, ".jpeg")) {
        ENGINE_LOGE("Image: unsupported file type for \"%s\"", filename.c_str());
        return false;
    }
    std::string temp;
    const int fd = openTempBeside(path, &temp);
    // On success the stream owns the descriptor and fclose closes it. If fdopen fails, the
    // descriptor is still ours, so it is closed and the temporary file removed below.
    FILE* file = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!file) {
        ENGINE_LOGE("Image: cannot write \"%s\": %s", path.c_str(), std::strerror(errno));
        if (fd >= 0) {
            ::close(fd);
            ::unlink(temp.c_str());
        }
        return false;
    }
    bool ok = png ? savePng(file, path, isToRGB) : saveJpg(file, path);
    // On disk before the rename, so that the name never points at a picture still being written.
    ok = ok && std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    // fclose stands first so that the stream is closed even when an earlier step failed; its own
    // failure counts as a failed save.
    ok = std::fclose(file) == 0 && ok;
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ENGINE_LOGE("Image: cannot write \"%s\": %s", path.c_str(), std::strerror(errno));
        ok = false;
    }
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

bool Image::savePng(FILE* file, const std::string& path, bool isToRGB) const {
    const uint8_t* src = _data.data();
    std::vector<uint8_t> straight;
    // With isToRGB the stored colours are written unchanged and the alpha is dropped, so
    // premultiplied pixels appear as if drawn over black.
    if (_premultiplied && !isToRGB) {
        // PNG stores straight alpha; undo the premultiplication, rounding to nearest.
        straight.resize(_data.size());
        for (size_t i = 0; i < _data.size(); i += 4) {
            unsigned a = _data[i + 3];
            for (int k = 0; k < 3; ++k) {
                unsigned c = _data[i + k];
                // For c = 64 and a = 128 this gives (16320 + 64) / 128 = 128. A colour above its
                // alpha would pass 255 and is clamped, and zero alpha gives 0 instead of a
                // division by zero.
                straight[i + k] = a == 0 ? 0 : static_cast<uint8_t>(std::min(255u, (c * 255u + a / 2) / a));
            }
            straight[i + 3] = static_cast<uint8_t>(a);
        }
        src = straight.data();
    }
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(_width);
    image.height = static_cast<png_uint_32>(_height);
    std::vector<uint8_t> rgb;
    if (isToRGB) {
        image.format = PNG_FORMAT_RGB;
        rgb.resize(static_cast<size_t>(_width) * _height * 3);
        for (size_t i = 0, j = 0; i < _data.size(); i += 4, j += 3) std::memcpy(&rgb[j], &src[i], 3);
        src = rgb.data();
    } else {
        image.format = PNG_FORMAT_RGBA;
    }
    // The row stride of 0 tells libpng that the rows are tightly packed. The stream stays open for
    // saveToFile to flush and close.
    if (!png_image_write_to_stdio(&image, file, 0, src, 0, nullptr)) {
        ENGINE_LOGE("Image: cannot write \"%s\": %s", path.c_str(), image.message);
        return false;
    }
    return true;
}

bool Image::saveJpg(FILE* file, const std::string& path) const {
    // JPEG has no alpha and the encoder skips that byte, so the colours are written as stored,
    // premultiplied or not.
    if (!encodeJpegTo(file, _data.data(), _width, _height, 90)) {
        ENGINE_LOGE("Image: cannot write \"%s\"", path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
