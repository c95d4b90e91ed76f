// The update of a symbol that hangs on 3D points of a view: its anchor
// points evaluated again, a surface finish symbol turned to the surface
// again, the symbol moved with its anchor; points that cannot follow make
// the symbol lost.
#include <cmath>
#include <vector>

#include "access/CdObjLink.h"
#include "access/CdObjMat.h"
#include "access/CdObjVar.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "curve/CdPnt3.h"
#include "display/CdObjDisp.h"
#include "drawview/CdV3UpdDpnd.h"
#include "drawview/CdV3UpdInt.h"
#include "drawview/CdV3ref.h"
#include "feature/CdLblPath.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmLbl.h"
#include "om/OmObj.h"
#include "sheet/CdSymbol.h"
#include "style/JsStyAttr.h"
#include "tablesym/CdSymOri.h"

namespace {

constexpr int kVarPntOwner = 66;  // a 3D point's owner view
constexpr int kVarSymAngle = 22;  // a symbol's rotation angle in degrees
constexpr int kOriAuto = 1;       // surface finish orientation: turned to the surface
constexpr int kOriAutoFlip = 2;   // turned to the surface, then by a half turn

int ClassOf(int idx) { return idx >= 1 && JgOm ? OmBinObjClassIdx(JgOm->activeBin, idx) : -1; }

// The symbol's record read, released on every path.
struct SymRead {
  JsCdSym d{};
  ~SymRead() { CdSymFree(&d); }
};

// Whether the anchor point belongs to the view (or, without one, to the
// view index): a result code, 0 when it does.
int OnView(JsObjHandle* pnt, JsObjHandle* view, int viewIdx) {
  if (view) {
    const int* lbl = OmLblPtr(pnt);
    int path[kLblPathMax] = {};
    int count = 0;
    if (!lbl || CdLblToPath(lbl, &count, path) != 0 || count < 1) return kCdV3UpdLost;
    JsObjHandle ref{path[count - 1], nullptr, 0}, owner{};
    if (ClassOf(ref.idx) != kCdV3refClass || CdObjGetPar(&ref, &owner) != 0) return kCdV3UpdOtherView;
    return owner.idx == view->idx ? kCdV3UpdOk : kCdV3UpdOtherView;
  }
  int owner = 0;
  if (CdObjVarGet(pnt, kVarPntOwner, &owner) != 0) return kCdV3UpdLost;
  return owner == viewIdx ? kCdV3UpdOk : kCdV3UpdOtherView;
}

// Kinds 1 and 2: the one anchor point evaluated again, the angle of an
// automatically oriented surface finish symbol computed again, the symbol
// moved by the anchor's move.
int OneAnchor(JsObjHandle* sym, const JsCdSym& d, int pnt, JsObjHandle* view, int viewIdx) {
  JsObjHandle ph{pnt, nullptr, 0};
  if (const int on = OnView(&ph, view, viewIdx); on != kCdV3UpdOk) return on;
  double before[3] = {}, after[3] = {};
  if (CdPnt3InqXyz(&ph, before) != 0 || CdV3UpdPnt3Reeval(&ph, after) != 0) return kCdV3UpdLost;
  const int ori = d.u.surF.orientation;
  if (d.kind == kCdSymSurF && (ori == kOriAuto || ori == kOriAutoFlip)) {
    double angle = 0.0;
    if (CdSymSrfOriAutoCalc(pnt, &angle) != 0) return kCdV3UpdLost;
    if (ori == kOriAutoFlip) angle += 180.0;
    if (angle > 360.0) angle -= 360.0;
    if (CdObjVarSet(sym, kVarSymAngle, &angle) != 0) return kCdV3UpdLost;
  }
  JsMat3 move{};
  for (int i = 0; i < 3; ++i) {
    move.m[i][i] = 1.0;
    move.m[i][3] = after[i] - before[i];
  }
  return CdObjXform(sym, &move) == 0 ? kCdV3UpdOk : kCdV3UpdLost;
}

bool Follows(int type) { return type == kCdPnt3CrvEnd || type == kCdPnt3Dir || type == kCdPnt3Frac; }

// Kinds 5 and 6: every anchor point on a curve evaluated again; a bead
// drops the points that cannot follow (lost when none is left), an end
// treatment is lost with any of them.
int ManyAnchors(JsObjHandle* sym, const JsCdSym& d, const std::vector<int>& refs) {
  std::vector<int> kept;
  for (int r : refs) {
    JsObjHandle ph{r, nullptr, 0};
    int type = -1;
    double xyz[3] = {};
    const bool point = ClassOf(r) == kCdClsPnt3;
    if (!point || CdPnt3InqType(&ph, &type, nullptr, 0) != 0 || !Follows(type) || CdV3UpdPnt3Reeval(&ph, xyz) == 0) {
      kept.push_back(r);
      continue;
    }
    if (d.kind == kCdSymEndTt) return kCdV3UpdLost;
  }
  if (kept.empty()) return kCdV3UpdLost;
  if (kept.size() != refs.size()) {
    kept.push_back(0);
    if (OmLblSet(sym, kept.data()) != 0) return kCdV3UpdFail;
  }
  return CdObjZeroDisp(sym) == 0 ? kCdV3UpdOk : kCdV3UpdFail;
}

int Update(JsObjHandle* sym, JsObjHandle* view, int viewIdx) {
  SymRead s;
  if (CdSymbolGet(sym, &s.d) != 0) return kCdV3UpdFail;
  int st = 0;
  const std::vector<int> refs = CdV3UpdRefs(sym, &st);
  if (st != 0) return kCdV3UpdFail;
  // A symbol that does not hang on a 3D point has nothing to follow.
  if (refs.empty() || ClassOf(refs[0]) != kCdClsPnt3) return kCdV3UpdOk;
  const bool many = s.d.kind == kCdSymBead || s.d.kind == kCdSymEndTt;
  if (refs.size() > 2 && !many) return kCdV3UpdOk;
  if (many) return ManyAnchors(sym, s.d, refs);
  if (s.d.kind == kCdSymSurF || s.d.kind == kCdSymWeld) return OneAnchor(sym, s.d, refs[0], view, viewIdx);
  return kCdV3UpdOk;
}

}  // namespace

int CdV3UpdDpndSymbol(JsObjHandle* sym, JsObjHandle* view, int viewIdx) {
  if (!sym) return DbErrLog(kDbErrNullArg, "CdV3UpdDpndSymbol");
  int r = kCdV3UpdOk;
  try {
    r = Update(sym, view, viewIdx);
  } catch (...) {
    DbErrCaught("CdV3UpdDpndSymbol");
    r = kCdV3UpdFail;
  }
  if (r == kCdV3UpdLost) CdV3UpdReportLost();
  return r;
}
