// Registers the generic operate logics under their class names, in catalogue order. One unit
// for all of them: the order of registration is the order of these definitions. The families
// still to come (bubbles and sweeping, bone rectangles) take their places among these as they
// arrive.
#include "Logic_1.h"
#include "Logic_10.h"
#include "Logic_11.h"
#include "Logic_12.h"
#include "Logic_2.h"
#include "Logic_7.h"
#include "Logic_9.h"
#include "Logic_Eraser.h"
#include "Logic_MakeUp.h"
#include "Logic_SmearBones.h"
#include "Logic_SmearClippingBone.h"

ClassBootLoader<Logic_1>* Logic_1::Logic_1gd = new ClassBootLoader<Logic_1>("Logic_1");
ClassBootLoader<Logic_9>* Logic_9::Logic_9gd = new ClassBootLoader<Logic_9>("Logic_9");
ClassBootLoader<Logic_2>* Logic_2::Logic_2gd = new ClassBootLoader<Logic_2>("Logic_2");
ClassBootLoader<Logic_7>* Logic_7::Logic_7gd = new ClassBootLoader<Logic_7>("Logic_7");
ClassBootLoader<Logic_MakeUp>* Logic_MakeUp::Logic_MakeUpgd = new ClassBootLoader<Logic_MakeUp>("Logic_MakeUp");
ClassBootLoader<Logic_10>* Logic_10::Logic_10gd = new ClassBootLoader<Logic_10>("Logic_10");
ClassBootLoader<Logic_12>* Logic_12::Logic_12gd = new ClassBootLoader<Logic_12>("Logic_12");
ClassBootLoader<Logic_11>* Logic_11::Logic_11gd = new ClassBootLoader<Logic_11>("Logic_11");
ClassBootLoader<Logic_Eraser>* Logic_Eraser::Logic_Erasergd = new ClassBootLoader<Logic_Eraser>("Logic_Eraser");
ClassBootLoader<Logic_SmearBones>* Logic_SmearBones::Logic_SmearBonesgd =
    new ClassBootLoader<Logic_SmearBones>("Logic_SmearBones");
ClassBootLoader<Logic_SmearClippingBone>* Logic_SmearClippingBone::Logic_SmearClippingBonegd =
    new ClassBootLoader<Logic_SmearClippingBone>("Logic_SmearClippingBone");
