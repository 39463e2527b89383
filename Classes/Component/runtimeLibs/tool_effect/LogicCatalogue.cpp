// Registers the generic operate logics under their class names, in catalogue order. One unit
// for all of them: the order of registration is the order of these definitions. The families
// still to come (canvas painting and erasing, bubbles and sweeping, bone rectangles) take their
// places around Logic_7 as they arrive.
#include "Logic_7.h"

ClassBootLoader<Logic_7>* Logic_7::Logic_7gd = new ClassBootLoader<Logic_7>("Logic_7");
