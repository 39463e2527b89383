// The tool-specific unit: effects written for particular make-up tools and extended variants,
// in unit order. Each position has its own line, so a line is added without touching another.

// Eye mask.
#include "DefaultEyeMask_1.h"
#include "UsingEyeMask_1.h"
#include "ClickEyeMask_1.h"
#include "AfterEyeMask_1.h"
// Rest looks.
#include "Default_Shower.h"
#include "Default_Oil.h"
#include "DefaultShadow_2.h"
#include "DefaultNext_Ext.h"
#include "DefaultLipGross.h"
// Using, click and after effects of these tools.
#include "After_Shower.h"
#include "Click_Shower.h"
#include "Click_Painting.h"
#include "Using_Painting.h"
#include "Using_Blusher.h"
#include "UsingShadow_Stone.h"
#include "Click_Oil.h"
#include "After_Oil.h"
#include "UsingShadow_Oil.h"
#include "UsingShadow_10_Ext.h"
#include "UsingShadow_6_Ext.h"
#include "AfterShadow_4_Ext.h"
#include "UsingLipGross.h"
#include "UsingShadow_5_Lashes.h"
#include "AfterShadow_delay.h"

#include "EffectUnits.h"

// These static members are initialised at program start in the order they are defined here, so
// moving a line changes the order of enrolment. The compiler checks the class against the member's
// type but not the string, so a renamed class needs its string changed by hand.
ClassBootLoader<DefaultEyeMask_1>* DefaultEyeMask_1::DefaultEyeMask_1gd = EffectUnits::enrol<DefaultEyeMask_1>(EffectUnits::ToolSpecific, "DefaultEyeMask_1");
ClassBootLoader<UsingEyeMask_1>* UsingEyeMask_1::UsingEyeMask_1gd = EffectUnits::enrol<UsingEyeMask_1>(EffectUnits::ToolSpecific, "UsingEyeMask_1");
ClassBootLoader<ClickEyeMask_1>* ClickEyeMask_1::ClickEyeMask_1gd = EffectUnits::enrol<ClickEyeMask_1>(EffectUnits::ToolSpecific, "ClickEyeMask_1");
ClassBootLoader<AfterEyeMask_1>* AfterEyeMask_1::AfterEyeMask_1gd = EffectUnits::enrol<AfterEyeMask_1>(EffectUnits::ToolSpecific, "AfterEyeMask_1");
// The shower's rest look is enrolled next to its after and click effects, although its header is
// included with the other rest looks; the order of the includes has no effect on enrolment.
ClassBootLoader<Default_Shower>* Default_Shower::Default_Showergd = EffectUnits::enrol<Default_Shower>(EffectUnits::ToolSpecific, "Default_Shower");
ClassBootLoader<After_Shower>* After_Shower::After_Showergd = EffectUnits::enrol<After_Shower>(EffectUnits::ToolSpecific, "After_Shower");
ClassBootLoader<Click_Shower>* Click_Shower::Click_Showergd = EffectUnits::enrol<Click_Shower>(EffectUnits::ToolSpecific, "Click_Shower");
// Click and using effects are separate classes, each with its own static pointer and its own
// enrolled name.
ClassBootLoader<Click_Painting>* Click_Painting::Click_Paintinggd = EffectUnits::enrol<Click_Painting>(EffectUnits::ToolSpecific, "Click_Painting");
ClassBootLoader<Using_Painting>* Using_Painting::Using_Paintinggd = EffectUnits::enrol<Using_Painting>(EffectUnits::ToolSpecific, "Using_Painting");
ClassBootLoader<Using_Blusher>* Using_Blusher::Using_Blushergd = EffectUnits::enrol<Using_Blusher>(EffectUnits::ToolSpecific, "Using_Blusher");
ClassBootLoader<UsingShadow_Stone>* UsingShadow_Stone::UsingShadow_Stonegd = EffectUnits::enrol<UsingShadow_Stone>(EffectUnits::ToolSpecific, "UsingShadow_Stone");
// The oil effects follow the same pattern: rest look first, then click, after and using, wherever
// their headers stand above.
ClassBootLoader<Default_Oil>* Default_Oil::Default_Oilgd = EffectUnits::enrol<Default_Oil>(EffectUnits::ToolSpecific, "Default_Oil");
ClassBootLoader<Click_Oil>* Click_Oil::Click_Oilgd = EffectUnits::enrol<Click_Oil>(EffectUnits::ToolSpecific, "Click_Oil");
ClassBootLoader<After_Oil>* After_Oil::After_Oilgd = EffectUnits::enrol<After_Oil>(EffectUnits::ToolSpecific, "After_Oil");
ClassBootLoader<UsingShadow_Oil>* UsingShadow_Oil::UsingShadow_Oilgd = EffectUnits::enrol<UsingShadow_Oil>(EffectUnits::ToolSpecific, "UsingShadow_Oil");
// From here on, rest looks are mixed in with using and after effects, so a line's place does not
// tell what kind of effect it enrols.
ClassBootLoader<DefaultShadow_2>* DefaultShadow_2::DefaultShadow_2gd = EffectUnits::enrol<DefaultShadow_2>(EffectUnits::ToolSpecific, "DefaultShadow_2");
// The suffix is part of the enrolled name; dropping it from the string would enrol the class under
// a different one.
ClassBootLoader<UsingShadow_10_Ext>* UsingShadow_10_Ext::UsingShadow_10_Extgd = EffectUnits::enrol<UsingShadow_10_Ext>(EffectUnits::ToolSpecific, "UsingShadow_10_Ext");
ClassBootLoader<UsingShadow_6_Ext>* UsingShadow_6_Ext::UsingShadow_6_Extgd = EffectUnits::enrol<UsingShadow_6_Ext>(EffectUnits::ToolSpecific, "UsingShadow_6_Ext");
ClassBootLoader<AfterShadow_4_Ext>* AfterShadow_4_Ext::AfterShadow_4_Extgd = EffectUnits::enrol<AfterShadow_4_Ext>(EffectUnits::ToolSpecific, "AfterShadow_4_Ext");
ClassBootLoader<DefaultNext_Ext>* DefaultNext_Ext::DefaultNext_Extgd = EffectUnits::enrol<DefaultNext_Ext>(EffectUnits::ToolSpecific, "DefaultNext_Ext");
// Class, header and string share this spelling. Changing it in the string alone would still
// compile, but would alter the name enrolled.
ClassBootLoader<DefaultLipGross>* DefaultLipGross::DefaultLipGrossgd = EffectUnits::enrol<DefaultLipGross>(EffectUnits::ToolSpecific, "DefaultLipGross");
ClassBootLoader<UsingLipGross>* UsingLipGross::UsingLipGrossgd = EffectUnits::enrol<UsingLipGross>(EffectUnits::ToolSpecific, "UsingLipGross");
ClassBootLoader<UsingShadow_5_Lashes>* UsingShadow_5_Lashes::UsingShadow_5_Lashesgd = EffectUnits::enrol<UsingShadow_5_Lashes>(EffectUnits::ToolSpecific, "UsingShadow_5_Lashes");
// Enrolled last of this unit; a line added below it runs after all the others here. The lower-case
// ending belongs to the name as well.
ClassBootLoader<AfterShadow_delay>* AfterShadow_delay::AfterShadow_delaygd = EffectUnits::enrol<AfterShadow_delay>(EffectUnits::ToolSpecific, "AfterShadow_delay");
