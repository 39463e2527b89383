// Registers the generic operate logics under their class names, in catalogue order. One unit
// for all of them: the order of registration is the order of these definitions. The families
// still to come (bubbles and sweeping, bone rectangles) take their places among these as they
// arrive.
#include "Logic_2.h"
#include "Logic_7.h"

ClassBootLoader<Logic_2>* Logic_2::Logic_2gd = new ClassBootLoader<Logic_2>("Logic_2");
ClassBootLoader<Logic_7>* Logic_7::Logic_7gd = new ClassBootLoader<Logic_7>("Logic_7");
