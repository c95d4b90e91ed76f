#pragma once
// The break-transform switches: whether a view's geometry follows its
// breaks by transforms, and the update mode that changes how regenerated
// geometry and its dependents are matched (by identity besides labels).
// Library-wide; they stay until changed.
#include "DbApi.h"

// Sets the break-transform switch (non-zero: 1); the new switch.
TARVO_DB_API int CdV3SetBrkTransFlag(int value);
TARVO_DB_API int CdV3GetBrkTransFlag();
// Sets the update mode: 2 for values of 2 and above, 1 for another
// non-zero value (negative ones too), 0 for 0; the new mode.
TARVO_DB_API int CdV3SetBrkTransUpdFlag(int value);
TARVO_DB_API int CdV3GetBrkTransUpdFlag();
