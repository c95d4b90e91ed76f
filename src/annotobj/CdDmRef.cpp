// The reference points of drafting dimensions: the 3D point of a reference
// on its object's primitive, the 2D entities a dimension's references sit
// on, and the re-targeting of references to another drawing view.
#include <cmath>
#include <vector>

#include "access/ActiveSlotScope.h"
#include "access/CdNrb.h"
#include "access/CdObjVar.h"
#include "annotobj/CdDimGeomEval.h"
#include "annotobj/CdDmPrim.h"
#include "annotobj/CdDmView.h"
#include "base/ApBase.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "curve/CdPnt3.h"
#include "dimeval/JsDimInfo.h"
#include "feature/CdLblPath.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomProject.h"
#include "geom/GeomTol.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmLbl.h"
#include "pick/CdPickState.h"

using Halvern::Tarvo::Db::ActiveSlotScope;

namespace {

constexpr int kVarView = 66;   // the view a reference point belongs to
constexpr int kKindPick = 1;   // a reference picked on its entity
constexpr int kKindSkipA = 4;  // kinds whose points are not resolved
constexpr int kKindSkipB = 11;
constexpr int kApFnLblBegin = 54;  // host functions that bracket a label's resolution
constexpr int kApFnLblEnd = 55;
constexpr int kSlotLabel = 4;   // labels resolve in this bin slot
constexpr int kLblMarkA = -16;  // the words before which a view is inserted
constexpr int kLblMarkB = -88;
constexpr double kParTol = 1e-9;

int SlotOf(int mode) { return mode != 0 ? 0 : 4; }

int ClassOf(int index) { return JgOm && JgOm->activeBin && index >= 1 ? OmBinObjClassIdx(JgOm->activeBin, index) : -1; }

void HostCall(int n) {
  if (ApBaseFunc f = ApBaseGetFunction(ApBase(n))) ApBaseCast<void()>(f)();
}

// The entity a label resolves to (the last of its pick path), in slot 4
// with exact matches, bracketed by the host's functions 54 and 55. 1 when
// it does not resolve.
int Resolve(const int* label, int* ent) {
  ActiveSlotScope slot(kSlotLabel);
  if (slot.status() != 0) return 1;
  HostCall(kApFnLblBegin);
  const int exact = JgExactMatch;
  JgExactMatch = 1;
  std::vector<int> path(kLblPathMax, 0);
  int count = 0;
  const int st = CdLblToPath(label, &count, path.data());
  JgExactMatch = exact;
  HostCall(kApFnLblEnd);
  if (st != 0 || count < 1) return 1;
  *ent = path[count - 1];
  return 0;
}

// A reference point's kind; 1 when it cannot be read.
int KindOf(int index, int* kind) {
  JsObjHandle h{index, nullptr, 0};
  return CdPnt3InqType(&h, kind, nullptr, 0) != 0 ? 1 : 0;
}

struct Label {
  int* words = nullptr;
  int len = 0;
  ~Label() { JkMemFree(&words); }
};

// The primitive's point at the fraction of t in the curve's range, or its
// stored ends for a segment.
int OnCurve(const JsDmPrim3& p, const JsNurbCurv* c, double t, double out[3]) {
  const double t0 = c->kv.t0, t1 = c->kv.t1;
  if (p.type == kCdDmPrimSegment) {
    int i = -1;
    if (std::fabs(t - t0) <= kParTol && p.extras[0] == 0.0)
      i = 0;
    else if (std::fabs(t - t1) <= kParTol && p.extras[1] == 1.0)
      i = 1;
    if (i < 0) return 1;
    for (int k = 0; k < 3; ++k) out[k] = p.pts[i][k];
    return 0;
  }
  if (!(std::fabs(t1 - t0) > 1e-12)) return DbErrLog(kDbErrBadArg, "CdDmGetPnt3D: an empty range");
  JsNurbCurv* pc = nullptr;
  if (CdDmPrimToNurb(&p, &pc) != 0) return 1;
  const double p0 = pc->kv.t0, p1 = pc->kv.t1;
  JsPoint r{};
  const int st = JkCrvEvalPnt(pc, p0 + (t - t0) / (t1 - t0) * (p1 - p0), &r) != 0 ? 1 : 0;
  JkCrvFree(&pc);
  if (st == 0) {
    out[0] = r.x;
    out[1] = r.y;
    out[2] = r.z;
  }
  return st;
}

}  // namespace

