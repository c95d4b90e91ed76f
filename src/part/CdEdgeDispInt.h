#pragma once
// What the edge display, picking and shading-data files share: the edge's
// record, the unset-service report, the render-mode tests and the handlers
// the edge's registrar installs. Internal to the folder.
#include <initializer_list>

#include "common/DbMsg.h"
#include "disp/DispPubVars.h"
#include "om/OmTypes.h"
#include "part/CdEdge.h"
#include "display/CdShdEchoSkip.h"
#include "part/CdEdgeDisp.h"

namespace Halvern::Tarvo::Db::EdgeDisp {

// The edge record of a live edge handle (refreshed first); null for anything
// else.
JsCdEdge* Edge(JsObjHandle* h);
// True when the service is installed; else Db 9012 logged with its name.
template <class F>
bool Has(F* fn, const char* name) {
  if (fn) return true;
  DbErrLog(kDbErrNoService, name);
  return false;
}
// The render-mode test (the display's CdDispRndrIs): 1 or 0.
int RndrIs(int mode);
// 1 when the render mode is one of modes, 0 when none.
int RndrIsAny(std::initializer_list<int> modes);
// The shading echo's skip answer for object: 1 skip, 0 draw, -1 unset.
int EchoSkip(int object);
// A seam (type 1) lying twice on one face whose continuity byte is not 0.
bool SeamTwiceOnFace(JsObjHandle* h, const JsCdEdge& r);
// True while a dynamic section in section mode 1 or 3 draws the cut's edges.
bool SectionDrawsEdges(const YeDispPubVars* pv);
// The name the edge's vertex buffer goes by: the object's name.
const char* VboName(JsObjHandle* h);

// The edge's handlers: draw (methods 6 and 117), the shaded-edge vertex
// buffers (118) and the pick traversal (25).
int Draw(JsObjHandle* h, JsObjMsg* msg);
int VboAdd(JsObjHandle* h, JsObjMsg* msg);
int Pick(JsObjHandle* h, JsObjMsg* msg);

}  // namespace Halvern::Tarvo::Db::EdgeDisp
