// The integrity check of a stored index.
#include "feature/CdFixIdx.h"

#include <cstdio>

#include "access/CdObjMsg.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"

int JgDbCorruptionCheck = 0;
int JgDbObjErrCount = 0;

bool CdFixIsCurveClass(int cls) {
  switch (cls) {
    case kCdClsNurbCurve: case kCdClsLine3: case kCdClsLine3F: case kCdClsLine2: case kCdClsPline:
    case kCdClsCircle3: case kCdClsCircle2: case kCdClsArc3: case kCdClsArc2: case kCdClsIcurv:
      return true;
    default:
      return false;
  }
}

namespace {

bool Fits(int idx, int expected) {
  JsObjHandle t{idx, nullptr, 0};
  JsObjBin* bin = Halvern::Tarvo::Db::ObjActiveBin();
  const int cls = OmBinObjClass(bin, &t);
  if (cls == kOmNoClass) return false;
  if (expected == kCdFixDisplay || expected == kCdFixDisplay2) return OmObjIsDisplay(&t) != 0;
  if (OmBinObjInactive(bin, &t)) return false;
  if (expected > 0) return cls == expected;
  if (expected == kCdFixCurveClass) return CdFixIsCurveClass(cls);
  return true;
}

}  // namespace

int CdFixIdx(JsObjHandle* h, int expected, int* index) {
  if (!h || !index) return DbErrLog(kDbErrNullArg, "CdFixIdx");
  try {
    const int idx = *index;
    if (idx == 0 || idx == -1 || idx == kCdIdxClearedDisp || idx == kCdIdxPendingDisp) return 0;
    if (idx > 0 && Fits(idx, expected)) return 0;
    ++JgDbObjErrCount;
    if (JgDbCorruptionCheck) return 0;
    const int owner = OmBinObjClass(Halvern::Tarvo::Db::ObjActiveBin(), h);
    *index = expected == kCdFixDisplay ? kCdIdxClearedDisp : -1;
    if (OmObjMod(h) != 0) return 1;
    if (expected != kCdFixDisplay && expected != kCdFixDisplay2 && expected != kCdFixQuiet) {
      char detail[64];
      std::snprintf(detail, sizeof(detail), "index %d of class %d", idx, owner);
      DbErrLog(kDbErrBadStoredIdx, detail);
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdFixIdx");
  }
}

int CdFixGrp(JsObjHandle* h, int* group) { return CdFixIdx(h, kCdFixAnyClass, group); }
