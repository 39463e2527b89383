// The after unit: the returns to rest at the end of a use, in unit order.

// (the includes go here)

#include "EffectUnits.h"

// In order: After_1 .. After_6, After_RotateNegative45, AfterShadow_1, AfterShadow_2,
// AfterShadow_4, AfterShadow_5, AfterNext.
// (the lines go here)
