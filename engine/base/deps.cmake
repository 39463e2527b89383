find_package(Threads REQUIRED)
list(APPEND BS_ENGINE_LIBS Threads::Threads)
