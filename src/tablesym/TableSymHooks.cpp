// The hooks of the drawing tables, unset until their operations exist.
#include "tablesym/TableSymHooks.h"

JsCdTblCalls JgCdTblCalls{};
