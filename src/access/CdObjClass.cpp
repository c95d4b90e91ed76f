// Classification of objects and the critical points of curves.
#include "access/CdObjClass.h"

#include <cstring>
#include <initializer_list>

#include "access/ActiveSlotScope.h"
#include "access/CdAccessState.h"
#include "access/CdObjBackup.h"
#include "access/CdObjLink.h"
#include "access/CdObjMsg.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "access/CdTargSet.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"

using namespace Halvern::Tarvo::Db;

namespace {
// Answers what kind of object a handle or index names, in three ways: by testing its class id
// against fixed sets, by sending a method that the class answers, or by reading an object
// variable. Most handle tests get the class through ClassOf, whose -1 for a null handle or failed
// update lies in none of the sets and so reads as no. Simple method questions share AskInt, which
// starts from a preset. The critical-point search at the end calls CdObjPntCrit with rising
// numbers until a point matches or the class reports no more.
constexpr int kClosedId = 100000;

bool In(int cls, std::initializer_list<int> set) {
  for (int c : set)
    if (c == cls) return true;
  return false;
}
bool Between(int cls, int lo, int hi) { return cls >= lo && cls <= hi; }

int ClassOf(JsObjHandle* h) {
  // Handles made here from a bare index start as {index, nullptr, 0}, so the update has to come
  // before h->obj is read.
  if (!h || OmUpdHandle(h) != 0) return -1;
  return h->obj->classId;
}

int AskInt(JsObjHandle* h, uint32_t method, int preset) {
  // The class writes its answer through a pointer to value and the send status is ignored, so a
  // class that leaves the word alone yields the preset: 2 for CdObjDim, 0 for the others.
  int32_t value = preset;
  if (!h) return preset;
  JsObjMsg m;
  ObjMsgMake(&m, method, nullptr, &value);
  ObjMsgSend(h, &m);
  return value;
}

// A variable of the object when it has it: true with the value.
template <typename T>
bool Var(JsObjHandle* h, int number, T* value) {
  return CdObjVarGet(h, number, value) == 0;
}

// Called back during the walk that CdObjSize starts; arg1 carries the address of its 64-bit sum.
// An object without a record adds 0.
int SizeCb(JsObjHandle* h, JsObjMsg* m) {
  *reinterpret_cast<long long*>(m->arg1) += h->obj ? h->obj->size : 0;
  return 0;
}

// The distance stays squared, so it has to be compared with a squared tolerance: from (0,0,0) to
// (1,2,2) it is 9, which is within any tolerance above 3.
double Dist2(const double* a, const double* b) {
  double d = 0.0;
  for (int i = 0; i < 3; ++i) d += (a[i] - b[i]) * (a[i] - b[i]);
  return d;
}
}  // namespace

int CdObjIsCrv(int cls) { return Between(cls, 56, 63) || In(cls, {54, 106, 117, 119}); }
// CdObjIsCnstrct asks this narrower form, so an object of class 117 never gets to its curve read
// of variable 9.
int CdObjIsCurv(JsObjHandle* h) {
  const int cls = ClassOf(h);
  return Between(cls, 56, 63) || In(cls, {54, 106, 119});
}
int CdObjIsGeom(int cls) { return Between(cls, 56, 65) || In(cls, {49, 54, 78, 106, 119, 185}); }
int CdObjIsGeom2(int cls) { return Between(cls, 56, 65) || In(cls, {49, 54, 78, 86, 106, 119}); }
int CdObjIsPnt(int cls) { return In(cls, {64, 65, 78}); }
int CdObjIsComp(int cls) { return In(cls, {89, 90}); }
int CdObjNoLbl(int cls) { return In(cls, {77, 78}); }
int CdObjBelongsToBrep(int cls) { return Between(cls, 56, 63) || In(cls, {41, 42, 44, 46, 47, 49, 54, 106, 117, 119}); }
int CdObjClassHasAssemblyCtxData(int cls) { return In(cls, {89, 90, 163}); }
// The answer for 88 follows JgCdVarAssy at the time of the call; the other ids are fixed.
int CdObjIsOp(int cls) { return In(cls, {48, 70, 72, 78, 95, 102}) || (cls == 88 && !JgCdVarAssy); }
// Class 0 is accepted, but the -1 that a failed class lookup gives is not.
int CdObjCanRef(int cls) { return cls == 0 || CdObjIsCrv(cls) || In(cls, {64, 65, 78, 42, 43, 46, 95}); }
int CdObjIsTopo(JsObjHandle* h) { return Between(ClassOf(h), 41, 47); }

int CdObjIsTopoIdx(int index) {
  JsObjHandle h{index, nullptr, 0};
  // h.obj is read directly below instead of through ClassOf, so a failed update must return first.
  if (OmUpdHandle_NoSwap(&h) != 0) return 0;
  return Between(h.obj->classId, 41, 47);
}

