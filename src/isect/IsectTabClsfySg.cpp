// The older segment classification driver: each cut edge's records located
// in its interval location table, its pre-images' intervals classified
// against their faces and combined on the 3D edge, its kept intervals
// written; the newer form taken from its feature versions on.
#include "isect/IsectTabClsfySg.h"

#include <cmath>
#include <map>

#include "core/JkGlobals.h"
#include "geom/GeomIsect.h"
#include "geom/GeomParTol.h"
#include "handles/JkTopoHndl.h"
#include "isect/CutSplitGeom.h"
#include "isect/IntvLoc.h"
#include "isect/IsectTabOps.h"
#include "isect/SegmentedCutEdge.h"
#include "query/LoopPtChk.h"
#include "table/TopoErr.h"

namespace {

// What a record says about the crossing it stands for.
struct Crossing {
  // These defaults also stand for an interval end without a record. A record off the boundary
  // changes overlap and pe alone, so nearVertex and tangent mean something only where onBoundary
  // is set.
  bool onBoundary = false, overlap = false, nearVertex = false, tangent = false;
  JsXRef2 pe{-1, -1};
};

// The record at a pre-image row, its boundary tangent against the cut
// pre-edge's, and (decide) the side the pre-image leaves to.
int Examine(JsApplTopTable* tt, JsShapeIsectTable* source, JsNurbSurf* srf, const JsGeomEnt* crv, int rec, double tol,
            Crossing* c, bool decide, int* side) {
  JsCutUvIsect* r = nullptr;
  if (int st = JkTtGetPtr(source->list_isect, rec, &r)) return st;
  c->onBoundary = r->xref.a != -1;
  c->overlap = r->overlap != 0;
  c->pe = r->xref;
  if (!c->onBoundary) return 0;
  const JcTtPEHndl pe(tt, r->xref);
  const JcTtEdgHndl edge = pe.edg();
  // The distance is taken in space against both vertices of the boundary edge. Close to a vertex
  // the neighbouring pre-edge matters too, so the side against this one pre-edge is not used.
  for (int v = 0; v < 2; ++v)
    if (jkcut::Dist(r->pnt, edge.vtx(v).coord()) < tol) c->nearVertex = true;
  jkcut::RefinedEnt bnd;
  if (!jkcut::BoundaryEnt(tt, r->xref, srf, &bnd)) return TopoErrLog(TOPO_ERR_GEOM, "IsectTabSgClsfyIntv");
  JsPoint tb{}, tc{};
  double lb = 0.0, lc = 0.0;
  if (!jkcut::Tangent3(bnd.ent, srf, tol, r->s, nullptr, &tb, &lb) ||
      !jkcut::Tangent3(*crv, srf, tol, r->t, nullptr, &tc, &lc))
    return TopoErrLog(TOPO_ERR_GEOM, "IsectTabSgClsfyIntv");
  // The absolute value lets opposite directions count as tangent as well. For unit vectors 0.996
  // is the cosine of about 5 degrees.
  c->tangent = std::fabs(tb.x * tc.x + tb.y * tc.y + tb.z * tc.z) > 0.996;
  // The side keeps the caller's 0 here, which sends the interval on to the point test.
  if (!decide || c->nearVertex || c->tangent) return 0;
  double uvTol[2] = {0.0, 0.0};
  if (int st = JkSrfGetUVTol(srf, &r->uv, tol, &uvTol[0], &uvTol[1])) return st;
  const int code = JkIntIsectClsfy(&bnd.ent, r->s, pe.loopDir() == 1 ? 1 : 0, nullptr, crv, r->t, 0, uvTol, 0, side);
  // An undecided crossing is no failure: side 0 with status 0 leaves the decision to the other end
  // or to the point test.
  if (code == JK_CLSFY_UNDECIDED) {
    *side = 0;
    return 0;
  }
  if (code != 0 && code != JK_CLSFY_BY_BENDING) return TopoErrLog(TOPO_ERR_GEOM, "IsectTabSgClsfyIntv");
  return 0;
}

bool Same(const JsXRef2& a, const JsXRef2& b) { return a.a == b.a && a.b == b.b; }

}  // namespace

