// The extension of a face by several edges: one growth estimate over all the
// edges, the working surface grown once, each edge's trim curve moved on it
// in turn (the trim loop put back after each), and the table written only
// after every edge has been computed.
#include "split/FaceExtendII.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomParTol.h"
#include "geom/GeomSplit.h"
#include "geom/GeomSrfExtend.h"
#include "geom/GeomTol.h"
#include "query/EntAcc.h"
#include "query/FaceLim.h"
#include "query/GeomAssign.h"
#include "query/GeomLoad.h"
#include "query/LoopInner.h"
#include "repair/XsfCvOff.h"
#include "repair/XsfMapEdgToLp.h"
#include "split/FaceExtend.h"
#include "split/FaceExtendInt.h"
#include "split/SrfCenUVLen.h"
#include "table/TopoErr.h"
#include "table/TopoInit.h"
#include "table/TtGeom.h"

using namespace fcext;

namespace {

constexpr const char* kOp = "JkFaceExtendII";
constexpr double kNonMain = 7.0;    // an edge outside the main set counts this fraction of its distance
constexpr double kGrowBy = 1.3;     // the growth estimate's margin
// Compared with an amount already divided by the side's length but not yet multiplied by 100.
constexpr double kTiny = 1e-9;      // an amount below this asks no growth (from version 1280)
constexpr double kBoxWiden = 0.05;  // the loop box is widened by this share of its width on each side
constexpr int kCutBoth = 7;         // JkNrbExtrct: cut in u and in v

// The numeric values matter: Grow passes the end code to JkNrbModGeom as a number in its block.
enum : int { kEndNone = -1, kEndStart = 0, kEndEnd = 1, kEndBoth = 2 };

int MethodCode(int mode) {
  switch (mode) {
    case 0: return JK_SRFEXT_NATURAL;
    case 1: return JK_SRFEXT_NATURAL19;
    case 2: return JK_SRFEXT_TANGENT;
    case 4: return JK_SRFEXT_NATURAL21;
    default: return JK_SRFEXT_NATURAL20;
  }
}

// Slot 0 belongs to the previous edge in the loop, slot 1 to the moved edge and slot 2 to the next
// one. There is no destructor, and copying the struct copies only the pointers, so exactly one
// holder must call Free or pass the curves on.
struct Curves {
  JsNurbCurv* c3[3] = {nullptr, nullptr, nullptr};
  JsNurbCurv* uv[3] = {nullptr, nullptr, nullptr};
  void Free() {
    for (int k = 0; k < 3; ++k) {
      JkCrvFree(&c3[k]);
      JkCrvFree(&uv[k]);
    }
  }
};

// Everything one call holds, freed on every way out (the working surface
// unless handed over).
struct Work {
  JsNurbSurf* fetched = nullptr;
  JsNurbSurf* srf = nullptr;
  std::vector<Curves> res;
  ~Work() {
    for (Curves& c : res) c.Free();
    JkSrfFree(&srf);
    JkSrfFree(&fetched);
  }
};

bool InMain(JsListObj* mainSet, int edge) {
  // Without a set no edge is main. Membership is whether the entry at the edge's index can be
  // read; the value read is ignored.
  if (!mainSet) return false;
  int32_t v = 0;
  return JkListGet(mainSet, edge, &v) == 0;
}

// Combines an edge's end code into the running one.
int Combine(int run, int e) {
  // An edge that asks for nothing leaves the running code alone, and two different ends give both:
  // start followed by end becomes kEndBoth, and stays so.
  if (run == kEndNone) return e;
  if (e == kEndNone || e == run) return run;
  return kEndBoth;
}

// The end code of one edge in a direction from its amounts.
int EndOf(double lo, double hi, int side) {
  // Exact comparison with 0.0 is enough because EstimateEdge writes literal zeros for a direction
  // that needs no growth. Amounts (0, 3) give kEndEnd; only when both are nonzero does the side
  // reported by the check decide.
  if (lo == 0.0 && hi == 0.0) return kEndNone;
  if (lo == 0.0) return kEndEnd;
  if (hi == 0.0) return kEndStart;
  return side;
}

// Whether the edge moves out of the face (its loop's level and the sign of d).
int Outward(JsApplTopTable* tt, int loop, double d, bool* out) {
  int level = -1;
  if (int st = JkLoopGetLevel(tt, loop, &level)) return st;
  *out = (level % 2 == 0 && d >= -JgTolPoint) || (level % 2 == 1 && d < -JgTolPoint);
  return 0;
}

// The running estimate of the growth.
struct Estimate {
  // Amounts are maxima over the edges, not sums: edges needing 2 and 5 at the same end leave 5,
  // since one growth serves them all.
  int end[2] = {kEndNone, kEndNone};            // u, v
  double amt[2][2] = {{0.0, 0.0}, {0.0, 0.0}};  // [u, v][start, end]
  // Once one edge sets this for a direction, it governs that direction's whole growth, including
  // the amounts other edges asked for.
  bool kind2[2] = {false, false};
};

int EstimateEdge(JsApplTopTable* tt, const JsXRef2& face, JsNurbSurf* s, int e, double d, bool main, int kind,
                 Estimate* est) {
  int found = 0, loop = -1, pe = -1, tl = -1, tc = -1, prev = -1, next = -1;
  // Failing to map an edge here refuses the whole call, unlike a failure in Worker, which costs
  // only that edge.
  if (XsfMapEdgToLp(tt, &face, e, &found, &loop, &pe, &tl, &tc, &prev, &next) != 0 || tc < 0 || !found)
    return TopoErrLog(TOPO_ERR_GEOM, "JkFaceExtendII: an edge without its trim curve");
  if (tl >= s->ntrim || tc >= s->trim[tl].ncrv) return TopoErrLog(TOPO_ERR_GEOM, kOp);
  JsNurbCurv* copy = JkCrvCpy(&s->trim[tl].crvs[tc]);
  if (!copy) return TopoErrLog(TOPO_ERR_NO_MEMORY, kOp);
  double dist = std::fabs(d);
  // Only the estimate shrinks: a distance of -3.5 counts as 0.5 here, while Worker later receives
  // the full -3.5.
  if (JgFtrVersion >= 1300 && !main) dist /= kNonMain;
  bool out = true;
  int st = Outward(tt, loop, d, &out);
  int ext[2] = {0, 0}, side[2] = {kEndBoth, kEndBoth};
  double a[2][2] = {{0.0, 0.0}, {0.0, 0.0}};
  // The check offsets to the left of the curve, into the face of an outer
  // loop: an outward move asks about the right.
  if (st == 0)
    st = XsfCk4CvOff(s, copy, out ? -dist : dist, JgFtrVersion < 1300 ? 1 : 0, &ext[0], &side[0], &ext[1], &side[1],
                     &a[0][0], &a[0][1], &a[1][0], &a[1][1]);
  if (st == 0 && kind == 2) {
    // The curve runs along the direction in which its uv box is longer, and the growth has to go
    // across it. A box 0.1 wide in u and 1 high in v runs along v, so the u entry is marked.
    const bool alongV = copy->box[1] - copy->box[0] <= copy->box[3] - copy->box[2];
    est->kind2[alongV ? 0 : 1] = true;
  }
  // Freed before the status is tested, so that a failed check does not leak the copy.
  JkCrvFree(&copy);
  if (st != 0) return st;
  for (int k = 0; k < 2; ++k) {
    // Amounts reported for a direction that needs no extension are dropped, which also makes EndOf
    // return kEndNone for it.
    if (!ext[k]) a[k][0] = a[k][1] = 0.0;
    est->amt[k][0] = std::max(est->amt[k][0], a[k][0]);
    est->amt[k][1] = std::max(est->amt[k][1], a[k][1]);
    est->end[k] = Combine(est->end[k], EndOf(a[k][0], a[k][1], side[k]));
  }
  return 0;
}

// Grows the working surface in direction k (0 u, 1 v) by the estimate.
int Grow(JsNurbSurf* s, int k, const Estimate& est, double len, int code, int mode) {
  int end = est.end[k];
  const JsKnotVec& kv = k == 0 ? s->uk : s->vk;
  // A closed direction has no free end to grow from, so it is left as it is whatever the edges
  // asked.
  if (end == kEndNone || kv.closed) return 0;
  double a0 = kGrowBy * est.amt[k][0], a1 = kGrowBy * est.amt[k][1];
  // A direction of no length takes no percentage: refused before anything
  // is changed.
  if (!(len > 0.0) || !std::isfinite(len)) return TopoErrLog(TOPO_ERR_GEOM, "JkFaceExtendII: a side of no length");
  int useCode = code;
  if (!est.kind2[k]) {
    // The amounts become shares of the side's length. With an amount of 2 and a length of 10: 1.3
    // * 2 = 2.6, then 0.26, and finally 26 percent after the multiplication by 100.
    a0 /= len;
    a1 /= len;
    if (JgFtrVersion >= 1400 && code == JK_SRFEXT_NATURAL20) {
      a0 *= len;
      a1 *= len;
    }
    if (JgFtrVersion >= 1280) {
      // Each test removes one end from the code. With both ends asked and only the start tiny,
      // kEndEnd remains; if the end is tiny too, the next line turns that into kEndNone and
      // nothing is grown.
      if (a0 < kTiny) end = end == kEndStart ? kEndNone : (end == kEndBoth ? kEndEnd : end);
      if (a1 < kTiny) end = end == kEndEnd ? kEndNone : (end == kEndBoth ? kEndStart : end);
    }
    a0 *= 100.0;
    a1 *= 100.0;
  } else {
    if (JgFtrVersion >= 1300) {
      a0 = 100.0 / len * a0;
      a1 = 100.0 / len * a1;
    }
    // From 1400 the degree in this direction picks the method. Before that it comes from mode
    // itself, so the override of code made in ExtendII does not reach a kind-2 direction.
    useCode = JgFtrVersion >= 1400 ? (kv.degree > 2 ? JK_SRFEXT_NATURAL21 : JK_SRFEXT_TANGENT) : MethodCode(mode);
  }
  if (end == kEndNone) return 0;
  // Block layout: direction (0 u, 1 v), end code, amount at the start, amount at the end.
  const double block[4] = {static_cast<double>(k), static_cast<double>(end), a0, a1};
  return JkNrbModGeom(s, useCode, block);
}

// The corner flags of edge e: per vertex m and n, and k.
struct Corners {
  int m[2] = {0, 0}, n[2] = {0, 0}, k = 0;
};

int CornerFlags(JsApplTopTable* tt, const JsXRef2& face, int e, JsListObj* mainSet, Corners* c) {
  JsEdge* er = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_edge, e, &er)) return st;
  // Compared with the membership of each other edge of the face at the two vertices; edges that
  // belong only to other faces do not count.
  const bool me = InMain(mainSet, e);
  const int vtx[2] = {er->vertices[0], er->vertices[1]};
  for (int k = 0; k < 2; ++k) {
    // A negative index means no vertex at this end, and its flags stay 0.
    if (vtx[k] < 0) continue;
    JsVertex* v = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_vrtx, vtx[k], &v)) return st;
    for (int i = 0; i < JkTtCount(v->edges); ++i) {
      int32_t o = -1;
      if (int st = JkListGet(v->edges, i, &o)) return st;
      if (o == e) continue;
      JsEdge* oe = nullptr;
      if (int st = JkTtGetPtr(tt->tbl_edge, o, &oe)) return st;
      bool onFace = false;
      // An edge lies on the face when one of its images, a {loop, pre-edge} pair, names a loop
      // owned by the face.
      for (int j = 0; j < JkTtCount(oe->list_img) && !onFace; ++j) {
        JsXRef2 img{};
        if (int st = JkListGet(oe->list_img, j, &img)) return st;
        JsLoop* lp = nullptr;
        if (int st = JkTtGetPtr(tt->tbl_loop, img.a, &lp)) return st;
        onFace = lp->face_indx == face;
      }
      if (!onFace) continue;
      const bool mo = InMain(mainSet, o);
      // n and k can only be set together with m: n when the other edge is the main one, k when
      // this edge is.
      if (mo != me) c->m[k] = 1;
      if (mo && !me) c->n[k] = 1;
      if (me && !mo) c->k = 1;
    }
  }
  return 0;
}

