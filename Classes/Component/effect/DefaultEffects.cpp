// The default unit: the rest looks a tool takes when it is registered, in unit order.

#include "Default_1.h"
#include "Default_2.h"
#include "Default_3.h"
#include "Default_4.h"
#include "DefaultShadow_1.h"
#include "DefaultShadow_3.h"
#include "DefaultShadow_4.h"
#include "DefaultShadow_6.h"
#include "DefaultShadow_7.h"
#include "DefaultNext.h"
#include "EffectUnits.h"

// Enrols ten resting looks in the Default unit during static initialisation. Each line passes the
// class as the template argument and its name as a string, and keeps the returned ClassBootLoader
// pointer in the class's static member. Initialisers here run from top to bottom, so moving a line
// changes the order of enrolment.
ClassBootLoader<Default_1>* Default_1::Default_1gd = EffectUnits::enrol<Default_1>(EffectUnits::Default, "Default_1");
ClassBootLoader<Default_2>* Default_2::Default_2gd = EffectUnits::enrol<Default_2>(EffectUnits::Default, "Default_2");
ClassBootLoader<Default_3>* Default_3::Default_3gd = EffectUnits::enrol<Default_3>(EffectUnits::Default, "Default_3");
ClassBootLoader<Default_4>* Default_4::Default_4gd = EffectUnits::enrol<Default_4>(EffectUnits::Default, "Default_4");
// The shadow looks follow the four plain ones; DefaultShadow_2 is a class too but is not in this
// list.
ClassBootLoader<DefaultShadow_1>* DefaultShadow_1::DefaultShadow_1gd = EffectUnits::enrol<DefaultShadow_1>(EffectUnits::Default, "DefaultShadow_1");
ClassBootLoader<DefaultShadow_3>* DefaultShadow_3::DefaultShadow_3gd = EffectUnits::enrol<DefaultShadow_3>(EffectUnits::Default, "DefaultShadow_3");
ClassBootLoader<DefaultShadow_4>* DefaultShadow_4::DefaultShadow_4gd = EffectUnits::enrol<DefaultShadow_4>(EffectUnits::Default, "DefaultShadow_4");
ClassBootLoader<DefaultShadow_6>* DefaultShadow_6::DefaultShadow_6gd = EffectUnits::enrol<DefaultShadow_6>(EffectUnits::Default, "DefaultShadow_6");
ClassBootLoader<DefaultShadow_7>* DefaultShadow_7::DefaultShadow_7gd = EffectUnits::enrol<DefaultShadow_7>(EffectUnits::Default, "DefaultShadow_7");
// The string does not follow the identifier: renaming the class leaves the enrolled name as it
// was.
ClassBootLoader<DefaultNext>* DefaultNext::DefaultNextgd = EffectUnits::enrol<DefaultNext>(EffectUnits::Default, "DefaultNext");
