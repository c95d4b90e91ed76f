// The drawing-extra object: the message to its markup-comment group.
#include "sheet/CdDrawingExtra.h"

#include "common/DbMsg.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMsg.h"

// Passes the caller's message on unchanged, so one function can serve several methods. The class
// is checked first and the record's size second, because the cast below is valid only for a full
// record of class 455.
int CdDrawingExtraGrpMsg(JsObjHandle* extra, JsObjMsg* msg) {
  if (!extra || !msg) return DbErrLog(kDbErrNullArg, "CdDrawingExtraGrpMsg");
  try {
    JsObjBin* bin = JgOm ? JgOm->activeBin : nullptr;
    if (!bin || OmBinObjClassErr(bin, extra, kCdDrawingExtraClass) != 0) return 1;
    if (!extra->obj->record || extra->obj->size < static_cast<int>(sizeof(JsDrawingExtra)))
      return DbErrLog(kDbErrBadArg, "CdDrawingExtraGrpMsg: short record");
    const int32_t group = static_cast<const JsDrawingExtra*>(extra->obj->record)->commentGrp;
    return OmDocGrpMsgIdx(JgOm, bin, group, msg);
  } catch (...) {
    return DbErrCaught("CdDrawingExtraGrpMsg");
  }
}
