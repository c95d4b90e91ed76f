#pragma once
// The printable name of a view type, the grouping of section methods and
// the predicates on a view's type that the view's handlers ask.
#include "DbApi.h"
#include "om/OmTypes.h"

constexpr int kCdV3NameBytes = 32;  // a view-type name with its end

// The name of the view type from the library's message file, at most 31
// characters; empty for a type without one (8, 9, 24, outside 1 to 39). 0.
TARVO_DB_API int CdV3PrintVuName(int type, char name[kCdV3NameBytes]);
// The group of a section method code: 1, 5, 7, 11 -> 1; 2, 6, 8, 12 -> 2;
// 9, 10, 13, 14 -> 3; any other -> 0.
TARVO_DB_API int CdV3GetSectMeth(int method);
// 1 when the view (variable 13) is of a dependent type (21, 22, 23, 25, 26,
// 27, 35); 0 otherwise and when the type cannot be read.
TARVO_DB_API int CdV3IsDefn(JsObjHandle* view);
// 1 for a detail view (type 19) whose boundary (variable 202) is of kind
// 4, the old-style break; 0 otherwise and when a read fails.
TARVO_DB_API int CdV3OldBrk(JsObjHandle* view);
