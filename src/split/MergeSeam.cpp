// The seam merge: both faces of a seam edge moved onto one surface laid
// across the seam, the far face's parameter curves shifted by a period.
#include "split/MergeSeam.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomSplit.h"
#include "geom/GeomSrfJoin.h"
#include "geom/GeomXform.h"
#include "query/EdgGeomUtil.h"
#include "query/EntAcc.h"
#include "query/GeomAssign.h"
#include "query/GeomLoad.h"
#include "query/GeomSlot.h"
#include "query/LocGeomCnt.h"
#include "query/LoopFaceQry.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

namespace {

constexpr int kVerFlavour = 2100;    // from here the face surfaces and flavour 2; the mark cleared on other surfs
constexpr int kVerUseCount = 810;    // below: a surface used more than twice is left
constexpr int kVerHeldBoxes = 1910;  // from here the loops held by the seam loop move too
constexpr int kSeamFlavour = 2;
constexpr double kParamSame = 1e-9;    // parameters that coincide
constexpr double kParallel = 0.00122;  // on 1 - cos^2 of the cross-seam derivatives (about 2 degrees)
constexpr double kZeroDeriv = 1e-12;

// Puts the table's surface flavour back on every path.
struct FlavourScope {
  int saved = JkTopTabGetSrfGetFlavor();
  FlavourScope() {
    if (JgFtrVersion >= kVerFlavour) JkTopTabGetSrfSetFlavor(kSeamFlavour);
  }
  ~FlavourScope() { JkTopTabGetSrfSetFlavor(saved); }
};

using Owned = tq::OwnedSrf;
using OwnedCrv = tq::OwnedCrv;

void SetStd(JsEdge* e) {
  e->type = JK_EDG_STD;
  JkTtTouch(e);
}

// The unit derivative across the seam; false when it vanishes.
bool CrossDeriv(const JsNurbSurf* s, double u, double v, bool uSeam, JsPoint* d) {
  JsEvalSurf ev{};
  if (JkSrfEvalGeom(s, u, v, 1, 0, 0, 0, &ev) != 0) return false;
  const JsPoint t = uSeam ? ev.su : ev.sv;
  const double len = std::sqrt(t.x * t.x + t.y * t.y + t.z * t.z);
  if (!(len > kZeroDeriv)) return false;
  *d = {t.x / len, t.y / len, t.z / len};
  return true;
}

// The crossing range {min, max} of a surface (u for a u seam) and the other.
void Ranges(const JsNurbSurf* s, bool uSeam, double cross[2], double along[2]) {
  const JsKnotVec& c = uSeam ? s->uk : s->vk;
  const JsKnotVec& a = uSeam ? s->vk : s->uk;
  cross[0] = c.t0;
  cross[1] = c.t1;
  along[0] = a.t0;
  along[1] = a.t1;
}

// A copy of the pre-edge's uv curve.
int PEdgCrv(JsApplTopTable* tt, JsXRef2 pe, JsNurbCurv** out) {
  void* parent = nullptr;
  if (JkTopTabGetGeom(tt, JK_TTG_PEDGE_CRV, &pe, &parent, reinterpret_cast<void**>(out)) != 0 || !*out) return 1;
  return 0;
}

int Merge(int edge, JsApplTopTable* tt) {
  const char* op = "JkMergeSeam";
  JsEdge* e = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return 1;
  if (e->type != JK_EDG_SEAM || e->mod == JK_TT_DELETED || JkTtCount(e->list_img) != 2) return 0;
  JsXRef2 r[2];
  for (int k = 0; k < 2; ++k) {
    JsXRef2* x = nullptr;
    if (JkTtGetPtr(e->list_img, k, &x) != 0) return 1;
    r[k] = *x;
  }
  JsLoop* l[2] = {nullptr, nullptr};
  if (JkTtGetPtr(tt->tbl_loop, r[0].a, &l[0]) != 0 || JkTtGetPtr(tt->tbl_loop, r[1].a, &l[1]) != 0) return 1;
  const int shell = l[0]->face_indx.a;
  const int face[2] = {l[0]->face_indx.b, l[1]->face_indx.b};
  JsFace* f[2] = {nullptr, nullptr};
  if (JkFaceGet(tt, shell, face[0], nullptr, &f[0]) != 0 || !f[0]) return 1;
  if (JkFaceGet(tt, shell, face[1], nullptr, &f[1]) != 0 || !f[1]) return 1;
  if (f[0]->surf != f[1]->surf) {
    if (JgFtrVersion >= kVerFlavour) SetStd(e);
    return 0;
  }
  const int oldSurf = f[0]->surf;
  if (JgFtrVersion < kVerUseCount && JkLocGeomCntGet(oldSurf, tt) > 2) return 0;
  OwnedCrv c0, c1;
  if (PEdgCrv(tt, r[0], &c0.p) != 0 || PEdgCrv(tt, r[1], &c1.p) != 0) return 1;
  const bool uSeam = c0.p->box[3] - c0.p->box[2] > c0.p->box[1] - c0.p->box[0];
  const int ci = uSeam ? 0 : 2;
  const double p = c0.p->box[ci];
  if (std::fabs(p - c1.p->box[ci]) < kParamSame) {
    if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return 1;
    SetStd(e);
    return 0;
  }
  if (r[0].a == r[1].a) return 0;
  Owned s0, s1;
  if (JgFtrVersion < kVerFlavour) {
    if (JkFaceGetTrmSrf(tt, face[0], shell, &s0.p) != 0 || JkFaceGetTrmSrf(tt, face[1], shell, &s1.p) != 0) return 1;
  } else {
    if (JkFaceGetSrf(tt, face[0], shell, &s0.p) != 0 || JkFaceGetSrf(tt, face[1], shell, &s1.p) != 0) return 1;
  }
  if (!s0.p || !s1.p) return 1;
  double x0[2], a0[2], x1[2], a1[2];
  Ranges(s0.p, uSeam, x0, a0);
  Ranges(s1.p, uSeam, x1, a1);
  const bool highSide = !(p < 0.5 * (x0[0] + x0[1]));  // the seam on S0's high side: F1 moves
  const double shift = highSide ? x0[1] - x1[0] : x1[1] - x0[0];
  const double at0 = highSide ? x0[1] : x0[0];
  const double at1 = highSide ? x1[0] : x1[1];
  const double test = highSide ? x0[0] - x1[1] : x1[0] - x0[1];
  const double mid = 0.5 * (a0[0] + a0[1]);
  JsPoint d0{}, d1{};
  const bool ok0 = uSeam ? CrossDeriv(s0.p, at0, mid, true, &d0) : CrossDeriv(s0.p, mid, at0, false, &d0);
  const bool ok1 = uSeam ? CrossDeriv(s1.p, at1, mid, true, &d1) : CrossDeriv(s1.p, mid, at1, false, &d1);
  if (!ok0 || !ok1) return 0;
  const double dot = d0.x * d1.x + d0.y * d1.y + d0.z * d1.z;
  if (1.0 - dot * dot > kParallel || test < kParamSame) return 0;
  // The two parts over their own crossing ranges and the union along the seam.
  const double lo = std::min(a0[0], a1[0]), hi = std::max(a0[1], a1[1]);
  const double b0[4] = {uSeam ? x0[0] : lo, uSeam ? x0[1] : hi, uSeam ? lo : x0[0], uSeam ? hi : x0[1]};
  const double b1[4] = {uSeam ? x1[0] : lo, uSeam ? x1[1] : hi, uSeam ? lo : x1[0], uSeam ? hi : x1[1]};
  Owned p0, p1, joined;
  if (JkNrbExtrct(nullptr, 7, s0.p, b0, &p0.p) != 0 || JkNrbExtrct(nullptr, 7, s1.p, b1, &p1.p) != 0) return 1;
  const int js =
      highSide ? JkSrfJoin(uSeam ? 1 : 0, p0.p, p1.p, &joined.p) : JkSrfJoin(uSeam ? 1 : 0, p1.p, p0.p, &joined.p);
  if (js == JK_GEOM_NOT_FOUND) return 0;
  if (js != 0 || !joined.p) return 1;
  const int moved = highSide ? 1 : 0;
  tq::OwnedList pes;
  if (JkFaceGetPEdgs(tt, shell, face[moved], &pes.p) != 0) return 1;
  // The seam loop's box, and those of the loops it holds.
  const int seamLoop = r[moved].a;
  JsLoop* sl = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, seamLoop, &sl) != 0) return 1;
  std::vector<int> boxes{seamLoop};
  if (JgFtrVersion >= kVerHeldBoxes)
    for (int h = sl->lp_in, n = 0; h >= 0; ++n) {
      JsLoop* hl = nullptr;
      if (n > JkTtCount(tt->tbl_loop)) return TopoErrLog(TOPO_ERR_LOOP_TREE, op);
      if (JkTtGetPtr(tt->tbl_loop, h, &hl) != 0) return 1;
      boxes.push_back(h);
      h = hl->lp_nxt;
    }
  // The joined surface entered: the first change.
  int gi = -1;
  if (JkTopTabAddGeom(tt, JK_ADDGEOM_SURF, joined.p, -1, nullptr, &gi) != 0) return 1;
  int left = 0;
  if (JkLocGeomCntSub(2, oldSurf, tt, &left) != 0) return 1;
  if (left == 0 && JkLocGeomMark(JK_TT_DELETED, oldSurf, tt) != 0) return 1;
  if (JkLocGeomCntAdd(1, gi, tt) != 0) return 1;
  for (int k = 0; k < 2; ++k) {
    if (JkFaceGet(tt, shell, face[k], nullptr, &f[k]) != 0 || !f[k]) return 1;
    f[k]->surf = gi;
    JkFaceMarkMod(f[k], 1);
  }
  double m4[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  m4[uSeam ? 3 : 7] = shift;
  for (int i = 0; i < JkTtCount(pes.p); ++i) {
    JsXRef2 pe{};
    if (JkListGet(pes.p, i, &pe) != 0) return 1;
    OwnedCrv c;
    if (PEdgCrv(tt, pe, &c.p) != 0) return 1;
    if (JkUnlckNrbKntCP(1, c.p) != 0 || JkCrvXform(c.p, m4) != 0) return 1;
    void* owner = nullptr;
    if (JkTopTabSetGeom(tt, JK_TTG_PEDGE_CRV, &pe, &owner, c.p) != 0) return 1;
  }
  for (int b : boxes) {
    JsLoop* lp = nullptr;
    if (JkTtGetPtr(tt->tbl_loop, b, &lp) != 0) return 1;
    lp->box[ci] += shift;
    lp->box[ci + 1] += shift;
    JkTtTouch(lp);
  }
  if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return 1;
  SetStd(e);
  return 0;
}

}  // namespace

int JkMergeSeam(int edge, JsApplTopTable* tt) {
  const char* op = "JkMergeSeam";
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  try {
    FlavourScope flavour;
    return Merge(edge, tt);
  } catch (...) {
    return TopoErrCaught(op);
  }
}
