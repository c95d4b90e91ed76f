// The older face triangulator JkTriFacePre1910: the trimmed surface of a
// face (EntGeomGet, TrimLoopsMk), its stages in order and the release of
// what they leave on the face's loops and pre-edges.
#include "tess/FaceTriPre1910.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomKnots.h"
#include "geom/GeomMake.h"
#include "geom/GeomSplit.h"
#include "handles/JkTopoHndl.h"
#include "query/EntAcc.h"
#include "table/GeomLoad.h"
#include "table/TtGeom.h"
#include "tess/FaceGridNodes.h"
#include "tess/FaceLoopTurn.h"
#include "tess/FaceTri.h"
#include "tess/GenPreEdgEvents.h"
#include "tess/OldFaceDivIso.h"
#include "tess/OldGridCells.h"
#include "tess/OldIsoCrossings.h"
#include "tess/OldPreEdgEvents.h"
#include "tess/TessErr.h"
#include "tess/TessLock.h"
#include "tess/TessLoopWalk.h"
#include "tess/TriCellsDrive.h"

namespace {

// The trimming curve of one live pre-edge, in loop direction; *sign its
// direction against the curve.
int PEdgeTrimCurve(JsApplTopTable* tt, int loop, int idx, JsPreEdge* pe, JsNurbCurv** out, int* sign) {
  *out = nullptr;
  JsNurbCurv* uv = nullptr;
  if (JkTopoGetGeom(tt, JK_TTG_PEDGE_CRV, pe, reinterpret_cast<void**>(&uv)) != 0 || !uv) return 1;
  const double t0 = pe->interval[0], t1 = pe->interval[1];
  JsNurbCurv* c = nullptr;
  int st = 0;
  if (std::fabs(t1 - t0) >= kTrimShortInterval) {
    st = ExtractSubCurve(uv, t0, t1, &c);
  } else {
    JsPoint2 a{}, b{};
    JsEvalCurv ea{}, eb{};
    st = JkCrvEvalGeom(uv, t0, 0, 0, &ea) != 0 || JkCrvEvalGeom(uv, t1, 0, 0, &eb) != 0;
    if (st == 0) {
      a = {ea.pnt.x, ea.pnt.y};
      b = {eb.pnt.x, eb.pnt.y};
      // The line is made between distinct points, then ended at b: the two
      // ends may be one point.
      const JsPoint p{a.u, a.v, 0.0}, q{a.u + 1.0, a.v, 0.0};
      st = MakeLine(&p, &q, 2, &c);
      if (st == 0 && c) {
        const int stride = c->stride;
        // Only the last control point is moved, at stride * (ncp - 1). The provisional end one
        // unit along u is overwritten, so coinciding ends give a line of zero length, which
        // TrimCrvPnt recognises by its control points.
        c->cps[stride * (c->ncp - 1)] = b.u;
        c->cps[stride * (c->ncp - 1) + 1] = b.v;
      }
    }
  }
  JkCrvFree(&uv);
  if (st != 0 || !c) return 1;
  int dir = 1;
  // Without an edge there is no direction to ask for, and dir stays 1.
  if (pe->edg_indx >= 0) {
    if (JkPEdgGetEdgDir(tt, idx, loop, &dir) != 0) {
      JkCrvFree(&c);
      return 1;
    }
  }
  *sign = dir < 0 ? -1 : 1;
  // Reversing the curve flips the sign as well. An edge direction of -1 with loop_dir -1 thus ends
  // at +1, and loop_dir -1 alone at -1.
  if (pe->loop_dir == -1) {
    if (JkCrvRvrsDir(c) != 0) {
      JkCrvFree(&c);
      return 1;
    }
    *sign = -*sign;
  }
  *out = c;
  return 0;
}

// The curves of one loop into entry e (whose curve array it makes).
int LoopTrimCurves(JsApplTopTable* tt, int loop, JsLoop* lrec, JsTrimLoop* e) {
  const int n = JkTtCount(lrec->list_uvcv);
  JsNurbCurv* crvs = nullptr;
  // Room for one curve per listed pre-edge, though the walk may fill fewer; count, not n, is what
  // the entry records. An empty list still gets an array of one, so no zero-size block is asked
  // for.
  if (JkMemAlloc(sizeof(JsNurbCurv) * static_cast<size_t>(std::max(n, 1)), &crvs) != 0) return 1;
  int count = 0, st = 0;
  TessPEdgWalk(lrec, [&](int, int, int idx, JsPreEdge* pe) {
    JsNurbCurv* c = nullptr;
    int sign = 1;
    if ((st = PEdgeTrimCurve(tt, loop, idx, pe, &c, &sign)) != 0) return false;
    // The position is stored one up because 0 cannot carry a sign: the first curve gives 1 or -1,
    // the third 3 or -3.
    pe->app.kind = sign * (count + 1);
    std::memcpy(static_cast<void*>(&crvs[count]), c, sizeof(JsNurbCurv));  // the entry takes its arrays
    // Only the record is freed, not the whole curve with JkCrvFree: its arrays now belong to
    // crvs[count].
    JkMemFree(&c);
    ++count;
    return true;
  });
  if (st != 0) {
    for (int k = 0; k < count; ++k) JkCrvPurge(&crvs[k]);
    JkMemFree(&crvs);
    return st;
  }
  e->ncrv = count;
  e->crvs = crvs;
  return 0;
}

}  // namespace