int CdDmGetPnt3D(int mode, JsObjHandle* obj, int ref, int k, const double q[3], double out[3]) {
  constexpr const char* kOp = "CdDmGetPnt3D";
  if (!obj || !q || !out) return DbErrLog(kDbErrNullArg, kOp);
  try {
    JsDmPrim3 p{};
    if (CdDmPrimGet(obj->idx, &p) != 0) return 1;
    const int j = k >= 0 ? k : -10 - k;
    if (p.type == kCdDmPrimSegment &&
        (p.extraCount < 2 || (std::fabs(p.extras[0]) > kParTol && std::fabs(p.extras[1] - 1.0) > kParTol)))
      return 1;
    JsGeomEnt g{};
    bool dimGeom = false;
    int st = 0;
    if (ClassOf(obj->idx) == kCdClsDim) {
      dimGeom = true;
      st = CdDimGeomEval(SlotOf(mode), ref, &g);
    } else {
      st = CdNrbGet(obj, 0, 1, 0, &g);
    }
    if (st != 0) {
      if (!dimGeom) CdNrbFree(obj, &g);
      return 1;
    }
    bool near = false;
    double t = 0.0;
    if (g.crv) {
      const JsPoint qp{q[0], q[1], q[2]};
      JsPoint foot{};
      double d = 0.0;
      near = JkDistPntCrv(&qp, g.crv, 0, &t, &foot, &d) == 0 && d < JgTolPoint2;
    }
    if (near) st = OnCurve(p, g.crv, t, out);
    CdNrbFree(dimGeom ? nullptr : obj, &g);
    if (near) return st;
    // Far from the geometry: the stored point the number names, for a
    // reference picked on its entity.
    if (p.type == kCdDmPrimSegment) return 1;
    int kind = 0;
    {
      ActiveSlotScope slot(SlotOf(mode));
      if (slot.status() != 0 || KindOf(ref, &kind) != 0) return 1;
    }
    if (kind != kKindPick) return 1;
    const int last = p.type == kCdDmPrimLine ? 1 : 2;
    if (j < 0 || j > last) return 1;
    for (int c = 0; c < 3; ++c) out[c] = p.pts[j][c];
    return 0;
  } catch (...) {
    return DbErrCaught(kOp);
  }
}

int CdDmGetEnt2D(int mode, const JsDimInfo* info, int pair[2]) {
  constexpr const char* kOp = "CdDmGetEnt2D";
  if (!info || !pair) return DbErrLog(kDbErrNullArg, kOp);
  pair[0] = pair[1] = -1;
  if (info->labelCount < 1 || !info->labels) return 1;
  try {
    ActiveSlotScope slot(SlotOf(mode));
    if (slot.status() != 0) return 1;
    int found = 0;
    for (int i = 0; i < info->labelCount && found < 2; ++i) {
      const int w = info->labels[i];
      if (w < 1 || ClassOf(w) != kCdClsPnt3) continue;
      int kind = 0;
      if (KindOf(w, &kind) != 0) break;
      if (kind == kKindSkipA || kind == kKindSkipB) continue;
      JsObjHandle h{w, nullptr, 0};
      Label l;
      if (OmLblGet(&h, &l.words, &l.len) != 0 || l.len < 2) continue;
      int ent = -1;
      if (Resolve(l.words, &ent) != 0) break;
      pair[found++] = ent;
    }
  } catch (...) {
    return DbErrCaught(kOp);
  }
  return pair[0] == -1 && pair[1] == -1 ? 1 : 0;
}

int CdDmUpdPntVuIdx(int v, int count, const int* refs, int handleCount, const int* handles, int* changed) {
  constexpr const char* kOp = "CdDmUpdPntVuIdx";
  if (count < 1 || !refs) return DbErrLog(kDbErrBadArg, kOp);
  try {
    // The word the shift looks for stays the caller's view, though v itself
    // becomes -1 after the first point taken off its view.
    const int shiftWord = -v;
    for (int i = 0; i < count; ++i) {
      const int r = refs[i];
      if (r < 1 || ClassOf(r) != kCdClsPnt3) continue;
      JsObjHandle h{r, nullptr, 0};
      int32_t view = 0;
      if (CdObjVarGet(&h, kVarView, &view) != 0) return 1;
      if ((v >= 1 && view == v) || (v < 1 && view < 1)) continue;
      int kind = 0;
      if (KindOf(r, &kind) != 0) return 0;
      if (kind == kKindSkipA || kind == kKindSkipB) continue;
      Label l;
      // The label's words without their terminating 0 (the length counts it).
      if (OmLblGet(&h, &l.words, &l.len) != 0 || l.len < 2) continue;
      std::vector<int> lbl(l.words, l.words + l.len - 1);
      const int n = static_cast<int>(lbl.size());
      if (v < 0) {
        // The words after the first -v move down by one place; the label
        // keeps its length, its last word now twice.
        for (int w = 0; w < n; ++w) {
          if (lbl[w] != shiftWord) continue;
          for (int m = w + 1; m + 1 < n; ++m) lbl[m] = lbl[m + 1];
          break;
        }
      }
      lbl.push_back(0);
      int ent = -1;
      if (Resolve(lbl.data(), &ent) != 0) continue;
      bool ours = false;
      for (int n = 0; n < handleCount && handles; ++n) ours = ours || handles[n] == ent;
      if (!ours || ClassOf(ent) == kCdClsDim) continue;
      lbl.pop_back();
      bool store = false;
      if (v >= 1) {
        for (size_t w = 0; w < lbl.size(); ++w) {
          if (lbl[w] != kLblMarkA && lbl[w] != kLblMarkB) continue;
          lbl.insert(lbl.begin() + static_cast<std::ptrdiff_t>(w), v);  // one word longer: none is lost
          store = true;
          break;
        }
      } else {
        if (lbl.size() >= 2 && lbl[lbl.size() - 2] == 0) {
          lbl.resize(lbl.size() - 2);
          store = true;
        }
        v = -1;
      }
      if (store) {
        lbl.push_back(0);
        if (OmLblSet(&h, lbl.data()) != 0) return 1;
      }
      int32_t nv = v;
      if (CdObjVarSet(&h, kVarView, &nv) != 0) break;
      if (changed) *changed = 1;
    }
    return 0;
  } catch (...) {
    return DbErrCaught(kOp);
  }
}
