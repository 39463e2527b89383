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
// (their includes go here)

#include "EffectUnits.h"

ClassBootLoader<DefaultEyeMask_1>* DefaultEyeMask_1::DefaultEyeMask_1gd = EffectUnits::enrol<DefaultEyeMask_1>(EffectUnits::ToolSpecific, "DefaultEyeMask_1");
ClassBootLoader<UsingEyeMask_1>* UsingEyeMask_1::UsingEyeMask_1gd = EffectUnits::enrol<UsingEyeMask_1>(EffectUnits::ToolSpecific, "UsingEyeMask_1");
ClassBootLoader<ClickEyeMask_1>* ClickEyeMask_1::ClickEyeMask_1gd = EffectUnits::enrol<ClickEyeMask_1>(EffectUnits::ToolSpecific, "ClickEyeMask_1");
ClassBootLoader<AfterEyeMask_1>* AfterEyeMask_1::AfterEyeMask_1gd = EffectUnits::enrol<AfterEyeMask_1>(EffectUnits::ToolSpecific, "AfterEyeMask_1");
ClassBootLoader<Default_Shower>* Default_Shower::Default_Showergd = EffectUnits::enrol<Default_Shower>(EffectUnits::ToolSpecific, "Default_Shower");
// After_Shower: its line goes here
// Click_Shower: its line goes here
// Click_Painting: its line goes here
// Using_Painting: its line goes here
// Using_Blusher: its line goes here
// UsingShadow_Stone: its line goes here
ClassBootLoader<Default_Oil>* Default_Oil::Default_Oilgd = EffectUnits::enrol<Default_Oil>(EffectUnits::ToolSpecific, "Default_Oil");
// Click_Oil: its line goes here
// After_Oil: its line goes here
// UsingShadow_Oil: its line goes here
ClassBootLoader<DefaultShadow_2>* DefaultShadow_2::DefaultShadow_2gd = EffectUnits::enrol<DefaultShadow_2>(EffectUnits::ToolSpecific, "DefaultShadow_2");
// UsingShadow_10_Ext: its line goes here
// UsingShadow_6_Ext: its line goes here
// AfterShadow_4_Ext: its line goes here
ClassBootLoader<DefaultNext_Ext>* DefaultNext_Ext::DefaultNext_Extgd = EffectUnits::enrol<DefaultNext_Ext>(EffectUnits::ToolSpecific, "DefaultNext_Ext");
ClassBootLoader<DefaultLipGross>* DefaultLipGross::DefaultLipGrossgd = EffectUnits::enrol<DefaultLipGross>(EffectUnits::ToolSpecific, "DefaultLipGross");
// UsingLipGross: its line goes here
// UsingShadow_5_Lashes: its line goes here
// AfterShadow_delay: its line goes here
