#pragma once

namespace engine {
class Scene;
}

namespace desktop {

// The band-name page of --demo: the boutique as background with the band-name popup over it;
// the name received is shown at the top, and a tap on the background opens the popup again.
engine::Scene* createBandNameDemoScene();

}  // namespace desktop
