// The integrity check of a stored index or group: by class, by a list of
// classes, by field name, and of a group's members.
#include "feature/CdFixIdx.h"

#include <cstdio>

#include "access/CdObjMsg.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"

int JgDbCorruptionCheck = 0;
int JgDbObjErrCount = 0;

bool CdFixIsCurveClass(int cls) {
  switch (cls) {
    case kCdClsNurbCurve:
    case kCdClsLine3:
    case kCdClsLine3F:
    case kCdClsLine2:
    case kCdClsPline:
    case kCdClsCircle3:
    case kCdClsCircle2:
    case kCdClsArc3:
    case kCdClsArc2:
    case kCdClsIcurv: return true;
    default: return false;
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

// One stored index checked by what fits, replaced by fix when it does not;
// name (or null) names the field in the alert; quiet logs none.
int Check(JsObjHandle* h, int* index, bool (*fits)(int idx, const void* ctx), const void* ctx, int fix,
          const char* name, bool quiet, const char* who) {
  if (!h || !index) return DbErrLog(kDbErrNullArg, who);
  try {
    const int idx = *index;
    if (idx == 0 || idx == -1 || idx == kCdIdxClearedDisp || idx == kCdIdxPendingDisp) return 0;
    if (idx > 0 && fits(idx, ctx)) return 0;
    ++JgDbObjErrCount;
    if (JgDbCorruptionCheck) return 0;
    const int owner = OmBinObjClass(Halvern::Tarvo::Db::ObjActiveBin(), h);
    *index = fix;
    if (OmObjMod(h) != 0) return 1;
    if (!quiet) {
      char detail[96];
      if (name) {
        std::snprintf(detail, sizeof(detail), "%s: index %d of class %d", name, idx, owner);
      } else {
        std::snprintf(detail, sizeof(detail), "index %d of class %d", idx, owner);
      }
      DbErrLog(kDbErrBadStoredIdx, detail);
    }
    return 0;
  } catch (...) {
    return DbErrCaught(who);
  }
}

bool FitsExpected(int idx, const void* ctx) { return Fits(idx, *static_cast<const int*>(ctx)); }

// The live class of idx, kOmNoClass for none or an inactive object.
int LiveClass(int idx) {
  JsObjHandle t{idx, nullptr, 0};
  JsObjBin* bin = Halvern::Tarvo::Db::ObjActiveBin();
  const int cls = OmBinObjClass(bin, &t);
  if (cls == kOmNoClass || OmBinObjInactive(bin, &t)) return kOmNoClass;
  return cls;
}

// A class, or a null display object (class 14), for the label-aware check.
bool FitsOrNull(int idx, const void* ctx) {
  const int expected = *static_cast<const int*>(ctx);
  if (expected > 0 && LiveClass(idx) == kCdClsNullDisp) return true;
  return Fits(idx, expected);
}

// One of up to three classes (0 unused).
bool FitsOneOf(int idx, const void* ctx) {
  const int* classes = static_cast<const int*>(ctx);
  const int cls = LiveClass(idx);
  if (cls == kOmNoClass) return false;
  for (int k = 0; k < 3; ++k)
    if (classes[k] > 0 && classes[k] == cls) return true;
  return false;
}

}  // namespace

int CdFixIdx(JsObjHandle* h, int expected, int* index) {
  const bool quiet = expected == kCdFixDisplay || expected == kCdFixDisplay2 || expected == kCdFixQuiet;
  return Check(h, index, FitsExpected, &expected, expected == kCdFixDisplay ? kCdIdxClearedDisp : -1, nullptr, quiet,
               "CdFixIdx");
}

int CdFixIdxLbl(JsObjHandle* h, int expected, int* index, const char* name, int) {
  const bool quiet = expected == kCdFixDisplay || expected == kCdFixDisplay2 || expected == kCdFixQuiet;
  return Check(h, index, FitsOrNull, &expected, expected == kCdFixDisplay ? kCdIdxClearedDisp : -1, name, quiet,
               "CdFixIdxLbl");
}

int CdFixIdx2(JsObjHandle* h, int* index, int cls1, int cls2, int cls3) {
  const int classes[3] = {cls1, cls2, cls3};
  return Check(h, index, FitsOneOf, classes, -1, nullptr, false, "CdFixIdx2");
}

int CdFixGrp(JsObjHandle* h, int* group) { return CdFixIdx(h, kCdFixAnyClass, group); }

int CdFixGrp2(JsObjHandle* h, int* group) {
  if (!h || !group) return DbErrLog(kDbErrNullArg, "CdFixGrp2");
  const int before = *group;
  const int errors = JgDbObjErrCount;
  if (CdFixIdx(h, kCdFixAnyClass, group) != 0) return 1;
  if (JgDbObjErrCount != errors) return 1;
  if (before < 1) return 0;
  try {
    int count = 0;
    int* members = nullptr;
    if (OmDocGrpList(JgOm, Halvern::Tarvo::Db::ObjActiveBin(), before, &count, &members) != 0) {
      ++JgDbObjErrCount;
      return 1;
    }
    int bad = 0;
    for (int k = 0; k < count; ++k)
      if (LiveClass(members[k]) == kOmNoClass) ++bad;
    JkMemFree(&members);
    JgDbObjErrCount += bad;
    return bad ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdFixGrp2");
  }
}

int CdOmObjErrAdd(int index) {
  ++JgDbObjErrCount;
  if (JgDbCorruptionCheck) return 0;
  char detail[48];
  std::snprintf(detail, sizeof detail, "object %d of class %d", index,
                OmBinObjClassIdx(Halvern::Tarvo::Db::ObjActiveBin(), index));
  DbErrLog(kDbErrCorruptObj, detail);
  return 0;
}
