// The shell extension: edge selection, the per-face and per-loop records,
// surface enlargement and the offset of each chosen edge's curve on its face.
#include "repair/ShlExtnd.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomKnots.h"
#include "geom/GeomOffset.h"
#include "geom/GeomParTol.h"
#include "geom/GeomProject.h"
#include "geom/GeomRecog.h"
#include "geom/GeomTol.h"
#include "isect/IsectTab.h"
#include "query/EntAcc.h"
#include "query/GeomAssign.h"
#include "query/GeomLoad.h"
#include "query/LoopInner.h"
#include "repair/XsfCvOff.h"
#include "repair/XsfExtndBaseSrf.h"
#include "repair/XsfTopFix.h"
#include "table/EdgFaceList.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

// Nonzero makes ShlExtndLoop dump the records of a loop after its offsets are computed and before
// they are handed on.
int JgXsfDbgTrace = 0;

namespace {

// Distances up to this size count as no offset, both when edges are chosen and when curves are
// loaded.
constexpr double kTiny = 1e-12;

struct EdgDist {
  int edge;
  double dist;
};

// The records hold their curves as plain pointers and are copied by value, so just one copy may
// own the curves at a time.
void FreeCrvs(JsXsfModEdg& r) {
  JkCrvFree(&r.Cv3D);
  JkCrvFree(&r.UvCv);
}

void FreeRecs(std::vector<JsXsfModEdg>& recs) {
  for (JsXsfModEdg& r : recs) FreeCrvs(r);
  recs.clear();
}

// What the loop's records ask of the surface's enlargement.
struct Enlarge {
  // A side of -1 means that nothing was asked yet and 2 stands for both sides; d keeps the largest
  // distance asked for in each slot.
  int extU = 0, sideU = -1, extV = 0, sideV = -1;
  double d[4] = {0.0, 0.0, 0.0, 0.0};

