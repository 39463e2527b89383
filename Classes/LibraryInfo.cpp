// Identifies the game library in logs and lets hosts check they loaded the right one.
extern "C" __attribute__((visibility("default"))) const char* bandstyle_library_name() { return "bandstyle"; }
