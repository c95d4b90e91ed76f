#pragma once
// The display operations the part extra calls before the display data
// build them: one call table, filled by their owner when it arrives (tests
// fill it with doubles). Unset, rendering counts as not active, faces are
// drawn, and the walks and builds answer 1 with the missing service logged
// (Db 9012).
#include "DbApi.h"
#include "om/OmTypes.h"

struct JsCdPartExtraCalls {
  // Non-zero when the component render draws no faces in this pass.
  int (*rndrNoFaces)();
  // A display shape (class 456) hands the message to its faces, respectively
  // its edges; the first non-zero answer.
  int (*dispShapeTravFaces)(JsObjHandle* shape, JsObjMsg* msg);
  int (*dispShapeTravEdges)(JsObjHandle* shape, JsObjMsg* msg);
  // Visit callbacks (message 11) adding one display face, respectively one
  // display edge, to the vertex buffer being built; arg1 of the visit holds
  // the display shape's index.
  int (*dispFaceVboAdd)(JsObjHandle* face, JsObjMsg* msg);
  int (*dispEdgeVboAdd)(JsObjHandle* edge, JsObjMsg* msg);
};
TARVO_DB_API extern JsCdPartExtraCalls JgCdPartExtraCalls;