// The trim curves of one edge's move, kept so that the loop can be put back.
struct Backup {
  JsTrmBndNode* node = nullptr;
  int idx[3] = {-1, -1, -1};
  JsNurbCurv* saved[3] = {nullptr, nullptr, nullptr};
  // Runs on every return from Worker, so the next edge starts from the unmoved loop. Results must
  // therefore be copied out of the node before returning.
  ~Backup() {
    for (int k = 0; k < 3; ++k) {
      if (!saved[k]) continue;
      if (node && idx[k] >= 0) {
        JkCrvPurge(&node->crvs[idx[k]]);
        // The struct assignment hands the saved curve's arrays to the node, so only the emptied
        // record is freed afterwards; JkCrvFree here would release arrays the node now uses.
        node->crvs[idx[k]] = *saved[k];
        JkMemFree(&saved[k]);
      } else {
        JkCrvFree(&saved[k]);
      }
    }
  }
};

int Worker(JsApplTopTable* tt, const JsXRef2& face, int edge, double d, JsNurbSurf* s, int refit, const Corners& c,
           int* loopOut, Curves* out) {
  JsNurbCurv* edgeCrv = nullptr;
  struct CrvGuard {
    JsNurbCurv** p;
    ~CrvGuard() { JkCrvFree(p); }
  } g1{&edgeCrv};
  if (int st = JkEdgGetCrv(tt, edge, &edgeCrv)) return st;
  // The parameter tolerance is built from the ranges as they stand before the move, because
  // WholeDomain may widen them later.
  const double ur[2] = {s->uk.t0, s->uk.t1}, vr[2] = {s->vk.t0, s->vk.t1};
  JsTol2 tol{};
  if (int st = JkTol2Mk(JgTolPoint, s, ur, vr, 3, &tol)) return st;
  struct TolGuard {
    JsTol2* t;
    ~TolGuard() { JkTol2Del(t); }
  } g2{&tol};
  int found = 0, loop = -1, pe = -1, tl = -1, tc = -1, prev = -1, next = -1;
  if (int st = XsfMapEdgToLp(tt, &face, edge, &found, &loop, &pe, &tl, &tc, &prev, &next)) return st;
  // Set before the found test, so the caller learns the loop even when the edge turns out to have
  // no pre-edge.
  if (loopOut && loop >= 0) *loopOut = loop;
  if (!found) return JK_FCEXT_NOT_FOUND;
  if (tl >= s->ntrim || tc >= s->trim[tl].ncrv) return TopoErrLog(TOPO_ERR_GEOM, "FcExtEdgWorker");
  JsTrmBndNode& node = s->trim[tl];
  const int n = node.ncrv;
  const bool single = n == 1;
  // Neighbours wrap around the loop: with four curves and tc = 0, the previous is 3 and the next
  // is 1. A loop of a single curve has no neighbours, and -1 keeps them out of the backup.
  const int ip = single ? -1 : (tc + n - 1) % n, in = single ? -1 : (tc + 1) % n;
  int lpDir = 1, edDir = 1, nbDir[2] = {1, 1};
  if (int st = JkPEdgGetLpDir(tt, pe, loop, &lpDir)) return st;
  if (int st = JkPEdgGetEdgDir(tt, pe, loop, &edDir)) return st;
  for (int k = 0; k < 2 && !single; ++k)
    if (int st = JkPEdgGetLpDir(tt, k == 0 ? prev : next, loop, &nbDir[k])) return st;
  // The trim curve's start corner is the edge's vertex 0 when the loop walks
  // the edge from its start.
  const int sc = lpDir * edDir == 1 ? 0 : 1, ec = 1 - sc;
  // Bits describe the corners in trim-curve order, hence the mapping through sc and ec. A non-main
  // edge with a main neighbour at its start corner gives 1 + 4 + 8 = 13; a main edge with a
  // non-main neighbour at its end corner gives 1 + 16 + 32 = 49.
  const int option = 1 + 2 * c.n[ec] + 4 * c.n[sc] + 8 * c.m[sc] + 16 * c.m[ec] + 32 * c.k;
  bool outward = true;
  if (int st = Outward(tt, loop, d, &outward)) return st;
  Backup backup;
  backup.node = &node;
  const int moved[3] = {tc, ip, in};
  // All copies are made before the move. In a loop of two curves the previous and next are the
  // same curve: it is saved twice, and on restoring the second copy replaces the first.
  for (int k = 0; k < 3; ++k) {
    if (moved[k] < 0) continue;
    if (!(backup.saved[k] = JkCrvCpy(&node.crvs[moved[k]]))) return TopoErrLog(TOPO_ERR_NO_MEMORY, "FcExtEdgWorker");
    backup.idx[k] = moved[k];
    if (int st = JkUnlckNrbKntCP(1, &node.crvs[moved[k]])) return st;
  }
  if (int st = JkTrimSrfExt(s, tl, tc, edgeCrv, std::fabs(d), JgTolPoint, outward ? 1 : 0, option, 0)) return st;
  // An outward move can carry the trim curve past the current parameter range, so the range is
  // opened to all of the grown surface before 3D curves are made on it.
  if (outward) WholeDomain(s);
  if (!single) {
    bool none = false;
    for (int k = 0; k < 2; ++k) {
      bool nk = false;
      if (int st = TakeOut(node.crvs[k == 0 ? ip : in], &out->uv[k == 0 ? 0 : 2], &nk)) return st;
      none = none || nk;
    }
    // A neighbour that yields no curve ends the move with status 0 but without a 3D curve for the
    // edge; StoreEdges recognises this by the null c3[1] and passes the edge over.
    if (none) return 0;
    for (int k = 0; k < 2; ++k)
      if (nbDir[k] == -1 && Reverse(out->uv[k == 0 ? 0 : 2])) return 1;
  }
  if (!(out->uv[1] = JkCrvCpy(&node.crvs[tc]))) return TopoErrLog(TOPO_ERR_NO_MEMORY, "FcExtEdgWorker");
  // The trim curve follows the loop, so it is turned to the pre-edge's own direction before Uv23d,
  // which then does the turn from pre-edge to edge.
  if (lpDir == -1 && Reverse(out->uv[1])) return 1;
  if (int st = Uv23d(tt, pe, loop, s, out->uv[1], &out->c3[1])) return st;
  for (int k = 0; k < 2 && !single; ++k) {
    const int slot = k == 0 ? 0 : 2;
    if (int st = Uv23d(tt, k == 0 ? prev : next, loop, s, out->uv[slot], &out->c3[slot])) return st;
  }
  // Comes last, so the 3D curves are made from the exact uv curves and not from refitted ones.
  if (refit) {
    RefitUv(&out->uv[1], tol);
    for (JsNurbCurv*& cv : out->c3) Refit(&cv, JgTolPoint, JgTolPoint / 10.0);
  }
  return 0;
}

