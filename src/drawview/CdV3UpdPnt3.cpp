// The update of a dimension's 3D point reference after its view changed:
// the owner test, then the point kept where it lies, resolved through its
// label to the object it references, or re-evaluated from its input data
// and moved to the new place; a point that cannot follow reports the
// dangling colour once.
#include <vector>

#include "access/CdNrb.h"
#include "access/CdObjLink.h"
#include "access/CdObjVar.h"
#include "base/ApBase.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "curve/CdPnt3.h"
#include "display/CdDispAttr.h"
#include "drawview/CdV3UpdDpnd.h"
#include "drawview/CdV3UpdInt.h"
#include "feature/CdLblPath.h"
#include "input/InpDataCopy.h"
#include "input/InpEval.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmLbl.h"
#include "om/OmObj.h"
#include "settings/CdColor.h"

namespace {

constexpr int kSlotInput = 0;        // the bin an evaluation works in
constexpr int kSlotDrawing = 4;      // the drawing bin
constexpr int kVarPntOwner = 66;     // a 3D point's owner view
constexpr int kVarFtrPoint = 213;    // a dimension's feature: the point it was placed at
constexpr int kErrDangling = 575;    // a dependent lost its geometry (the colour's name)
constexpr int kApFnQuietBegin = 54;  // host: an evaluation begins (messages held)
constexpr int kApFnQuietEnd = 55;    // host: it ends
constexpr int kApFnLost = 73;        // host: told a dependent is lost
constexpr int kApFnRepick = 168;     // host: a point's curve picked again (point, curve)
constexpr int kPntTypeAppOld = 4;    // re-evaluated from its input data, as kCdPnt3App
constexpr int kPntTypeKept = 12;     // kept where it lies when it has no label, as kCdPnt3Free
// CdNrbGet's kinds of a curve: 1 and 10, and the curve-like 11 to 14.
bool CurveKind(int kind) { return kind == 1 || kind == 10 || (kind >= 11 && kind <= 14); }

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }
int ClassOf(int idx) { return idx >= 1 ? OmBinObjClassIdx(Bin(), idx) : -1; }

void CallHost(int fn) {
  if (ApBaseFunc f = ApBaseGetFunction(ApBase(fn))) ApBaseCast<void()>(f)();
}

// The host's quiet bracket, closed on every path.
struct Quiet {
  Quiet() { CallHost(kApFnQuietBegin); }
  ~Quiet() { CallHost(kApFnQuietEnd); }
  Quiet(const Quiet&) = delete;
  Quiet& operator=(const Quiet&) = delete;
};

bool Reevaluated(int type) {
  return type == kCdPnt3App || type == kPntTypeAppOld || type == kCdPnt3Dir || type == kCdPnt3Frac;
}

// An object of the drawing bin deleted with its net (nothing when none).
void Drop(int idx) {
  if (ClassOf(idx) >= 0) OmDocNetDelIdx(JgOm, Bin(), idx);
}

// The point's input data evaluated again and the point moved to the new
// place (xyz); *copy is the evaluated object of the input bin, the
// caller's to delete. 0 or 1.
int EvalInto(JsObjHandle* pnt, int* copy, double xyz[3]) {
  int fresh = -1;
  int st = 0;
  {
    Quiet q;
    st = CdDataEvalInput(pnt->idx, copy);
  }
  if (st == 0 && *copy >= 1) st = CdCopyData(kSlotInput, *copy, kSlotDrawing, &fresh);
  if (st == 0 && fresh >= 1) st = CdDataPersist(fresh);
  JsObjHandle fh{fresh, nullptr, 0};
  if (st == 0 && fresh >= 1) st = CdPnt3InqXyz(&fh, xyz);
  if (st == 0 && fresh >= 1) st = CdPnt3SetXyz(pnt, xyz);
  Drop(fresh);
  return st == 0 && *copy >= 1 && fresh >= 1 ? 0 : 1;
}

void DropInput(int copy) {
  if (JsObjBin* input = JgOm->bins[kSlotInput]; copy >= 1 && input) OmDocNetDelIdx(JgOm, input, copy);
}

// As EvalInto; with updFeature the dimension's owner takes the place, with
// repick *slot a fresh copy of the evaluated point.
int Reevaluate(JsObjHandle* dim, JsObjHandle* pnt, int repick, int updFeature, int* slot) {
  int copy = -1;
  double xyz[3] = {};
  int st = EvalInto(pnt, &copy, xyz);
  if (st == 0 && updFeature && dim) {
    JsObjHandle ftr{};
    st = CdObjGetPar(dim, &ftr) != 0 || CdObjVarSet(&ftr, kVarFtrPoint, xyz) != 0 ? 1 : 0;
  }
  if (st == 0 && repick) {
    int again = -1;
    st = CdCopyData(kSlotInput, copy, kSlotDrawing, &again);
    if (st == 0) *slot = again;
  }
  DropInput(copy);
  return st == 0 ? kCdV3UpdOk : kCdV3UpdLost;
}

