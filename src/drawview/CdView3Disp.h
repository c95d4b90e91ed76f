#pragma once
// What a drawing view's display adds besides its handler: its sketches
// drawn with a failing group reported at most once in 30 seconds, and the
// display limits of a view.
#include "DbApi.h"
#include "om/OmTypes.h"

constexpr int kCdV3DispInterrupted = -1;  // a display the user interrupted

// The display message to the group of a view's sketches: 0 when it was
// drawn (or there is no group); kCdV3DispInterrupted passed back; any
// other failure reported (error 21 with the group, at most once every 30
// seconds) and 0.
TARVO_DB_API int CdView3DispProf(int group, JsObjMsg* msg);
// In the display passes 6 and 117 only: a visible drawing view that is no
// definition view, on a shown layer, adds to the display limits its
// limits (its computed box when they are unset or degenerate, else its
// origin) grown by 6.0 on every side, drawn with category 0's attribute in
// colour 2, line type 2 and width 1 on category 0's layer. 0, also when
// nothing is added; 1 (logged) for a null view.
TARVO_DB_API int CdView3DispLimAdd(JsObjHandle* view, int message);
