#pragma once
// The interactive side of a dimension: its critical points highlighted on
// screen, a point given by index (method 30), a pick snapped to the
// nearest text (method 28) and its placed box merged over a traversal.
#include "DbApi.h"
#include "om/OmTypes.h"

// The item filter (dmDatPickCop2Filt) of the datum hit test that runs, 0
// when none does: a dimension's snap then goes to its datums.
extern TARVO_DB_API int JgCdDatPickFilt;

// Two closed squares of five points about (x, y): half size 4.0 / s in
// grey (0x5B, 0x5B, 0x5B), then 3.0 / s in blue (0x00, 0x7F, 0xFF), s the
// display's current view scale. Nothing for a scale that is not finite
// and above 0, or without display entries.
TARVO_DB_API void CdHiCritSquares(double x, double y);

// Highlights the critical points of a dimension: nothing more when its
// datums draw their own (the first datum has a critical-point display);
// otherwise the dimension is evaluated with its own attributes and each
// critical point whose visible word is 1 gets its squares. Nothing for a
// handle that is not a dimension or a failed read or evaluation; the
// records read are freed on every path.
TARVO_DB_API void CdDimHiDmCritPnt(JsObjHandle* dim);

// Traversal callback: the block's arg2 is a 3D box {xmin, xmax, ymin,
// ymax, zmin, zmax}. A dimension of type 1 or more with a datum-group box
// merges that box, placed by its matrix when it has one. Other classes,
// lower types and dimensions without a box add nothing. 0.
TARVO_DB_API int CdDimXformMrgBox(JsObjHandle* h, JsObjMsg* blk);

// Method 30 (arg1 an int index, arg2 a 3D point). Type 86: the evaluated
// output's critical point of that index (z 0); an index outside the list
// becomes -1 and the answer is -1. Other types: an index below 1 zeroes
// the point and passes the message to the placement matrix object (its
// answer; 0 without one); any other index becomes -1, answer -1.
TARVO_DB_API int CdDimCritPntMsg(JsObjHandle* h, JsObjMsg* msg);

// Method 28 (arg1 the JsPickRec). Outside a datum hit test the text
// point nearest to the record's point replaces it (z 0; snap word 0
// cleared, snap word 1 the path depth); without text points, or during a
// datum hit test, the message goes to the datum group (its answer).
TARVO_DB_API int CdDimSnapMsg(JsObjHandle* h, JsObjMsg* msg);
