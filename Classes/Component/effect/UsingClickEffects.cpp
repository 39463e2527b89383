// The using and click unit: the effects of the start of use, then those of a tap, in unit order.

// Using effects.
#include "UsingShadow_10.h"
#include "UsingShadow_11.h"
#include "UsingShadow_12.h"
#include "UsingShadow_13.h"
#include "UsingShadow_3.h"
#include "UsingShadow_4.h"
#include "UsingShadow_5.h"
#include "UsingShadow_6.h"
#include "UsingShadow_7.h"
#include "UsingShadow_8.h"
#include "UsingShadow_9.h"
#include "Using_1.h"
#include "Using_2.h"
#include "Using_3.h"
#include "Using_4.h"
#include "Using_5.h"
#include "Using_6.h"
#include "Using_RotateNegative45.h"

// Click effects.
#include "ClickShadow_1.h"
#include "ClickShadow_2.h"
#include "ClickShadow_3.h"
#include "Click_1.h"
#include "Click_2.h"
#include "Click_3.h"
#include "Click_4.h"

#include "EffectUnits.h"

// Using effects, in order: Using_1 .. Using_6, Using_RotateNegative45, UsingShadow_3 .. UsingShadow_13.
ClassBootLoader<Using_1>* Using_1::Using_1gd = EffectUnits::enrol<Using_1>(EffectUnits::UsingClick, "Using_1");
// Each definition gives storage to the static pointer its class declares in its header, and its
// initialiser makes the enrol call. Initialisers in one source file run from top to bottom, so
// Using_1 is enrolled before Using_2, and moving a line changes the order.
ClassBootLoader<Using_2>* Using_2::Using_2gd = EffectUnits::enrol<Using_2>(EffectUnits::UsingClick, "Using_2");
ClassBootLoader<Using_3>* Using_3::Using_3gd = EffectUnits::enrol<Using_3>(EffectUnits::UsingClick, "Using_3");
ClassBootLoader<Using_4>* Using_4::Using_4gd = EffectUnits::enrol<Using_4>(EffectUnits::UsingClick, "Using_4");
ClassBootLoader<Using_5>* Using_5::Using_5gd = EffectUnits::enrol<Using_5>(EffectUnits::UsingClick, "Using_5");
ClassBootLoader<Using_6>* Using_6::Using_6gd = EffectUnits::enrol<Using_6>(EffectUnits::UsingClick, "Using_6");
// The name in quotes is typed by hand. The compiler does not compare it with the template
// argument, so a copied line that keeps the old text still builds.
ClassBootLoader<Using_RotateNegative45>* Using_RotateNegative45::Using_RotateNegative45gd =
    EffectUnits::enrol<Using_RotateNegative45>(EffectUnits::UsingClick, "Using_RotateNegative45");
// The shadow effects carry the same UsingClick tag as the plain ones, so both kinds belong to one
// unit.
ClassBootLoader<UsingShadow_3>* UsingShadow_3::UsingShadow_3gd =
    EffectUnits::enrol<UsingShadow_3>(EffectUnits::UsingClick, "UsingShadow_3");
ClassBootLoader<UsingShadow_4>* UsingShadow_4::UsingShadow_4gd =
    EffectUnits::enrol<UsingShadow_4>(EffectUnits::UsingClick, "UsingShadow_4");
ClassBootLoader<UsingShadow_5>* UsingShadow_5::UsingShadow_5gd =
    EffectUnits::enrol<UsingShadow_5>(EffectUnits::UsingClick, "UsingShadow_5");
ClassBootLoader<UsingShadow_6>* UsingShadow_6::UsingShadow_6gd =
    EffectUnits::enrol<UsingShadow_6>(EffectUnits::UsingClick, "UsingShadow_6");
ClassBootLoader<UsingShadow_7>* UsingShadow_7::UsingShadow_7gd =
    EffectUnits::enrol<UsingShadow_7>(EffectUnits::UsingClick, "UsingShadow_7");
ClassBootLoader<UsingShadow_8>* UsingShadow_8::UsingShadow_8gd =
    EffectUnits::enrol<UsingShadow_8>(EffectUnits::UsingClick, "UsingShadow_8");
ClassBootLoader<UsingShadow_9>* UsingShadow_9::UsingShadow_9gd =
    EffectUnits::enrol<UsingShadow_9>(EffectUnits::UsingClick, "UsingShadow_9");
// Number 10 follows 9 because this list goes by number. The includes go by text, which puts 10 to
// 13 ahead of 3, and have no say in the enrolment order.
ClassBootLoader<UsingShadow_10>* UsingShadow_10::UsingShadow_10gd =
    EffectUnits::enrol<UsingShadow_10>(EffectUnits::UsingClick, "UsingShadow_10");
ClassBootLoader<UsingShadow_11>* UsingShadow_11::UsingShadow_11gd =
    EffectUnits::enrol<UsingShadow_11>(EffectUnits::UsingClick, "UsingShadow_11");
ClassBootLoader<UsingShadow_12>* UsingShadow_12::UsingShadow_12gd =
    EffectUnits::enrol<UsingShadow_12>(EffectUnits::UsingClick, "UsingShadow_12");
// UsingShadow_13 plays the look of UsingShadow_10 but is a class of its own, so it needs its own
// pointer and its own enrol call.
ClassBootLoader<UsingShadow_13>* UsingShadow_13::UsingShadow_13gd =
    EffectUnits::enrol<UsingShadow_13>(EffectUnits::UsingClick, "UsingShadow_13");

// Click effects, in order: Click_1 .. Click_4, ClickShadow_1 .. ClickShadow_3.
ClassBootLoader<Click_1>* Click_1::Click_1gd = EffectUnits::enrol<Click_1>(EffectUnits::UsingClick, "Click_1");
// The taps continue the same run of initialisers: standing lower in the file, they are enrolled
// after the last using effect.
ClassBootLoader<Click_2>* Click_2::Click_2gd = EffectUnits::enrol<Click_2>(EffectUnits::UsingClick, "Click_2");
ClassBootLoader<Click_3>* Click_3::Click_3gd = EffectUnits::enrol<Click_3>(EffectUnits::UsingClick, "Click_3");
ClassBootLoader<Click_4>* Click_4::Click_4gd = EffectUnits::enrol<Click_4>(EffectUnits::UsingClick, "Click_4");
// These pointers are null until their initialiser has run. The order between source files is not
// fixed, so a static initialiser elsewhere must not count on them being set.
ClassBootLoader<ClickShadow_1>* ClickShadow_1::ClickShadow_1gd =
    EffectUnits::enrol<ClickShadow_1>(EffectUnits::UsingClick, "ClickShadow_1");
ClassBootLoader<ClickShadow_2>* ClickShadow_2::ClickShadow_2gd =
    EffectUnits::enrol<ClickShadow_2>(EffectUnits::UsingClick, "ClickShadow_2");
// Last of the unit. A new effect needs its header included above and one definition at its place
// in the order; a second definition in another source file would break the one-definition rule.
ClassBootLoader<ClickShadow_3>* ClickShadow_3::ClickShadow_3gd =
    EffectUnits::enrol<ClickShadow_3>(EffectUnits::UsingClick, "ClickShadow_3");
