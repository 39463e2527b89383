#include <cstdio>
#include <cstring>

extern "C" const char* bandstyle_library_name();

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("usage: %s [--headless] [--assets DIR]\n", argv[0]);
            return 0;
        }
    }
    std::printf("%s: the desktop program starts the game once the renderer is in place\n", bandstyle_library_name());
    return 0;
}
