#pragma once
// The conversion of the hidden-line settings of drawing views written by
// older versions (the sheet's content upgrade, level 14), with the walks it
// sends over a view's hidden lists: the test whether every 2D line there is
// marked not drawn, and the line type that replaces the mark.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

// The context of the line-type walks (method 11, arg1).
struct JsCdV3LnTyp {
  int32_t met;       // the test: 2D lines met so far
  uint8_t lineType;  // the change: the line type given to marked lines
  uint8_t pad[3];    // zero
};
// The test: a 2D line (class 58) is counted; one whose line type is not
// 255 stops the walk (1). Other objects: 0.
TARVO_DB_API int CdView3LnTypTestCb(JsObjHandle* obj, JsObjMsg* msg);
// The change: a 2D line of line type 255 takes the context's line type
// (its attributes written back); 1 when the read or the write fails.
TARVO_DB_API int CdView3LnTypSetCb(JsObjHandle* obj, JsObjMsg* msg);

// Traversal callback (method 11; msg unused) for a drawing view: a display
// mode above 3 becomes 1; when every 2D line of the seven hidden lists
// (hidden edges, hidden edges of list 5, hidden 3D curves, hidden centre
// lines, hidden threads, hidden centre marks, hidden bend lines) is marked
// not drawn and there is at least one, they take line type 2 (3 in the
// hidden centre lines and bend lines); when the hidden categories 1, 9, 10,
// 11, 14 and 12 are all not drawn they take 2, 2, 2, 3, 3 and 2. Each change
// clears show hidden lines, the view marked changed once. 0, also for
// another class; 1 when the mark or a line's change fails (the changes
// before stay).
TARVO_DB_API int CdView3ContentUpg14(JsObjHandle* view, JsObjMsg* msg);
