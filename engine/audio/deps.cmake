# SDL2_mixer for the desktop audio backend (MP3 through mpg123).
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
list(APPEND BS_ENGINE_LIBS SDL2_mixer::SDL2_mixer SDL2::SDL2)