// The per-edge results entered into the table.
int StoreEdges(JsApplTopTable* tt, const JsXRef2& face, JsListObj* edges, Work& w) {
  for (int i = 0; i < JkTtCount(edges); ++i) {
    int32_t e = -1;
    if (int st = JkListGet(edges, i, &e)) return st;
    JsEdge* er = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_edge, e, &er)) return st;
    if (er->type == JK_EDG_SEAM) continue;
    int found = 0, loop = -1, pe = -1, tl = -1, tc = -1, prev = -1, next = -1;
    if (XsfMapEdgToLp(tt, &face, e, &found, &loop, &pe, &tl, &tc, &prev, &next) != 0 || pe < 0)
      return TopoErrLog(TOPO_ERR_GEOM, "JkFaceExtendII: an edge without its pre-edge");
    // Results are matched to edges by position in the list, not by edge index, so edges must not
    // change between the moves and the stores.
    Curves& c = w.res[static_cast<size_t>(i)];
    // Null for an edge whose move failed or gave no curve; its table entries stay untouched.
    if (!c.c3[1]) continue;
    // The 3D curve runs in the edge's direction, so its end 0 belongs to vertex 0 and its end 1 to
    // vertex 1.
    JsPoint ends[2] = {};
    for (int k = 0; k < 2; ++k)
      if (int st = JkCrvEvalEndPnt(c.c3[1], k, &ends[k])) return st;
    const int vtx[2] = {er->vertices[0], er->vertices[1]};
    const JsXRef2 eref{-1, e};
    if (int st = JkTopTabSetGeom(tt, JK_SETGEOM_EDGE, &eref, nullptr, c.c3[1])) return st;
    const JsXRef2 pref{loop, pe};
    void* lpOwner = nullptr;
    if (int st = JkTopTabSetGeom(tt, JK_SETGEOM_PREEDGE, &pref, &lpOwner, c.uv[1])) return st;
    JsLoop* lp = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
    JkTtTouch(lp);
    if (int st = JkLoopSetUVBox(tt, loop, 1)) return st;
    for (int k = 0; k < 2; ++k) {
      if (vtx[k] < 0) continue;
      JsVertex* v = nullptr;
      if (int st = JkTtGetPtr(tt->tbl_vrtx, vtx[k], &v)) return st;
      // When two stored edges share a vertex, the later one in the list decides the point.
      v->pnt = ends[k];
      JkTtTouch(v);
    }
    JsShell* shl = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_shell, face.a, &shl)) return st;
    JkTtTouch(shl);
  }
  return 0;
}

