#pragma once

namespace engine {
class Scene;
}

namespace desktop {

// The HUD pages of --demo: a module-like screen (the school stage as background, the demo drummer
// with a guitar as content, the fans counter top right) under the HUD button layer of
// "res/btn_ui.csb", which photographs the background and content. On "hud" it is UIButtonLayer
// with preview on: DONE bursts confetti and enters the preview (BACK, NEXT and the photos button),
// the photo frame saves and shares, NEXT opens the settlement popup, whose close leaves for the
// map through the router. On "hud-twin" it is CommonUILayer: the photos button is up from the
// start and NEXT opens the settlement. Both need the Java stand-in host for the album, sharing
// and the double-reward video.
engine::Scene* createHudDemoScene(bool twin);

}  // namespace desktop