int TrimCrvPnt(const JsNurbCurv* crv, double t, JsPoint2* uv) {
  if (!crv || !uv || !crv->cps || crv->ncp < 1) return TessErrLog(TESS_ERR_BAD_ARG, "TrimCrvPnt");
  const int stride = crv->stride, rat = crv->rational ? 1 : 0;
  // Rational control points are stored weighted, with the weight last in the stride, so each
  // coordinate is divided by it: (2, 4, 0, 2) at stride 4 reads as (1, 2).
  auto at = [&](int i, int k) { return crv->cps[i * stride + k] / (rat ? crv->cps[i * stride + stride - 1] : 1.0); };
  // Control points are compared with the first one in u and v. A single control point passes
  // without a comparison, and the answer then does not depend on t.
  bool point = true;
  for (int i = 1; i < crv->ncp && point; ++i)
    point =
        std::fabs(at(i, 0) - at(0, 0)) <= kTrimShortInterval && std::fabs(at(i, 1) - at(0, 1)) <= kTrimShortInterval;
  if (point) {
    *uv = JsPoint2{at(0, 0), at(0, 1)};
    return 0;
  }
  JsEvalCurv e{};
  if (const int st = JkCrvEvalGeom(crv, t, 0, 0, &e)) return st;
  *uv = JsPoint2{e.pnt.x, e.pnt.y};
  return 0;
}

void TrimLoopsFree(int count, JsTrimLoop** loops) { TopTabTrmBndFree(count, loops); }

int TrimLoopsMk(JsApplTopTable* tt, int first, JsNurbSurf* srf, double box[4], TrimLoopList* loops) {
  if (!tt || !srf || !box || !loops) return TessErrLog(TESS_ERR_BAD_ARG, "TrimLoopsMk");
  JkBndBoxInit(2, box);
  loops->clear();
  loops->reserve(100);
  std::vector<JsTrimLoop> entries;
  // Until srf takes the entries over, their curves belong to this function and a failure must
  // purge them here. An entry whose LoopTrimCurves failed still has null crvs and is passed over.
  auto release = [&] {
    for (JsTrimLoop& e : entries)
      if (e.crvs) {
        for (int k = 0; k < e.ncrv; ++k) JkCrvPurge(&e.crvs[k]);
        JkMemFree(&e.crvs);
      }
    entries.clear();
  };
  // Depth first: a loop, its inner chain, then its sibling; a frame's
  // parent entry and which of its words the child's entry fills.
  struct Frame {
    int loop, parent;
    bool inner;
  };
  std::vector<Frame> stack{{first, -1, false}};
  std::unordered_set<int> seen;
  bool anyBox = false;
  int st = 0;
  while (!stack.empty() && st == 0) {
    const Frame f = stack.back();
    stack.pop_back();
    if (f.loop < 0) continue;
    JsLoop* lrec = static_cast<JsLoop*>(JkTtHndlFind(tt->tbl_loop, sizeof(JsLoop), f.loop));
    if (!lrec || !seen.insert(f.loop).second) {
      st = TessErrLog(TESS_ERR_BAD_ARG, "TrimLoopsMk");
      break;
    }
    if (lrec->mod == JK_TT_DELETED) continue;
    if (!anyBox)
      std::copy(lrec->box, lrec->box + 4, box);
    else
      JkBndBoxMrg(2, box, lrec->box, box);
    anyBox = true;
    // Such a loop has already widened box, but it makes no entry and its inner and next links are
    // not followed.
    if (!lrec->list_uvcv) continue;
    const int e = static_cast<int>(entries.size());
    entries.push_back(JsTrimLoop{0, -1, -1, nullptr});
    // Links are set through indices, not kept pointers, since push_back may move the entries. A
    // parent whose child makes no entry keeps -1.
    if (f.parent >= 0) (f.inner ? entries[f.parent].inner : entries[f.parent].next) = e;
    lrec->app.kind = e;
    loops->push_back(f.loop);
    st = LoopTrimCurves(tt, f.loop, lrec, &entries[e]);
    // The sibling is pushed first so that the inner loop is popped first. For loop A with a lone
    // inner loop B and a sibling C, the entries are A 0, B 1, C 2, with A's inner 1 and next 2.
    stack.push_back({lrec->lp_nxt, e, false});
    stack.push_back({lrec->lp_in, e, true});
  }
  if (st == 0 && !entries.empty()) {
    JsTrimLoop* arr = nullptr;
    if (JkMemAlloc(sizeof(JsTrimLoop) * entries.size(), &arr) != 0) {
      st = 1;
    } else {
      std::memcpy(static_cast<void*>(arr), entries.data(), sizeof(JsTrimLoop) * entries.size());
      srf->ntrim = static_cast<int32_t>(entries.size());
      srf->trim = arr;
      entries.clear();
    }
  }
  if (st != 0) release();
  return st;
}

