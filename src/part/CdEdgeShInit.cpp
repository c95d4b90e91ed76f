// The edge's shading data placeholders: a null display object for each side
// whose shading data does not exist yet, so that the display can fill it.
#include "part/CdEdgeShInit.h"

#include "common/DbClasses.h"
#include "common/DbDisplaySwitch.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"
#include "part/CdEdge.h"

namespace {

JsCdEdge* EdgeRec(JsObjBin* bin, JsObjHandle* h) {
  if (!h || !bin || OmBinObjCheck(bin, h, kCdClsEdge) != 0 || !h->obj) return nullptr;
  if (!h->obj->record || h->obj->size < static_cast<int>(sizeof(JsCdEdge))) return nullptr;
  return static_cast<JsCdEdge*>(h->obj->record);
}

}  // namespace

int CdEdgeShInit(JsObjHandle* edge) {
  JsObjBin* bin = JgOm ? JgOm->activeBin : nullptr;
  JsCdEdge* r = EdgeRec(bin, edge);
  if (!r) return 0;
  if (r->shade[0] >= 1 && r->shade[1] >= 1) return 0;
  // Undo steps are not recorded while a display message is delivered.
  if (!JgDisplayIsActive && OmDocObjTouch(JgOm, bin, edge) != 0) return 1;
  for (int side = 0; side < 2; ++side) {
    if (!(r = EdgeRec(bin, edge))) return 1;
    if (r->shade[side] >= 1) continue;
    int made = -1;
    if (OmNullCreateForDisplay(&made) != 0) return 1;
    if (!(r = EdgeRec(bin, edge))) return 1;
    r->shade[side] = made;
  }
  return 0;
}
