// imageconvert: reads a picture (PNG or JPEG) and writes it again in the format its output name
// asks for (".png" or ".jpg"/".jpeg"), through the engine's own reader and writer, so the asset
// build's JPEG files are the ones the game's decoder was made for. Exit status 0 when written,
// 1 when the input cannot be read or the output cannot be written, 2 for a wrong command line.
#include <cstdio>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/renderer/Image.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s IN OUT\n  IN   a PNG or JPEG file\n  OUT  the file to write: .png or .jpg\n",
                     argv[0]);
        return 2;
    }
    bool ok = false;
    {
        engine::RefPtr<engine::Image> image(engine::Image::create());
        ok = image && image->initWithImageFile(argv[1]) && image->saveToFile(argv[2]);  // failures are logged
    }
    engine::AutoreleasePool::getInstance()->clear();  // no frame loop drains it here
    return ok ? 0 : 1;
}