int CdObjIsCurvilinear(int index) {
  JsObjHandle h{index, nullptr, 0};
  const int cls = ClassOf(&h);
  return CdObjIsCrv(cls) || cls == 46 || cls == 106;
}

int CdObjClass(int slot, JsObjHandle* h) {
  try {
    if (!h || !JgOm) return -1;
    // The scope comes before the class lookup because JgOm->activeBin is the bin of slot only
    // while slot is active.
    ActiveSlotScope scope(slot);
    if (scope.status() != 0) return -1;
    return OmBinObjClass(JgOm->activeBin, h);
  } catch (...) {
    DbErrCaught("CdObjClass");
    return -1;
  }
}

int CdObjClassIdx(int slot, int index) {
  JsObjHandle h{index, nullptr, 0};
  return CdObjClass(slot, &h);
}

int CdObjIsHist(JsObjHandle* h) {
  const int cls = ClassOf(h);
  if (In(cls, {48, 70, 72, 95, 102, 192})) return !OmLblExists(h) && !CdObjIsAutoBackup(h);
  if (cls == 88) {
    uint8_t flag = 0;
    // flag starts at 0, so a read that leaves it alone counts as clear, and the label alone then
    // decides.
    CdObjVarGet(h, 61, &flag);
    return flag == 0 && OmLblPtr(h) == nullptr;
  }
  if (cls == kCdClsPnt3) {
    // This class is judged by a callback that may not be set. Without it the lack is logged and
    // the answer is 0, so the caller sees a plain no.
    if (!JgDbPnt3Calls.isExternal) {
      DbErrLog(kDbErrNoService, "CdObjIsHist: CdPnt3IsExternal");
      return 0;
    }
    return JgDbPnt3Calls.isExternal(h);
  }
  return 0;
}

int CdObjIsHistIdx(int index) {
  JsObjHandle h{index, nullptr, 0};
  return CdObjIsHist(&h);
}

int CdObjIsTarg(int index) {
  const int targ = CdTargIdx();
  // The test for targ above 0 keeps an index of 0 or -1 from matching when there is no target
  // index to compare with.
  return targ > 0 && targ == index;
}

int CdObjIsTarg2(JsObjBin* bin, int index) {
  if (!JgOm || !CdObjIsTarg(index)) return 0;
  // The index does not tell which bin it came from, so bin must be the very one held in the target
  // slot.
  return bin && bin == JgOm->bins[kCdTargSlot];
}

int CdObjIsLine(JsObjHandle* h) { return AskInt(h, kOmMethodIsLine, 0); }
int CdObjIsPlane(JsObjHandle* h) { return AskInt(h, kOmMethodIsPlane, 0); }
int CdObjIsCircle(JsObjHandle* h) { return AskInt(h, kOmMethodIsCircle, 0); }
int CdObjIsArc(JsObjHandle* h) { return AskInt(h, kOmMethodIsArc, 0); }
int CdObjIsCnLn(JsObjHandle* h) { return AskInt(h, kOmMethodIsCnLn, 0); }
int CdObjDim(JsObjHandle* h) { return AskInt(h, kOmMethodDim, 2); }
int CdFiltObjPpathTestB(JsObjHandle* h) { return AskInt(h, kOmMethodPpathTestB, 0); }

int CdObjHasGeom(JsObjHandle* h) {
  if (!h) {
    DbErrLog(kDbErrNullArg, "CdObjHasGeom");
    return 0;
  }
  int32_t value = 0;
  JsObjMsg m;
  ObjMsgMake(&m, kOmMethodHasGeom, nullptr, &value);
  // Unlike in AskInt, a failed send answers 0 whatever the class may have written to value.
  if (ObjMsgSend(h, &m) != 0) return 0;
  return value != 0;
}

int CdObjIsCnstrct(JsObjHandle* h) {
  // Nothing in this method puts the former state back after the activation, so a call can leave
  // the target active.
  if (!h || CdTargAct_NoErr() != 0) return 0;
  if (ClassOf(h) == 72) {
    int32_t v = 0;
    CdObjVarGet(h, 9, &v);
    return v;
  }
  if (CdObjIsCurv(h) && CdTargIsProf()) {
    // Variable 9 is read as a byte here but as 32 bits for class 72 above; the type of v has to
    // follow the class.
    uint8_t v = 0;
    if (CdObjVarGet(h, 9, &v) == 0) return v;
  }
  return 0;
}

int CdObjIsCustom(JsObjHandle* h) {
  if (ClassOf(h) != 48) return 0;
  uint8_t v = 0;
  CdObjVarGet(h, 138, &v);
  return v != 0;
}

int CdObjIsRefGeom(JsObjHandle* h) {
  if (!h) {
    DbErrLog(kDbErrNullArg, "CdObjIsRefGeom");
    return 0;
  }
  uint8_t v = 0;
  CdObjVarGet(h, 234, &v);
  // The raw byte goes back, so a caller can see values other than 1, where CdObjIsCustom folds
  // them to 1.
  return v;
}