// A labelled point resolved to the object it references (*slot); a point
// type that follows its inputs is re-evaluated instead.
int Resolve(JsObjHandle* dim, JsObjHandle* pnt, int type, int pointType, int repick, int updFeature, int* slot) {
  int path[kLblPathMax] = {};
  int count = 0;
  {
    Quiet q;
    const int* lbl = OmLblPtr(pnt);
    if (!lbl || CdLblToPath(lbl, &count, path) != 0 || count < 2) return kCdV3UpdLost;
  }
  const int target = path[count - 1];
  if (CdPnt3IsPickCop2(pnt->idx) != 1 && (type == kCdPnt3Dir || (pointType && type == kCdPnt3Frac)))
    type = kCdPnt3CrvEnd;
  if (Reevaluated(type)) return Reevaluate(dim, pnt, repick, updFeature, slot);
  const int cls = ClassOf(target);
  if (cls < 0) return kCdV3UpdLost;
  if (cls != kCdClsPoint2 && cls != kCdClsDim) {
    JsObjHandle crv{target, nullptr, 0};
    JsGeomEnt g{};
    g.kind = -1000;
    const bool curve = CdNrbGet(&crv, 1, 0, 0, &g) == 0 && CurveKind(g.kind);
    CdNrbFree(&crv, &g);
    if (!curve) return kCdV3UpdLost;
    if (!repick && CdPnt3IsLinkLost(pnt) == 1) return kCdV3UpdLost;
    if (repick)
      if (ApBaseFunc f = ApBaseGetFunction(ApBase(kApFnRepick)))
        if (ApBaseCast<int(int, int)>(f)(pnt->idx, target) != 0) return kCdV3UpdLost;
  }
  *slot = target;
  return kCdV3UpdOk;
}

}  // namespace

int CdV3UpdPnt3Reeval(JsObjHandle* pnt, double xyz[3]) {
  int copy = -1;
  const int st = EvalInto(pnt, &copy, xyz);
  DropInput(copy);
  return st;
}

void CdV3UpdReportLost() {
  if (JkErrIsLogged(JkDbErrID(), kErrDangling)) return;
  const char* name = CdColorToName2(JgDangDimColor);
  JkErrLogNum(JkDbErrID(), kErrDangling, name ? name : "", 0);
  CallHost(kApFnLost);
}

int CdV3UpdPnt3Dim(JsObjHandle* dim, JsObjHandle* pnt, JsObjHandle* view, int pointType, int repick, int updFeature,
                   int report, int* slot, int* out1, int* out2) {
  if (!pnt || !slot) return DbErrLog(kDbErrNullArg, "CdV3UpdPnt3Dim");
  if (out1) *out1 = 0;
  if (out2) *out2 = 0;
  int r = kCdV3UpdOk;
  try {
    int type = 0;
    if (view) {
      int owner = 0;
      if (CdObjVarGet(pnt, kVarPntOwner, &owner) != 0) {
        DbErrLog(kDbErrBadArg, "CdV3UpdPnt3Dim: the point has no readable view");
        r = kCdV3UpdLost;
      } else if (owner != view->idx) {
        return kCdV3UpdOtherView;
      }
    }
    if (r == kCdV3UpdOk && CdPnt3InqType(pnt, &type, nullptr, 0) != 0) r = kCdV3UpdLost;
    if (r == kCdV3UpdOk) {
      if (type == kCdPnt3App || type == kPntTypeAppOld) {
        r = Reevaluate(dim, pnt, repick, updFeature, slot);
      } else if (OmLblExists(pnt) == 1) {
        r = Resolve(dim, pnt, type, pointType, repick, updFeature, slot);
      } else if (type == kCdPnt3Free || type == kPntTypeKept) {
        double xyz[3];
        r = CdPnt3InqXyz(pnt, xyz) == 0 ? kCdV3UpdOk : kCdV3UpdLost;
      } else {
        r = kCdV3UpdLost;
      }
    }
  } catch (...) {
    DbErrCaught("CdV3UpdPnt3Dim");
    r = kCdV3UpdLost;
  }
  if (r == kCdV3UpdLost && report) CdV3UpdReportLost();
  return r;
}
