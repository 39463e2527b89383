#include "ToolBean.h"

// Plain record: copying and assignment are member by member.
