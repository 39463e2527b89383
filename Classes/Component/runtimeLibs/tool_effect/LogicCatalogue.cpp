// Registers the generic operate logics under their class names, in catalogue order. One unit
// for all of them: the order of registration is the order of these definitions.
#include "Logic_1.h"
#include "Logic_10.h"
#include "Logic_11.h"
#include "Logic_12.h"
#include "Logic_1_ext.h"
#include "Logic_2.h"
#include "Logic_2_ext.h"
#include "Logic_3.h"
#include "Logic_4.h"
#include "Logic_5.h"
#include "Logic_5_ext.h"
#include "Logic_6.h"
#include "Logic_7.h"
#include "Logic_8.h"
#include "Logic_9.h"
#include "Logic_CalcDistance.h"
#include "Logic_Eraser.h"
#include "Logic_MakeUp.h"
#include "Logic_SmearBones.h"
#include "Logic_SmearClippingBone.h"
#include "Logic_VerticallyErase.h"
#include "OperateLogic_rect.h"

// Static members of one unit are initialised from top to bottom, so moving a line changes the
// registration order. Against other units the order is not fixed by the language, so the
// ClassBootLoader constructor must not count on their dynamically initialised globals being ready.
ClassBootLoader<Logic_1>* Logic_1::Logic_1gd = new ClassBootLoader<Logic_1>("Logic_1");
// The order does not follow the numbers: 9 comes second, and further down 12 comes before 11.
// Sorting the list would change it.
ClassBootLoader<Logic_9>* Logic_9::Logic_9gd = new ClassBootLoader<Logic_9>("Logic_9");
ClassBootLoader<Logic_2>* Logic_2::Logic_2gd = new ClassBootLoader<Logic_2>("Logic_2");
ClassBootLoader<Logic_3>* Logic_3::Logic_3gd = new ClassBootLoader<Logic_3>("Logic_3");
ClassBootLoader<Logic_4>* Logic_4::Logic_4gd = new ClassBootLoader<Logic_4>("Logic_4");
// The name is a plain string that the compiler does not compare with the template type; when
// copying a line, change the class, the member and the text together.
ClassBootLoader<OperateLogic_rect>* OperateLogic_rect::OperateLogic_rectgd =
    new ClassBootLoader<OperateLogic_rect>("OperateLogic_rect");
ClassBootLoader<Logic_5>* Logic_5::Logic_5gd = new ClassBootLoader<Logic_5>("Logic_5");
ClassBootLoader<Logic_6>* Logic_6::Logic_6gd = new ClassBootLoader<Logic_6>("Logic_6");
ClassBootLoader<Logic_7>* Logic_7::Logic_7gd = new ClassBootLoader<Logic_7>("Logic_7");
ClassBootLoader<Logic_8>* Logic_8::Logic_8gd = new ClassBootLoader<Logic_8>("Logic_8");
ClassBootLoader<Logic_MakeUp>* Logic_MakeUp::Logic_MakeUpgd = new ClassBootLoader<Logic_MakeUp>("Logic_MakeUp");
ClassBootLoader<Logic_10>* Logic_10::Logic_10gd = new ClassBootLoader<Logic_10>("Logic_10");
// The loaders are allocated with new and not deleted here, so they outlast static destruction.
ClassBootLoader<Logic_12>* Logic_12::Logic_12gd = new ClassBootLoader<Logic_12>("Logic_12");
ClassBootLoader<Logic_11>* Logic_11::Logic_11gd = new ClassBootLoader<Logic_11>("Logic_11");
ClassBootLoader<Logic_1_ext>* Logic_1_ext::Logic_1_extgd = new ClassBootLoader<Logic_1_ext>("Logic_1_ext");
ClassBootLoader<Logic_2_ext>* Logic_2_ext::Logic_2_extgd = new ClassBootLoader<Logic_2_ext>("Logic_2_ext");
ClassBootLoader<Logic_5_ext>* Logic_5_ext::Logic_5_extgd = new ClassBootLoader<Logic_5_ext>("Logic_5_ext");
ClassBootLoader<Logic_CalcDistance>* Logic_CalcDistance::Logic_CalcDistancegd =
    new ClassBootLoader<Logic_CalcDistance>("Logic_CalcDistance");
// Each pointer is a static member declared in its class and needs exactly one definition in the
// program; a second one elsewhere breaks the link.
ClassBootLoader<Logic_Eraser>* Logic_Eraser::Logic_Erasergd = new ClassBootLoader<Logic_Eraser>("Logic_Eraser");
ClassBootLoader<Logic_VerticallyErase>* Logic_VerticallyErase::Logic_VerticallyErasegd =
    new ClassBootLoader<Logic_VerticallyErase>("Logic_VerticallyErase");
ClassBootLoader<Logic_SmearBones>* Logic_SmearBones::Logic_SmearBonesgd =
    new ClassBootLoader<Logic_SmearBones>("Logic_SmearBones");
// A logic added after this line leaves the order of those above unchanged.
ClassBootLoader<Logic_SmearClippingBone>* Logic_SmearClippingBone::Logic_SmearClippingBonegd =
    new ClassBootLoader<Logic_SmearClippingBone>("Logic_SmearClippingBone");