// The working surface stored on the face: before version 1400 whole, then
// cut to the face's loop boxes widened by 5 %.
int StoreSurface(JsApplTopTable* tt, const JsXRef2& face, Work& w) {
  JsNurbSurf* s = w.srf;
  // The trim boundary is moved to a temporary record and purged there, and s is cleared of it. The
  // face thus gets a bare surface, and the destructor of Work does not release the boundary a
  // second time.
  JsNurbSurf trim{};
  trim.flags = JK_NRB_BORROWED;
  trim.ntrim = s->ntrim;
  trim.trim = s->trim;
  JkSrfPurge(&trim);
  s->ntrim = 0;
  s->trim = nullptr;
  void* owner = nullptr;
  if (JgFtrVersion < 1400) {
    s->uk.t0 = s->uk.knots[0];
    s->uk.t1 = s->uk.knots[s->uk.nknots - 1];
    s->vk.t0 = s->vk.knots[0];
    s->vk.t1 = s->vk.knots[s->vk.nknots - 1];
    if (int st = JkTopTabSetGeom(tt, JK_SETGEOM_FACE, &face, &owner, s)) return st;
  } else {
    JsFace* fc = nullptr;
    if (int st = JkFaceGet(tt, face.a, face.b, nullptr, &fc)) return st;
    double box[4] = {1e20, -1e20, 1e20, -1e20};
    // Bounds the walk by the number of loops in the table, so a chain of lp_nxt links that runs in
    // a circle ends in an error instead of never ending.
    int guard = JkTtCount(tt->tbl_loop);
    for (int lp = fc->lp_indx; lp >= 0 && guard-- >= 0;) {
      // The boxes have to be recomputed after StoreEdges has entered the new uv curves, since the
      // cut below is taken from them.
      if (int st = JkLoopSetUVBox(tt, lp, 1)) return st;
      JsLoop* l = nullptr;
      if (int st = JkTtGetPtr(tt->tbl_loop, lp, &l)) return st;
      box[0] = std::min(box[0], l->box[0]);
      box[1] = std::max(box[1], l->box[1]);
      box[2] = std::min(box[2], l->box[2]);
      box[3] = std::max(box[3], l->box[3]);
      lp = l->lp_nxt;
    }
    if (guard < 0) return TopoErrLog(TOPO_ERR_LOOP_TREE, kOp);
    // The starting box is inverted, so it remains so when the face has no loops, and the cut is
    // refused.
    if (box[0] > box[1] || box[2] > box[3])
      return TopoErrLog(TOPO_ERR_GEOM, "JkFaceExtendII: the face has no loop box");
    const double wu = box[1] - box[0], wv = box[3] - box[2];
    // A loop box from 2 to 4 in u has width 2 and is cut from 1.9 to 4.1.
    const double cut[4] = {box[0] - kBoxWiden * wu, box[1] + kBoxWiden * wu, box[2] - kBoxWiden * wv,
                           box[3] + kBoxWiden * wv};
    JsExtrctOpt opt{0, JgTolPoint, 0};
    JsNurbSurf* piece = nullptr;
    if (int st = JkNrbExtrct(&opt, kCutBoth, s, cut, &piece)) return st;
    const int st = JkTopTabSetGeom(tt, JK_SETGEOM_FACE, &face, &owner, piece);
    JkSrfFree(&piece);
    if (st != 0) return st;
  }
  if (JgFtrVersion < 2200) return JkShlSetBndBox(tt, face.a);
  return 0;
}