int EntGeomGet(JsApplTopTable* tt, int kind, void* rec, void** geom, TrimLoopList* loops, double box[4]) {
  if (geom) *geom = nullptr;
  if (!tt || !rec || !geom) return TessErrLog(TESS_ERR_BAD_ARG, "EntGeomGet");
  switch (kind) {
    case kEntGeomEdgeCrv: {
      const JsEdge* e = static_cast<const JsEdge*>(rec);
      if (e->type == JK_EDG_DEGEN && e->geom_idx < 0) return 1;
      return JkTopoGetGeom(tt, JK_TTG_EDGE_CRV, rec, geom);
    }
    case kEntGeomPEdgeCrv: return JkTopoGetGeom(tt, JK_TTG_PEDGE_CRV, rec, geom);
    case kEntGeomFaceSrf: return JkTopoGetGeom(tt, JK_TTG_FACE_SRF, rec, geom);
    case kEntGeomFaceTrm: break;
    default: return 1;
  }
  if (!loops || !box) return TessErrLog(TESS_ERR_BAD_ARG, "EntGeomGet");
  JsFace* face = static_cast<JsFace*>(rec);
  JsNurbSurf* srf = nullptr;
  if (int st = JkTopoGetGeom(tt, JK_TTG_FACE_SRF, face, reinterpret_cast<void**>(&srf))) return st;
  if (int st = TrimLoopsMk(tt, face->lp_indx, srf, box, loops)) {
    JkSrfFree(&srf);
    return st;
  }
  // The stored range narrowed to the loops' box within the knot range; a
  // face without live loops keeps the knot range.
  JsKnotVec* kvs[2] = {&srf->uk, &srf->vk};
  for (int d = 0; d < 2; ++d) {
    JsKnotVec& kv = *kvs[d];
    const double lo = kv.knots[kv.degree], hi = kv.knots[kv.nknots - kv.degree - 1];
    const bool empty = box[2 * d] > box[2 * d + 1];
    kv.t0 = empty ? lo : std::max(box[2 * d], lo);
    kv.t1 = empty ? hi : std::min(box[2 * d + 1], hi);
    // A box wholly outside the knot range turns the interval round: knots from 0 to 1 and a box of
    // 1.2 to 1.5 give 1.2 to 1, so the full 0 to 1 is taken. A box of 0.2 to 1.5 gives 0.2 to 1.
    if (kv.t0 > kv.t1) {
      kv.t0 = lo;
      kv.t1 = hi;
    }
  }
  if (face->face_dir == 1)
    srf->dir = 1;
  else if (face->face_dir == -1)
    srf->dir = 0;
  *geom = srf;
  return 0;
}

int OldFreePreEdgEvn(int noInner, int loop, const JsNurbSurf*, JsApplTopTable* tt) {
  const int st = TessLoopWalk(tt, loop, noInner == 0, nullptr, [&](int, JsLoop* rec) {
    if (rec->list_uvcv) {
      for (int i = 0; i < rec->list_uvcv->count; ++i) {
        JsPreEdge* pe = static_cast<JsPreEdge*>(JkTtHndlFind(rec->list_uvcv, sizeof(JsPreEdge), i));
        if (pe && pe->mod != JK_TT_DELETED) PreEdgeBndListFree(pe);
      }
    }
    // The entry index set by TrimLoopsMk is cleared on loops without a pre-edge list too.
    rec->app.kind = 0;
    return TessLoopNext::kInner;
  });
  return st == 0 ? 0 : TessErrLog(TESS_ERR_BAD_ARG, "OldFreePreEdgEvn");
}