int CdObjIsDwgtbl(JsObjHandle* h) {
  if (ClassOf(h) != 126) return 0;
  int32_t table = -1;
  CdObjVarGet(h, 64, &table);
  JsObjHandle t{table, nullptr, 0};
  // The index test runs first, so the preset -1 or a stored 0 never gets as far as a class lookup.
  return table > 0 && ClassOf(&t) == 137;
}

int CdObjHasDefn(JsObjHandle* h) {
  if (!h) {
    DbErrLog(kDbErrNullArg, "CdObjHasDefn");
    return 0;
  }
  JsObjHandle data{-1, nullptr, 0};
  if (CdObjGetData(h, &data) != 0) return 0;
  // result gathers what the reads find, and the first variable that cannot be read ends the search
  // with the answer so far. With data index -1, variable 94 at -1 and no variable 165, the answer
  // is 0 even if 219 holds an index.
  bool result = data.idx != -1;
  int32_t v = -1;
  for (int number : {94, 165}) {
    v = -1;
    if (!Var(h, number, &v)) return result;
    result = result || v != -1;
  }
  v = -1;
  if (!Var(h, 51, &v)) return result;
  // A 0 in variable 51 means no definition, whereas a 0 in 94, 165 or 219 counts as one because
  // only -1 is empty there.
  result = result || v > 0;
  v = -1;
  if (!Var(h, 219, &v)) return result;
  return result || v != -1;
}

int CdObjSize(JsObjHandle* h) {
  try {
    if (!h) return -1;
    long long sum = 0;
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodTrav, &sum, reinterpret_cast<const void*>(&SizeCb));
    JsObjHandle start{h->idx, nullptr, 0};
    if (OmDocNetMsg(JgOm, ObjActiveBin(), &start, &m) != 0) return -1;
    return static_cast<int>(sum);
  } catch (...) {
    DbErrCaught("CdObjSize");
    return -1;
  }
}

int CdObjPntCrit(JsObjHandle* h, int n, double point[3]) {
  try {
    if (!h || !point) return DbErrLog(kDbErrNullArg, "CdObjPntCrit");
    point[0] = point[1] = point[2] = 0.0;
    // which carries the wanted number in and the class's verdict out; a negative value means that
    // n is past the last point. That -1 must stay apart from the 1 of a failed message, since
    // CdObjCritId ends its search normally on the one and gives up on the other.
    int32_t which = n;
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodCritPnt, &which, point);
    if (ObjMsgSend(h, &m) != 0) return 1;
    return which < 0 ? -1 : 0;
  } catch (...) {
    return DbErrCaught("CdObjPntCrit");
  }
}

int CdObjPntCrit2(JsObjHandle* h, int n, double point[2]) {
  if (!point) return DbErrLog(kDbErrNullArg, "CdObjPntCrit2");
  double p[3];
  const int st = CdObjPntCrit(h, n, p);
  point[0] = p[0];
  point[1] = p[1];
  return st;
}

int CdObjCritId(JsObjHandle* h, const double point[3], double tolerance, int* id) {
  try {
    if (!h || !point || !id) return DbErrLog(kDbErrNullArg, "CdObjCritId");
    *id = -1;
    // The comparisons with tol2 are strict, so a tolerance of 0 matches nothing, not even the
    // identical point.
    const double tol2 = tolerance * tolerance;
    // The loop has no upper bound of its own and relies on the class to report the end. The first
    // match wins, so of two critical points within reach the lower number is kept.
    for (int n = 0;; ++n) {
      double p[3];
      const int st = CdObjPntCrit(h, n, p);
      if (st == 1) return 1;
      if (st < 0) break;
      if (Dist2(p, point) < tol2) {
        *id = n;
        break;
      }
    }
    const int cls = ClassOf(h);
    // Past this test a match is already in hand, so the failures below answer 0 and leave the
    // number found in id.
    if (*id < 0 || (cls != 54 && cls != 119)) return 0;
    JsObjWire wire;
    if (CdObjGetWire(h, &wire) != 0 || !JkDbWireEndPnt) return 0;
    double ends[6];
    const int st = JkDbWireEndPnt(&wire, 3, ends);
    JsWireCrv crv;  // the record as a curve class fills it
    std::memcpy(&crv, &wire, sizeof(crv));
    // The purge works on bytes copied from wire, so it has to follow the end-point query, and wire
    // must not be used after it. It precedes the test of st so that a failed query releases the
    // data too.
    JkWireDataPurge(&crv);
    if (st != 0) return 0;
    // ends holds two points of three coordinates, so ends + 3 is the second end; a match there
    // overrides the number already in id.
    if (Dist2(ends + 3, point) < tol2) *id = kClosedId;
    return 0;
  } catch (...) {
    return DbErrCaught("CdObjCritId");
  }
}
