// Isoline parameters through loops: the crossing test on each loop's shrunk
// parameter box and the placement of a new value off the reserved ones.
#include "tess/CalcSrfNodes.h"

#include <algorithm>

#include "common/JkException.h"
#include "geom/GeomBox.h"
#include "geom/GeomEval.h"
#include "handles/JkTopoHndl.h"
#include "tess/TessLoopWalk.h"

// Gives each loop that no isoline crosses a new u or v value. The entry points all lead to
// OneLoop, which boxes the loop with LoopUvBoxApprox, tests the box against uParams and vParams
// and lets IsoParamPick append a value. The two vectors are input and output at once: a value
// added for one loop can already cross a later one, so the result depends on the order of the
// walk.
const char* const kCalcSrfNodesUnit = "src\\triangulation\\CalcSrfNodes";

namespace {
[[noreturn]] void Throw(int line) { throw JK::JkException(kCalcSrfNodesUnit, line); }

// A value exactly on a bound does not count, and an inverted range contains nothing.
bool AnyStrictlyIn(const std::vector<double>& vals, double lo, double hi) {
  return std::any_of(vals.begin(), vals.end(), [&](double x) { return x > lo && x < hi; });
}
}  // namespace

void IsoParamPick(const std::set<double>& reserved, double lo, double hi, std::vector<double>& params) {
  // The weights add up to 1, so a range of 0 to 1 gives m = 0.561245123.
  const double m = kIsoPickLo * lo + kIsoPickHi * hi;
  const double a = m - kIsoPickWindow, b = m + kIsoPickWindow;
  std::vector<double> cuts{a};
  for (auto it = reserved.lower_bound(a); it != reserved.end() && *it <= b; ++it) cuts.push_back(*it);
  if (cuts.size() == 1) {
    params.push_back(m);
    return;
  }
  cuts.push_back(b);
  size_t best = 0;
  // The cuts ascend because the set is sorted. With one reserved value at m + 5e-8 the gaps are
  // 1.5e-7 and 5e-8, so the first wins and its middle, m - 2.5e-8, is appended.
  for (size_t k = 1; k + 1 < cuts.size(); ++k)
    if (cuts[k + 1] - cuts[k] > cuts[best + 1] - cuts[best]) best = k;
  params.push_back(0.5 * (cuts[best] + cuts[best + 1]));
}

// The box is built from two points per curve, so a curve may bulge outside it.
void LoopUvBoxApprox(JsApplTopTable* tt, int loop, double box[4]) {
  JkBndBoxInit(2, box);
  const JsLoop* lrec = JcTtLpHndl(tt, JsXRef2{-1, loop}).entPtrNE();
  if (!lrec) Throw(kCalcSrfLineLoop);
  const int n = JkTtCount(lrec->list_uvcv);
  for (int i = 0; i < n; ++i) {
    JcTtPEHndl pe(tt, JsXRef2{loop, i});
    // Deleted pre-edges keep their place in the list, so they are skipped here rather than left
    // out of the count.
    if (pe.entPtr()->mod == JK_TT_DELETED) continue;
    JcTtCrvPtr crv = pe.loopDirCrv();
    JsPoint2 p{};
    if (JkCrvEvalEndPnt(crv.get(), 0, &p) != 0) Throw(kCalcSrfLineStart);
    const double s[2] = {p.u, p.v};
    JkBndBoxGrowPnt(2, box, s);
    JsEvalCurv e{};
    if (JkCrvEvalGeom(crv.get(), 0.5 * (crv->kv.t0 + crv->kv.t1), 0, 1, &e) != 0) Throw(kCalcSrfLineMid);
    const double q[2] = {e.pnt.x, e.pnt.y};
    JkBndBoxGrowPnt(2, box, q);
  }
}

namespace {
// One loop's crossing test and pick (not its inner loops).
void OneLoop(JsApplTopTable* tt, int loop, const std::set<double>& uReserved, const std::set<double>& vReserved,
             std::vector<double>& uParams, std::vector<double>& vParams) {
  double box[4];
  LoopUvBoxApprox(tt, loop, box);
  const double du = box[1] - box[0], dv = box[3] - box[2];
  // For u from 0 to 10 the tested range is 0.5 to 9.5, so a value close to the box's edge is not
  // taken as crossing. The same narrowed range goes to IsoParamPick, which gives about 5.55 here.
  const double u0 = box[0] + kIsoBoxShrink * du, u1 = box[1] - kIsoBoxShrink * du;
  const double v0 = box[2] + kIsoBoxShrink * dv, v1 = box[3] - kIsoBoxShrink * dv;
  // One crossing value in either direction is enough.
  if (AnyStrictlyIn(uParams, u0, u1) || AnyStrictlyIn(vParams, v0, v1)) return;
  const size_t nu = uReserved.size(), nv = vReserved.size();
  bool inU;
  // A direction with exactly two reserved values gives way to one with more. In all other cases
  // the longer side decides, and equal sides go to v.
  if (nu == 2 && nv > 2)
    inU = false;
  else if (nv == 2 && nu > 2)
    inU = true;
  else
    inU = du > dv;
  if (inU)
    IsoParamPick(uReserved, u0, u1, uParams);
  else
    IsoParamPick(vReserved, v0, v1, vParams);
}

// The chain from first with the inner chains unless noInner, on the shared
// bounded walk.
void Chain(JsApplTopTable* tt, int first, int noInner, const std::set<double>& uReserved,
           const std::set<double>& vReserved, std::vector<double>& uParams, std::vector<double>& vParams) {
  int bad = -1;
  const int st = TessLoopWalk(tt, first, noInner == 0, &bad, [&](int lp, JsLoop*) {
    OneLoop(tt, lp, uReserved, vReserved, uParams, vParams);
    return TessLoopNext::kInner;
  });
  // Values appended for loops visited before the failure stay in the vectors.
  if (st != 0) Throw(kCalcSrfLineChain);
}
}  // namespace

void CalcSrfNodesLoop(JsApplTopTable* tt, int loop, int noInner, const std::set<double>& uReserved,
                      const std::set<double>& vReserved, std::vector<double>& uParams, std::vector<double>& vParams) {
  const JsLoop* lrec = JcTtLpHndl(tt, JsXRef2{-1, loop}).entPtrNE();
  if (!lrec) Throw(kCalcSrfLineLoop);
  const int inner = lrec->lp_in;
  OneLoop(tt, loop, uReserved, vReserved, uParams, vParams);
  // Chain gets 0 for noInner because this line has already ruled the other case out, so deeper
  // levels are walked too.
  if (inner >= 0 && noInner == 0) Chain(tt, inner, 0, uReserved, vReserved, uParams, vParams);
}

void CalcSrfNodesLpChain(JsApplTopTable* tt, int loop, int noInner, const std::set<double>& uReserved,
                         const std::set<double>& vReserved, std::vector<double>& uParams,
                         std::vector<double>& vParams) {
  Chain(tt, loop, noInner, uReserved, vReserved, uParams, vParams);
}

void CalcSrfNodes(JsApplTopTable* tt, const JsXRef2* face, int noInner, const std::set<double>& uReserved,
                  const std::set<double>& vReserved, std::vector<double>& uParams, std::vector<double>& vParams) {
  const int first = JcTtFcHndl(tt, *face).lp().ent();
  CalcSrfNodesLpChain(tt, first, noInner, uReserved, vReserved, uParams, vParams);
}
