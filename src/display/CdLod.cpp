// The level-of-detail object (class 158): creation, tolerance and strip
// group, the choice of a level for a display tolerance, and its handlers.
#include "display/CdLod.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "access/CdXform.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "feature/CdObjCommon.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "om/OmUid.h"
#include "settings/CdPrt.h"

namespace {

using R = JsCdLod;
constexpr int kMsgClassName = 1270;  // "Level of detail"
constexpr int kMsgTolerance = 39;
constexpr int kMsgStripGroup = 1054;

// Checks nothing, so it may be used only once Level, Touch or Guarded has shown that the handle
// holds an object. Fetch it again after a Touch instead of keeping the pointer, because Touch
// refreshes the handle.
R* Rec(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }

// The object at index of the active bin as a level: 0 and *h filled, else 1
// (reported by the object manager).
int Level(int index, JsObjHandle* h) {
  *h = JsObjHandle{index, nullptr, 0};
  if (OmBinObjCheck(nullptr, h, kCdLodClass) != 0) return 1;
  // The right class is not enough: a record shorter than JsCdLod is refused too, since its later
  // fields would be read past the end.
  return h->obj && h->obj->record && h->obj->size >= static_cast<int>(sizeof(R)) ? 0 : 1;
}

// Must come before a write to the record: it announces the change to the object manager, then
// refreshes the handle so that the next Rec(h) sees the current record. Non-zero means that
// nothing may be written.
int Touch(JsObjHandle* h) {
  if (OmDocObjTouch(JgOm, JgOm ? JgOm->activeBin : nullptr, h) != 0) return 1;
  return OmUpdHandle(h);
}

// Wraps a handler as a plain function the method table can hold. The null checks made here let the
// handlers use Rec(h) and msg directly, and no exception gets out to the object manager.
template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, "CdLod handler");
  try {
    return F(h, msg);
  } catch (...) {
    return DbErrCaught("CdLod handler");
  }
}

int Size(JsObjHandle*, int* size) {
  if (!size) return DbErrLog(kDbErrNullArg, "CdLod method 0");
  *size = static_cast<int>(sizeof(R));
  return 0;
}

int ClassName(JsObjHandle*, JsObjMsg* msg) {
  msg->arg2 = reinterpret_cast<uintptr_t>(JkMsg(JkDbMsgID(), kMsgClassName));
  return 0;
}

// Message 1: the class line, the uid as three numbers, the tolerance with
// its unit, the strip group.
int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec(h);
  CdPrtClass(msg, JkMsg(JkDbMsgID(), kMsgClassName), h->idx);
  char uid[48];
  std::snprintf(uid, sizeof uid, "%d %d %d", r.uid[0], r.uid[1], r.uid[2]);
  CdPrtLine(msg, uid);
  CdPrtValUnit(msg, JkMsg(JkDbMsgID(), kMsgTolerance), r.tolerance);
  return CdPrtIdx(msg, JkMsg(JkDbMsgID(), kMsgStripGroup), r.strips);
}

// After a copy: the group index and the uid follow; the object is changed.
int Remap(JsObjHandle* h, JsObjMsg*) {
  if (Touch(h) != 0) return 1;
  JsUid uid{Rec(h)->uid[0], Rec(h)->uid[1], Rec(h)->uid[2]};
  // The uid goes through a local JsUid because the record keeps it as three plain integers; it is
  // written back only when both mappings succeed.
  if (OmIdxMap(&Rec(h)->strips) != 0 || OmUidMap(&uid) != 0) return 1;
  Rec(h)->uid[0] = uid.id0;
  Rec(h)->uid[1] = uid.id1;
  Rec(h)->uid[2] = uid.seq;
  return 1;  // marked changed
}

int ToStrips(JsObjHandle* h, JsObjMsg* msg) {
  // Group numbers start at 1. A level without strips, such as a new one with -1, answers 0 and
  // sends nothing.
  const int g = Rec(h)->strips;
  return g >= 1 ? OmDocGrpMsgIdx(JgOm, JgOm ? JgOm->activeBin : nullptr, g, msg) : 0;
}

int NetToStrips(JsObjHandle* h, JsObjMsg* msg) {
  const int g = Rec(h)->strips;
  return g >= 1 ? OmNetMsgIdx(g, msg) : 0;
}

// A scaling transform scales the tolerance by the mean of its factors (their
// sizes, so a mirror keeps it positive); then the strips are transformed.
int Xform(JsObjHandle* h, JsObjMsg* msg) {
  const auto* mat = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!mat) return DbErrLog(kDbErrNullArg, "CdLod method 77");
  double sx = 1.0, sy = 1.0, sz = 1.0;
  // With any other matrix the tolerance stays as it is and the level itself is not touched. For
  // example, factors 2, 2 and -2 have mean size 2, so a tolerance of 0.1 becomes 0.2.
  if (CdIsScaleMat(mat, &sx, &sy, &sz) == 1) {
    if (Touch(h) != 0) return 1;
    Rec(h)->tolerance *= (std::fabs(sx) + std::fabs(sy) + std::fabs(sz)) / 3.0;
  }
  return ToStrips(h, msg);
}

}  // namespace

