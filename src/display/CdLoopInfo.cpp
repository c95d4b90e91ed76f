// The display data's loop utilities: a loop described for a topology table
// and the ordering tolerance of loop points.
#include "display/CdLoopInfo.h"

#include <cmath>

#include "common/DbCallbacks.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"
#include "table/TopTable.h"

double JgCdLoopOrderTol = 0.0;

namespace {
constexpr double kOrderTolFactor = 1e-6;
}  // namespace

void CdLoopOrderTolSet(const double box[4]) {
  if (!box) return;
  JgCdLoopOrderTol = kOrderTolFactor * (std::fabs(box[1] - box[0]) + std::fabs(box[3] - box[2]));
}

int CdLoopInfoGet(JsObjHandle* h, JsLoop* info) {
  if (!h || !info || !JgOm) return DbErrLog(kDbErrNullArg, "CdLoopInfoGet");
  try {
    JsObjBin* bin = JgOm->activeBin;
    if (!bin || OmBinObjClassErr(bin, h, kCdClsLoop) != 0) return 1;
    if (!h->obj || !h->obj->record || h->obj->size < static_cast<int>(sizeof(JsCdLoop))) return 1;
    const JsCdLoop r = *static_cast<const JsCdLoop*>(h->obj->record);
    // The shell of the face comes from the face class, above this folder.
    if (!JgDbPartCalls.faceInqShell) return DbErrLog(kDbErrNoService, "CdLoopInfoGet: the shell of a face");
    int shell = -1;
    if (r.face < 1 || JgDbPartCalls.faceInqShell(r.face, &shell) != 0) return 1;
    int coedges = 0;
    if (r.pedgeGrp >= 1) {
      int* members = nullptr;
      if (OmGrpListByClass(r.pedgeGrp, kCdClsCoedge, &coedges, &members) != 0) return 1;
      JkMemFree(reinterpret_cast<void**>(&members));
    }
    JsListObj* list = nullptr;
    if (JkListMk(2, static_cast<int>(sizeof(JsPreEdge)), coedges > 0 ? coedges : 1, 2, 0, &list) != 0) return 1;
    for (int k = 0; k < 4; ++k) info->box[k] = r.box[k];
    info->face_indx = JsXRef2{shell, r.face};
    info->lp_nxt = r.nextOuter;
    info->lp_in = r.firstInner;
    info->list_uvcv = list;
    return 0;
  } catch (...) {
    return DbErrCaught("CdLoopInfoGet");
  }
}
