// The hooks of the drawing tables and symbols, unset until their
// operations exist.
#include "tablesym/TableSymHooks.h"

JsCdSymOriCalls JgCdSymOriCalls{};