// Tries three sources in turn: the side taken at the start record, the side at the end record,
// then a sampled point against the face. The first two give 1 or -1 and leave *loop and *preEdge
// at -1; a boundary result comes from sampling alone.
int IsectTabSgClsfyIntv(JsApplTopTable* tt, JsShapeIsectTable* source, JsNurbSurf* srf, const JsRefineCtx* ctx,
                        const JsGeomEnt* crv, int j, JsIntvLocTab* table, int a, int b, double tol, int* result,
                        int* loop, int* preEdge) {
  if (!tt || !source || !table || !result || !loop || !preEdge)
    return TopoErrLog(TOPO_ERR_BAD_ARG, "IsectTabSgClsfyIntv");
  const JsIntvLocUvRow* ur = table->pre_img[j].rows;
  const JsCutPreImg* pre = nullptr;
  JsCutPreImg* pp = nullptr;
  if (int st = JkTtGetPtr(source->list_preimg, table->pre_img[j].pre_img_indx, &pp)) return st;
  pre = pp;
  *loop = *preEdge = -1;
  Crossing ca, cb;
  int sideA = 0, sideB = 0;
  // A negative isect index means that the row has no record for this pre-image.
  const bool hasA = ur[a].isect >= 0, hasB = ur[b].isect >= 0;
  if (hasA)
    if (int st = Examine(tt, source, srf, crv, ur[a].isect, tol, &ca, ur[a].match != 2, &sideA)) return st;
  if (hasB)
    if (int st = Examine(tt, source, srf, crv, ur[b].isect, tol, &cb, ur[b].match != 2, &sideB)) return st;
  // The crossing at the start, then at the end (its side before the point).
  bool decided = false;
  // The start record counts only for a clean crossing: on the boundary, no overlap, away from
  // vertices, not tangent, with a side found, and no overlap at the other end. Side 1 then gives
  // 1, since the interval lies after this point.
  if (hasA && ur[a].match != 2 && ca.onBoundary && !ca.overlap && !ca.nearVertex && !ca.tangent && sideA != 0 &&
      !(hasB && cb.overlap)) {
    *result = sideA == 1 ? 1 : -1;
    decided = true;
  }
  // The side tells where the curve goes after the crossing, but this interval lies before it, so
  // the sign turns round: sideB = 1 gives -1.
  if (!decided && !(hasA && ca.overlap) && hasB && ur[b].match != 2 && cb.onBoundary && !cb.overlap && !cb.nearVertex &&
      !cb.tangent && sideB != 0) {
    *result = sideB == 1 ? -1 : 1;
    decided = true;
  }
  if (decided) return 0;
  const bool S = hasA && ca.onBoundary, T = hasB && cb.onBoundary;
  // The weights add up to 1 and miss the exact middle; an interval from 0 to 10 is sampled at
  // 4.5679.
  const double mid = 0.54321 * ur[a].t + 0.45679 * ur[b].t;
  // An end known to lie on the boundary would report the boundary, not the interval. With one such
  // end the other end is sampled; with both or neither, the inner point.
  const double t = S && !T ? ur[b].t : (T && !S ? ur[a].t : mid);
  const auto sample = [&](double at) -> int {
    JsEvalCurv ev{};
    if (int st = JkCvEvalRefine(crv, at, 0, ctx, 100.0, &ev)) return st;
    const JsPoint2 uv{ev.pnt.x, ev.pnt.y};
    return JkFaceInPtChk(tt, &uv, pre->face.a, pre->face.b, tol, result, loop, preEdge);
  };
  if (int st = sample(t)) return st;
  // The sampled free end can touch a pre-edge other than the recorded one without the interval
  // running along it, so the inner point decides and overwrites all three outputs.
  if (JgFtrVersion >= 2000 && *result == 0 && S != T) {
    const JsXRef2 rec = S ? ca.pe : cb.pe;
    if (!Same(rec, JsXRef2{*loop, *preEdge}))
      if (int st = sample(mid)) return st;
  }
  if (JgFtrVersion >= 510 && *result == 0 && *preEdge >= 0) {
    // Along a boundary the records' own pre-edges name it better where the
    // cut pre-edge runs tangent to them; the loop goes with the pre-edge.
    JsXRef2 found{*loop, *preEdge};
    bool stop = false;
    if (S && ca.tangent && !ca.nearVertex) {
      // From version 2000, if the sampled pre-edge differs from the start's and the end is on the
      // boundary too, the start's is taken only when the end is not tangent. With both tangent the
      // sampled one stays.
      if (JgFtrVersion >= 2000 && !Same(found, ca.pe) && T) {
        if (!cb.tangent) {
          found = ca.pe;
          stop = true;
        }
      } else {
        found = ca.pe;
      }
    }
    if (!stop && T && cb.tangent && !cb.nearVertex) {
      // Before version 2000 a tangent end record replaces whatever was found so far, the start's
      // pre-edge included.
      const bool keep = JgFtrVersion >= 2000 && S && !Same(found, cb.pe) && ca.tangent;
      if (!keep) found = cb.pe;
    }
    *loop = found.a;
    *preEdge = found.b;
  }
  return 0;
}

