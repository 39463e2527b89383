// The after unit: the returns to rest at the end of a use, in unit order.

#include "After_1.h"
#include "After_2.h"
#include "After_3.h"
#include "After_4.h"
#include "After_5.h"
#include "After_6.h"
#include "After_RotateNegative45.h"
#include "AfterShadow_1.h"
#include "AfterShadow_2.h"
#include "AfterShadow_4.h"
#include "AfterShadow_5.h"
#include "AfterNext.h"

#include "EffectUnits.h"

// In order: After_1 .. After_6, After_RotateNegative45, AfterShadow_1, AfterShadow_2,
// AfterShadow_4, AfterShadow_5, AfterNext.
ClassBootLoader<After_1>* After_1::After_1gd = EffectUnits::enrol<After_1>(EffectUnits::After, "After_1");
// Initialisers within one source file run top to bottom, so the order of these definitions is the
// order of enrolment: moving a line moves its class within the After unit. The language promises
// no such order between source files. The string repeats the class name by hand and the compiler
// does not compare the two, so a rename has to change both.
ClassBootLoader<After_2>* After_2::After_2gd = EffectUnits::enrol<After_2>(EffectUnits::After, "After_2");
ClassBootLoader<After_3>* After_3::After_3gd = EffectUnits::enrol<After_3>(EffectUnits::After, "After_3");
ClassBootLoader<After_4>* After_4::After_4gd = EffectUnits::enrol<After_4>(EffectUnits::After, "After_4");
ClassBootLoader<After_5>* After_5::After_5gd = EffectUnits::enrol<After_5>(EffectUnits::After, "After_5");
ClassBootLoader<After_6>* After_6::After_6gd = EffectUnits::enrol<After_6>(EffectUnits::After, "After_6");
ClassBootLoader<After_RotateNegative45>* After_RotateNegative45::After_RotateNegative45gd = EffectUnits::enrol<After_RotateNegative45>(EffectUnits::After, "After_RotateNegative45");
ClassBootLoader<AfterShadow_1>* AfterShadow_1::AfterShadow_1gd = EffectUnits::enrol<AfterShadow_1>(EffectUnits::After, "AfterShadow_1");
ClassBootLoader<AfterShadow_2>* AfterShadow_2::AfterShadow_2gd = EffectUnits::enrol<AfterShadow_2>(EffectUnits::After, "AfterShadow_2");
// The numbers jump from 2 to 4: an entry is tied to its class and string, not to its position.
ClassBootLoader<AfterShadow_4>* AfterShadow_4::AfterShadow_4gd = EffectUnits::enrol<AfterShadow_4>(EffectUnits::After, "AfterShadow_4");
ClassBootLoader<AfterShadow_5>* AfterShadow_5::AfterShadow_5gd = EffectUnits::enrol<AfterShadow_5>(EffectUnits::After, "AfterShadow_5");
// These definitions are also the storage of the static pointers their headers declare; defining
// one again in another source file would break the link.
ClassBootLoader<AfterNext>* AfterNext::AfterNextgd = EffectUnits::enrol<AfterNext>(EffectUnits::After, "AfterNext");
