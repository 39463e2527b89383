#pragma once
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace desktop {

// The effects page of --demo: a dressing table with one showcase tool (brush, shower, oil
// bottle, lipstick, lash wand or eye-mask card, switched by TOOL) and, beside it, the bust of
// the tools page, on whose eyes the masks go. The panel under the table has a row per phase
// (DEFAULT, BEFORE, USING, CLICK, AFTER) showing the tool's effect for it; ◀ ▶ step through the
// phase's registered names and "none", PLAY runs the row's effect at once, and a new DEFAULT
// builds a fresh tool in place of the old. The ACTIVE lamp shows that the tool is the manager's
// active one, the LOCK lamp its action lock. Dragging and tapping the tool plays its cycle.

// Every name the row of a phase steps through: "none", then the phase's names from the effect
// units in their order, the tool-specific ones of that phase after them.
enum class EffectPhase { Default, Before, Using, Click, After };
std::vector<std::string> effectPhaseNames(EffectPhase phase);

engine::Scene* createEffectsDemoScene();

}  // namespace desktop
