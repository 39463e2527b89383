#pragma once

namespace engine::egl {

// The process's Mesa surfaceless EGL display, initialised on first use and never terminated:
// terminating unloads Mesa's driver, which strands its one-time allocations (and a later view
// would load it again). Null when EGL or the surfaceless platform is missing.
void* surfacelessDisplay();

}  // namespace engine::egl
