// The using and click unit: the effects of the start of use, then those of a tap, in unit order.

// Using effects.
// (their includes go here)

// Click effects.
// (their includes go here)

#include "EffectUnits.h"

// Using effects, in order: Using_1 .. Using_6, Using_RotateNegative45, UsingShadow_3 .. UsingShadow_13.
// (their lines go here)

// Click effects, in order: Click_1 .. Click_4, ClickShadow_1 .. ClickShadow_3.
// (their lines go here)