int CdLodCreate(JsObjHandle* lod) {
  if (!lod) return DbErrLog(kDbErrNullArg, "CdLodCreate");
  try {
    JsUid uid{};
    if (OmUid(&uid) != 0) return 1;
    // A new level has no strip group (-1) and tolerance 0. Until CdLodSet gives it a positive
    // tolerance, CdLodFindLod can choose it only as the first member of a group.
    R r{{uid.id0, uid.id1, uid.seq}, -1, 0.0};
    JsOmAddHead head{};
    head.record = &r;
    head.reqIdx = -1;
    head.size = static_cast<int32_t>(sizeof(R));
    head.classWord = OmClassWord(kCdLodClass, kCdLodRevision);
    JsObjHandle out{-1, nullptr, 0};
    if (OmDocObjAdd(JgOm, JgOm ? JgOm->activeBin : nullptr, &head, &out) != 0) return 1;
    *lod = out;
    return 0;
  } catch (...) {
    return DbErrCaught("CdLodCreate");
  }
}

int CdLodSet(double tolerance, JsObjHandle* strip, JsObjHandle* lod) {
  try {
    JsObjHandle h{};
    if (!lod || Level(lod->idx, &h) != 0) return 1;
    if (Touch(&h) != 0) return 1;
    // A negative tolerance means "leave the stored one", so a caller can add a strip alone. A
    // tolerance set here stays even if adding the strip fails below.
    if (tolerance >= 0.0) Rec(&h)->tolerance = tolerance;
    if (!strip || strip->idx < 1) return 0;
    // The group call works on a local copy of the index, and the handle is refreshed before the
    // result is stored, so the write goes to the record as it is after the call.
    int field = Rec(&h)->strips;
    if (OmDocGrpAddTo(&h, strip, &field) != 0) return 1;
    if (OmUpdHandle(&h) != 0) return 1;
    Rec(&h)->strips = field;
    return 0;
  } catch (...) {
    return DbErrCaught("CdLodSet");
  }
}

int CdLodInqHierStrip(int index, int* count, int** indices) {
  // Whichever output was given is cleared before the argument check, so failures and a level
  // without strips leave a count of 0 and a null list.
  if (count) *count = 0;
  if (indices) *indices = nullptr;
  if (!count || !indices) return DbErrLog(kDbErrNullArg, "CdLodInqHierStrip");
  try {
    JsObjHandle h{};
    if (Level(index, &h) != 0) return 1;
    const int g = Rec(&h)->strips;
    if (g < 1) return 0;
    return OmDocGrpList(JgOm, JgOm ? JgOm->activeBin : nullptr, g, count, indices);
  } catch (...) {
    return DbErrCaught("CdLodInqHierStrip");
  }
}

// Answers 1.0 for whatever is not a complete level, which a caller cannot tell from a stored
// tolerance of 1.0.
double CdLodInqTol(int index) {
  try {
    JsObjHandle h{index, nullptr, 0};
    if (OmUpdHandle(&h) != 0 || !h.obj || h.obj->classId != kCdLodClass || !h.obj->record ||
        h.obj->size < static_cast<int>(sizeof(R)))
      return 1.0;
    return Rec(&h)->tolerance;
  } catch (...) {
    DbErrCaught("CdLodInqTol");
    return 1.0;
  }
}

// Relies on the group listing its levels from fine to coarse, as the walk ends at the first one
// too coarse for the display. With tolerances 0.01, 0.1, 0.5 and 2.0 and a display tolerance of
// 0.6, the third is chosen.
int CdLodFindLod(int group, double displayTolerance, int* lod) {
  if (!lod) return DbErrLog(kDbErrNullArg, "CdLodFindLod");
  *lod = -1;
  // Declared outside the try so that the catch can release it as well.
  int* members = nullptr;
  try {
    int n = 0;
    if (const int st = OmDocGrpList(JgOm, JgOm ? JgOm->activeBin : nullptr, group, &n, &members); st != 0) return st;
    int st = 0;
    // The first member is the fallback, taken without looking at its class or tolerance; an empty
    // group leaves -1 with status 0.
    if (n > 0) *lod = members[0];
    for (int i = 1; i < n; ++i) {
      JsObjHandle h{members[i], nullptr, 0};
      // Group heads among the members are stepped over; another object that is not a level ends
      // the walk with 1, and *lod keeps the last one accepted.
      if (OmUpdHandle(&h) == 0 && h.obj && h.obj->classId == kOmClassHead) continue;
      if (Level(members[i], &h) != 0) {
        st = 1;
        break;
      }
      const double tol = Rec(&h)->tolerance;
      // Written as a negation so that a NaN tolerance stops the walk just as zero or a negative
      // one does.
      if (!(tol > 0.0) || tol > displayTolerance) break;
      *lod = members[i];
    }
    JkMemFree(&members);
    return st;
  } catch (...) {
    JkMemFree(&members);
    return DbErrCaught("CdLodFindLod");
  }
}

void CdLodClassSetup() {
  constexpr int c = kCdLodClass;
  OmReviseSet(c, nullptr, kCdLodRevision, static_cast<int>(sizeof(R)));
  // Registered without Guarded, since its second argument is the size to fill and not a message;
  // it makes its own null check.
  OmMethodSet(c, kOmMethodSize, Size);
  OmMethodSet(c, kOmMethodDump, Guarded<Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<Remap>);
  OmMethodSet(c, kOmMethodClassName, Guarded<ClassName>);
  OmMethodSet(c, kOmMethodDim, CdObjDimAnswer3);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<NetToStrips>);
  OmMethodSet(c, kOmMethodLimits, Guarded<NetToStrips>);
  OmMethodSet(c, kOmMethodXform, Guarded<Xform>);
  for (int m : {kOmMethodDisp, kOmMethodPick, kOmMethodSnap, kOmMethodCritPnt, kOmMethodBox, kOmMethodBodyFwd,
                kOmMethodDispFaces, kOmMethodDispEdges})
    OmMethodSet(c, m, Guarded<ToStrips>);
}