int ExtendII(JsNurbSurf** srfOut, JsApplTopTable* tt, const JsXRef2& face, JsListObj* edges, JsListObj* mainSet,
             JsListObj* kinds, JsListObj* dists, int mode, int* loopOut, Work& w) {
  const int code0 = MethodCode(mode);
  const int n = JkTtCount(edges);
  // Sized before any work so that each position has an entry; those of seam edges simply stay
  // empty.
  w.res.assign(static_cast<size_t>(n), Curves{});
  // The working surface spans its whole domain, as in the one-edge extension.
  if (int st = WorkingCopy(tt, face, &w.fetched, &w.srf)) return st;
  if (!w.srf) return TopoErrLog(TOPO_ERR_NO_MEMORY, kOp);
  JsNurbSurf* s = w.srf;
  if (!s->trim || s->ntrim < 1) return TopoErrLog(TOPO_ERR_GEOM, "JkFaceExtendII: the face has no trim boundary");
  std::vector<int> ids(static_cast<size_t>(n), -1);
  std::vector<double> ds(static_cast<size_t>(n), 0.0);
  std::vector<bool> seam(static_cast<size_t>(n), false);
  Estimate est;
  for (int i = 0; i < n; ++i) {
    int32_t e = -1;
    if (JkListGet(edges, i, &e) != 0) return 1;
    double d = 0.0;
    // dists, like kinds and mainSet, is indexed by edge index, while edges is indexed by position:
    // for edges {7, 3} the first pass reads dists[7]. A seam edge needs a readable distance too,
    // because its type is looked at only afterwards.
    if (JkListGet(dists, e, &d) != 0 || !std::isfinite(d))
      return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFaceExtendII: an edge without its distance");
    JsEdge* er = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_edge, e, &er)) return st;
    ids[static_cast<size_t>(i)] = e;
    ds[static_cast<size_t>(i)] = d;
    seam[static_cast<size_t>(i)] = er->type == JK_EDG_SEAM;
    if (seam[static_cast<size_t>(i)]) continue;
    int32_t kind = 0;
    // A missing or unreadable kind counts as 0, whereas a missing distance refuses the call.
    if (kinds && JkListGet(kinds, e, &kind) != 0) kind = 0;
    if (int st = EstimateEdge(tt, face, s, e, d, InMain(mainSet, e), kind, &est)) return st;
  }
  double len[2] = {0.0, 0.0};
  // Both lengths are measured before either growth, so the v percentage refers to the ungrown
  // surface even when u has already been extended.
  SrfGetCenUVLen(s, &len[0], &len[1]);
  int code = code0;
  if (JgFtrVersion >= 1910 && JgFtrVersion <= 1999 && (s->kind == 2 || s->kind == 4)) code = JK_SRFEXT_TANGENT;
  for (int k = 0; k < 2; ++k)
    if (int st = Grow(s, k, est, len[k], code, mode)) return st;
  for (int i = 0; i < n; ++i) {
    if (seam[static_cast<size_t>(i)]) continue;
    Corners c;
    if (int st = CornerFlags(tt, face, ids[static_cast<size_t>(i)], mainSet, &c)) return st;
    Curves& out = w.res[static_cast<size_t>(i)];
    // Each move starts from the grown surface with the original trim loop. Query mode passes refit
    // 0, as its curves are not stored.
    if (Worker(tt, face, ids[static_cast<size_t>(i)], ds[static_cast<size_t>(i)], s, srfOut ? 0 : 1, c, loopOut,
               &out) != 0)
      out.Free();  // the edge is skipped
  }
  if (srfOut) {
    *srfOut = w.srf;
    // Ownership passes to the caller; without this the destructor of Work would free the surface
    // just handed out. The per-edge curves are still freed there.
    w.srf = nullptr;
    return 0;
  }
  if (int st = StoreEdges(tt, face, edges, w)) return st;
  return StoreSurface(tt, face, w);
}

}  // namespace

