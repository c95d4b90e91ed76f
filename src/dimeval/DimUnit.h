#pragma once
// The dimension module's units.
#include "DbApi.h"

// Sets the active document's dimension units from an application unit code
// (0-7 and 10 length, 8 and 9 angle), its factor and its name (at most 8
// bytes), and the drawing scale; a code outside 0-10 stores only factor,
// name and scale in the length fields. 0; 1 (logged) for a null name or
// when the active document has no private block.
TARVO_DB_API int dmUnitSet(int code, double factor, const char* name, double scale);
