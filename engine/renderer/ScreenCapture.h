#pragma once

namespace engine {

class GLView;
class Image;

// The view's screen as an image (rows top first, premultiplied as drawn); autoreleased, null
// without a context or with an empty frame.
Image* captureScreen(GLView* view);

}  // namespace engine
