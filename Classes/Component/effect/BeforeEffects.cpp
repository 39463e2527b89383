// The before unit: the pick-up effects, in unit order.

#include "BeforeEffect_None.h"
#include "Before_1.h"
#include "Before_2.h"
#include "BeforeEffect_3.h"
#include "Before_3.h"
#include "Before_4.h"
#include "BeforeNext.h"
#include "EffectUnits.h"

// Enrols the seven pick-up effects in the Before unit during static initialisation, each under a
// string equal to its class name. Initialisers in one source file run from top to bottom, so the
// line order is the order of enrolment.
ClassBootLoader<BeforeEffect_None>* BeforeEffect_None::BeforeEffect_Nonegd = EffectUnits::enrol<BeforeEffect_None>(EffectUnits::Before, "BeforeEffect_None");
ClassBootLoader<Before_1>* Before_1::Before_1gd = EffectUnits::enrol<Before_1>(EffectUnits::Before, "Before_1");
ClassBootLoader<Before_2>* Before_2::Before_2gd = EffectUnits::enrol<Before_2>(EffectUnits::Before, "Before_2");
// Stands between Before_2 and Before_3, so sorting these lines by name would change the unit
// order.
ClassBootLoader<BeforeEffect_3>* BeforeEffect_3::BeforeEffect_3gd = EffectUnits::enrol<BeforeEffect_3>(EffectUnits::Before, "BeforeEffect_3");
ClassBootLoader<Before_3>* Before_3::Before_3gd = EffectUnits::enrol<Before_3>(EffectUnits::Before, "Before_3");
ClassBootLoader<Before_4>* Before_4::Before_4gd = EffectUnits::enrol<Before_4>(EffectUnits::Before, "Before_4");
ClassBootLoader<BeforeNext>* BeforeNext::BeforeNextgd = EffectUnits::enrol<BeforeNext>(EffectUnits::Before, "BeforeNext");
