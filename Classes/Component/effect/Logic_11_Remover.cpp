#include "Logic_11_Remover.h"

Logic_11_Remover* Logic_11_Remover::createRuntime() { return makeRuntime<Logic_11_Remover>(); }