// Works in three passes: locate the pre-image's own intervals, combine them with what the 3D rows
// hold from earlier pre-images, then commit. A piece stays IN only while it is inside every face
// looked at so far.
static int ClsfyPreImg(JsApplTopTable* tt, JsShapeIsectTable* source, JsIntvLocTab* table, int j, double tol,
                       JsNurbSurf* srf) {
  JsIntvLocUvRow* ur = table->pre_img[j].rows;
  if (!ur) return 0;
  JsIntvLocRow* rows = table->rows;
  // The rows are linked by index; the step limit keeps a closed chain from looping for ever.
  const int limit = 2 * table->n_used;
  // An interval whose 3D rows are already OUT cannot come back in, so it is marked OUT here and
  // skips the costly classification below.
  if (j > 0) {
    int steps = 0;
    for (int a = 0; a >= 0 && ur[a].next >= 0; a = ur[a].next) {
      if (++steps > limit) return 0;
      const int b = ur[a].next;
      int r = rows[a].loc == JK_LOC_UNKNOWN && rows[a].prev >= 0 ? rows[a].prev : a;
      bool allOut = true;
      for (int k = 0; r >= 0 && r != b && k <= limit; r = rows[r].next, ++k)
        allOut = allOut && rows[r].loc == JK_LOC_OUT;
      ur[a].loc = allOut ? JK_LOC_OUT : JK_LOC_UNKNOWN;
    }
  }
  jkcut::RefinedEnt desc;
  if (!jkcut::CutPreEdgeEnt(tt, source, table->pre_img[j].pre_img_indx, srf, &desc))
    return TopoErrLog(TOPO_ERR_GEOM, "IsectTabSgClsfyPreImg");
  const JsRefineCtx ctx{srf, tol};
  // Maps the start row of a classified interval to the edge it runs along, -1 when it runs along
  // none or the lookup fails.
  std::map<int, int> onEdge;
  int steps = 0;
  for (int a = 0; a >= 0 && ur[a].next >= 0; a = ur[a].next) {
    if (++steps > limit) return 0;
    if (ur[a].loc != JK_LOC_UNKNOWN) continue;
    int res = -1, loop = -1, pe = -1;
    if (int st = IsectTabSgClsfyIntv(tt, source, srf, &ctx, &desc.ent, j, table, a, ur[a].next, tol, &res, &loop, &pe))
      return st;
    ur[a].loc = res == 1 ? JK_LOC_IN : (res == 0 ? JK_LOC_ON : JK_LOC_OUT);
    int e = -1;
    if (res == 0 && loop >= 0 && JkPEdgGetEdg(tt, pe, loop, &e) != 0) e = -1;
    onEdge[a] = e;
  }
  for (int a = 0; a >= 0 && ur[a].next >= 0; a = ur[a].next) {
    const int b = ur[a].next;
    const int P = ur[a].loc;
    const int E = onEdge.count(a) ? onEdge[a] : -1;
    // A row without a location of its own takes that of the nearest located row before it.
    int known = a;
    while (known >= 0 && rows[known].loc == JK_LOC_UNKNOWN) known = rows[known].prev;
    // OUT beats everything, ON beats IN, and an unknown K takes P as it is. With K ON along edge 7
    // and P ON along edge 12, on_edge becomes 7 and 12. Results go to loc_new, because later
    // intervals still look back at the old loc values.
    const auto combine = [&](int row, int K, int knownRow, bool inner) {
      JsIntvLocRow& R = rows[row];
      if (P == JK_LOC_OUT || K == JK_LOC_OUT) {
        R.loc_new = JK_LOC_OUT;
      } else if (K == JK_LOC_UNKNOWN) {
        R.loc_new = P;
        if (P == JK_LOC_ON) R.on_edge[0] = E;
      } else if (K == JK_LOC_IN && P == JK_LOC_ON) {
        R.loc_new = JK_LOC_ON;
        R.on_edge[0] = E;
      } else if (K == JK_LOC_ON) {
        R.loc_new = JK_LOC_ON;
        // Row a may have borrowed its location from an earlier row, so the edge that belongs to it
        // is brought along; an inner row already has its own.
        if (!inner && knownRow >= 0) R.on_edge[0] = rows[knownRow].on_edge[0];
        if (P == JK_LOC_ON) R.on_edge[1] = E;
      } else {
        R.loc_new = P;
      }
    };
    combine(a, known >= 0 ? rows[known].loc : JK_LOC_UNKNOWN, known, false);
    int k = 0;
    // Rows between a and b were split by other pre-images' records; P holds for the whole
    // interval, so it is combined with each of them.
    for (int r = rows[a].next; r != b; r = rows[r].next) {
      if (r < 0 || ++k > limit) return 1;
      combine(r, rows[r].loc, r, true);
    }
  }
  // Committed only after every interval is combined, so an early return above leaves loc
  // unchanged. END rows carry no interval and are skipped.
  for (int r = 0; r < table->n_used; ++r)
    if (rows[r].loc != JK_LOC_END) rows[r].loc = rows[r].loc_new;
  return 0;
}

