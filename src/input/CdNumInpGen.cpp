// The number filler of the generic input record.
#include "input/CdNumInpGen.h"

#include "annot/CdNum.h"
#include "common/DbMsg.h"
#include "core/JkScope.h"
#include "input/InputHooks.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"

namespace {

constexpr int kCodeInData = 7;  // the code of a number with input data and no reference

}  // namespace

int CdNumInpGenFill(JsObjHandle* h, JsInpGen* gen) {
  if (!h || !gen) return DbErrLog(kDbErrNullArg, "CdNumInpGenFill");
  try {
    JsObjBin* bin = JgOm ? JgOm->activeBin : nullptr;
    if (OmBinObjClass(bin, h) != kCdNumClass) return 0;
    double value = 0.0;
    if (CdNumInq(h, nullptr, &value) != 0 || OmUpdHandle(h) != 0) return 0;
    const JsCdNum r = *static_cast<const JsCdNum*>(h->obj->record);
    gen->value = value;
    gen->object = r.ref;
    gen->isNum = 1;
    if (r.ref >= 1) {
      gen->par[0] = static_cast<float>(r.refParam);
      gen->code = 0;
      return 0;
    }
    gen->code = r.inData >= 1 ? kCodeInData : r.refParam;
    if (r.point < 1) return 0;
    JsObjHandle p{r.point, nullptr, 0};
    if (!JkDbPnt3InqGen) return DbErrLog(kDbErrNoService, "CdNumInpGenFill: the point filler");
    if (JkDbPnt3InqGen(&p, gen) != 0) return 1;
    JsObjHandle e{};
    int st = 0;
    {
      JkErrOffScope quiet;
      st = JkInpOh(r.point, &e);
    }
    if (st == 0 && e.idx >= 1) {
      gen->object = e.idx;
      gen->hasEnt = 1;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdNumInpGenFill");
  }
}
