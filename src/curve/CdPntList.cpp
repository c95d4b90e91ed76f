// The point lists of the classes by class id.
#include "curve/CdPntList.h"

#include "access/CdObjMsg.h"
#include "curve/CdArc2.h"
#include "curve/CdArc3.h"
#include "curve/CdCircle.h"
#include "curve/CdLine2.h"
#include "curve/CdLine3.h"
#include "entity/CdPoint3.h"
#include "common/DbMsg.h"
#include "om/OmHandle.h"

int CdObjPntListByClass(JsObjHandle* h, int dim, int* count, double** points) {
  if (!h || !count || !points) return DbErrLog(kDbErrNullArg, "CdObjPntListByClass");
  int (*fill)(JsObjHandle*, JsCdPntArr*) = nullptr;
  switch (OmBinObjClass(Halvern::Tarvo::Db::ObjActiveBin(), h)) {
    case kCdClsLine3: fill = CdEdgeFillDblList; break;
    case kCdClsLine2: fill = CdEdgeFillPnt2List; break;
    case kCdClsPoint3: fill = CdPntToPntArr3; break;
    case kCdClsPoint2: fill = CdPntToPntArr2; break;
    case kCdClsArc2: fill = CdArc2InqPntList; break;
    case kCdClsArc3: fill = CdArc3InqPntList; break;
    case kCdClsCircle2: fill = CdCircle2InqPntList; break;
    case kCdClsCircle3: fill = CdCircle3InqPntList; break;
    default: return DbErrLog(kDbErrBadArg, "CdObjPntListByClass: class");
  }
  JsCdPntArr list{dim, 0, nullptr};
  if (fill(h, &list) != 0) return 1;
  *count = list.count;
  *points = list.pts;
  return 0;
}
