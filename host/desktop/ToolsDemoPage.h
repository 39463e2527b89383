#pragma once
#include <functional>
#include <string>

namespace engine {
class Node;
class Scene;
}  // namespace engine
class Tool;
class ToolPageControl;

namespace desktop {

// The tools page of --demo: a dressing room whose lit mirror holds a band-member bust in a green
// clay mask, a tray with a seven-page bar of tools read from "demo/tools/DemoTools.csv", badges on
// the mirror frame that light up with the tool cycle (BEGIN, MOVE with a count, DONE, CLICK,
// CANCEL, NO), a star meter that fills with the sponge's coverage of the face or with the foam
// washed off, and CLEAR, which has every tool's logic clear what it made and puts the bust back
// as it started. Pages 3 to 7 play the generic logics on the bust's bones: BLUSH, TRY ON and
// SHADOW paint; LIPS paints the colour of the swatch picked on the glass beside it; WIPE and
// CLEANSER take the clay off; FOAM froths over the tee, SHOWER and DRYER wash and blow the foam
// away; FINDER reveals hidden stickers, CONCEALER hides the spots, CLOTH and POLISH rub the dirt
// off the tee.

// Registers the page's effect classes under the names its table uses ("DemoRest", "DemoLift",
// "DemoUse", "DemoReturn", "DemoWiggle", "DemoActivate"). The desktop is a static library whose
// unreferenced units the linker drops, so the page registers from here instead of from static
// initialisers. Safe to call more than once: the first registration of a name wins.
void registerToolsDemoClasses();

engine::Scene* createToolsDemoScene();

// Reads a demo page's tool table: each row's tool, working on the model, goes to its page of the
// bar and to the tool manager (registered there, so its logic is made and refreshed now); then
// `added` sees it. A table that cannot be read logs and adds nothing.
void addTableTools(const std::string& table, engine::Node* model, ToolPageControl* bar,
                   const std::function<void(Tool*)>& added);

}  // namespace desktop
