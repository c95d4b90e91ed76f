// The dimension and annotation objects' fills of the hooks lower folders
// call.
#include "annotobj/AnnotObjHooksFill.h"

#include "annotobj/CdDimAt.h"
#include "annotobj/CdDimCreate.h"
#include "annotobj/CdDtm.h"
#include "common/DbHookFill.h"
#include "curvelist/CdPMISlots.h"
#include "part/CdPartUpdSlots.h"
#include "sketch/CdProfMsg.h"

namespace {

int DimStrConvert(JsObjHandle* dim) { return CdDimStrConvert(dim, 0); }
// The entity's flag asks for nothing more than the update itself.
int DimUpdate(JsObjHandle* dim, int) { return CdDimUpdate(dim); }

// The part update of a datum; its failure leaves the datum as it was and
// the update goes on.
void DtmPartUpdate(JsObjHandle* dtm) { (void)CdDtmPartUpdate(dtm); }

}  // namespace

void AnnotObjHooksFill() {
  DbHookFill(JgCdProfCalls.dimStrConvert, DimStrConvert);
  DbHookFill(JgCdPMICalls.dimGet, CdDimGet);
  DbHookFill(JgCdPMICalls.dimUpdate, DimUpdate);
  DbHookFill(JgCdPartUpdCalls.dtmPartUpdate, DtmPartUpdate);
}