  // Merges one request into the side so far: -1 with 0 gives 0, a following 1 gives 2, and 2 then
  // stays 2 whatever comes.
  static void Side(int ext, int side, int* acc) {
    if (!ext) return;
    *acc = *acc < 0 || *acc == side ? side : 2;
  }
  void Add(int eu, int su, int ev, int sv, const double* dd) {
    extU |= eu ? 1 : 0;
    extV |= ev ? 1 : 0;
    Side(eu, su, &sideU);
    Side(ev, sv, &sideV);
    for (int k = 0; k < 4; ++k) d[k] = std::max(d[k], dd[k]);
  }
};

// The predecessor and successor of record k taken as the offset sees them.
void Neighbours(const std::vector<JsXsfModEdg>& recs, size_t k, size_t* p, size_t* q) {
  // The records form a ring. With four records, record 0 has p 3 and q 1; if its edge and loop
  // directions disagree in sign, they swap to p 1 and q 3. A lone record is its own neighbour.
  const size_t m = recs.size();
  *p = (k + m - 1) % m;
  *q = (k + 1) % m;
  if (recs[k].edgDir * recs[k].lpDir < 0) std::swap(*p, *q);
}

// Offsets record k's curve across srf; the new uv curve in *out.
int OffsetRec(std::vector<JsXsfModEdg>& recs, size_t k, const JsNurbSurf* srf, bool outer, JsNurbCurv** out) {
  JsXsfModEdg& r = recs[k];
  // The distance is passed on unsigned, so side carries the sign of the offset. Each negative
  // direction toggles it: a positive offset on an outer loop with lpDir 1 and edgDir -1 gives 0,
  // and with both negative it is 1 again.
  int side = r.Offset > 0.0 ? 1 : 0;
  if (!outer && JgFtrVersion < 1240) side ^= 1;
  if (r.lpDir < 0) side ^= 1;
  if (r.edgDir < 0) side ^= 1;
  const int mode = JgFtrVersion >= 2300 ? 2 : 1;
  const double dist = std::fabs(r.Offset);
  int st = OffsetCrvOnSrf(srf, r.Cv3D, nullptr, dist, JgTolPoint, side, 0, mode, out);
  if (st == 0 && *out) return 0;
  JkCrvFree(out);
  // The fallback needs neighbouring curves, which a loop of one record does not have.
  if (recs.size() < 2) return st == JK_OFFSET_OFF_DOMAIN ? JK_SHLEXT_OFF_DOMAIN : 1;
  size_t p = 0, q = 0;
  Neighbours(recs, k, &p, &q);
  // The fallback takes the neighbours' curves in loop direction.
  std::vector<JsNurbCurv*> flipped;
  // In a loop of two records p and q are the same, so a curve already turned is skipped; a second
  // reversal would undo the first. The list also tells what to turn back afterwards.
  auto flip = [&](JsNurbCurv* c) {
    if (c && std::find(flipped.begin(), flipped.end(), c) == flipped.end() && JkCrvRvrsDir(c) == 0)
      flipped.push_back(c);
  };
  for (size_t i : {k, p, q})
    if (recs[i].lpDir != 1) flip(recs[i].UvCv);
  // The 3D curve is turned when exactly one of the two directions is 1. The result is then turned
  // back too, so that both attempts hand out a curve running the way of r.Cv3D.
  const bool flip3d = (r.lpDir == 1) != (r.edgDir == 1);
  if (flip3d) flip(r.Cv3D);
  int st2 = OffsetCvOnSf(srf, r.Cv3D, recs[p].UvCv, recs[q].UvCv, dist, JgTolPoint, side, mode, out);
  // The curves belong to the records and are restored before the result is looked at, whether the
  // fallback succeeded or not.
  for (JsNurbCurv* c : flipped) JkCrvRvrsDir(c);
  if (st2 == 0 && *out) {
    if (flip3d) JkCrvRvrsDir(*out);
    return 0;
  }
  JkCrvFree(out);
  // An off-domain answer from either attempt is kept for the caller; other failures become 1.
  return st2 == JK_OFFSET_OFF_DOMAIN || st == JK_OFFSET_OFF_DOMAIN ? JK_SHLEXT_OFF_DOMAIN : 1;
}

// Control-point box of a uv curve {umin, umax, vmin, vmax}.
void UvBox(const JsNurbCurv* crv, double box[4]) {
  // The box starts inside out, so the first control point sets all four bounds.
  box[0] = box[2] = 1e20;
  box[1] = box[3] = -1e20;
  for (int i = 0; i < crv->ncp; ++i) {
    const double* p = crv->cps + static_cast<ptrdiff_t>(i) * crv->stride;
    // Rational control points are stored multiplied by their weight and are divided by it here; a
    // zero weight is taken as 1.
    const double w = crv->rational && p[crv->stride - 1] != 0.0 ? p[crv->stride - 1] : 1.0;
    box[0] = std::min(box[0], p[0] / w);
    box[1] = std::max(box[1], p[0] / w);
    box[2] = std::min(box[2], p[1] / w);
    box[3] = std::max(box[3], p[1] / w);
  }
}

// A straight edge whose uv curve maps to a straight line and runs along a
// parameter direction gets its uv curve projected again from its 3D line,
// unless the projection lies on a seam of the surface.
int LinePrjUv(JsApplTopTable* tt, JsXsfModEdg* r, const JsNurbSurf* srf) {
  const double t = JgTolPoint * 0.1;
  JsNurbCurv* own = nullptr;
  JsNurbCurv* mapped = nullptr;
  JsNrmPrjRes res{};
  // Frees whatever was not handed on. Most exits pass 0, because a curve that does not qualify
  // simply keeps its present uv curve.
  auto done = [&](int st) {
    JkCrvFree(&own);
    JkCrvFree(&mapped);
    for (JsNurbCurv*& c : res.crv) JkCrvFree(&c);
    return st;
  };
  const JsNurbCurv* line = r->Cv3D;
  // Records that do not move themselves carry no 3D curve, so the edge's curve is fetched for the
  // length of this call.
  if (!line) {
    if (int st = JkEdgGetCrv(tt, r->id, &own)) return done(st);
    line = own;
  }
  if (!line || !JkCrvIsLine2(line, t)) return done(0);
  if (JkCrvUVtoNrb(srf, r->UvCv, t, &mapped) != 0 || !mapped || !JkCrvIsLine3(t, mapped)) return done(0);
  double box[4];
  UvBox(r->UvCv, box);
  const double mid[2] = {0.5 * (box[0] + box[1]), 0.5 * (box[2] + box[3])};
  double du = 0.0, dv = 0.0;
  if (JkSrfGetUVTol(srf, mid, t, &du, &dv) != 0) return done(0);
  // A box wider than the tolerance in both directions is a slanted line and is left alone. With du
  // and dv 0.001, a box of 0.5 by 0.0002 goes on and one of 0.5 by 0.3 does not.
  if (box[1] - box[0] > du && box[3] - box[2] > dv) return done(0);
  if (NrmPrjCv1To1(line, srf, t, &res) != 0 || !res.crv[0]) return done(0);
  if (UvCvIsOnSeam(res.crv[0], srf, du, dv) != 0) return done(0);
  // The projection follows the edge's line, while the uv curve has to run the way of the pre-edge.
  if (r->edgDir < 0 && JkCrvRvrsDir(res.crv[0]) != 0) return done(1);
  JkCrvFree(&r->UvCv);
  r->UvCv = res.crv[0];
  // Cleared so that done does not free the curve the record now owns.
  res.crv[0] = nullptr;
  return done(0);
}

// The records of loop's edges in loop order, with curves and neighbours.
int LoopRecords(JsApplTopTable* tt, const JsXRef2& face, int loop, const std::vector<JsXsfModEdg>& faceRecs,
                const JsNurbSurf* srf, std::vector<JsXsfModEdg>* recs) {
  JsListObj* list = nullptr;
  int st = JkListMk(2, static_cast<int>(sizeof(JsXRef2)), 8, 8, 0, &list);
  if (st == 0) st = JkLoopGetEdges(tt, loop, list);
  for (int i = 0; st == 0 && i < JkTtCount(list); ++i) {
    JsXRef2 ref{};
    if ((st = JkListGet(list, i, &ref)) != 0) break;
    // Edges chosen for this face bring their distance along; the other edges of the loop get a
    // record with offset 0, since they may be neighbours of a moving one.
    auto it = std::find_if(faceRecs.begin(), faceRecs.end(), [&](const JsXsfModEdg& r) { return r.id == ref.b; });
    JsXsfModEdg rec{};
    if (it != faceRecs.end())
      rec = *it;
    else
      st = XsfModEdgMk(tt, &face, ref.b, 0.0, &rec);
    if (st != 0) break;
    // A seam met a second time runs along the mate of its first use.
    for (const JsXsfModEdg& earlier : *recs) {
      // Both uses of a seam share one edge id, so the lookup gives them the same pre-edge. The
      // second is moved to the mate, with the directions read again, while its offset stays.
      if (earlier.id != rec.id) continue;
      JsXRef2 mate{-1, -1};
      st = JkPEdgGetMate(tt, earlier.lp, earlier.pe, &mate);
      if (st == JK_PEDG_NO_MATE) st = 0;  // {-1, -1}: the seam has no second use
      if (st != 0) break;
      if (mate.a >= 0) {
        rec.lp = mate.a;
        rec.pe = mate.b;
        if ((st = JkPEdgGetEdgDir(tt, rec.pe, rec.lp, &rec.edgDir)) != 0) break;
        if ((st = JkPEdgGetLpDir(tt, rec.pe, rec.lp, &rec.lpDir)) != 0) break;
      }
      break;
    }
    if (st == 0) recs->push_back(rec);
  }
  JkListDel(&list);
  if (st != 0) return st;
  // Neighbours need the complete ring, hence a second pass. A failure here may leave some records
  // with curves; the caller frees them.
  for (size_t k = 0; k < recs->size(); ++k) {
    size_t p = 0, q = 0;
    Neighbours(*recs, k, &p, &q);
    JsXsfModEdg& r = (*recs)[k];
    r.adjEdg[0] = (*recs)[p].id;
    r.adjEdg[1] = (*recs)[q].id;
    const bool moves = std::fabs(r.Offset) > kTiny;
    if (moves) {
      if ((st = JkEdgGetCrv(tt, r.id, &r.Cv3D)) != 0) return st;
      if (!r.Cv3D || (st = JkUnlckNrbKntCP(1, r.Cv3D)) != 0) return st ? st : 1;
    }
    // A uv curve is also loaded for the neighbours of a moving record, because the fallback in
    // OffsetRec works against them. With just record 2 of six moving, records 1, 2 and 3 get one.
    if (moves || std::fabs((*recs)[p].Offset) > kTiny || std::fabs((*recs)[q].Offset) > kTiny) {
      if ((st = JkPEdgGetCrv2d(tt, r.pe, r.lp, &r.UvCv)) != 0) return st;
      if (!r.UvCv || (st = JkUnlckNrbKntCP(1, r.UvCv)) != 0) return st ? st : 1;
      if (JgFtrVersion >= 2300 && (st = LinePrjUv(tt, &r, srf)) != 0) return st;
    }
  }
  return 0;
}

// What the outer loop's positive offsets need of the surface; a curve on the
// boundary of a closed direction is not moved (from version 2210).
int EnlargeNeed(std::vector<JsXsfModEdg>& recs, JsNurbSurf* srf, Enlarge* need) {
  for (JsXsfModEdg& r : recs) {
    // Offsets that are zero or negative ask nothing of the surface.
    if (!(r.Offset > 0.0) || !r.UvCv) continue;
    // The checks below see the uv curve in loop direction. It is turned back at the end of the
    // pass, also when a check failed.
    const bool flip = r.lpDir < 1;
    if (flip && JkCrvRvrsDir(r.UvCv) != 0) return 1;
    int st = 0;
    bool pinned = false;
    if (JgFtrVersion >= 2210) {
      JsTol2 tol{};
      tol.srf = srf;
      tol.tol = JgTolPoint;
      int side = JK_XSF_BDRY_NONE;
      st = XsfLocCvOnBdry(r.UvCv, srf, &tol, &side);
      // A boundary at low or high v is tested against the closedness of v, the other sides against
      // that of u.
      const bool alongV = side == JK_XSF_BDRY_VLO || side == JK_XSF_BDRY_VHI;
      if (st == 0 && side != JK_XSF_BDRY_NONE && (alongV ? srf->vk.closed : srf->uk.closed)) pinned = true;
    }
    if (st == 0 && pinned) {
      // A zero offset makes ShlExtndLoop pass the record over when it computes the offsets.
      r.Offset = 0.0;
    } else if (st == 0) {
      int eu = 0, su = 2, ev = 0, sv = 2;
      double d[4] = {0.0, 0.0, 0.0, 0.0};
      st = XsfCk4CvOff(srf, r.UvCv, r.Offset, 1, &eu, &su, &ev, &sv, &d[0], &d[1], &d[2], &d[3]);
      if (st == 0) need->Add(eu, su, ev, sv, d);
    }
    if (flip && JkCrvRvrsDir(r.UvCv) != 0 && st == 0) st = 1;
    if (st != 0) return st;
  }
  return 0;
}

int ShlExtndLoop(JsApplTopTable* tt, const JsXRef2& face, int loop, const std::vector<JsXsfModEdg>& faceRecs,
                 int method, JsListObj* collected) {
  std::vector<JsXsfModEdg> recs;
  JsNurbSurf* fetched = nullptr;
  JsNurbSurf* srf = nullptr;
  auto done = [&](int st) {
    FreeRecs(recs);
    JkSrfFree(&srf);
    JkSrfFree(&fetched);
    return st;
  };
  int level = -1;
  int st = JkLoopGetLevel(tt, loop, &level);
  if (st != 0) return done(st);
  // The loop at level 0 is the one whose offsets may enlarge the surface; other loops are offset
  // on the surface as it is fetched.
  const bool outer = level == 0;
  if ((st = JkFaceGetSrf(tt, face.b, face.a, &fetched)) != 0 || !fetched) return done(st ? st : 1);
  // The enlargement changes the surface in place, so it is done on a copy.
  if (!(srf = JkSrfCpy(fetched))) return done(1);
  if ((st = LoopRecords(tt, face, loop, faceRecs, srf, &recs)) != 0) return done(st);
  if (outer) {
    Enlarge need;
    if ((st = EnlargeNeed(recs, srf, &need)) != 0) return done(st);
    if (need.extU || need.extV) {
      // A direction without a request still has side -1, which is raised to 0 for the call.
      st = XsfExtndBaseSrf(srf, method, need.extU, std::max(need.sideU, 0), need.d[0], need.d[1], need.extV,
                           std::max(need.sideV, 0), need.d[2], need.d[3]);
      if (st != 0) return done(st);
      void* owner = nullptr;
      // The face gets its enlarged surface before the offsets are computed, so a loop of the same
      // face handled later fetches it in that state.
      if ((st = JkTopTabSetGeom(tt, JK_SETGEOM_FACE, &face, &owner, srf)) != 0) return done(st);
    }
  }
  const size_t m = recs.size();
  for (size_t k = 0; k < m; ++k) {
    if (!(std::fabs(recs[k].Offset) >= kTiny) || !recs[k].Cv3D) continue;
    JsNurbCurv* off = nullptr;
    if ((st = OffsetRec(recs, k, srf, outer, &off)) != 0) return done(st);
    // The offset runs with the 3D curve and is turned for a pre-edge that runs against its edge.
    if (recs[k].edgDir < 0 && (st = JkCrvRvrsDir(off)) != 0) {
      JkCrvFree(&off);
      return done(st);
    }
    // The new curve replaces the old one at once, so the fallback for a later neighbour works
    // against the moved curve.
    JkCrvFree(&recs[k].UvCv);
    recs[k].UvCv = off;
    // The neighbours are marked too, since they share corners with the moved curve. In a loop of
    // five, moving record 0 marks 4, 0 and 1.
    recs[k].fMod = recs[(k + m - 1) % m].fMod = recs[(k + 1) % m].fMod = 1;
  }
  if (JgXsfDbgTrace) XsfModEdgDump("All edges in loop", static_cast<int>(m), recs.data());
  for (size_t k = 0; k < m; ++k) {
    if (!recs[k].fMod) continue;
    size_t p = 0, q = 0;
    Neighbours(recs, k, &p, &q);
    JsXsfModEdg out = recs[k];
    // A neighbour that is not handed on is replaced by -1. With 4, 0 and 1 marked and directions
    // agreeing, record 1 keeps edge 0 on one side and gets -1 towards 2.
    if (!recs[p].fMod) out.adjEdg[0] = -1;
    if (!recs[q].fMod) out.adjEdg[1] = -1;
    if ((st = JkListSet(collected, collected->count, &out)) != 0) return done(st);
    // Ownership passes once the list has taken the record; before that, a failure leaves the
    // curves to FreeRecs.
    recs[k].Cv3D = recs[k].UvCv = nullptr;  // the list holds them now
  }
  return done(0);
}

int ShlExtndFace(JsApplTopTable* tt, const JsXRef2& face, const std::vector<EdgDist>& edges, int method,
                 JsListObj* collected) {
  std::vector<JsXsfModEdg> recs;
  std::vector<int> loops;
  for (const EdgDist& ed : edges) {
    JsXsfModEdg rec{};
    if (int st = XsfModEdgMk(tt, &face, ed.edge, ed.dist, &rec)) return st;
    recs.push_back(rec);
    // A loop is entered once however many of its edges were chosen, because its offsets have to be
    // worked out together.
    if (std::find(loops.begin(), loops.end(), rec.lp) == loops.end()) loops.push_back(rec.lp);
  }
  for (int loop : loops)
    if (int st = ShlExtndLoop(tt, face, loop, recs, method, collected)) return st;
  return 0;
}

// The curves are freed record by record before the list goes, as the list holds just their
// pointers. A null list skips the loop.
void FreeCollected(JsListObj** list) {
  for (int i = 0; *list && i < (*list)->count; ++i) {
    JsXsfModEdg r{};
    if (JkListGet(*list, i, &r) == 0) FreeCrvs(r);
  }
  JkListDel(list);
}

}  // namespace

