#pragma once

namespace engine {
class Scene;
}

namespace desktop {

// The tools page of --demo: a dressing room whose lit mirror holds a band-member bust, a tray
// with a two-page bar of make-up tools read from "demo/tools/DemoTools.csv", badges on the mirror
// frame that light up with the tool cycle (BEGIN, MOVE with a count, DONE, CLICK, CANCEL, NO) and
// a star meter that fills with the sponge's coverage of the face.

// Registers the page's effect classes under the names its table uses ("DemoRest", "DemoLift",
// "DemoUse", "DemoReturn", "DemoWiggle", "DemoActivate"). The desktop is a static library whose
// unreferenced units the linker drops, so the page registers from here instead of from static
// initialisers. Safe to call more than once: the first registration of a name wins.
void registerToolsDemoClasses();

engine::Scene* createToolsDemoScene();

}  // namespace desktop
