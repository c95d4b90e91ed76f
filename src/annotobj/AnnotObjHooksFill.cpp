// The dimension and annotation objects' fills of the hooks lower folders
// call.
#include "annotobj/AnnotObjHooksFill.h"

#include "annot/AnnotHooks.h"
#include "annotobj/CdAnno.h"
#include "annotobj/CdArrow.h"
#include "annotobj/CdDimAt.h"
#include "annotobj/CdDimCreate.h"
#include "annotobj/CdDimFixup.h"
#include "annotobj/CdDimGeomEval.h"
#include "annotobj/CdDmView.h"
#include "annotobj/CdDtm.h"
#include "common/DbHookFill.h"
#include "curve/CdPnt3.h"
#include "curve/CurveHooks.h"
#include "curvelist/CdPMISlots.h"
#include "dispdata/DispDataHooks.h"
#include "display/DisplayHooks.h"
#include "font/FontTextRec.h"
#include "part/CdPartUpdSlots.h"
#include "sketch/CdProfMsg.h"

namespace {

int DimStrConvert(JsObjHandle* dim) { return CdDimStrConvert(dim, 0); }
// The sketches' angle steps and their fourth step, the placement matrix
// dropped, are the sheets' level steps 6, 9 and 11.
int DimVerAng(JsObjHandle* dim) { return CdDimVerAng(dim, nullptr); }
int DimVerAngUpd(JsObjHandle* dim) { return CdDimVerAngUpd(dim, nullptr); }
int DimUpgrade4(JsObjHandle* dim) { return CdDimContentUpg11(dim, nullptr); }
// The entity's flag asks for nothing more than the update itself.
int DimUpdate(JsObjHandle* dim, int) { return CdDimUpdate(dim); }

// The part update of a datum; its failure leaves the datum as it was and
// the update goes on.
void DtmPartUpdate(JsObjHandle* dtm) { (void)CdDtmPartUpdate(dtm); }

// A free, unnamed 3D point a number is shown at.
int NumPntCreate(const double* point, int* index) {
  JsCdPnt3 d{};
  for (int k = 0; k < 3; ++k) d.p[k] = point[k];
  d.owner = -1;
  return CdPnt3Create(&d, nullptr, index);
}

// The quick annotations' text: the outline at the placement point it was
// laid out at, in the mode given.
int AnnoCreate(const double pos[3], const JsFnTextAttr* textAt, int mode, const JsWireAt* at, int size,
               const float* outline, int* index) {
  const float x = textAt ? textAt->point1[0] : 0.0f, y = textAt ? textAt->point1[1] : 0.0f;
  return CdAnnoCreate(pos, x, y, mode, at, size, outline, index);
}

}  // namespace

void AnnotObjHooksFill() {
  DbHookFill(JgCdPuCalls.annoCreate, AnnoCreate);
  DbHookFill(JgCdMatEvalCalls.arrowCreate, CdArrowCreate);
  DbHookFill(JgCdProfCalls.dimStrConvert, DimStrConvert);
  DbHookFill(JgCdProfCalls.dimVerAng, DimVerAng);
  DbHookFill(JgCdProfCalls.dimVerAngUpd, DimVerAngUpd);
  DbHookFill(JgCdProfCalls.dimUpgrade4, DimUpgrade4);
  DbHookFill(JgCdPMICalls.dimGet, CdDimGet);
  DbHookFill(JgCdPMICalls.dimUpdate, DimUpdate);
  DbHookFill(JgCdPartUpdCalls.dtmPartUpdate, DtmPartUpdate);
  DbHookFill(JgCdPickListCalls.dimMatPush, CdDimMatPush);
  DbHookFill(JgDbPnt3LinkCalls.geomEval, CdPnt3GeomEval);
  DbHookFill(JkDbNumPntCreate, NumPntCreate);
}