// Filters the edges, groups them by face, gathers the changed records of every face in one list
// and hands them as an array to XsfTopFix, whose status is the answer.
int JkShellExtnd(JsApplTopTable* tt, int shell, int n, const int* edges, const double* dists, int method,
                 int topFixArg) {
  const char* op = "JkShellExtnd";
  JsListObj* collected = nullptr;
  JsXsfModEdg* arr = nullptr;
  int count = 0;
  // Runs on success as well: the curves and the array are released here after XsfTopFix returns.
  auto done = [&](int st) {
    for (int i = 0; arr && i < count; ++i) FreeCrvs(arr[i]);
    JkMemFree(&arr);
    FreeCollected(&collected);
    return st;
  };
  try {
    if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    if (n < 1) return 1;
    if (!edges || !dists) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    std::vector<JsXRef2> faces;  // distinct, in order of first appearance
    std::vector<std::vector<EdgDist>> perFace;
    for (int i = 0; i < n; ++i) {
      JsEdge* e = nullptr;
      if (int st = JkTtGetPtr(tt->tbl_edge, edges[i], &e)) return st;
      // The negated comparison also drops a NaN distance. Edges that do not qualify are passed
      // over without an error.
      if (e->mod == JK_TT_DELETED || e->type != JK_EDG_STD || !(std::fabs(dists[i]) > kTiny)) continue;
      JsXRef2* fcs = nullptr;
      int nf = 0;
      if (JkTtCount(e->list_img) == 0) continue;
      if (int st = JkEdgGetFaces2(tt, edges[i], &fcs, &nf)) return st;
      const JsXRef2 fc = nf == 1 ? fcs[0] : JsXRef2{-1, -1};
      JkMemFree(&fcs);
      // An edge qualifies when it has exactly one face and that face is in the given shell.
      if (nf != 1 || fc.a != shell) continue;
      auto it = std::find(faces.begin(), faces.end(), fc);
      if (it == faces.end()) {
        faces.push_back(fc);
        perFace.emplace_back();
        it = faces.end() - 1;
      }
      perFace[static_cast<size_t>(it - faces.begin())].push_back({edges[i], dists[i]});
    }
    // With no edge left to extend the answer is 1, the same as for n below 1.
    if (faces.empty()) return 1;
    if (int st = JkListMk(2, static_cast<int>(sizeof(JsXsfModEdg)), 10, 10, 0, &collected)) return done(st);
    for (size_t f = 0; f < faces.size(); ++f)
      if (int st = ShlExtndFace(tt, faces[f], perFace[f], method, collected)) return done(st);
    if (int st = JkListCnvrtArr(static_cast<int>(sizeof(JsXsfModEdg)), collected, &count, &arr)) return done(st);
    return done(XsfTopFix(tt, shell, count, arr, topFixArg));
  } catch (...) {
    done(0);
    return DbErrCaught(op);
  }
}
