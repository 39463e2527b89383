#pragma once

namespace desktop {

// Starts the game the way the phone's engine glue does: its start-up hook creates the game's
// application delegate, which becomes the process-wide application. False, with nothing done,
// while the game library does not define the hook.
bool startGameApplication();

}  // namespace desktop
