#pragma once
// Display tolerances: the screen-fixed tolerances of curve polylines and face
// facets turned into model units for the active view, and the tests whether
// a polyline or facet set made earlier is too coarse for the current view.
#include "DbApi.h"

// Non-zero (the start value): a polyline that has grown too coarse on the
// screen is made again; the configuration clears it when
// "Jk.AutoRefineCurves" is answered no. The configured tolerances themselves
// (JgTolCrvDsp, JgTolCrvDspMax, JgTolFctDsp, JgTolFctDspMax) are kept with
// the look of the display (display/CdDispAttr.h).
extern TARVO_DB_API int JgCdAutoCrvRefine;

// The view scale s of every operation below is the display's scale of the
// current view in screen units per model unit (diCurVuScale), read at each
// call and widened to double; a view without extent or pixels (scale 0 or
// not finite) counts as scale 1. The comparisons are strict.

// The chord tolerance of curve polylines: JgTolCrvDsp / s, and a tenth of it
// while the active target is a drawing sheet.
TARVO_DB_API double CdTolCrvDsp();
// 1 when a polyline made with tolerance must be made again: tolerance above
// 1e19 (1e20 stands for "no tolerance recorded"), or, with JgCdAutoCrvRefine
// set, s x tolerance above JgTolCrvDspMax; else 0.
TARVO_DB_API int CdDispSizeExceeds(double tolerance);
// The facet tolerance: the smaller of 0.25 x JgTolFctDsp and JgTolFctDsp / s.
TARVO_DB_API double CdTolFctDsp();
// The facet tolerance of the levels of detail: JgTolFctDsp / s (no cap).
TARVO_DB_API double CdTolFctLodDsp();
// 1 when s x tolerance exceeds JgTolFctDspMax, else 0.
TARVO_DB_API int CdFctDispTolExceeds(double tolerance);
