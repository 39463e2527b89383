// Registers the game's own operate logics under their class names, in catalogue order (the first
// registration of a name wins, and none of these names is registered elsewhere), then sets the
// eye-mask logic's shared record to unset. One unit for all of them: the order of registration
// is the order of these definitions.
//
// Each family's classes keep their own block of includes; each catalogue position has its own
// line, so a family's lines are added without touching another's.

// Foam bubbles.
#include "MyLogic_1.h"
#include "MyLogic_2.h"
#include "MyLogic_5.h"
#include "MyLogic_e4.h"

// Hit rectangles and bone fading.
#include "Logic_5_Ext.h"
#include "Logic_6_Ext.h"
#include "MyLogic_3.h"
#include "MyLogic_e6.h"
#include "MyLogic_e8.h"

// Make-up painting.
#include "Logic_10_Type.h"
#include "MyLogic_4.h"
#include "MyLogic_4_s.h"
#include "MyLogic_4_s_alpha.h"
#include "MyLogic_6.h"

// Wipe and erase on bone canvases.
#include "Logic_11_Remover.h"
#include "MyLogic_11.h"
#include "MyLogic_e1.h"

// Eye mask.
#include "LogicEyeMask_1.h"

ClassBootLoader<MyLogic_1>* MyLogic_1::MyLogic_1gd = new ClassBootLoader<MyLogic_1>("MyLogic_1");

ClassBootLoader<MyLogic_5>* MyLogic_5::MyLogic_5gd = new ClassBootLoader<MyLogic_5>("MyLogic_5");

ClassBootLoader<MyLogic_2>* MyLogic_2::MyLogic_2gd = new ClassBootLoader<MyLogic_2>("MyLogic_2");

ClassBootLoader<MyLogic_3>* MyLogic_3::MyLogic_3gd = new ClassBootLoader<MyLogic_3>("MyLogic_3");

ClassBootLoader<MyLogic_4>* MyLogic_4::MyLogic_4gd = new ClassBootLoader<MyLogic_4>("MyLogic_4");
ClassBootLoader<Logic_10_Type>* Logic_10_Type::Logic_10_Typegd = new ClassBootLoader<Logic_10_Type>("Logic_10_Type");
ClassBootLoader<MyLogic_6>* MyLogic_6::MyLogic_6gd = new ClassBootLoader<MyLogic_6>("MyLogic_6");
ClassBootLoader<MyLogic_4_s>* MyLogic_4_s::MyLogic_4_sgd = new ClassBootLoader<MyLogic_4_s>("MyLogic_4_s");
ClassBootLoader<MyLogic_4_s_alpha>* MyLogic_4_s_alpha::MyLogic_4_s_alphagd =
    new ClassBootLoader<MyLogic_4_s_alpha>("MyLogic_4_s_alpha");
ClassBootLoader<MyLogic_e1>* MyLogic_e1::MyLogic_e1gd = new ClassBootLoader<MyLogic_e1>("MyLogic_e1");

ClassBootLoader<MyLogic_e4>* MyLogic_e4::MyLogic_e4gd = new ClassBootLoader<MyLogic_e4>("MyLogic_e4");

ClassBootLoader<MyLogic_e6>* MyLogic_e6::MyLogic_e6gd = new ClassBootLoader<MyLogic_e6>("MyLogic_e6");

ClassBootLoader<MyLogic_e8>* MyLogic_e8::MyLogic_e8gd = new ClassBootLoader<MyLogic_e8>("MyLogic_e8");

ClassBootLoader<MyLogic_11>* MyLogic_11::MyLogic_11gd = new ClassBootLoader<MyLogic_11>("MyLogic_11");

ClassBootLoader<Logic_5_Ext>* Logic_5_Ext::Logic_5_Extgd = new ClassBootLoader<Logic_5_Ext>("Logic_5_Ext");

ClassBootLoader<Logic_6_Ext>* Logic_6_Ext::Logic_6_Extgd = new ClassBootLoader<Logic_6_Ext>("Logic_6_Ext");

ClassBootLoader<Logic_11_Remover>* Logic_11_Remover::Logic_11_Removergd =
    new ClassBootLoader<Logic_11_Remover>("Logic_11_Remover");
ClassBootLoader<LogicEyeMask_1>* LogicEyeMask_1::LogicEyeMask_1gd =
    new ClassBootLoader<LogicEyeMask_1>("LogicEyeMask_1");

// Runs after the registrations above: definitions in one unit initialise in order.
namespace {
const bool eyeRecordReset = (LogicEyeMask_1::resetEyeRecord(), true);
}  // namespace