// srf with its trimming loops is the working copy the older stages share, while the FaceRep
// travels on the face's application data. The loops are turned before the trimmed surface is made,
// since its curves are taken along the loops as they then stand, and are restored only after the
// node blocks have been put back in stored order.
int JkTriFacePre1910(double tol, const JsXRef2* face, JsApplTopTable* tt, int* triCount, JsTriIdx** tris,
                     FaceRep** repOut) {
  if (!face || !tt || !triCount || !tris || !repOut) return TessErrLog(TESS_ERR_BAD_ARG, "JkTriFacePre1910");
  const double tol5 = tol * 1e-5;
  *triCount = 0;
  *tris = nullptr;
  *repOut = nullptr;
  JsFace* frec = nullptr;
  JsNurbSurf* srf = nullptr;
  TrimLoopList loops;
  FaceLoopTurn turn;
  int st = 0;
  try {
    st = TriLocked([&] { return FaceEdgRepsClear(tt, face); });
    if (st == 0) {
      frec = JcTtFcHndl(tt, *face).entPtrNE();
      if (!frec) st = TessErrLog(TESS_ERR_BAD_ARG, "JkTriFacePre1910");
    }
    // A loop whose turning cannot be settled is taken as it is stored.
    if (st == 0 && TriLocked([&] { return turn.Turn(tt, frec); }) != 0)
      TriLocked([&] {
        // Restore undoes what Turn had done before it failed; st stays 0 and the run goes on,
        // where JkTriFace would stop with that status.
        turn.Restore(tt);
        return 0;
      });
    if (st == 0) {
      double box[4];
      if (TriLocked(
              [&] { return EntGeomGet(tt, kEntGeomFaceTrm, frec, reinterpret_cast<void**>(&srf), &loops, box); }) != 0)
        st = kTriOldTrimSrf;
    }
    int32_t capacity = 0;
    if (st == 0) {
      const double settings[2] = {tol, 0.0};
      OldIsoLists lists;
      if (OldFaceDivIso(settings, tol5, tol5, frec, srf, tt, 0, &lists) != 0) st = kTriOldDivision;
    }
    // No FaceRep is allocated here: the isoline stage leaves it on the face, so it is read only
    // after that stage, and st == 0 guards the use of nu and nv.
    FaceRep* rep = frec ? static_cast<FaceRep*>(frec->app.data) : nullptr;
    if (st == 0) {
      capacity = rep->nu * rep->nv;
      st = TriLocked([&] { return OldGenPreEdgEvents(0, 0, tol, tol5, tol5, frec, srf, &loops, tt); });
    }
    if (st == 0) st = IsoShiftOffStraightPEs(frec, tt);
    if (st == 0)
      st = TriLocked([&] { return OldLoopChainCrossings(0, 1, tol5, tol5, frec, frec->lp_indx, srf, tt, &loops); });
    if (st == 0) st = FaceRepSortIsoNodes(frec);
    if (st == 0) st = OldAddGridNodes(frec, tt, srf);
    // The grid nodes come after the first sort, so the lists are sorted again before the cell
    // stage takes them.
    if (st == 0) st = FaceRepSortIsoNodes(frec);
    if (st == 0) {
      JsTriCellsParams params{};
      params.mode = kTriOutIndices;
      params.idx = JsTriOutIdx{1e-12, tol, &capacity, triCount, tris};
      if (OldTriCellsDrive(face, tt, srf, &params) != 0) st = kTriOldCores;
    }
    if (st == 0) st = TriLocked([&] { return FaceEdgRepNodesSet(frec, tt, face); });
    // Comes once the node blocks are filled, and before Restore below puts the loops back.
    if (st == 0) st = TriLocked([&] { return FaceTurnedBlocksReverse(tt, face, turn); });
  } catch (...) {
    st = TessErrCaught("JkTriFacePre1910");
  }
  int rel = 0;
  if (frec) {
    try {
      rel = TriLocked([&] {
        turn.Restore(tt);
        return OldFreePreEdgEvn(0, frec->lp_indx, srf, tt);
      });
    } catch (...) {
      rel = TessErrCaught("JkTriFacePre1910");
    }
    *repOut = static_cast<FaceRep*>(frec->app.data);
    // The FaceRep is the caller's from here, also after a failure; a pointer kept on the face
    // would outlive the caller's free.
    frec->app.data = nullptr;
    frec->app.kind = 0;
  }
  if (srf) JkSrfFree(&srf);
  return st != 0 ? st : rel;  // a failed stage stands; a failed release replaces success
}
