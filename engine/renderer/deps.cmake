# Rendering: GLES 2 through EGL (headless) or SDL2 (window); PNG and JPEG decoding.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BS_RENDER_DEPS REQUIRED IMPORTED_TARGET egl glesv2 sdl2 libpng libjpeg freetype2)
list(APPEND BS_ENGINE_LIBS PkgConfig::BS_RENDER_DEPS)

# Sanitized builds: Mesa's software rasteriser brings in LLVM when it loads, and LLVM's
# thread-local storage then sits in a dynamically allocated block that LeakSanitizer sometimes
# mismeasures at exit (it crashes reading it, depending on heap layout). Linking the same LLVM
# into the program puts that storage in the static block, which LeakSanitizer reads correctly.
if(BS_SANITIZE)
  find_file(BS_MESA_SWRAST swrast_dri.so PATHS /usr/lib/x86_64-linux-gnu/dri /usr/lib/dri NO_DEFAULT_PATH)
  if(BS_MESA_SWRAST)
    execute_process(COMMAND readelf -d ${BS_MESA_SWRAST} OUTPUT_VARIABLE _bs_swrast_dynamic ERROR_QUIET)
    string(REGEX MATCH "libLLVM[^]]*\\.so[^]]*" _bs_mesa_llvm "${_bs_swrast_dynamic}")
    if(_bs_mesa_llvm)
      find_library(BS_MESA_LLVM NAMES ${_bs_mesa_llvm} PATHS /usr/lib/x86_64-linux-gnu)
      if(BS_MESA_LLVM)
        list(APPEND BS_ENGINE_LIBS ${BS_MESA_LLVM})
      endif()
    endif()
  endif()
endif()