int IsectTabSgClsfyPreImg(JsApplTopTable* tt, JsShapeIsectTable* source, JsIntvLocTab* table, int j, double tol,
                          JsNurbSurf* srf) {
  if (!tt || !source || !table || j < 0 || j >= table->n_pre_img || !table->pre_img)
    return TopoErrLog(TOPO_ERR_BAD_ARG, "IsectTabSgClsfyPreImg");
  try {
    return ClsfyPreImg(tt, source, table, j, tol, srf);
  } catch (...) {
    return TopoErrCaught("IsectTabSgClsfyPreImg");
  }
}

// For each cut edge this builds the location table, adds the records of one pre-image, classifies
// that pre-image, moves on to the next, and finally splits the curves by the combined rows. The
// pre-images must go in order, since each one narrows what the earlier ones left.
int IsectTabClsfySg(double tol, JsApplTopTable* tt, JsShapeIsectTable* source, int shape, JsShapeIsectTable* result,
                    int trim, int dropSharedOn, JsClsfySgCallback callback) {
  // At version 1800 a call with trim goes to the newer form while one without it stays here.
  if ((trim && JgFtrVersion >= 1710) || JgFtrVersion >= 2100)
    return IsectTabClsfySg2(tol, tt, source, result, trim, dropSharedOn, 1, callback);
  if (!tt || !source || !result) return TopoErrLog(TOPO_ERR_BAD_ARG, "IsectTabClsfySg");
  // Surfaces are kept by surface index for the whole run, so faces on the same surface share one.
  std::map<int, jkcut::SrfPtr> contexts;
  JsIntvLocTab table{};
  const auto fail = [&](int st) {
    IsectTabSgDataFree(&table);
    IsectTabDelete(result);
    return st;
  };
  if (int st = IsectTabInit(result)) return fail(st);
  for (int r = 0; r < JkTtCount(source->list_isect); ++r) {
    JsCutUvIsect rec{};
    if (int st = JkListGet(source->list_isect, r, &rec)) return fail(st);
    // Records keep their positions, so an index into the source's list names the same record in
    // the result.
    if (int st = JkListSet(result->list_isect, r, &rec)) return fail(st);
  }
  if (!source->list_cut_edge) return fail(TopoErrLog(TOPO_ERR_BAD_ARG, "IsectTabClsfySg: no cut edges"));
  try {
    for (int i = 0; i < source->list_cut_edge->count; ++i) {
      if (int st = IsectTabSgDataMk(source, i, &table)) return fail(st);
      // A record that cannot be placed abandons this cut edge without an error: nothing is split
      // for it and the loop goes on with the next one.
      bool givenUp = false;
      for (int j = 0; j < table.n_pre_img && table.rows && !givenUp; ++j) {
        JsIntvLocPreImg& pi = table.pre_img[j];
        for (int n = 0; n < pi.n_isect && !givenUp; ++n) {
          const int k = pi.isect[n];
          JsCutUvIsect* r = nullptr;
          if (int st = JkTtGetPtr(source->list_isect, k, &r)) return fail(st);
          // A record that names its own pre-image in place of a boundary pre-edge is added a
          // second time under -k - 1. That is negative even for record 0 (-1), and record 4
          // becomes -5, so the two calls stay distinct.
          const bool self = r->xref.a == -1 && r->xref.b == r->preimg_indx;
          if (IsectTabSgAddIsect(tt, source, &table, j, k, tol, result) != 0) givenUp = true;
          if (!givenUp && self && IsectTabSgAddIsect(tt, source, &table, j, -k - 1, tol, result) != 0) givenUp = true;
        }
        if (givenUp) break;
        JsCutPreImg* pre = nullptr;
        if (int st = JkTtGetPtr(source->list_preimg, pi.pre_img_indx, &pre)) return fail(st);
        JsFace* fc = nullptr;
        if (int st = JkFaceGet(tt, pre->face.a, pre->face.b, nullptr, &fc)) return fail(st);
        auto it = contexts.find(fc->surf);
        if (it == contexts.end()) it = contexts.emplace(fc->surf, jkcut::FaceSrf(tt, pre->face)).first;
        if (int st = IsectTabSgClsfyPreImg(tt, source, &table, j, tol, it->second.get())) return fail(st);
        // Without trim nothing may be dropped, so OUT is turned into IN right after each
        // pre-image; the next one then finds no OUT rows to skip.
        if (!trim)
          for (int r = 0; r < table.n_used; ++r)
            if (table.rows[r].loc == JK_LOC_OUT) table.rows[r].loc = JK_LOC_IN;
      }
      if (!givenUp && table.rows)
        if (int st = IsectTabSgSpltCrvs(tt, source, i, tol, &table, shape, trim, dropSharedOn, result, callback))
          return fail(st);
      IsectTabSgDataFree(&table);
    }
  } catch (...) {
    return fail(TopoErrCaught("IsectTabClsfySg"));
  }
  JkListConvert(&result->list_cut_edge, 3);
  JkListConvert(&result->list_preimg, 3);
  return 0;
}
