#include "LogicData.h"

// The record is plain data; this unit keeps the class in the one-header-one-source layout.
