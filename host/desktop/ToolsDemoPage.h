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
// clay mask, a tray with a twelve-page bar of tools read from "demo/tools/DemoTools.csv", badges on
// the mirror frame that light up with the tool cycle (BEGIN, MOVE with a count, DONE, CLICK,
// CANCEL, NO), a star meter that fills with the sponge's coverage of the face or with the foam
// washed off, and CLEAR, which has every tool's logic clear what it made and puts the bust back
// as it started. Pages 3 to 7 play the generic logics on the bust's bones: BLUSH, TRY ON and
// SHADOW paint; LIPS paints the colour of the swatch picked on the glass beside it; WIPE and
// CLEANSER take the clay off; FOAM froths over the tee, SHOWER and DRYER wash and blow the foam
// away; FINDER reveals hidden stickers, CONCEALER hides the spots, CLOTH and POLISH rub the dirt
// off the tee. Pages 8 to 12 play the game's own logics: PAINT (lashes with a style switch, gloss,
// two blushes and a headband, recoloured by the swatches), FOAM (lather, rinse, towel), PARTS
// (the brow, face stickers, mud and freckles), WIPE (a preview paint, a cotton pad and the
// remover with its PAINT/ERASE switch) and MASKS (two eye masks); a strip on the glass names the
// last logic event and its bone. The tools of pages 8 to 12 play the game's own effects, each
// the kind its make-up tool would have (the resting picture dims as it is lifted and the brush,
// sponge, bottle or mask in hand goes to the finger; it flies home locked), while the badges
// follow the tool manager's callbacks, whichever effects the tools play.

// Registers the effect classes the table's first seven pages use ("DemoRest", "DemoLift",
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
