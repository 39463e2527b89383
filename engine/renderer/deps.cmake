# Rendering: GLES 2 through EGL (headless) or SDL2 (window); PNG and JPEG decoding.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BS_RENDER_DEPS REQUIRED IMPORTED_TARGET egl glesv2 sdl2 libpng libjpeg freetype2)
list(APPEND BS_ENGINE_LIBS PkgConfig::BS_RENDER_DEPS)