// In the parameter list n1 comes before n0, while m0 comes before m1; a caller passing them by
// position must keep to that order.
int FcExtEdgWorker(JsNurbSurf** srfOut, JsApplTopTable* tt, const JsXRef2* face, int edge, double d, JsNurbSurf* srf,
                   int refit, int code, int m0, int m1, int n1, int n0, int k, int* loopOut, JsNurbCurv* crv3[3],
                   JsNurbCurv* uv[3]) {
  (void)code;
  // Done ahead of the argument check, so after a refused call the caller can still free all the
  // entries.
  if (crv3)
    for (int i = 0; i < 3; ++i) crv3[i] = nullptr;
  if (uv)
    for (int i = 0; i < 3; ++i) uv[i] = nullptr;
  if (!tt || !face || !srf || !crv3 || !uv || !std::isfinite(d)) return TopoErrLog(TOPO_ERR_BAD_ARG, "FcExtEdgWorker");
  try {
    Corners c;
    c.m[0] = m0;
    c.m[1] = m1;
    c.n[0] = n0;
    c.n[1] = n1;
    c.k = k;
    Curves out;
    const int st = Worker(tt, *face, edge, d, srf, refit, c, loopOut, &out);
    // Handed over whatever the status is, since Curves frees nothing by itself; after a failure
    // some entries may be set and the caller owns them.
    for (int i = 0; i < 3; ++i) {
      crv3[i] = out.c3[i];
      uv[i] = out.uv[i];
    }
    if (srfOut) *srfOut = srf;
    return st;
  } catch (...) {
    return TopoErrCaught("FcExtEdgWorker");
  }
}

int JkFaceExtendII(JsNurbSurf** srfOut, JsApplTopTable* tt, const JsXRef2* face, JsListObj* edges, JsListObj* mainSet,
                   int unused, JsListObj* kinds, JsListObj* dists, int mode, int* loopOut) {
  (void)unused;
  if (srfOut) *srfOut = nullptr;
  if (loopOut) *loopOut = -1;
  if (!tt || !face || !dists) return TopoErrLog(TOPO_ERR_BAD_ARG, kOp);
  try {
    Work w;
    // Any nonzero status from the steps below is reduced to 1.
    return ExtendII(srfOut, tt, *face, edges, mainSet, kinds, dists, mode, loopOut, w) == 0 ? 0 : 1;
  } catch (...) {
    return TopoErrCaught(kOp);
  }
}
